#include "game/fight/StageCtrl.h"

#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OnFloorThing.h"
#include "game/map/StageGenHooks.h"
#include "game/run/NormalModeCtrl.h"

void StageCtrl::StartStage(const StageGenerator::StageGenerateData& genData) {
    if (NormalModeCtrl* run = StageGenHooks::RunCtrl()) {
        run->AppearedEnemyLastLastStage = std::move(run->AppearedEnemyLastStage);
        run->AppearedEnemyLastStage.clear();
    }
    if (MapCtrl) MapCtrl->MakeMapByData(genData);
    // With the grid up: the owned artifacts' stage-long dealers, in inventory order.
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->InitStayDealersInStage();
}

std::vector<OnFloorThing*> StageCtrl::GetAllOFT() const {
    if (!OnFloorThingRuntimeParent) return {};
    return OnFloorThingRuntimeParent->GetComponentsInChildren<OnFloorThing>();
}

bool StageCtrl::IsNothingRunningByAction(bool withActionPhase) const {
    if (hasStageEnd || IsHandInCardAnim) return false;
    for (OnFloorThing* t : GetAllOFT())
        if (t && t->IsAnyActOrSeriesRunning()) return false;
    return !(withActionPhase && ActionPhaseMonitor && ActionPhaseMonitor->IsAnyActRunning());
}

void StageCtrl::OnDestroy() {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->FinishStayDealersInStage();
}

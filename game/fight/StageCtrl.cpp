#include "game/fight/StageCtrl.h"

#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/Creature.h"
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

std::vector<Enemy*> StageCtrl::GetAllEnemies(bool shouldAlive) const {
    std::vector<Enemy*> out;
    for (OnFloorThing* t : GetAllOFT())
        if (auto* e = dynamic_cast<Enemy*>(t); e && (!shouldAlive || !e->HasDead())) out.push_back(e);
    return out;
}

void StageCtrl::NTFSomeCreatureDied(Creature* creature) {
    if (creature) diedQueue.emplace_back(creature);
}

void StageCtrl::Update() {
    if (diedQueue.empty()) return;
    auto queue = std::move(diedQueue);
    diedQueue.clear();
    for (auto& dead : queue)
        for (OnFloorThing* t : GetAllOFT()) {
            auto* c = dynamic_cast<Creature*>(t);
            if (c && c != dead.Get() && !c->HasDead() && !c->IsDestroying()) c->RcvNTFSomeCreatureDied(dead.Get());
        }
}

void StageCtrl::OnDestroy() {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->FinishStayDealersInStage();
}

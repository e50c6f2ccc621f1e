#include "game/fight/StageCtrl.h"

#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/map/OnFloorThing.h"

std::vector<OnFloorThing*> StageCtrl::GetAllOFT() const {
    if (!OnFloorThingRuntimeParent) return {};
    return OnFloorThingRuntimeParent->GetComponentsInChildren<OnFloorThing>();
}

void StageCtrl::Start() {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->InitStayDealersInStage();
}

void StageCtrl::OnDestroy() {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->FinishStayDealersInStage();
}

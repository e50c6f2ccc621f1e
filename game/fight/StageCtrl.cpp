#include "game/fight/StageCtrl.h"

#include "game/map/OnFloorThing.h"

std::vector<OnFloorThing*> StageCtrl::GetAllOFT() const {
    if (!OnFloorThingRuntimeParent) return {};
    return OnFloorThingRuntimeParent->GetComponentsInChildren<OnFloorThing>();
}

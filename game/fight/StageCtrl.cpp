#include "game/fight/StageCtrl.h"

#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/map/OnFloorThing.h"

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

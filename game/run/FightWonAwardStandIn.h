#pragma once
// STAND-IN for the fight-won panel until the award flow lands: leaving the awards of a won
// fight at once. After a boss of chapter 1 or 2 the fight stage ends and the next chapter
// starts; after any other fight the run goes back to the path map and the node that opened the
// fight leaves (which saves the run). No award is given and no soul orbs are rolled; the
// budget's drops and the boss amount come with the award flow. The end-of-fight check calls it
// once per won fight. The award flow replaces it.
#include "game/map/StageKinds.h"

class NormalModeCtrl;

class FightWonAwardStandIn {
public:
    FightWonAwardStandIn() = delete;
    // Nothing without a run controller.
    static void LeaveAwards(StageKinds::EStageType stageType);
    // The node that opened the fight leaves (and saves the run); nothing without a map.
    static void LeaveCurrentNode(NormalModeCtrl* run);
};

#pragma once
// STAND-IN for the combatants' player actor: the grid and the cost models test for the type;
// the walk hooks the acts call are counted so tests can see them, and the cards read the wizard
// controller (none for other characters). The combatants subsystem replaces it with the real
// player.
#include "game/combatants/MagePlayerCtrl.h"
#include "game/creatures/Creature.h"

class HSV3ZoneCtrl;

class Player : public Creature {
public:
    // The zone showing the path the player would walk, or nothing.
    eng::Ref<HSV3ZoneCtrl> WalkPreviewHLZoneCtrl;
    int StepCnt = 0;
    int OneStepEndCnt = 0;
    int WalkSnapshotCnt = 0;
    int RedetectWalkableCnt = 0;
    MagePlayerCtrl* MageCtrl = nullptr;
    virtual void AddStepCnt() { ++StepCnt; }
    virtual void OnOneStepEndDo() { ++OneStepEndCnt; }
    virtual void TakeWalkSnapshot() { ++WalkSnapshotCnt; }
    // The real player finds its walkable area again when the hand waits with no card selected.
    virtual void RedetectWalkableAreaOnCardPlayST() { ++RedetectWalkableCnt; }
    // The player's abilities end with their removals told; the base then ends the rest.
    void OnDestroy() override {
        if (AbilityHSMgr) AbilityHSMgr->ForceCleanAll(true);
        Creature::OnDestroy();
    }
};

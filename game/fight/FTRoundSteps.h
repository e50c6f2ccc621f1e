#pragma once
// The twelve round steps of FTRoundCtrl, in loop order. Each class name is also the step's name
// that other code compares with the loop's current state.
//
// The enemy birth step is in FTRoundStepEnemyBorn.h, the player-side steps in
// FTRoundPlayerSteps.h, the enemy-side and NPC steps in FTRoundEnemySteps.h.
#include "game/core/FiniteStateMachine.h"

class FTRoundCtrl;

class FTRoundStep : public FSMState<FTRoundCtrl> {
public:
    void Enter(FTRoundCtrl*) override {}
    void Execute(FTRoundCtrl* entity) override { lastEntity = entity; }
    void ExecuteInUpdate(FTRoundCtrl*) override {}
    void Exit(FTRoundCtrl*) override {}
    FTRoundCtrl* lastEntity = nullptr;
};

// A step that goes on in the second of two consecutive idle frames.
class FTRoundStepTwoIdleFrames : public FTRoundStep {
public:
    bool isNothingRunningLastFrame = false;
    void ExecuteInUpdate(FTRoundCtrl* entity) override;

protected:
    // Runs in the second idle frame, before the next step.
    virtual void OnBeforeGoOn() {}
};

// The board acts: floors, fire, countdowns, the weather, containers and traps.
class FTRoundStepENV : public FTRoundStepTwoIdleFrames {
public:
    void Execute(FTRoundCtrl* entity) override;
    void RefreshContainerOFTs();
    void RefreshTrap();
    void RefreshTrapTrigger();
    void RefreshOthers();
    // Every pop-up trap on the board tries to fire; the before-enemy and before-player steps call it.
    static void FireAllPopTraps();

protected:
    void OnBeforeGoOn() override;
};

// The scripted fight controller's per-round call.
class FTRoundStepInteractive : public FTRoundStepTwoIdleFrames {
public:
    void Execute(FTRoundCtrl* entity) override;
};

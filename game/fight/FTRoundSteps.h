#pragma once
// The twelve round steps of FTRoundCtrl, in loop order. Each class name is also the step's name
// that other code compares with the loop's current state.
//
// STAND-INS: the player-side steps (before-player, player, after-player) and the enemy birth step
// only end by the idle poll until their own work lands, so a fight loops. The enemy-side and NPC
// steps are in FTRoundEnemySteps.h.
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

protected:
    void OnBeforeGoOn() override;
};

// The scripted fight controller's per-round call.
class FTRoundStepInteractive : public FTRoundStepTwoIdleFrames {
public:
    void Execute(FTRoundCtrl* entity) override;
};

// Ends by the idle poll (the stand-in form of the steps whose work lands later).
class FTRoundStepPolled : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override;
};

class FTRoundStepEnemyBorn : public FTRoundStepPolled {};
// Ends a turn-end discard of the hand that still runs.
class FTRoundStepBeforePlayerStep : public FTRoundStepPolled {
public:
    void Enter(FTRoundCtrl* entity) override;
};
// The hand draws when the step begins (the player's turn start, until the player's own turn
// start lands) and discards when it ends.
class FTRoundStepPlayerStep : public FTRoundStepPolled {
public:
    void Enter(FTRoundCtrl* entity) override;
    void Exit(FTRoundCtrl* entity) override;
};
class FTRoundStepAfterPlayerStep : public FTRoundStepPolled {};

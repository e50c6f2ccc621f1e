#pragma once
// The fight's round loop: twelve round steps, each a state of StepFSM, walked in a fixed order.
// It counts the rounds, applies the skips of a player turn or of enemy turns, and wraps to the
// environment step after the last step. A step ends by a callback, by the idle poll
// (StartCheckNothingRuningAndGoNext) or after two consecutive idle frames.
//
// Promises:
// - A step change (DoNextStep) cancels a pending DelayNextStep, and a poll only advances while
//   the step that started it is still current, so no wait can move the loop twice.
// - Nothing waits without a bound: while a step waits for an idle stage and the stage stays busy
//   for IdleWatchdogLimit seconds of game time, one warning names the step and what still runs,
//   any open action phase is ended and the step goes on as if the stage were idle. Time while a
//   panel waits for the player does not count; the watchdog is off once the stage has ended and
//   while the player is dead or gone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/FiniteStateMachine.h"

class Enemy;
class StageCtrl;

class FTRoundCtrl;
class FTRoundStepFSM : public FiniteStateMachine<FTRoundCtrl> {
public:
    using FiniteStateMachine<FTRoundCtrl>::FiniteStateMachine;
};

class FTRoundCtrl : public eng::Component {
public:
    int RoundNum = 1;
    bool PlayerDieOnNextTurn = false;
    bool SkipNextPlayerTurn = false;
    int SkipNextEnemyTurnTimes = 0;
    std::unique_ptr<FTRoundStepFSM> StepFSM;
    std::optional<std::vector<std::string>> stepSeqDefines;
    int currIdx = -1;
    // Game-time seconds of the idle watchdog; from the fight settings at creation.
    float IdleWatchdogLimit = 20;

    void Awake() override;
    void Update() override;

    void CheckAndInit();
    void InitStepSeq();
    void GoStep(const std::string& name, bool withRoundAdd);
    void DoNextStep();
    void JustGoNextRound();
    void DelayNextStep(float delay);
    void StartCheckNothingRuningAndGoNext();
    bool IsPlayerRoundStep() const;
    std::string CurrentStepName() const { return StepFSM ? StepFSM->GetCurrentStateName() : std::string(); }

    // The report of an enemy that ended its turn, died or fell into fake death: 0.3 s later,
    // while the loop is still in the enemy step and that enemy's turn runs, the next one goes
    // on. Any other report changes nothing.
    void CheckAndRunNextEnemy(Enemy* enemy);
    // The enemy step's hand-over at once (nothing outside the enemy step).
    void RunNextEnemy();
    // One bubble in ten rounds: a talk word over a living enemy or NPC that may talk.
    void ShowTalkPop();

    // The idle test the steps' waits use: the stage's test with the action phase, or true once
    // the watchdog has let the current step go on.
    bool IsStageIdleForStep() const;
    // A step that waits for an idle stage (other than by the poll) says so when it starts
    // waiting; the wait lapses with the step.
    void MarkWaitingForIdle() { idleWaitSerial = stepSerial; }
    bool HasWatchdogFired() const { return watchdogSerial == stepSerial; }


private:
    eng::Routine CheckNothingRuningAndGoNext(int serial);
    eng::Routine WaitAndRunNextEnemy(const Enemy* enemy, float delay);
    void TickIdleWatchdog();
    StageCtrl* Stage() const;

    // Grows with every step change; waits started in one step are void in the next.
    int stepSerial = 0;
    int idleWaitSerial = -1;
    int watchdogSerial = -1;
    float busyTime = 0;
};

#pragma once
// The six round steps after the player's: the three NPC steps, which pass through within the
// frame they are entered, and the three enemy steps. The before-enemy step shows the enemies'
// banner and ends by the idle poll; the enemy step gives the turn to each enemy living when it
// began, one at a time in turn order (each reports back through FTRoundCtrl::CheckAndRunNextEnemy,
// handed over 0.3 s later); the after-enemy step runs the enemies' end-step effects inside an
// action phase held at least 1.5 s, and when left lets every enemy choose its next card and,
// under "chaos_randomOrderPerRound" on a normal stage, shuffles the enemies' order.
//
// Promises:
// - Enemies that appear during the enemy step take their first turn in the next round.
// - A current enemy whose object is gone hands over at once (it can report no more).
// - Every callback checks that its step is still current, so a late one moves nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/fight/FTRoundSteps.h"

class Creature;
class Enemy;

class FTRoundStepBeforeEnemyStep : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override;
    void TryToGoNextStep();
};

class FTRoundStepEnemyStep : public FTRoundStep {
public:
    std::vector<eng::Ref<Enemy>> toRunEnemies;
    int toRunEnemyIdx = -1;
    bool isWaitingABSess = false;

    void Execute(FTRoundCtrl* entity) override;
    void ExecuteInUpdate(FTRoundCtrl* entity) override;
    void DealStep();
    void RunNextEnemy();
    // The enemy whose turn runs, or nothing.
    Enemy* GetCurrToRunEnemy() const;
    // Whether e is the enemy whose turn runs (also once its object is gone).
    bool IsCurrToRunEnemy(const Enemy* e) const;
    void GoNextStep();

private:
    // Identities only, never followed: a report names its enemy after its object may be gone.
    std::vector<const Enemy*> toRunIdentities;
};

class FTRoundStepAfterEnemyStep : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override;
    void Exit(FTRoundCtrl* entity) override;
    void GoNextStep();
};

// Deals with the holding states of a group of creatures (the NPC steps' two passes).
class BatchAHSDealer {
public:
    enum class EDealAHSAs { RunEffect = 0, Countdown = 1 };
    // The holding states' trigger point; the NPC steps pass None.
    enum class ETriggerAt { None = 0 };
    // No holding state is selected for either pass, so endDo runs at once; a missing or empty
    // list returns without calling it.
    void CheckAndRunStateTrigger(const std::vector<Creature*>* allAliveList, EDealAHSAs dealAs, ETriggerAt triggerAt,
                                 const std::function<void()>& endDo);
};

// The two passes of an NPC step over the living NPCs' holding states (run, then count down);
// with no living NPC the step goes on.
class FTRoundStepNPCStatePasses : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override { DealStatePasses(entity); }
    void DealStatePasses(FTRoundCtrl* entity);
    void CountdownStates();
    void GoNextStep();
};

class FTRoundStepBeforeNPCStep : public FTRoundStepNPCStatePasses {
public:
    void DealBeforeStep(FTRoundCtrl* entity) { DealStatePasses(entity); }
    void CountdownStateBeforeStep() { CountdownStates(); }
};

class FTRoundStepNPCStep : public FTRoundStep {
public:
    void Execute(FTRoundCtrl* entity) override;
};

class FTRoundStepAfterNPCStep : public FTRoundStepNPCStatePasses {
public:
    void DealAfterStep(FTRoundCtrl* entity) { DealStatePasses(entity); }
    void CountdownStateAfterStep() { CountdownStates(); }
};


/*
 * Runs the part of a round after the player's turn: NPC passes, the enemies' banner, their turns,
 * and their end-step effects. The enemy step takes a snapshot of the living enemies and walks it
 * by index, starting one enemy and then returning until a report or a vanished object calls
 * RunNextEnemy again. The turn flags are cleared before the enemies act and once more after them.
 * The steps leave through the round loop's DoNextStep, directly or by its idle poll.
 */
#include "game/fight/FTRoundEnemySteps.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/combatants/Enemy.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/StageCtrl.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/fight/RoundServices.h"

namespace {
// Compared with the loop's current step name, so these must equal the names registered in
// FTRoundCtrl.
const char* const kBeforeEnemy = "FTRoundStepBeforeEnemyStep";
const char* const kEnemy = "FTRoundStepEnemyStep";
const char* const kAfterEnemy = "FTRoundStepAfterEnemyStep";
// The shortest stay of the after-enemy step once some enemy has end-step effects.
constexpr float kEndStepEffectWait = 1.5f;

// Prefers the running stage and falls back to the one on the loop's own object.
StageCtrl* CurrStage(FTRoundCtrl* entity) {
    if (StageCtrl* s = StageCtrl::Current()) return s;
    return entity ? entity->GetComponent<StageCtrl>() : nullptr;
}
bool IsCurrent(FTRoundCtrl* entity, const char* step) { return entity && entity->CurrentStepName() == step; }
void ClearTurnFlags(const std::vector<Enemy*>& enemies) {
    for (Enemy* e : enemies) {
        e->SetHasStartMyTurn(false);
        e->SetHasEndMyTurn(false);
    }
}
std::vector<Creature*> LivingNPCs(FTRoundCtrl* entity) {
    std::vector<Creature*> out;
    if (StageCtrl* stage = CurrStage(entity))
        for (NPCInStage* n : stage->GetAllNPC(true)) out.push_back(n);
    return out;
}
}  // namespace

// ---- before-enemy ----

void FTRoundStepBeforeEnemyStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    if (StageCtrl* stage = CurrStage(entity)) ClearTurnFlags(stage->GetAllEnemies(true));
    // The steps live with their loop: a banner outliving the fight calls back into nothing.
    RoundServices::Get().ShowEnemyRoundTip([this, loop = eng::Ref<FTRoundCtrl>(entity)] {
        if (loop) TryToGoNextStep();
    });
}

// The banner's callback can come late, hence the test of the current step. The traps fire before
// the poll starts, so what they set in motion is waited for.
void FTRoundStepBeforeEnemyStep::TryToGoNextStep() {
    if (!IsCurrent(lastEntity, kBeforeEnemy)) return;
    StageCtrl* stage = CurrStage(lastEntity);
    if (!stage || !stage->MapCtrl) return;
    FTRoundStepENV::FireAllPopTraps();
    lastEntity->StartCheckNothingRuningAndGoNext();
}

// ---- enemy ----

void FTRoundStepEnemyStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    // The step object is reused each round, so a wait left from an earlier one must not carry
    // over.
    isWaitingABSess = false;
    DealStep();
    // Comes after DealStep, which with no living enemy has already asked for the next step; a
    // living NPC may still talk then.
    if (entity) entity->ShowTalkPop();
}

// Copies the living enemies into the turn list; the index of -1 makes the first RunNextEnemy start
// entry 0.
void FTRoundStepEnemyStep::DealStep() {
    StageCtrl* stage = CurrStage(lastEntity);
    const std::vector<Enemy*> living = stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{};
    toRunEnemies.clear();
    toRunIdentities.clear();
    toRunEnemyIdx = -1;
    if (living.empty()) {
        GoNextStep();
        return;
    }
    for (Enemy* e : living) {
        // Both lists share one index: the reference turns empty when the object goes, while the
        // plain address remains for matching a late report.
        toRunEnemies.emplace_back(e);
        toRunIdentities.push_back(e);
    }
    RunNextEnemy();
}

// Closes the turn of the entry being left and starts the next living one. With A, B and C, the
// first call starts A, the second closes A and starts B. If B is dead, the loop goes round again,
// closes B if its object still exists, and starts C. The call after C closes it and leaves the
// step.
void FTRoundStepEnemyStep::RunNextEnemy() {
    const int count = static_cast<int>(toRunEnemies.size());
    while (true) {
        const int prev = toRunEnemyIdx;
        ++toRunEnemyIdx;
        if (prev >= 0 && prev < count)
            if (Enemy* done = toRunEnemies[prev].Get()) {
                done->RefreshOnMyTurnEnd();
                done->DoActionAfterMyTurn();
            }
        if (toRunEnemyIdx >= count) {
            GoNextStep();
            return;
        }
        Enemy* next = toRunEnemies[toRunEnemyIdx].Get();
        if (next && !next->HasDead()) {
            // Control returns here while the enemy acts; its report through CheckAndRunNextEnemy
            // leads to the next call.
            next->SetReadyToStartAct();
            return;
        }
    }
}

// Gives null before the first turn, after the last one, and when the object is gone.
Enemy* FTRoundStepEnemyStep::GetCurrToRunEnemy() const {
    if (toRunEnemyIdx < 0 || toRunEnemyIdx >= static_cast<int>(toRunEnemies.size())) return nullptr;
    return toRunEnemies[toRunEnemyIdx].Get();
}

bool FTRoundStepEnemyStep::IsCurrToRunEnemy(const Enemy* e) const {
    if (!e || toRunEnemyIdx < 0 || toRunEnemyIdx >= static_cast<int>(toRunIdentities.size())) return false;
    return toRunIdentities[toRunEnemyIdx] == e;
}

// A running behavior session holds the step open; ExecuteInUpdate calls this again once the
// session is over.
void FTRoundStepEnemyStep::GoNextStep() {
    if (RoundServices::Get().IsBehaviorSessionRunning()) {
        isWaitingABSess = true;
        return;
    }
    isWaitingABSess = false;
    if (lastEntity) lastEntity->DoNextStep();
}

void FTRoundStepEnemyStep::ExecuteInUpdate(FTRoundCtrl* entity) {
    // While parked on the session the list is finished, so the check for a vanished enemy is
    // passed over.
    if (isWaitingABSess) {
        if (!RoundServices::Get().IsBehaviorSessionRunning())
            GoNextStep();
        return;
    }
    // An enemy whose object went away in its turn can report no more: the next one goes on.
    const int count = static_cast<int>(toRunEnemies.size());
    if (IsCurrent(entity, kEnemy) && toRunEnemyIdx >= 0 && toRunEnemyIdx < count && !toRunEnemies[toRunEnemyIdx]) {
        eng::Log::Warning("FTRoundStepEnemyStep: the enemy of this turn is gone, the next one goes on");
        RunNextEnemy();
    }
}

// ---- after-enemy ----

void FTRoundStepAfterEnemyStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    StageCtrl* stage = CurrStage(entity);
    const std::vector<Enemy*> living = stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{};
    // A plan cannot be redrawn once its enemy has ended its turn, so what changed it after that
    // (anger from a later enemy's howl or roar) shows now, before the player plans against it.
    // Enemies that took no turn (born in the step, their plan hidden) are left as they are.
    std::vector<Enemy*> closed;
    for (Enemy* e : living)
        if (e->HasEndMyTurn()) closed.push_back(e);
    // The flags are cleared after the closed enemies are collected, since the collecting reads
    // them, and before the plans are redrawn, since an ended turn blocks the redraw.
    ClearTurnFlags(living);
    for (Enemy* e : closed) e->RefreshDispPlan();
    // The tutorial moves the loop on itself in this case, so neither effects nor a wait start
    // here.
    if (RoundServices::Get().TutorialTakesAfterEnemyStep())
        return;
    std::vector<Enemy*> withEffects;
    for (Enemy* e : living)
        if (!e->LEAOnEndStepList.empty()) withEffects.push_back(e);
    // With nothing to run, or no monitor to hold a phase, the step ends at once.
    if (withEffects.empty() || !stage || !stage->ActionPhaseMonitor) {
        if (entity) entity->DoNextStep();
        return;
    }
    // This step ends by the phase's callback and not by the poll, so it must arm the watchdog
    // itself; a phase that hangs is then ended after the limit.
    if (entity) entity->MarkWaitingForIdle();
    stage->ActionPhaseMonitor->StartNewActionPhaseAct(nullptr, "Run LEA at Enemy Step End",
                                                      [this, loop = eng::Ref<FTRoundCtrl>(entity)] {
                                                          if (loop) GoNextStep();
                                                      });
    for (Enemy* e : withEffects)
        for (const CommClassWithStrParamsConf& conf : e->LEAOnEndStepList) {
            if (conf.ClassName.empty()) continue;
            auto eff = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(conf.ClassName);
            // An effect name that yields no object is skipped, and the remaining effects still
            // run.
            if (!eff) continue;
            eff->Init(e, conf.StrParams);
            eff->RunEffect();
        }
    Enemy* first = withEffects.front();
    // Holds the phase open even if the effects start no act of their own. One enemy carries the
    // wait for the whole group.
    if (first->ActMgr) first->ActMgr->RegisterAndRun(std::make_unique<AAJustWait>(kEndStepEffectWait), first, nullptr);
}

// The phase may close after the loop has moved on; the test keeps that from skipping a step.
void FTRoundStepAfterEnemyStep::GoNextStep() {
    if (IsCurrent(lastEntity, kAfterEnemy)) lastEntity->DoNextStep();
}

// Done on leaving, so the enemies' next cards are chosen before the new round's environment step
// begins.
void FTRoundStepAfterEnemyStep::Exit(FTRoundCtrl* entity) {
    StageCtrl* stage = CurrStage(entity);
    if (!stage) return;
    stage->LetAllEnemyDecideToRunCard();
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess || !sess->GetUsingChaos("chaos_randomOrderPerRound") || stage->StageType != StageCtrl::EStageType::Normal)
        return;
    std::vector<Enemy*> living = stage->GetAllEnemies(true);
    if (living.size() < 2) return;
    RandomUtil::Shuffle(living);
    // Moving to the front one by one reverses the shuffled list: A, B, C ends as C, B, A, which is
    // just as random.
    for (Enemy* e : living) e->gameObject()->SetAsFirstSibling();
    eng::Log::Info("已变化所有敌人的行动顺序");
}

// ---- NPC steps ----

void BatchAHSDealer::CheckAndRunStateTrigger(const std::vector<Creature*>* allAliveList, EDealAHSAs dealAs,
                                             ETriggerAt triggerAt, const std::function<void()>& endDo) {
    (void)dealAs, (void)triggerAt;
    // An empty list does not reach endDo, so callers that must go on have to handle that case
    // themselves.
    if (!allAliveList || allAliveList->empty()) return;
    // No rule selects a holding state for either pass.
    if (endDo) endDo();
}

// endDo runs inside the call, so both passes and the step change happen in one chain, and the
// local list outlives its use.
void FTRoundStepNPCStatePasses::DealStatePasses(FTRoundCtrl* entity) {
    lastEntity = entity;
    const auto npcs = LivingNPCs(entity);
    // The dealer would return without its callback here and the loop would stand still, so the
    // step moves on directly.
    if (npcs.empty()) {
        GoNextStep();
        return;
    }
    BatchAHSDealer().CheckAndRunStateTrigger(&npcs, BatchAHSDealer::EDealAHSAs::RunEffect,
                                             BatchAHSDealer::ETriggerAt::None, [this] { CountdownStates(); });
}

void FTRoundStepNPCStatePasses::CountdownStates() {
    // Read afresh, so the second pass covers the NPCs living now and not those of the first pass.
    const auto npcs = LivingNPCs(lastEntity);
    if (npcs.empty()) {
        GoNextStep();
        return;
    }
    BatchAHSDealer().CheckAndRunStateTrigger(&npcs, BatchAHSDealer::EDealAHSAs::Countdown,
                                             BatchAHSDealer::ETriggerAt::None, [this] { GoNextStep(); });
}

void FTRoundStepNPCStatePasses::GoNextStep() {
    if (lastEntity) lastEntity->DoNextStep();
}

// NPCs take no action in this step; it just hands the loop on.
void FTRoundStepNPCStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    if (entity) entity->DoNextStep();
}

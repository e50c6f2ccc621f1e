/*
 * Drives the fight from one round step to the next by an index into a list of step names, which
 * are also the keys of the state machine. DoNextStep is the one place that moves the index on,
 * applies turn skips and counts a wrapped round; the other ways forward set the index or wait,
 * then call it. Waits remember the step serial they began with and lapse once it has grown. Update
 * runs the idle watchdog first and then the current step, so a step sees a fired watchdog in the
 * same frame.
 */
#include "game/fight/FTRoundCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/cards/CardPlayScreen.h"
#include "game/combatants/Enemy.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FTRoundEnemySteps.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/fight/FTRoundStepEnemyBorn.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/FightFlowConf.h"
#include "game/fight/StageCtrl.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_kit/UIPanel.h"
#include "game/fight/RoundServices.h"

namespace {
const char* const kDelayNextStep = "DoNextStep";
const char* const kEnemyStep = "FTRoundStepEnemyStep";
constexpr float kEnemyHandOverDelay = 0.3f;
constexpr float kTalkPopStay = 3;

// A missing stage, a missing player and a player that cannot be hit all count as gone.
bool IsPlayerGoneOrDead(const StageCtrl* stage) {
    auto* player = stage ? dynamic_cast<OFTCanBeHit*>(stage->PlayerRuntime.Get()) : nullptr;
    return !player || player->HasDead() || player->IsDestroying();
}
}  // namespace

void FTRoundCtrl::Awake() { IdleWatchdogLimit = FightFlowConf::Get().IdleWatchdogSeconds; }

StageCtrl* FTRoundCtrl::Stage() const {
    if (StageCtrl* s = StageCtrl::Current()) return s;
    return GetComponent<StageCtrl>();
}

// Later calls keep the loop's position, because the filled step list marks the setup as done.
void FTRoundCtrl::CheckAndInit() {
    if (!stepSeqDefines) InitStepSeq();
}

// The registered states and the name list must stay in step, since DoNextStep looks states up by
// these names. The index starts at -1 so that the first DoNextStep lands on 0 without counting a
// round.
void FTRoundCtrl::InitStepSeq() {
    StepFSM = std::make_unique<FTRoundStepFSM>(this);
    StepFSM->Register(std::make_unique<FTRoundStepENV>());
    StepFSM->Register(std::make_unique<FTRoundStepInteractive>());
    StepFSM->Register(std::make_unique<FTRoundStepEnemyBorn>());
    StepFSM->Register(std::make_unique<FTRoundStepBeforePlayerStep>());
    StepFSM->Register(std::make_unique<FTRoundStepPlayerStep>());
    StepFSM->Register(std::make_unique<FTRoundStepAfterPlayerStep>());
    StepFSM->Register(std::make_unique<FTRoundStepBeforeNPCStep>());
    StepFSM->Register(std::make_unique<FTRoundStepNPCStep>());
    StepFSM->Register(std::make_unique<FTRoundStepAfterNPCStep>());
    StepFSM->Register(std::make_unique<FTRoundStepBeforeEnemyStep>());
    StepFSM->Register(std::make_unique<FTRoundStepEnemyStep>());
    StepFSM->Register(std::make_unique<FTRoundStepAfterEnemyStep>());
    // The order of registration is the loop's order.
    stepSeqDefines.emplace();
    for (const char* n :
         {"FTRoundStepENV", "FTRoundStepInteractive", "FTRoundStepEnemyBorn", "FTRoundStepBeforePlayerStep",
          "FTRoundStepPlayerStep", "FTRoundStepAfterPlayerStep", "FTRoundStepBeforeNPCStep", "FTRoundStepNPCStep",
          "FTRoundStepAfterNPCStep", "FTRoundStepBeforeEnemyStep", "FTRoundStepEnemyStep", "FTRoundStepAfterEnemyStep"})
        stepSeqDefines->push_back(n);
    currIdx = -1;
    RoundNum = 1;
}

// Jumps to a named step. The index is set one before the target because DoNextStep adds one: the
// player step is entry 4, so 3 is stored. The skips in DoNextStep still apply to the target, and
// an unknown name changes nothing, not even RoundNum.
void FTRoundCtrl::GoStep(const std::string& name, bool withRoundAdd) {
    if (StageCtrl* stage = Stage(); stage && stage->HasStageEnd()) return;
    CheckAndInit();
    for (int i = 0; i < static_cast<int>(stepSeqDefines->size()); ++i)
        if ((*stepSeqDefines)[i] == name) {
            currIdx = i - 1;
            if (withRoundAdd) ++RoundNum;
            DoNextStep();
            return;
        }
}

void FTRoundCtrl::DoNextStep() {
    eng::Log::Info("FTRoundCtrl DoNextStep");
    CheckAndInit();
    // Without a name this drops every pending delay of the component, the round banner's time
    // limit included.
    CancelInvoke();
    const auto& seq = *stepSeqDefines;
    const int n = static_cast<int>(seq.size());
    ++currIdx;
    if (currIdx >= 0 && currIdx < n) {
        // Skipping the enemies sets the index to 12, which wraps below to 0 and counts a round.
        // The three enemy steps are not entered, so their Execute and Exit work does not happen.
        if (seq[currIdx] == "FTRoundStepBeforeEnemyStep" && SkipNextEnemyTurnTimes > 0) {
            --SkipNextEnemyTurnTimes;
            currIdx = n;
        } else if (seq[currIdx] == "FTRoundStepBeforePlayerStep" && !PlayerDieOnNextTurn && SkipNextPlayerTurn) {
            SkipNextPlayerTurn = false;
            // From entry 3 to entry 6, the before-NPC step, passing the whole player turn. A
            // pending PlayerDieOnNextTurn blocks this skip, because the before-player step has to
            // be entered to settle it.
            currIdx += 3;
        }
    }
    if (currIdx >= n) {
        currIdx = 0;
        ++RoundNum;
    }
    // Entering the step that is already current keeps the serial, so waits begun in it remain
    // valid.
    if (StepFSM->GetCurrentStateName() != seq[currIdx]) {
        // Every wait of the step being left is void from here on.
        ++stepSerial;
        busyTime = 0;
    }
    StepFSM->CheckAndChangeState(seq[currIdx], true);
    if (StageCtrl* stage = Stage()) stage->RefreshRoundDisplays();
}

// Stores 12, which DoNextStep raises to 13 and wraps to 0 with one round added. Being past the
// end, it uses up no skip.
void FTRoundCtrl::JustGoNextRound() {
    CheckAndInit();
    currIdx = static_cast<int>(stepSeqDefines->size());
    DoNextStep();
}

void FTRoundCtrl::DelayNextStep(float delay) {
    Invoke(kDelayNextStep, delay, [this] { DoNextStep(); });
}

void FTRoundCtrl::StartCheckNothingRuningAndGoNext() {
    if (!gameObject()->activeInHierarchy()) return;
    // Arms the watchdog for this step; an inactive object returns above and starts neither poll
    // nor watchdog.
    idleWaitSerial = stepSerial;
    StartRoutine(CheckNothingRuningAndGoNext(stepSerial));
}

eng::Routine FTRoundCtrl::CheckNothingRuningAndGoNext(int serial) {
    // The first idle test comes a frame later, so work started in the same frame as the poll is
    // waited for.
    co_await eng::NextFrame{};
    StageCtrl* stage = Stage();
    if (!stage) co_return;
    eng::Ref<OnFloorThing> player = stage->PlayerRuntime;
    if (!player) co_return;
    // The stage may be destroyed during the wait, hence a reference that can be tested again after
    // each frame.
    eng::Ref<StageCtrl> stageRef = stage;
    while (stageRef && !IsStageIdleForStep()) co_await eng::NextFrame{};
    auto* hittable = dynamic_cast<OFTCanBeHit*>(player.Get());
    if (!stageRef || !hittable || hittable->HasDead() || hittable->IsDestroying()) co_return;
    // A poll overtaken by another step change would skip a step.
    if (serial != stepSerial) co_return;
    DoNextStep();
}

bool FTRoundCtrl::IsPlayerRoundStep() const {
    if (!StepFSM) return false;
    const std::string n = StepFSM->GetCurrentStateName();
    return n == "FTRoundStepBeforePlayerStep" || n == "FTRoundStepPlayerStep";
}

void FTRoundCtrl::CheckAndRunNextEnemy(Enemy* enemy) {
    eng::Log::Info(std::string("CheckAndRunNextEnemy : ") + (enemy ? enemy->gameObject()->name() : "null"));
    StartRoutine(WaitAndRunNextEnemy(enemy, kEnemyHandOverDelay));
}

// The enemy pointer is just compared, since its object may be gone after the delay. If one enemy
// reports twice, the first report moves the turn on and the second no longer matches the current
// enemy.
eng::Routine FTRoundCtrl::WaitAndRunNextEnemy(const Enemy* enemy, float delay) {
    if (CurrentStepName() != kEnemyStep) co_return;
    const int serial = stepSerial;
    co_await eng::WaitSeconds{delay};
    if (serial != stepSerial || CurrentStepName() != kEnemyStep) co_return;
    auto* step = StepFSM->GetStateObjByClass<FTRoundStepEnemyStep>();
    if (step && step->IsCurrToRunEnemy(enemy)) step->RunNextEnemy();
}

void FTRoundCtrl::RunNextEnemy() {
    eng::Log::Info("FTRoundCtrl RunNextEnemy");
    if (CurrentStepName() != kEnemyStep) return;
    if (auto* step = StepFSM->GetStateObjByClass<FTRoundStepEnemyStep>()) step->RunNextEnemy();
}

void FTRoundCtrl::ShowTalkPop() {
    StageCtrl* stage = Stage();
    if (!stage) return;
    std::vector<Creature*> candidates;
    auto consider = [&candidates](Creature* c) {
        if (c && c->CanTalkThisTurn && !c->TalkWords.empty()) candidates.push_back(c);
    };
    for (Enemy* e : stage->GetAllEnemies(true)) consider(e);
    for (NPCInStage* n : stage->GetAllNPC(true)) consider(n);
    // Draws 0 to 9 go on and higher ones return. Without candidates no number is drawn.
    if (candidates.empty() || RandomUtil::RandomIdx(100, false) > 9) return;
    Creature* who = candidates[RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false)];
    if (auto words = who->GetTranslatedTalkWords(); words)
        CardPlayScreen::Get().ShowTalkWord(who, *words, kTalkPopStay);
}

bool FTRoundCtrl::IsStageIdleForStep() const {
    StageCtrl* stage = Stage();
    if (!stage || stage->HasStageEnd()) return false;
    // The ended stage is ruled out above, so even a fired watchdog cannot report it as idle.
    return HasWatchdogFired() || stage->IsNothingRunningByAction(true);
}

// Measures how long the current step has waited on a busy stage. It counts for a step that has
// declared its wait, and fires once per step serial.
void FTRoundCtrl::TickIdleWatchdog() {
    if (!StepFSM || !StepFSM->GetCurrentState() || idleWaitSerial != stepSerial || HasWatchdogFired()) return;
    StageCtrl* stage = Stage();
    if (!stage || stage->HasStageEnd() || IsPlayerGoneOrDead(stage)) return;
    if (stage->IsNothingRunningByAction(true)) {
        busyTime = 0;
        return;
    }
    // Pauses the count without resetting it: with a limit of 20, 12 busy seconds, a panel and 8
    // more busy seconds still fire. One idle frame, by contrast, starts again from 0.
    if (UIPanel::TimeStopActivePanelCnt > 0 || RoundServices::Get().IsWaitingForPlayer()) return;
    busyTime += eng::Time::deltaTime();
    if (busyTime < IdleWatchdogLimit) return;
    // Marked before the phase is ended: should its end callback move the loop on, a later mark
    // would fall on the new step.
    watchdogSerial = stepSerial;
    eng::Log::Warning("FTRoundCtrl: " + StepFSM->GetCurrentStateName() + " waited " +
                      std::to_string(static_cast<int>(IdleWatchdogLimit)) +
                      " s for an idle stage and goes on; still running: " + stage->DescribeWhatRuns());
    if (stage->ActionPhaseMonitor && stage->ActionPhaseMonitor->IsAnyActRunning())
        stage->ActionPhaseMonitor->EndPhaseNow();
}

void FTRoundCtrl::Update() {
    TickIdleWatchdog();
    if (StepFSM && StepFSM->GetCurrentState()) StepFSM->GetCurrentState()->ExecuteInUpdate(this);
}

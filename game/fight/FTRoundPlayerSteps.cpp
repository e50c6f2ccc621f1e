/*
 * Carries the player's turn through three steps: opening it, playing it and closing it. The
 * opening settles a pending death, shows the round banner, fires the turn-start triggers and waits
 * for an idle stage. The playing step hands control to the player; at turn end it plays held cards
 * one at a time from its update before moving on. The closing step fires the turn-end triggers and
 * countdowns, then waits for idle again. The step objects are reused each round, so entering the
 * player step resets its counters and card list.
 */
#include "game/fight/FTRoundPlayerSteps.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/artifacts_items/LogicEffectItemHold.h"
#include "game/cards/ActionEffectContainers.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/FightItemBar.h"
#include "game/combatants/HandStates.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/PlayerScreen.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/logic_effects/LEA_MarksPoisonGuts.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/OFTCountdownDestroy.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/ChaosDefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
StageCtrl* CurrStage(FTRoundCtrl* entity) {
    if (StageCtrl* s = StageCtrl::Current()) return s;
    return entity ? entity->GetComponent<StageCtrl>() : nullptr;
}
// Null without a stage, without a player, or when the stage's player is of another type.
Player* StagePlayer(FTRoundCtrl* entity) {
    StageCtrl* s = CurrStage(entity);
    return s ? dynamic_cast<Player*>(s->PlayerRuntime.Get()) : nullptr;
}
template <class F>
void Call(const F& hook) {
    if (hook) hook();
}
// A name of its own lets DealBeforeStep cancel this one delay and leave the others alone.
const char* const kRoundTipBound = "PlayerRoundTipBound";
}  // namespace

// ---- before-player ----

void FTRoundStepBeforePlayerStep::Enter(FTRoundCtrl* entity) {
    lastUseEntity = entity;
    StageCtrl* stage = CurrStage(entity);
    Player* player = StagePlayer(entity);
    if (entity && entity->PlayerDieOnNextTurn) {
        // Cleared before the outcome is decided, so one pending death is settled once.
        entity->PlayerDieOnNextTurn = false;
        // A player saved by resurrection also loses a pending turn skip and so keeps the following
        // turn. The skip can still be pending here because DoNextStep does not use it up while a
        // death is due.
        if (player && LEIH_Resurrection::SaveThePlayerOfRun())
            entity->SkipNextPlayerTurn = false;
        else if (player)
            player->Die();
    }
    // A discard animation left from the previous turn is completed before this turn touches the
    // hand.
    if (stage && stage->IsHandInCardAnim) HandStates::Get().FinishDiscardAnim();
}

void FTRoundStepBeforePlayerStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    eng::Log::Info("Before ShowPlayerRoundTip");
    // Without a banner no callback would come, so the work runs directly.
    if (!PlayerScreen::Get().HasRoundTip()) {
        DealBeforeStep();
        return;
    }
    // The banner's end runs the work once; a banner that never ends is given up after the
    // idle watchdog's time (a step change cancels the bound with the loop's other delays).
    auto done = std::make_shared<bool>(false);
    eng::Ref<FTRoundCtrl> rounds(entity);
    auto once = [this, done, rounds] {
        // The loop is tested before its state machine is touched, since a banner may end after the
        // fight is gone. The state test drops a callback that arrives in another step.
        if (*done || !rounds || rounds->StepFSM->GetCurrentState() != this) return;
        *done = true;
        DealBeforeStep();
    };
    // With a limit of 20, a banner that has not ended after 20 seconds is overtaken by the timer.
    if (entity)
        entity->Invoke(kRoundTipBound, entity->IdleWatchdogLimit, [once] {
            eng::Log::Warning("FTRoundStepBeforePlayerStep: the round banner never ended, the step goes on");
            once();
        });
    PlayerScreen::Get().ShowPlayerRoundTip(once);
}

void FTRoundStepBeforePlayerStep::DealBeforeStep() {
    // The banner has ended or been given up, so its time limit is no longer needed.
    if (lastEntity) lastEntity->CancelInvoke(kRoundTipBound);
    StageCtrl* stage = CurrStage(lastEntity);
    Player* player = StagePlayer(lastEntity);
    if (!stage || !player) return;
    eng::Log::Info("DealBeforeStep");
    // The flags are reset before the triggers, so states reacting to the new turn do not see those
    // of the last one.
    player->SetHasStartMyTurn(false);
    player->SetHasEndMyTurn(false);
    player->TriggerForHSMgrs("BeforeRefreshMyTurn");
    player->TriggerForHSMgrs("BeforeMyTurn");
    // Traps and waiting effects come between BeforeMyTurn and BeforeMyTurn2, so states that need
    // their outcome belong on the second trigger.
    FTRoundStepENV::FireAllPopTraps();
    ActionEffectContainerWithHLAndRoundWt::ReleaseAllWaitingAt(
        ActionEffectContainerWithHLAndRoundWt::ERunAtRoundStep::BeforePlayerStep);
    player->TriggerForHSMgrs("BeforeMyTurn2");
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (player->TricksterCtrl && sess && sess->CharactorNameKey == "Trickster_FS")
        player->TricksterCtrl->SetLuopanStateReady();
    // Started last, so the poll waits for whatever the calls above set in motion.
    if (lastEntity) lastEntity->StartCheckNothingRuningAndGoNext();
}

void FTRoundStepBeforePlayerStep::GoNextStep() {
    if (lastEntity) lastEntity->DoNextStep();
}

// ---- player ----

void FTRoundStepPlayerStep::Enter(FTRoundCtrl* entity) {
    lastUseEntity = entity;
    // Damage is summed per turn; a leftover sum would inflate the record kept by
    // CheckAndSaveDmgStat.
    totalDmgMade = 0;
    toRunHoldingCards.clear();
    isCheckToGoNext = false;
    lastRunHoldCardAt = 0;
    // Counts player turns that were entered. A skipped turn jumps over this step and is not
    // counted, although RoundNum still grows.
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) sess->InSessStat.RoundsCount += 1;
    Player* player = StagePlayer(entity);
    // A player not yet initialised for play gets no turn-start refresh.
    if (player && player->HasInitOnPlayStart()) player->RefreshOnMyTurnStart();
    if (Map64Ctrl* map = StageCtrl::CurrentMap())
        for (OFTStar* star : map->GetAllOnMapByType<OFTStar>()) star->RefreshOnMyTurnStart();
}

void FTRoundStepPlayerStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    Player* player = StagePlayer(entity);
    if (!player) {
        // Without a player the defeat handling takes over; the poll does not advance meanwhile.
        eng::Log::Warning("FTRoundStepPlayerStep: the stage has no player");
        if (entity) entity->StartCheckNothingRuningAndGoNext();
        return;
    }
    // Until the start position is set, the player gets the action before play in place of a normal
    // turn.
    if (player->HasSetStartPos())
        player->DoActionInMyTurn();
    else
        player->DoActionBeforeStagePlay();
}

// Ends the player's turn. Item selection and card input are shut off first, so the hand cannot be
// played from while held cards run. The first held card runs at once and ExecuteInUpdate takes the
// rest; with none held, the step ends immediately.
void FTRoundStepPlayerStep::CheckHoldEffCardsAndEndTurn() {
    FightItemBar::Get().UnselectCurrItem(false);
    HandStates::Get().UnbindAllCardsEvents();
    lastRunHoldCardAt = 0;
    toRunHoldingCards.clear();
    if (Player* player = StagePlayer(lastEntity))
        if (auto hand = player->GetAllMyHandCardDefines())
            for (const auto& card : *hand)
                if (card && card->IsHoldOnEndTurnCard()) toRunHoldingCards.push_back(card);
    if (toRunHoldingCards.empty()) {
        GoNextStep();
        return;
    }
    // From here the step waits for an idle stage, under the loop's watchdog.
    if (lastEntity) lastEntity->MarkWaitingForIdle();
    RunNextHoldingCard();
}

void FTRoundStepPlayerStep::RunNextHoldingCard() {
    // Stamped before the card is tried, so a card that cannot run still takes up its interval.
    lastRunHoldCardAt = eng::Time::time();
    if (toRunHoldingCards.empty()) return;
    // A copy of the shared pointer keeps the card alive while it is played and removed from the
    // list.
    std::shared_ptr<CardV3Define> card = toRunHoldingCards.front();
    Player* player = StagePlayer(lastEntity);
    const bool hasSlot =
        HandStates::Get().PrepareHoldCardSlot(card, runInterval * 0.8f);
    if (hasSlot && player && card) {
        // A held card has no chosen target: the player's own cell serves as start, target and
        // highlighted tile.
        HighlightTileInfo tile;
        tile.SliceName = "no";
        tile.Crdnt = player->Crdnt;
        const std::vector<HighlightTileInfo> tiles{tile};
        card->DealOvCardRefresh(player);
        const CardV3Actuator::CardList cards{card};
        auto preview = CardV3Actuator::GetActReleasePreview(player, player->Crdnt, player->Crdnt, &cards, nullptr,
                                                            tiles, nullptr, nullptr);
        // Set before execution, so the effects carry the held card as their source and not an
        // ordinary play.
        preview.SetEffectFrom(EEffectFrom::HoldingCard);
        CardV3Actuator::ExecuteCards(preview);
    }
    // Dropped whether or not it ran: a card whose slot is gone is not played.
    if (!toRunHoldingCards.empty()) toRunHoldingCards.erase(toRunHoldingCards.begin());
    // Only the last card sets this, and ExecuteInUpdate then ends the step after one more
    // interval.
    if (toRunHoldingCards.empty()) isCheckToGoNext = true;
}

// Plays the next held card when the stage is idle and the interval is over, then ends the step
// once the list has run out. A card run at second 10 with an interval of 1 would allow the next
// move at 11.
void FTRoundStepPlayerStep::ExecuteInUpdate(FTRoundCtrl* entity) {
    if (!entity) return;
    auto intervalOver = [this] { return eng::Time::time() >= lastRunHoldCardAt + runInterval; };
    if (!toRunHoldingCards.empty() && entity->IsStageIdleForStep() && intervalOver()) RunNextHoldingCard();
    // Read again: a card run just now starts the interval anew.
    if (!isCheckToGoNext || !intervalOver()) return;
    StageCtrl* stage = CurrStage(entity);
    const bool watchdog = entity->HasWatchdogFired();
    const bool cardAnim = stage && stage->IsHandInCardAnim;
    const bool pickShown = PlayerScreen::Get().IsCardPickPanelShown();
    const bool phase = stage && stage->ActionPhaseMonitor && stage->ActionPhaseMonitor->IsAnyActRunning();
    // A running card animation, an open pick panel or an action phase holds the step back. A fired
    // watchdog overrides these three, but not the interval.
    if (!watchdog && (cardAnim || pickShown || phase)) return;
    // Cleared before leaving, so a later update cannot ask for the step change twice.
    isCheckToGoNext = false;
    GoNextStep();
}

// Closes the turn whichever way the step is left. The damage record comes last, so damage added by
// the calls before it still belongs to this turn.
void FTRoundStepPlayerStep::Exit(FTRoundCtrl* entity) {
    lastEntity = entity;
    if (Player* player = StagePlayer(entity)) {
        player->RefreshOnMyTurnEnd();
        player->DoActionAfterMyTurn();
    }
    HandStates::Get().ToDiscardState();
    if (auto* canvas = UIGameCanvas::Existing())
        if (auto* panel = dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get())) panel->CancelHoverMode();
    CheckAndSaveDmgStat();
}

// The sign is ignored: 5 and -5 both add 5.
void FTRoundStepPlayerStep::AddTotalDmgMade(int dmg) { totalDmgMade += std::abs(dmg); }

// Keeps the highest turn total: hits of 12 and 8 make 20 and replace a record of 15. The sum then
// returns to 0, so a second call adds nothing.
void FTRoundStepPlayerStep::CheckAndSaveDmgStat() {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (sess && totalDmgMade > 0 && totalDmgMade > sess->InSessStat.MaxDmgOneTurn)
        sess->InSessStat.MaxDmgOneTurn = totalDmgMade;
    totalDmgMade = 0;
}

// Null while another step is current, so a caller must test the result before adding damage.
FTRoundStepPlayerStep* FTRoundStepPlayerStep::Current() {
    StageCtrl* stage = StageCtrl::Current();
    FTRoundCtrl* rounds = stage ? stage->RoundCtrl.Get() : nullptr;
    if (!rounds || !rounds->StepFSM) return nullptr;
    return dynamic_cast<FTRoundStepPlayerStep*>(rounds->StepFSM->GetCurrentState());
}

void FTRoundStepPlayerStep::GoNextStep() {
    if (lastEntity) lastEntity->DoNextStep();
}

// ---- after-player ----

void FTRoundStepAfterPlayerStep::Execute(FTRoundCtrl* entity) {
    lastEntity = entity;
    DealAfterStep();
}

void FTRoundStepAfterPlayerStep::DealAfterStep() {
    StageCtrl* stage = CurrStage(lastEntity);
    if (!stage) return;
    // References, because an earlier enemy's death or trigger may destroy a later one in the list.
    std::vector<eng::Ref<Enemy>> enemies;
    for (Enemy* e : stage->GetAllEnemies(true)) enemies.emplace_back(e);
    // The development switch kills the living enemies and also empties the queue of delayed
    // arrivals, so no queued enemy follows them.
    if (const DevConfSO* dev = GameDevCtrl::CurrDevConf(); dev && dev->SkipFight) {
        for (auto& e : enemies)
            if (e) e->Die();
        stage->DelayToBornOFTList = {};
    }
    // Enemies react to the end of the player's turn before the player's own states do.
    for (auto& e : enemies)
        if (e) e->TriggerForHSMgrs("AfterPlayerTurn");
    LEA_TriggerAllEnemyIndMark().RunEffect();
    Player* player = StagePlayer(lastEntity);
    if (player) {
        player->TriggerForHSMgrs("AfterMyTurn");
        player->TriggerForHSMgrs("AfterPlayerTurn");
    }
    if (stage->OnFloorThingRuntimeParent) {
        // Collected before running, since a countdown may destroy objects in the tree being
        // walked.
        std::vector<eng::Ref<OFTCountdownDestroy>> countdowns;
        // The setting is compared as text, so it must match the step's registered name exactly.
        for (auto* c : stage->OnFloorThingRuntimeParent->GetComponentsInChildren<OFTCountdownDestroy>())
            if (c->CountdownTriggerAt == "FTRoundStepAfterPlayerStep") countdowns.emplace_back(c);
        for (auto& c : countdowns)
            if (c) c->RunCountdown();
    }
    if (auto* inventory = LegendArtifactInventory::OfRun())
        inventory->NTFAndRunEffect(LegendArtifactInventory::ETrigger::AfterPlayerRoundStep);
    // The tutorial's "no AP, end the turn" step moves the loop on itself.
    if (PlayerRunServices::Get().TutorialCurrentStep() == 27) {
        PlayerRunServices::Get().TutorialCloseAllTips();
        stage->RegisterDelayRun([] { PlayerRunServices::Get().TutorialGoNextStep(); }, 1.5f);
    } else if (lastEntity) {
        lastEntity->StartCheckNothingRuningAndGoNext();
    }
    // Although the poll has already started, its first test comes in the next frame, so work begun
    // here and below is still waited for.
    if (player && player->TricksterCtrl) player->TricksterCtrl->DealThreatOnPlayerTurnEnd();
    // The chaos option's damage of every round, settled in the player's next frame.
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    const ChaosOption* chaos = sess ? sess->GetUsingChaos("chaos_everyRoundDmg1") : nullptr;
    if (player && chaos && !player->HasDead()) {
        auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(player);
        if (player->SR && player->SR->sprite) rec->SpriteTag = player->SR->sprite->path();
        rec->KeyTag = "chaos_everyRoundDmg1";
        // Relies on the empty record coming with one effect group, which is filled in here.
        auto& group = *rec->TriggerAndEffects.front();
        group.EffectFrom = EEffectFrom::Chaos;
        auto eff = std::make_shared<EffectsUtilToActor>();
        // The attack preview is optional and has to be created before its damage can be set.
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = chaos->IntVal1;
        group.EffList.push_back(eff);
        // The damage goes through the player's effect record and is not taken from health directly
        // here.
        player->RecordActEffToRcvThisFrame(rec);
    }
}

void FTRoundStepAfterPlayerStep::GoNextStep() {
    if (lastEntity) lastEntity->DoNextStep();
}

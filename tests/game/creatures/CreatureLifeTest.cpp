// A creature's life in a fight: trigger keys and countdowns, turn start and end, fake death and
// rebirth, death notices, the state machine's hold-then-release state and the action phases.
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/core/EventManager.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActionPhase.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/creatures/NeutralCreature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/CurrentFight.h"

using namespace life;
using ETrend = HoldingStateInfo_Base::ETrend;

// The fixture ties FightFixture's ready-made fight (player, two enemies, map and stage) to the two
// tallies these tests read: trigger keys heard by counting dealers, and tips shown on screen.
class CreatureLifeTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // Heard is static and outlives each fixture object, so without this a count left by an
        // earlier test would add to the exact numbers expected here.
        KeyCounterDealer::Heard.clear();
    }
    // The list of tips holds shown text, so the key goes through the same translation before it is
    // compared.
    int Tips(const std::string& key) const { return Count(tips, eng::Localization::Translate(key)); }
};

TEST_F(CreatureLifeTest, ManagersByNameAndCountdownsByKeySkipTheAbilities) {
    EXPECT_EQ(enemyA->GetHSMgr("Ability"), enemyA->AbilityHSMgr.get());
    EXPECT_EQ(enemyA->GetHSMgr("EnvBuffDebuff"), enemyA->EnvBuffDebuffHSMgr.get());
    EXPECT_EQ(enemyA->GetHSMgr("ActorBuffDebuff"), enemyA->ActBuffDebuffHSMgr.get());
    EXPECT_EQ(enemyA->GetHSMgr("LogicHS"), enemyA->LogicHSMgr.get());
    for (const char* none : {"Equipment", "LegendaryArtifact", "Nope"}) EXPECT_EQ(enemyA->GetHSMgr(none), nullptr);

    // A countdown key makes Give skip the shipped list and build a CountdownInt definition. The
    // count of 2 lets one trigger bring it to 1 with the state still held, so GetHSByKey has
    // something to return.
    Give(enemyA->AbilityHSMgr.get(), "test_ab", 1, 2, ETrend::Positive, "BeforeMyTurn");
    Give(enemyA->EnvBuffDebuffHSMgr.get(), "test_env", 1, 2, ETrend::Positive, "BeforeMyTurn");
    Give(enemyA->ActBuffDebuffHSMgr.get(), "test_act", 1, 2, ETrend::Positive, "BeforeMyTurn");
    Give(enemyA->LogicHSMgr.get(), "test_lgc", 1, 2, ETrend::Positive, "BeforeMyTurn");
    // This state sits in the same manager as test_act but counts on another key, so its unchanged
    // 2 shows that countdowns go by key and not by manager.
    Give(enemyA->ActBuffDebuffHSMgr.get(), "test_other", 1, 2, ETrend::Positive, "AfterMyTurn");
    ListenKey(enemyA->AbilityHSMgr.get(), "BeforeMyTurn");
    // One trigger reaches all four managers. The three others go from 2 to 1, while the ability
    // manager passes the key to its dealers but leaves its countdown at 2.
    enemyA->TriggerForHSMgrs("BeforeMyTurn");
    EXPECT_EQ(KeyCounterDealer::Heard["BeforeMyTurn"], 1);  // abilities hear keys
    EXPECT_EQ(enemyA->AbilityHSMgr->GetHSByKey("test_ab")->RuntimeCountdownInt, 2);
    EXPECT_EQ(enemyA->EnvBuffDebuffHSMgr->GetHSByKey("test_env")->RuntimeCountdownInt, 1);
    EXPECT_EQ(enemyA->ActBuffDebuffHSMgr->GetHSByKey("test_act")->RuntimeCountdownInt, 1);
    EXPECT_EQ(enemyA->LogicHSMgr->GetHSByKey("test_lgc")->RuntimeCountdownInt, 1);
    EXPECT_EQ(enemyA->ActBuffDebuffHSMgr->GetHSByKey("test_other")->RuntimeCountdownInt, 2);

    // A creature without managers (never started) is skipped everywhere.
    auto* bare = eng::GameObject::Create("Bare")->AddComponent<NeutralCreature>();
    // No manager exists on this creature, so these calls must return without touching one. With no
    // debuff to find, the answer about moving again is true.
    bare->TriggerForHSMgrs("BeforeMyTurn");
    EXPECT_TRUE(bare->ShouldResumeCanDoMoveAfterMyTurn());
    bare->CleanAllDebuff();
}

TEST_F(CreatureLifeTest, TurnStartRefillsPointsAndAppliesTheBlockingDebuffs) {
    // Never in fake death: the first turn start refills the points.
    enemyA->ActionPointCurr = 0;
    enemyA->walkStepPointRuntime = 0;
    enemyA->RefreshOnMyTurnStart();
    EXPECT_EQ(enemyA->ActionPointCurr, enemyA->ActionPointMax);
    EXPECT_EQ(enemyA->walkStepPointRuntime, enemyA->WalkStepPoint);
    EXPECT_TRUE(enemyA->HasStartMyTurn());
    EXPECT_TRUE(enemyA->IsRunningInMyTurn());

    // The extra is used up by a single turn start: points end at 0 instead of the full refill,
    // never below it, and the field returns to 0 so that the following refill is whole.
    enemyA->apExtraAddNextTurn = -3;
    enemyA->RefreshOnMyTurnStart();
    EXPECT_EQ(enemyA->ActionPointCurr, 0);
    EXPECT_EQ(enemyA->apExtraAddNextTurn, 0);

    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    // Both states have two counts left, which is what brings up their tips. The freeze further
    // down has one count left and locks without a tip.
    Give(m, "hs_actDebuff_noMove", -1, 2);
    Give(m, "hs_actDebuff_dizzy", -1, 2);
    enemyA->RefreshOnMyTurnStart();
    EXPECT_EQ(Tips("hs_actDebuff_noMove"), 1);
    EXPECT_EQ(Tips("hs_actDebuff_dizzy"), 1);
    EXPECT_FALSE(enemyA->CanDoMove);
    EXPECT_FALSE(enemyA->CanDoCoreAct);
    EXPECT_FALSE(enemyA->CanTalkThisTurn);
    EXPECT_EQ(enemyA->walkStepPointRuntime, 0);
    EXPECT_FALSE(enemyA->ShouldResumeCanDoMoveAfterMyTurn());
    // The waiting action shows as running after a frame. Two blocking states together still start
    // only one.
    Frames(1);
    EXPECT_EQ(enemyA->ActMgr->GetRunningActAmt("AAJustWait"), 1);

    // Frozen at its last count: locked and waiting, without the tip.
    Give(enemyB->ActBuffDebuffHSMgr.get(), "hs_actDebuff_freeze", -1, 1);
    enemyB->RefreshOnMyTurnStart();
    EXPECT_EQ(Tips("hs_actDebuff_freeze"), 0);
    EXPECT_FALSE(enemyB->CanDoCoreAct);
    Frames(1);
    EXPECT_EQ(enemyB->ActMgr->GetRunningActAmt("AAJustWait"), 1);

    // No stage: the turn start stops before anything.
    enemyB->ActionPointCurr = 0;
    // This comes last because nothing later in the test makes a fight current again.
    MakeFightCurrent(nullptr);
    enemyB->RefreshOnMyTurnStart();
    EXPECT_EQ(enemyB->ActionPointCurr, 0);
}

TEST_F(CreatureLifeTest, MovesCountFromTheSecondRoundAndAnImmortalShedsItsDebuffsAtTurnEnd) {
    player->RefreshOnMyTurnStart();
    // The cell is written between a turn start and the turn end, and that difference is the move
    // to be counted. It is read only after the next turn start.
    player->Crdnt = {3, 4};
    player->RefreshOnMyTurnEnd();
    auto* rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
    stage->RoundCtrl = rounds;
    // The round number must be 2 before the start below, which carries the last turn's move into
    // the fight totals: the flag is set and the count is 1, while the flag for the new turn begins
    // false.
    rounds->RoundNum = 2;
    player->RefreshOnMyTurnStart();
    EXPECT_TRUE(player->IsAnyMoveInFight);
    EXPECT_EQ(player->movedRoundCnt, 1);
    EXPECT_FALSE(player->IsAnyMoveInTurn);

    auto* m = enemyA->ActBuffDebuffHSMgr.get();
    Give(m, "hs_actDebuff_poisoning", 3, 2);
    Give(m, "hs_actDebuff_noMove", -1, 2);
    Give(m, "hs_actBuff_dodge", -1, 1);
    enemyA->RefreshOnMyTurnEnd();
    EXPECT_TRUE(m->IsHoldingThisState("hs_actDebuff_poisoning"));
    // The same turn end kept the poisoning a moment ago, so the flag alone makes the difference.
    // Both debuffs go and the dodge, a buff, stays.
    enemyA->IsImmortal = true;
    enemyA->RefreshOnMyTurnEnd();
    EXPECT_FALSE(m->IsHoldingThisState("hs_actDebuff_poisoning"));
    EXPECT_FALSE(m->IsHoldingThisState("hs_actDebuff_noMove"));
    EXPECT_TRUE(m->IsHoldingThisState("hs_actBuff_dodge"));
}

TEST_F(CreatureLifeTest, ABlockedRebirthKicksTheOccupantAndAFreeOneRisesLocked) {
    enemyA->HPMax = 20;
    // One point against a maximum of 20 makes the refill at rebirth visible.
    enemyA->HPCurr = 1;
    enemyA->RunFakeDeath();
    EXPECT_TRUE(enemyA->isInFakeDeath);
    EXPECT_TRUE(enemyA->IsImmortal);
    EXPECT_TRUE(enemyA->CanStepInto());
    EXPECT_EQ(Count(sounds, "AttHitSounds/HitToDie"), 1);
    auto* occupant = Thing<Enemy>("Occupant", {6, 0});
    // The kick takes 10, so 30 points let the occupant live through it and be read at 20.
    occupant->HPMax = occupant->HPCurr = 30;

    enemyA->RefreshOnMyTurnStart();  // only counts down
    EXPECT_EQ(enemyA->rebirthFromFakeDeathCountdown, 0);
    EXPECT_TRUE(occupant->toRcvActEffRecsThisFrame.empty());
    enemyA->RefreshOnMyTurnStart();  // tries, blocked
    EXPECT_TRUE(enemyA->isInFakeDeath);
    EXPECT_EQ(Tips("stage_standOnBornPos"), 1);
    // The kick is only queued here, as a record without an executor. The frame below settles it
    // and takes the HP.
    ASSERT_EQ(occupant->toRcvActEffRecsThisFrame.size(), 1u);
    EXPECT_EQ(occupant->toRcvActEffRecsThisFrame.front()->TriggerAndEffects.front()->EffectFrom, EEffectFrom::BornKick);
    EXPECT_EQ(occupant->toRcvActEffRecsThisFrame.front()->Executor.Get(), nullptr);
    Frames(1);
    EXPECT_EQ(occupant->HPCurr, 20);

    // The destroyed occupant needs a frame to leave the map, otherwise the cell would still count
    // as taken and the rebirth would be blocked again.
    eng::Destroy(occupant->gameObject());
    Frames(1);
    // Emptied so that the full points after the rebirth can only come from that turn start. The
    // same start locks moving and core acts, so the risen creature has points but cannot use them
    // yet.
    enemyA->ActionPointCurr = 0;
    enemyA->RefreshOnMyTurnStart();  // the countdown stayed at 0: tries again, free
    EXPECT_FALSE(enemyA->isInFakeDeath);
    EXPECT_FALSE(enemyA->IsImmortal);
    EXPECT_EQ(enemyA->HPCurr, 20);
    EXPECT_EQ(Tips("stage_resurrection"), 1);
    EXPECT_EQ(enemyA->ActionPointCurr, enemyA->ActionPointMax);
    EXPECT_FALSE(enemyA->CanDoMove);
    EXPECT_FALSE(enemyA->CanDoCoreAct);
}

TEST_F(CreatureLifeTest, DeathTellsTheOthersAndLeavesTheHold) {
    // Heard adds up by key and not by listener, so two listeners on one key give 2 for a single
    // death.
    ListenKey(enemyB->ActBuffDebuffHSMgr.get(), "RcvNTFSomeCreatureDied");
    ListenKey(enemyA->ActBuffDebuffHSMgr.get(), "OnDie");
    ListenKey(player->ActBuffDebuffHSMgr.get(), "RcvNTFSomeCreatureDied");
    auto* hold = enemyA->GetStateHoldThenRelease();
    // The parameters must be there before the change of state, since entering the hold without
    // them falls straight back to normal. Default ones are enough for the warning display to
    // appear.
    hold->Param = ActorStateHoldThenRelease::ParamsDefine{};
    enemyA->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
    // The display is searched by name on every call, because a kept pointer would dangle once the
    // display is destroyed.
    auto view = [&] { return stage->gameObject()->Find("EnemyA_AttHoldingPreviewMCtrlr"); };
    ASSERT_TRUE(view());
    enemyA->HPCurr = 2;
    // 2 less 5 is kept as -3 in HPAtDead, so the excess of the blow is not cut off at zero.
    enemyA->ReduceHP(5);
    EXPECT_EQ(enemyA->HPAtDead, -3);
    Frames(3);
    EXPECT_EQ(KeyCounterDealer::Heard["OnDie"], 1);
    EXPECT_EQ(KeyCounterDealer::Heard["RcvNTFSomeCreatureDied"], 2);  // the player and the other enemy
    EXPECT_EQ(stage->FXRuntimeParent->children().size(), 1u);
    EXPECT_FALSE(view());  // leaving the hold destroyed the warning display
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({6, 0}) ? map->GetOnFloorThingsByCrdnt({6, 0})->size() : 0u, 0u);
}

namespace {
// An act that does nothing by itself: it counts its runs and keeps the end callback, so the test
// decides when the held series is over.
class TestHoldAct : public HeldBSAct {
public:
    int runs = 0;
    std::function<void()> end;
    bool RunHeldAt(Crdnt, Crdnt, std::function<void()> seriesEndDo) override {
        ++runs;
        end = std::move(seriesEndDo);
        return true;
    }
    std::vector<Crdnt> HeldExecutableCells(Crdnt start, Crdnt) override {
        // The cells hang on the start alone, so the warning has to change when the holder moves.
        return {{start.x, start.y + 1}, {start.x, start.y + 2}};
    }
};
}  // namespace

TEST_F(CreatureLifeTest, TheHoldWithoutParametersLogsAndReturnsToNormal) {
    ASSERT_TRUE(enemyA->StateFSM);
    EXPECT_EQ(enemyA->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    LogCapture log(eng::LogLevel::Error);
    enemyA->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
    EXPECT_EQ(log.Count("未设置hold参数！"), 1);
    EXPECT_EQ(enemyA->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    // Called directly while the normal state is current, Execute makes the same check for
    // parameters and logs again. The capture adds up, hence 2.
    enemyA->GetStateHoldThenRelease()->Execute(enemyA);
    EXPECT_EQ(log.Count("未设置hold参数！"), 2);
}

TEST_F(CreatureLifeTest, TheHoldShowsItsWarnedCellsRebuildsThemOnMovesAndReleases) {
    auto act = std::make_shared<TestHoldAct>();
    auto* hold = enemyB->GetStateHoldThenRelease();
    // Only the start matters to the act's cells: enemyB stands on (1, 6), so (1, 7) and (1, 8) are
    // warned.
    hold->Param = ActorStateHoldThenRelease::ParamsDefine{"", act, {1, 3}, true};
    enemyB->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
    EXPECT_TRUE(enemyB->HasEndMyTurn());
    ASSERT_TRUE(hold->attWarningViewCtrlr);
    auto tiles = [&] {
        std::vector<Crdnt> out;
        for (auto& t : *hold->attWarningViewCtrlr->ActionPreviewCtrl->DetectedValidTiles) {
            EXPECT_EQ(t.SliceName, "RoundAttWarning");
            out.push_back(t.Crdnt);
        }
        return out;
    };
    EXPECT_EQ(tiles(), (std::vector<Crdnt>{{1, 7}, {1, 8}}));
    enemyB->Crdnt = {2, 2};
    // Writing the cell raises no event, so the test raises it by hand. The display then rebuilds
    // from (2, 2).
    EventManager::TriggerEvent("OFTMoved");
    EXPECT_EQ(tiles(), (std::vector<Crdnt>{{2, 3}, {2, 4}}));

    hold->Execute(enemyB);
    EXPECT_EQ(act->runs, 1);
    ASSERT_TRUE(act->end);
    // Running the act does not end the hold. Only this callback brings the normal state back and
    // drops the parameters and the warning.
    act->end();
    EXPECT_EQ(enemyB->StateFSM->GetCurrentStateName(), "ActorStateNormal");
    EXPECT_FALSE(hold->Param);
    EXPECT_FALSE(hold->attWarningViewCtrlr);
    // After the release a move must not bring the warning back.
    EventManager::TriggerEvent("OFTMoved");
    EXPECT_FALSE(hold->attWarningViewCtrlr);
}

TEST_F(CreatureLifeTest, ActionPhasesSwitchOnlyWhenNoModeRuns) {
    ActorActionPhase phase(player);
    phase.SwitchToWalkActionMode();
    EXPECT_EQ(phase.CurrMode(), phase.WalkMode.get());
    EXPECT_TRUE(phase.WalkMode->hasEntered);
    // A running mode blocks the switch: the request for the core mode below is dropped, not kept
    // for later, and has to be made again after EndRun.
    phase.CurrMode()->StartRun();
    phase.SwitchToCoreActionMode();
    EXPECT_EQ(phase.CurrMode(), phase.WalkMode.get());
    phase.CurrMode()->EndRun();
    EXPECT_FALSE(phase.WalkMode->hasEntered);
    phase.SwitchToCoreActionMode();
    EXPECT_EQ(phase.CurrMode(), phase.CoreMode.get());
    EXPECT_FALSE(phase.WalkMode->hasEntered);
    // The walk mode keeps its reset values after the switch: the player's cell and the full walk
    // points.
    EXPECT_EQ(phase.WalkMode->ResetToCrdnt(), (Crdnt{3, 3}));
    EXPECT_EQ(phase.WalkMode->ResetToWalkPoint(), player->WalkStepPoint);
}

// The creature effects of the holding-state, resource, draw/discard and card change families on
// the test fight, with a fake hand of cards behind the hand's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/cards/CardFightQueries.h"
#include "game/cards/CardPlayScreen.h"
#include "game/cards/CardTileEffects.h"
#include "game/cards/CardTables.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/CurrentFight.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;
using CardList = std::vector<CardPtr>;
using Trend = HoldingStateInfo_Base::ETrend;

// Records the game time of each trigger it hears.
class TimeDealer : public HSEvntDealer {
public:
    // Shared by the whole class because the dealer is handed over to a state and may be gone
    // before the test reads the times. Being static, it also outlives a test, so SetUp clears it.
    static inline std::vector<float> Heard;
    void DealHSOnTrigger() override { Heard.push_back(eng::Time::time()); }
};

// Any upgrade: the card's level rises.
class CUD_TestUp : public CardUpgradeDealer {};

// The fight's deck, and a hand on screen that shows it: its slots reached through the hand's
// interface, its insertions through the deck's view.
struct FakeHand : FightDeck::View, EffectsHand {
    // The real deck, so the effects' draws, shuffles and destroys run for real; only the screen
    // side of the hand is faked.
    FightDeck deck;
    // References into the deck's own lists: a test that fills hand.draw fills the deck itself. A
    // copy of this struct would still refer to the first one's lists, so it is not to be copied.
    CardList &draw = deck.ToDrawList, &discard = deck.DiscardList, &destroyed = deck.DestroyedList, &hand = deck.Hand;
    // Cards whose slot HandSlots reports with a true flag. They are matched by address, so the
    // pointers mean something only while the cards live.
    std::vector<CardV3Define*> locked;
    std::vector<std::string> tips;
    // Raised by InsertCardsToHand, which does not lower it: that takes OnDrawCardAnimEnd or
    // SetInCardAnim(false), so a false after a draw shows that the end of the animation was
    // reported.
    bool inAnim = false;
    int binds = 0, drawEnds = 0;
    // The end of a discard flight, kept until the test calls it. That leaves a moment in between
    // where the card has left the hand but has not landed.
    std::function<void()> landing;
    // The arguments of the last StartPick. No dialog runs: the test reads them and plays the user
    // by calling onConfirm with its choice, or by not calling it for a cancel.
    struct Pick {
        std::string title;
        int amt = 0;
        CardList cards;
        std::function<void(CardList)> onConfirm;
        bool canLess = false, canCancel = false;
    };
    std::optional<Pick> pick;

    // Publishes this object and its deck through globals that keep bare pointers, so TearDown has
    // to withdraw them before the fixture dies.
    void Wire() {
        deck.view = this;
        FightDeck::SetCurrent(&deck);
        EffectsHand::Use(this);
    }
    CardList HandCardsOnScreen() override { return hand; }
    std::vector<Slot> HandSlots() override {
        std::vector<Slot> out;
        for (auto& c : hand) out.push_back({c, std::find(locked.begin(), locked.end(), c.get()) != locked.end()});
        return out;
    }
    void FlyHandCardToDiscard(const CardPtr& c, std::function<void()> onLanded) override {
        Remove(c);
        landing = std::move(onLanded);
    }
    // Only empties the slots. The cards reach the destroyed pile by way of the deck, which is why
    // tests check both lists.
    void DestroySlotsWithTheCards(const CardList& cards) override {
        for (auto& c : cards) Remove(c);
    }
    bool IsInPlayState() override { return true; }
    void StartPick(const std::string& title, int amt, CardList cards, std::function<void(CardList)> onConfirm,
                   bool canLess, bool canCancel) override {
        pick = Pick{title, amt, std::move(cards), std::move(onConfirm), canLess, canCancel};
    }
    void ShowTip(const std::string& t, float) override { tips.push_back(t); }
    // The cards are in the hand before endDo runs, so the callback sees the full hand. It runs
    // within the same call, and no frames have to pass for a draw to finish.
    void InsertCardsToHand(CardList cards, std::function<void()> endDo) override {
        inAnim = true;
        for (auto& c : cards) hand.push_back(c);
        if (endDo) endDo();
    }
    // The flight takes no time: whatever the effect does after it happens before this returns.
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
    void SetInCardAnim(bool on) override { inAnim = on; }
    void BindAllCardsEvents() override { ++binds; }
    void OnDrawCardAnimEnd() override {
        ++drawEnds;
        inAnim = false;
    }
    void Remove(const CardPtr& c) { hand.erase(std::remove(hand.begin(), hand.end(), c), hand.end()); }
};

// A negative value means the card has no such preview, while 0 is a real value. Card("k", -1, 5)
// gets one group with one effect that carries only the defence preview; Card("k") gets no group at
// all, so its TriggerAndRunList is empty and must not be indexed.
CardPtr Card(const std::string& key, int attDmg = -1, int defVal = -1) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    // Every card starts as an attack. A test that needs another kind changes it afterwards.
    c->Base.MainType = ECardMainType::Attack;
    if (attDmg >= 0 || defVal >= 0) {
        auto group = std::make_shared<CardV3Def_TriggerAndRun>();
        auto eff = std::make_shared<EffectsUtilToActor>();
        if (attDmg >= 0) eff->AttPreview = AttEffPreview{};
        if (attDmg >= 0) eff->AttPreview->DamageConstVal = attDmg;
        if (defVal >= 0) eff->PropChangePreview = ActorPropChangePreview{};
        if (defVal >= 0) eff->PropChangePreview->ConstVal = defVal;
        group->EffectsToActor.push_back(eff);
        c->TriggerAndRunList.push_back(group);
    }
    return c;
}
// Separate objects with keys c0, c1 and so on. Lists of them compare by pointer, so a check tells
// the very card apart, not just its key.
CardList Cards(int n, const std::string& prefix = "c") {
    CardList out;
    for (int i = 0; i < n; ++i) out.push_back(Card(prefix + std::to_string(i)));
    return out;
}

class CreatureEffectsTest : public FightFixture {
protected:
    // The base goes first, since the rest works on the creatures it provides. The tables and names
    // must be registered before Run or a card's configuration can ask for a class by its name.
    void SetUp() override {
        FightFixture::SetUp();
        RegisterCardTables();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        ObjectMaker::Register<HSEvntDealer, TimeDealer>("TimeDealer");
        ObjectMaker::Register<CardUpgradeDealer, CUD_TestUp>("CUD_TestUp");
        TimeDealer::Heard.clear();
        // The casts give the list one element type, as the player and the enemies have different
        // ones. All start at 20 of 20 HP, and a test that heals lowers HPCurr first.
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 20;
        hand.Wire();
    }
    // The hooks that point into the hand are withdrawn while it still exists, and the base, which
    // was set up first, is taken down last.
    void TearDown() override {
        EffectsHand::Reset();
        CardPlayScreen::Use(nullptr);
        CardTileEffects::Use(nullptr);
        FightDeck::ClearCurrent(&hand.deck);
        ResetHSServices();
        FightFixture::TearDown();
    }
    // Follows the life of an effect: make by name, Init, then RunEffect. The assertion leaves only
    // this function, so an unknown class fails under its name and the test goes on. The handle on
    // the effect is dropped on return, even if the effect has work left for later frames or a
    // pick's callback.
    static void Run(const std::string& cls, Creature* on, const std::string& param) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
        ASSERT_TRUE(e) << cls;
        e->Init(on, param);
        e->RunEffect();
    }
    // The state's first effect of the pending records on a creature.
    static std::vector<std::shared_ptr<EffectsUtilToActor>> Pending(Creature* c) {
        // Flattens record, group and effect into one list in order. Reading does not empty the
        // creature's records, so a test that runs two effects clears them in between.
        std::vector<std::shared_ptr<EffectsUtilToActor>> out;
        for (auto& rec : c->toRcvActEffRecsThisFrame)
            for (auto& g : rec->TriggerAndEffects)
                for (auto& e : g->EffList) out.push_back(e);
        return out;
    }
    HoldingStateMgr* Mgr(Creature* c) { return c->ActBuffDebuffHSMgr.get(); }
    FakeHand hand;
};

// ---- Holding states ----

TEST_F(CreatureEffectsTest, CountdownPercentRoundsHalfToEvenAndEndsAStateBelowOne) {
    // The added share is rounded half to even: 50 percent of 3 is 1.5 and adds 2, giving 5, while
    // 50 percent of 5 is 2.5 and also adds 2, giving 7 where rounding up would give 8. A countdown
    // of 0 gains nothing, stays below one and the state goes.
    struct Row {
        int countdown, percent, after;
        bool held;
    };
    for (const Row& r : {Row{3, 50, 5, true}, Row{5, 50, 7, true}, Row{0, 50, 0, false}}) {
        // Without this the next Give would meet the state left by the row before.
        Mgr(enemyA)->RemoveAllHSByKey("hs_test_cd");
        life::Give(Mgr(enemyA), "hs_test_cd", 1, 3, Trend::Negative, "AfterMyTurn");
        // Written directly, so that a row can start from a value such as 0 that the give above
        // does not produce.
        Mgr(enemyA)->GetHSByKey("hs_test_cd")->RuntimeCountdownInt = r.countdown;
        Run("LEA_AddHSCountdownPercent", enemyA, "hs_test_cd;" + std::to_string(r.percent));
        auto hs = Mgr(enemyA)->GetHSByKey("hs_test_cd");
        ASSERT_EQ(hs != nullptr, r.held) << r.countdown;
        if (hs) { EXPECT_EQ(hs->GetCountdownInt(), r.after) << r.countdown; }
    }
    // Three items: nothing.
    Run("LEA_AddHSCountdownPercent", enemyA, "hs_test_cd;50;1");
}

// The parameter is state, step and damage per step. A countdown of 5 with steps of 2 holds two
// whole steps, so the damage is 2 x 3 = 6. A countdown of 1 holds none and leaves no record at
// all, rather than one of zero damage.
TEST_F(CreatureEffectsTest, DamageByCountdownRecordsWholeStepsOfForceDamage) {
    life::Give(Mgr(enemyA), "hs_test_cd", 1, 5, Trend::Negative, "AfterMyTurn");
    Mgr(enemyA)->GetHSByKey("hs_test_cd")->RuntimeCountdownInt = 5;
    Run("LEA_DamageByHSCountdown", enemyA, "hs_test_cd;2;3");
    auto effs = Pending(enemyA);
    ASSERT_EQ(effs.size(), 1u);
    EXPECT_EQ(effs[0]->AttPreview->DamageConstVal, 6);
    EXPECT_EQ(effs[0]->AttPreview->AttAttribute, EAttackAttribute::Force);
    enemyA->toRcvActEffRecsThisFrame.clear();
    Mgr(enemyA)->GetHSByKey("hs_test_cd")->RuntimeCountdownInt = 1;
    Run("LEA_DamageByHSCountdown", enemyA, "hs_test_cd;2;3");
    EXPECT_TRUE(Pending(enemyA).empty());
    // Capturing starts after the two good runs, so the single error counted belongs to the
    // parameter with an item missing.
    LogCapture log(eng::LogLevel::Error);
    Run("LEA_DamageByHSCountdown", enemyA, "hs_test_cd;2");
    EXPECT_EQ(log.Count("LEA_DamageByHSCountdown"), 1);
}

// The parameter is key, n, m. With 3 and 1 a creature without the state gets a countdown of 3; one
// that has it is given 1 under the usual merging rule.
TEST_F(CreatureEffectsTest, FillBuffCountdownGivesNToANewHolderAndMToAHolder) {
    const std::string key = "hs_actDebuff_dizzy";
    ASSERT_TRUE(Mgr(enemyA)->GetJustHSDefine(key));
    Run("LEA_FillBuffCDTo", enemyA, key + ";3;1");
    ASSERT_TRUE(Mgr(enemyA)->GetHSByKey(key));
    EXPECT_EQ(Mgr(enemyA)->GetHSByKey(key)->GetCountdownInt(), 3);
    // A holder merges the countdown m as a direct give of m would.
    Mgr(enemyB)->AddState(enemyB, key, -1, 3);
    // enemyB gets the same two gives, 3 and then 1, straight through its manager. Comparing with
    // it keeps this test right whatever the merging rule makes of them.
    Mgr(enemyB)->AddState(enemyB, key, -1, 1);
    Run("LEA_FillBuffCDTo", enemyA, key + ";3;1");
    EXPECT_EQ(Mgr(enemyA)->GetHSByKey(key)->GetCountdownInt(), Mgr(enemyB)->GetHSByKey(key)->GetCountdownInt());
}

TEST_F(CreatureEffectsTest, RegenAndSpreadDoubleOnADebuffedTarget) {
    // Stands on the cell next to enemyA, within the small range given, and collects the spread
    // state.
    auto* near = Thing<Enemy>("EnemyC", {6, 1});
    struct Row {
        bool debuffed;
        int healed, countdown, value;
    };
    // A debuff on the target doubles all three amounts: the heal of 3 becomes 6, the countdown 2
    // becomes 4 and the value 4 becomes 8. The debuff given in the second row is not removed, so
    // the plain row has to come first.
    for (const Row& r : {Row{false, 3, 2, 4}, Row{true, 6, 4, 8}}) {
        if (r.debuffed) life::Give(Mgr(enemyA), "hs_test_bad", 1, -1, Trend::Negative);
        // Ten below the maximum, so that even the doubled heal of 6 is not cut off.
        enemyA->HPCurr = 10;
        near->toRcvActEffRecsThisFrame.clear();
        Run("LEA_HPRegenAndAddHSToEnemyInRng", enemyA, "2;3;1;hs_test_give;2;4");
        EXPECT_EQ(enemyA->HPCurr, 10 + r.healed);
        auto effs = Pending(near);
        ASSERT_EQ(effs.size(), 1u);
        EXPECT_EQ(effs[0]->BuffDebuffToHold->KeyName, "hs_test_give");
        EXPECT_EQ(effs[0]->BuffDebuffToHold->OvCountdownInt, r.countdown);
        EXPECT_EQ(effs[0]->BuffDebuffToHold->OvEffectVal, r.value);
        // The record names its receiver as the executor, not the enemy the effect ran on.
        EXPECT_EQ(near->toRcvActEffRecsThisFrame[0]->Executor.Get(), near);
    }
}

TEST_F(CreatureEffectsTest, TriggerRunEffectFiresAtOnceThenEveryFifteenHundredthsEvenAfterTheStateEnds) {
    life::Give(Mgr(enemyA), "hs_test_dlr", 1, -1);
    // The handle is needed to swap in the recording dealer, and it must be let go before the
    // frames run, or the test itself would keep the state alive.
    auto hs = Mgr(enemyA)->GetHSByKey("hs_test_dlr");
    hs->EvntDealer = std::make_unique<TimeDealer>();
    const float start = eng::Time::time();
    Run("LEA_TriggerHSRunEff", enemyA, "hs_test_dlr;3");
    // Both the manager's hold and the test's own end here, after the first trigger and before the
    // other two. They can only arrive if the effect does not depend on the state still being held.
    Mgr(enemyA)->RemoveAllHSByKey("hs_test_dlr");
    hs.reset();
    // Half a second at 60 frames a second, well past the last trigger at 0.30, so a fourth one at
    // 0.45 would be heard too and break the count.
    Frames(30);
    ASSERT_EQ(TimeDealer::Heard.size(), 3u);
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(TimeDealer::Heard[0] - start, 0.0f, 1e-4f);
    // A delayed trigger falls on a frame, not on the exact time, hence one frame of tolerance. The
    // first fires inside Run and gets none.
    EXPECT_NEAR(TimeDealer::Heard[1] - start, 0.15f, frame + 1e-4f);
    EXPECT_NEAR(TimeDealer::Heard[2] - start, 0.30f, frame + 1e-4f);
}

TEST_F(CreatureEffectsTest, EnemyStatesInRangeZeroReachOnlyTheTargetEnemy) {
    Run("LEA_AddEnemyHSInRange", enemyA, "0;hs_test_give");
    Run("LEA_AddEnemyHSInRange", enemyA, "0;hs_actDebuff_dizzy;1;2");
    EXPECT_TRUE(Mgr(enemyA)->IsHoldingThisState("hs_actDebuff_dizzy"));
    EXPECT_FALSE(Mgr(enemyB)->IsHoldingThisState("hs_actDebuff_dizzy"));
    // The wide range now takes in enemyB, and the player still gets nothing: the range picks among
    // enemies only.
    Run("LEA_AddEnemyHSInRange", enemyA, "20;hs_actDebuff_dizzy;1;2");
    EXPECT_TRUE(Mgr(enemyB)->IsHoldingThisState("hs_actDebuff_dizzy"));
    EXPECT_FALSE(Mgr(player)->IsHoldingThisState("hs_actDebuff_dizzy"));
}

// The three states are given alike except for key and trend, so the trend alone decides which one
// goes.
TEST_F(CreatureEffectsTest, CleanDebuffKeepsPositiveAndNeutralStates) {
    life::Give(Mgr(enemyA), "hs_test_pos", 1, -1, Trend::Positive);
    life::Give(Mgr(enemyA), "hs_test_neu", 1, -1, Trend::Neutral);
    life::Give(Mgr(enemyA), "hs_test_neg", 1, -1, Trend::Negative);
    Run("LEA_CleanDebuff", enemyA, "");
    EXPECT_TRUE(Mgr(enemyA)->IsHoldingThisState("hs_test_pos"));
    EXPECT_TRUE(Mgr(enemyA)->IsHoldingThisState("hs_test_neu"));
    EXPECT_FALSE(Mgr(enemyA)->IsHoldingThisState("hs_test_neg"));
}

// ---- Creature resources ----

class ResourceEffectsTest : public CreatureEffectsTest {
protected:
    // Adds what the resource effects reach beyond the creature: a run with fresh session data, for
    // money and the lasting maximum HP, and a round controller on the stage, for skipped turns.
    void SetUp() override {
        CreatureEffectsTest::SetUp();
        auto* go = eng::GameObject::Create("NormalModeCtrl");
        run = go->AddComponent<NormalModeCtrl>();
        run->SessData = std::make_shared<NormalModeSessionData>();
        GamePlayCtrl::Instance()->ModeNormalCtrl = run;
        // The run controller answers its own stage; these tests fight on the fixture's.
        MakeFightCurrent([this] { return stage.Get(); });
        rounds = stage->gameObject()->AddComponent<FTRoundCtrl>();
        stage->RoundCtrl = rounds;
    }
    void TearDown() override {
        // The play controller may already be gone, hence the check. Clearing the pointer keeps
        // this test's run from being found by the next one.
        if (GamePlayCtrl* g = GamePlayCtrl::Instance()) g->ModeNormalCtrl = nullptr;
        CreatureEffectsTest::TearDown();
    }
    // Both are plain views of components that belong to their game objects; the fixture does not
    // delete them.
    NormalModeCtrl* run = nullptr;
    FTRoundCtrl* rounds = nullptr;
};

TEST_F(ResourceEffectsTest, MaximumHPChangesFollowTheirRoundingAndFloors) {
    struct Row {
        std::string cls, param;
        int maxBefore, hpBefore, maxAfter, hpAfter;
    };
    // A gain is at least 1, so 0 and -3 both add 1. Percentages round half to even: 25 percent of
    // 10 is 2.5 and adds 2, 15 percent of 50 is 7.5 and adds 8. A reduction stops at a maximum of
    // 1 and pulls current HP down only to the new maximum, 30 to 20. An empty or half-numeric
    // parameter changes nothing.
    for (const Row& r : {
             Row{"LEA_AddHPMax", "0", 20, 20, 21, 20},
             Row{"LEA_AddHPMax", "-3", 20, 20, 21, 20},
             Row{"LEA_AddHPMaxAndHPPercent", "25", 10, 10, 12, 12},
             Row{"LEA_AddHPMaxAndHPPercent", "15", 30, 30, 34, 34},
             Row{"LEA_AddHPMaxAndHPPercent", "5", 50, 50, 52, 52},
             Row{"LEA_AddHPMaxAndHPPercent", "15", 50, 50, 58, 58},
             Row{"LEA_ReduceHPMax", "100", 40, 40, 1, 1},
             Row{"LEA_ReduceHPMax", "50", 40, 30, 20, 20},
             Row{"LEA_AddHPMax", "", 20, 20, 20, 20},
             Row{"LEA_AddHPMax", "2x", 20, 20, 20, 20},
         }) {
        enemyA->HPMax = r.maxBefore;
        enemyA->HPCurr = r.hpBefore;
        Run(r.cls, enemyA, r.param);
        EXPECT_EQ(enemyA->HPMax, r.maxAfter) << r.cls << " " << r.param;
        EXPECT_EQ(enemyA->HPCurr, r.hpAfter) << r.cls << " " << r.param;
    }
}

// Empty text and a letter are both refused with one line each, and the refused gain leaves the
// creature's value at 0 instead of some default.
TEST_F(ResourceEffectsTest, AMalformedNumberIsOneErrorLineNamingTheClass) {
    LogCapture log(eng::LogLevel::Error);
    Run("LEA_AddAPForNextTurn", enemyA, "");
    Run("LEA_RegenStepPoint", enemyA, "x");
    EXPECT_EQ(log.Count("LEA_AddAPForNextTurn"), 1);
    EXPECT_EQ(log.Count("LEA_RegenStepPoint"), 1);
    EXPECT_EQ(enemyA->apExtraAddNextTurn, 0);
}

TEST_F(ResourceEffectsTest, OnlyThePlayersGainRaisesTheRunsMaximumHP) {
    // The test compares with the starting value, so it does not depend on the session's default.
    const int before = run->SessData->PlayerMaxHP;
    enemyA->HPCurr = 10;
    Run("LEA_AddHPMaxAndHPWithSess", enemyA, "3");
    EXPECT_EQ(run->SessData->PlayerMaxHP, before);
    EXPECT_EQ(enemyA->HPMax, 23);
    EXPECT_EQ(enemyA->HPCurr, 13);
    Run("LEA_AddHPMaxAndHPWithSess", player, "3");
    EXPECT_EQ(run->SessData->PlayerMaxHP, before + 3);
}

// Twice 600 would be 1200 and stops at 999. Twice 0 is still 0, but the price is charged all the
// same: enemyB loses 2 steps next turn for no gain.
TEST_F(ResourceEffectsTest, DoubledDefenceIsCappedAndStillCutsNextTurnsSteps) {
    enemyA->DefenseVal = 600;
    Run("LEA_DoubleDefWithMOVPLoseNext", enemyA, "2");
    EXPECT_EQ(enemyA->DefenseVal, 999);
    enemyB->DefenseVal = 0;
    Run("LEA_DoubleDefWithMOVPLoseNext", enemyB, "2");
    EXPECT_EQ(enemyB->DefenseVal, 0);
    EXPECT_EQ(enemyB->ExtraWalkStepNextTurn, -2);
}

// The skip is granted with or without the combo, and two runs add up to two skips. A combo of 9 is
// left alone, while 12 drops to 2: ten are spent and the rest is kept.
TEST_F(ResourceEffectsTest, SkippingAnEnemyTurnSpendsOnlyAFullTrickCombo) {
    life::Give(Mgr(player), "hs_actBuff_trickCombo", 9, -1);
    ASSERT_TRUE(Mgr(player)->GetHSByKey("hs_actBuff_trickCombo"));
    Mgr(player)->GetHSByKey("hs_actBuff_trickCombo")->RuntimeEffectValue = 9;
    Run("LEA_SkipEnemyTurn", player, "");
    Run("LEA_SkipEnemyTurn", player, "");
    EXPECT_EQ(Mgr(player)->GetHSByKey("hs_actBuff_trickCombo")->RuntimeEffectValue, 9);
    EXPECT_EQ(rounds->SkipNextEnemyTurnTimes, 2);
    Mgr(player)->GetHSByKey("hs_actBuff_trickCombo")->RuntimeEffectValue = 12;
    Run("LEA_SkipEnemyTurn", player, "");
    EXPECT_EQ(Mgr(player)->GetHSByKey("hs_actBuff_trickCombo")->RuntimeEffectValue, 2);
}

TEST_F(ResourceEffectsTest, KillUnderHPSparesHigherHPAndTheImmortal) {
    struct Row {
        int hp;
        bool immortal, dies;
    };
    // The limit is inclusive: 5 HP dies to a parameter of 5 and 6 HP lives. The last row has the
    // HP to die and is spared by the flag alone.
    for (const Row& r : {Row{5, false, true}, Row{6, false, false}, Row{5, true, false}}) {
        auto* e = Thing<Enemy>("Victim", {4, 4});
        e->HPMax = 20;
        e->HPCurr = r.hp;
        e->IsImmortal = r.immortal;
        Run("LEA_KillUnderHP", e, "5");
        EXPECT_EQ(e->HPCurr == 0, r.dies) << r.hp << r.immortal;
        // Each row puts its victim on the same cell, so the old one is destroyed and a frame is
        // run before the next appears.
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

// A price of 30 against 20 takes nothing, not even the 20 that are there. The second effect
// charges its own 10 and leaves 10.
TEST_F(ResourceEffectsTest, MoneyIsSpentOnlyWhenTheRunHoldsEnough) {
    run->SessData->Money = 20;
    Run("LEA_CostMoney", player, "30");
    EXPECT_EQ(run->SessData->Money, 20);
    Run("LEA_EveryAttCardAddDmg", player, "10");
    EXPECT_EQ(run->SessData->Money, 10);
}

// ---- Draws and discards ----

TEST_F(CreatureEffectsTest, ARandomDiscardSkipsLockedCardsAndHoldsTheAnimationFlagUntilItLands) {
    // With every slot locked there is nothing to choose, and the effect must end without touching
    // the hand or the pile.
    hand.hand = Cards(3);
    for (auto& c : hand.hand) hand.locked.push_back(c.get());
    Run("LEA_DiscardRndmHandCard", player, "");
    EXPECT_EQ(hand.hand.size(), 3u);
    EXPECT_TRUE(hand.discard.empty());
    // Unlocks just the last card, which makes the random choice certain.
    hand.locked.pop_back();
    auto free = hand.hand.back();
    Run("LEA_DiscardRndmHandCard", player, "");
    EXPECT_EQ(hand.discard, CardList{free});
    // The card is already in the discard pile, yet the flag stays up until the landing callback
    // runs.
    EXPECT_TRUE(hand.inAnim);
    ASSERT_TRUE(hand.landing);
    hand.landing();
    EXPECT_FALSE(hand.inAnim);
}

// The draw pile starts empty, so both drawn cards must come from the five shuffled back: 2 in hand
// and 3 left. The new hand cards have their events bound once, not once per card.
TEST_F(CreatureEffectsTest, DiscardToDrawShufflesTheDiscardsBackAndDraws) {
    hand.discard = Cards(5);
    Run("LEA_DiscardToDrawAndDraw", player, "2");
    EXPECT_EQ(hand.hand.size(), 2u);
    EXPECT_EQ(hand.draw.size(), 3u);
    EXPECT_TRUE(hand.discard.empty());
    EXPECT_FALSE(hand.inAnim);
    EXPECT_EQ(hand.binds, 1);
}

// The pile each draw effect takes from, with cards of every kind it looks for in both piles: the
// assassinations (bottom to top) and the attack come from the draw pile only, a fire's draw from
// its top, beside a small fire or a full one; the discard pile is left as it was.
TEST_F(CreatureEffectsTest, EachDrawEffectReadsItsOwnPile) {
    // None shows that the flame draw needs a fire next to the creature; Full and Small show that
    // both kinds count the same.
    enum class Fire { None, Full, Small };
    struct Case {
        const char* cls;
        const char* param;
        Fire fire;
        // Keys with the card's place in the draw pile after "#", in the order they enter the hand.
        std::vector<std::string> drawn, drawLeft;
    };
    const Case cases[] = {
        {"LEA_DrawAssCardsDrawPile", "", Fire::None, {"pc_c3_att_assassinate#2", "pc_c3_att_assassinate#0"}, {"skill#1"}},
        {"LEA_DrawAttCardRdcAP", "", Fire::None, {"pc_c3_att_assassinate#2"}, {"pc_c3_att_assassinate#0", "skill#1"}},
        {"LEA_DrawCardAdjacentFlame", "1", Fire::Full, {"pc_c3_att_assassinate#0"}, {"skill#1", "pc_c3_att_assassinate#2"}},
        {"LEA_DrawCardAdjacentFlame", "1", Fire::Small, {"pc_c3_att_assassinate#0"}, {"skill#1", "pc_c3_att_assassinate#2"}},
        {"LEA_DrawCardAdjacentFlame", "1", Fire::None, {}, {"pc_c3_att_assassinate#0", "skill#1", "pc_c3_att_assassinate#2"}},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The flame cases share class and parameter, so the running number tells them apart in a
        // failure.
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(i++));
        SetUp();
        CardPtr a0 = Card("pc_c3_att_assassinate"), s1 = Card("skill"), a2 = Card("pc_c3_att_assassinate");
        // Cards are made as attacks, so the skill has to be turned into another kind or the attack
        // draw could pick it.
        s1->Base.MainType = ECardMainType::Tactics;
        // The attack draw picks at random among the draw pile's attacks: one is left to pick.
        if (std::string(c.cls) == "LEA_DrawAttCardRdcAP") a0->Base.MainType = ECardMainType::Tactics;
        hand.hand.clear();
        // The front of the list is the top of the pile: the flame draw takes a0, while the
        // assassination draw walks from the back and takes a2 before a0.
        hand.draw = {a0, s1, a2};
        hand.discard = {Card("pc_c3_att_assassinate"), Card("discarded")};
        const CardList discardBefore = hand.discard;
        // Tags a card by its address, not its key. A card taken from the discard pile would show
        // as "#-1", even if it has the same key as one in the draw pile.
        auto names = [&](const CardList& l) {
            std::vector<std::string> out;
            for (const auto& card : l)
                out.push_back(card->Base.LocNameKey + "#" +
                              std::to_string(card == a0 ? 0 : card == s1 ? 1 : card == a2 ? 2 : -1));
            return out;
        };
        // The fire beside the enemy at (6, 0).
        eng::GameObject* fireObject =
            c.fire == Fire::None ? nullptr : eng::GameObject::Create("Fire", stage->OnFloorThingRuntimeParent.Get());
        if (c.fire == Fire::Full) map->PutOnFloorThingQuietly({6, 1}, fireObject->AddComponent<TrapFire>());
        if (c.fire == Fire::Small) map->PutOnFloorThingQuietly({6, 1}, fireObject->AddComponent<TrapSmallFire>());
        Run(c.cls, enemyA, c.param);
        EXPECT_EQ(names(hand.hand), c.drawn);
        EXPECT_EQ(names(hand.draw), c.drawLeft);
        EXPECT_EQ(hand.discard, discardBefore);
        TearDown();
    }
}

// Three points of ten are exactly the 30 percent limit and do not count as low, so 3 draws two
// cards and only 2 draws three. The precision matters on that edge: 0.3 as a float is slightly
// larger than 0.3 as a double, so comparing one with the other could put 3 below the limit.
TEST_F(CreatureEffectsTest, LowAPDrawsThreeComparedInSinglePrecision) {
    player->MaxSaveAP = 10;
    struct Row {
        int ap;
        size_t drawn;
    };
    for (const Row& r : {Row{2, 3}, Row{3, 2}, Row{4, 2}}) {
        hand.hand.clear();
        hand.draw = Cards(5);
        player->ActionPointCurr = r.ap;
        Run("LEA_PlayerDrawIfLowMPMore", player, "30");
        EXPECT_EQ(hand.hand.size(), r.drawn) << r.ap;
    }
}

TEST_F(CreatureEffectsTest, NextTurnDrawsAndStepsKeepDefaultsOnlyForAWrongItemCount) {
    struct Row {
        std::string param;
        int draw, steps;
    };
    // One item is the wrong count and falls back to 1 and 1. Two items are taken as given, but if
    // one is not a number neither is applied: "x;3" does not even grant the 3 steps.
    for (const Row& r : {Row{"2", 1, 1}, Row{"2;3", 2, 3}, Row{"x;3", 0, 0}}) {
        player->extraToDrawCardAmt = 0;
        player->ExtraWalkStepNextTurn = 0;
        // The effect runs on an enemy, yet the gains land on the player.
        Run("LEA_DrawCardMOVPNextTurn", enemyA, r.param);
        EXPECT_EQ(player->extraToDrawCardAmt, r.draw) << r.param;
        EXPECT_EQ(player->ExtraWalkStepNextTurn, r.steps) << r.param;
    }
}

TEST_F(CreatureEffectsTest, KnivesComeBackOnceAndOnlyOutOfAPile) {
    auto knifeA = Card("pc_c1_throwingKnife"), knifeB = Card("pc_c1_throwingKnife"),
         knifeC = Card("pc_c1_throwingKnife");
    // The enemy remembers four hits. knifeA lies among the destroyed cards and knifeC among the
    // discards, so both return; knifeB is in no pile and must not be conjured into the hand.
    enemyA->CardsThatHitMeRecList = {knifeA, Card("other"), knifeB, knifeC};
    hand.destroyed = {knifeA};
    hand.discard = {knifeC};
    Run("LEA_PullOutKniviesToHands", enemyA, "");
    // The second run finds nothing more to bring back, so no card enters the hand twice.
    Run("LEA_PullOutKniviesToHands", enemyA, "");
    EXPECT_EQ(hand.hand, (CardList{knifeC, knifeA})) << "the one in no pile stays out";
    EXPECT_TRUE(hand.destroyed.empty());
    EXPECT_TRUE(hand.discard.empty());
    EXPECT_EQ(enemyA->CardsThatHitMeRecList.size(), 1u);
}

// ---- Card changes ----

TEST_F(CreatureEffectsTest, StartingCardsRiseInHandAndPilesButNotWhenDestroyed) {
    // The parameter 2 is added to whichever preview a card has: attack 6 becomes 8 and defence 5
    // becomes 7. The destroyed card stays at 6.
    hand.hand = {Card("pc_c1_attMid", 6), Card("pc_c1_defenseBase", -1, 5)};
    hand.draw = {Card("pc_c1_attMid", 6)};
    hand.discard = {Card("pc_c1_attMid", 6)};
    hand.destroyed = {Card("pc_c1_attMid", 6)};
    Run("LEA_AllInitCardsUp", player, "2");
    // Fits attack cards only, since the defence card has no attack preview to read.
    auto att = [](const CardPtr& c) { return c->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal; };
    EXPECT_EQ(att(hand.hand[0]), 8);
    EXPECT_EQ(hand.hand[1]->TriggerAndRunList[0]->EffectsToActor[0]->PropChangePreview->ConstVal, 7);
    EXPECT_EQ(att(hand.draw[0]), 8);
    EXPECT_EQ(att(hand.discard[0]), 8);
    EXPECT_EQ(att(hand.destroyed[0]), 6);
}

// The parameter is the number of cards to offer and the damage. Two discards cannot fill an offer
// of 3, so 10 damage is dealt and no pick opens; five can, so three are offered, one is to be
// chosen and no damage is dealt.
TEST_F(CreatureEffectsTest, DestroyOrDamageDealsTheDamageOnAShortPileAndOffersCardsOtherwise) {
    hand.discard = Cards(2);
    Run("LEA_CardDestroyOrDmg", player, "3;10");
    auto effs = Pending(player);
    ASSERT_EQ(effs.size(), 1u);
    EXPECT_EQ(effs[0]->AttPreview->DamageConstVal, 10);
    EXPECT_FALSE(hand.pick);
    player->toRcvActEffRecsThisFrame.clear();

    hand.discard = Cards(5);
    Run("LEA_CardDestroyOrDmg", player, "3;10");
    ASSERT_TRUE(hand.pick);
    EXPECT_EQ(hand.pick->amt, 1);
    EXPECT_EQ(hand.pick->cards.size(), 3u);
    EXPECT_TRUE(Pending(player).empty());
    auto chosen = hand.pick->cards[1];
    hand.pick->onConfirm({chosen});
    EXPECT_EQ(hand.destroyed, CardList{chosen});
    EXPECT_EQ(hand.discard.size(), 4u);
    // The old pick has to go, or the last check would see it instead of what the one-item
    // parameter did.
    hand.pick.reset();
    Run("LEA_CardDestroyOrDmg", player, "3");
    EXPECT_FALSE(hand.pick);
}

TEST_F(CreatureEffectsTest, TricksterBaseAttacksBecomeAssassinationsInPlaceAndAnUnknownKeyChangesNothing) {
    auto base = Card("pc_c3_att_trickAtt");
    hand.hand = {base};
    {
        // No card table is loaded yet, so the new card's key cannot be found. The old card must
        // then stay, not vanish from the hand.
        LogCapture log(eng::LogLevel::Error);
        Run("LEA_ChangeTricksterBaseAttToAss", player, "");
        EXPECT_EQ(log.Count("LEA_ChangeTricksterBaseAttToAss"), 1);
        EXPECT_EQ(hand.hand, CardList{base});
    }
    auto loader = std::make_shared<CardV3ConfLoader>();
    loader->Dict["pc_c3_att_assassinate"] = Card("pc_c3_att_assassinate");
    GameAPPGlobal::CardV3Loader = loader;
    // The base attack sits between two other cards, so the checks show that its replacement takes
    // the same place.
    hand.draw = {Card("x"), Card("pc_c3_att_weakIfNot"), Card("y")};
    Run("LEA_ChangeTricksterBaseAttToAss", player, "");
    ASSERT_EQ(hand.hand.size(), 1u);
    EXPECT_EQ(hand.hand[0]->Base.LocNameKey, "pc_c3_att_assassinate");
    EXPECT_EQ(hand.draw[1]->Base.LocNameKey, "pc_c3_att_assassinate");
    EXPECT_EQ(hand.draw[0]->Base.LocNameKey, "x");
    // The pile gets a card of its own. If the table's card itself were put in, later changes to it
    // during a fight would alter the table too.
    EXPECT_NE(hand.draw[1], loader->Dict["pc_c3_att_assassinate"]);
    // The loader is global and TearDown does not reset it, so the test drops it here.
    GameAPPGlobal::CardV3Loader = nullptr;
}

TEST_F(CreatureEffectsTest, AnUpgradedBaseAttackOrTrueGivesUpgradedAssassinations) {
    auto loader = std::make_shared<CardV3ConfLoader>();
    auto ass = Card("pc_c3_att_assassinate");
    // Names the dealer registered in SetUp, which gives the new card a way to rise a level.
    ass->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_TestUp";
    loader->Dict["pc_c3_att_assassinate"] = ass;
    GameAPPGlobal::CardV3Loader = loader;
    auto upgraded = Card("pc_c3_att_trickAtt");
    // Without "true" each new card takes after the one it replaces: level 0 gives 0 and level 1
    // gives 1.
    upgraded->RuntimeThings->UpgradeLv = 1;
    hand.draw = {Card("pc_c3_att_trickAtt"), upgraded};
    Run("LEA_ChangeTricksterBaseAttToAss", player, "");
    EXPECT_EQ(hand.draw[0]->RuntimeThings->UpgradeLv, 0);
    EXPECT_EQ(hand.draw[1]->RuntimeThings->UpgradeLv, 1);
    hand.discard = {Card("pc_c3_att_weakIfNot")};
    hand.hand = {Card("pc_c3_att_trickAtt")};
    // With "true" the old level no longer matters, and plain cards in both the hand and the
    // discard pile turn into upgraded ones.
    Run("LEA_ChangeTricksterBaseAttToAss", player, "true");
    EXPECT_EQ(hand.discard[0]->RuntimeThings->UpgradeLv, 1);
    EXPECT_EQ(hand.hand[0]->RuntimeThings->UpgradeLv, 1);
    EXPECT_EQ(hand.hand[0]->Base.LocNameKey, "pc_c3_att_assassinate");
    GameAPPGlobal::CardV3Loader = nullptr;
}

TEST_F(CreatureEffectsTest, ExhaustingPutsNewCardsUnderTheDrawPile) {
    auto loader = std::make_shared<CardV3ConfLoader>();
    loader->Dict["pc_new"] = Card("pc_new");
    GameAPPGlobal::CardV3Loader = loader;
    hand.hand = Cards(1);
    // Asks for two cards out of a hand of one. The effect shows a tip and opens no pick, so
    // nothing can be destroyed for a price that cannot be paid in full.
    Run("LEA_ExhaustsForOtherCard", player, "2;pc_new;2;0");
    EXPECT_FALSE(hand.pick);
    EXPECT_EQ(hand.tips, std::vector<std::string>{"ui_tips_noCardToPick"});
    hand.hand = Cards(3);
    hand.draw = {Card("top")};
    Run("LEA_ExhaustsForOtherCard", player, "2;pc_new;2;0");
    ASSERT_TRUE(hand.pick);
    EXPECT_EQ(hand.pick->amt, 2);
    EXPECT_FALSE(hand.pick->canLess);
    EXPECT_FALSE(hand.pick->canCancel);
    // The list is built before the callback runs, so it holds both cards while the hand shrinks
    // underneath.
    hand.pick->onConfirm({hand.hand[0], hand.hand[2]});
    EXPECT_EQ(hand.hand.size(), 1u);
    EXPECT_EQ(hand.destroyed.size(), 2u);
    // One old card and two new ones. The old card is still at the front, the top, so the new ones
    // are drawn after it.
    ASSERT_EQ(hand.draw.size(), 3u);
    EXPECT_EQ(hand.draw[0]->Base.LocNameKey, "top");
    EXPECT_EQ(hand.draw[2]->Base.LocNameKey, "pc_new");
    GameAPPGlobal::CardV3Loader = nullptr;
}

// The key is checked before the pick opens. Otherwise the player could give up cards and get
// nothing for them.
TEST_F(CreatureEffectsTest, ExhaustingForAnUnknownCardKeepsTheHand) {
    hand.hand = Cards(3);
    LogCapture log(eng::LogLevel::Error);
    Run("LEA_ExhaustsForOtherCard", player, "1;no_such_card;1;0");
    EXPECT_EQ(log.Count("LEA_ExhaustsForOtherCard"), 1);
    EXPECT_FALSE(hand.pick);
    EXPECT_EQ(hand.hand.size(), 3u);
}

TEST_F(CreatureEffectsTest, DestroyingHandCardsForDefenceGivesPerCardAndCancelGivesNothing) {
    hand.hand = Cards(2);
    player->DefenseVal = 0;
    Run("LEA_PickAndDestroyHandCardsForDef", player, "3;5");
    ASSERT_TRUE(hand.pick);
    // The parameter allows 3 cards but the hand has 2, so the pick is limited to 2.
    EXPECT_EQ(hand.pick->amt, 2);
    EXPECT_TRUE(hand.pick->canLess);
    EXPECT_TRUE(hand.pick->canCancel);
    // A cancel calls nothing back: nothing changes.
    EXPECT_EQ(player->DefenseVal, 0);
    hand.pick->onConfirm(hand.pick->cards);
    // Five defence for each card destroyed, not for the limit of 3: 2 x 5 = 10.
    EXPECT_EQ(player->DefenseVal, 10);
    EXPECT_TRUE(hand.hand.empty());
    EXPECT_EQ(hand.destroyed.size(), 2u);
}

}  // namespace

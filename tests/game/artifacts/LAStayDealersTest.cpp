// The stage-long artifact dealers that count, the card-play and damage-filter members and the
// turn-end members, on a small fight with a hand: what each pays, what its icon tip reads, and
// that a fight's dealers live exactly as long as the fight.
#include <algorithm>

#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LAEffectsOnPlay.h"
#include "game/artifacts_items/LAStayDealersCount.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/combatants/Enemy.h"
#include "game/core/EventManager.h"
#include "game/creatures/CreatureArtifactFilters.h"
#include "game/creatures/CreatureRecords.h"
#include "game/creatures/EffectRecords.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/ui_fight/HandFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {
using ETrigger = LegendArtifactDefine::EDealerTriggerAt;

// Stands in for the artifact icons: a dealer that pays shows up as its artifact's key in the list,
// so tests count payouts by key. Refreshes are counted apart, since a tip can change without a
// payout.
class IconTap : public LegendArtifactHooks {
public:
    std::vector<std::string> keys;
    int tipRefreshes = 0;
    void PlayEffectAnim(const std::string& key) override { keys.push_back(key); }
    void RefreshAllTips() override { ++tipRefreshes; }
};

// Runs each stay dealer against a real hand and player, with the session held as a member here.
// Tests add artifacts through Own, fire the game's events by name and read the result from the
// player, the tip text and the icon tap.
class LAStayDealersTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        RegisterArtifactDealerTables();
        // The hooks get a raw pointer to a member of this fixture, so TearDown has to withdraw it
        // before the fixture is destroyed.
        LegendArtifactHooks::Use(&icons);
        player->ActBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(player, "Conf_HoldingStates/ActBuffDebuff");
        sess.LAInventory = std::make_shared<LegendArtifactInventory>();
        // Whoever asks the game controller for the session now gets this fixture's inventory. The
        // lambda returns the member's address, not a copy, so artifacts added later in a test are
        // seen too.
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        StartFight({});
    }
    void TearDown() override {
        // Finishing comes first, while the player, the stage and the icon tap still exist, so that
        // no dealer goes on listening to events into the next test. The check covers a setup that
        // stopped before the inventory was made.
        if (sess.LAInventory) sess.LAInventory->FinishStayDealersInStage();
        LegendArtifactHooks::Use(nullptr);
        // Cleared for every test and not just in the one that installs a filter, so the creature
        // code cannot keep a filter that reads this fixture's session.
        CreatureArtifactFilters::Use(nullptr);
        HandTest::TearDown();
    }
    static Param3Types P(const std::string& str, int i = 0, float f = 0) {
        Param3Types p;
        p.StrParam = str;
        p.IntParam = i;
        p.FloatParam = f;
        return p;
    }
    // An owned artifact with that stay dealer, started as at a fight's start.
    std::shared_ptr<LegendArtifactDefine> Own(const std::string& key, const std::string& stayCls, const Param3Types& p = {}) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        la->DealerStayInStage.ClassName = stayCls;
        la->DealerStayInStage.Param = p;
        sess.LAInventory->LAList.push_back(la);
        // The dealer is made from the class name and parameters and reports under the artifact's
        // key, so all three are filled in before this call. Artifacts pushed to the list by hand
        // skip this step and have no running dealer until the inventory starts them.
        la->InitAndGetStayDealerInStage();
        return la;
    }
    template <class T>
    T* Stay(const std::shared_ptr<LegendArtifactDefine>& la) {
        return dynamic_cast<T*>(la->RuntimeStayDealerInStage.Get());
    }
    void Played(const std::vector<CardPtr>& cards) {
        // The event carries no cards; handlers read them from the player, so the list has to be
        // set before the trigger.
        player->LastPlayedCards = cards;
        EventManager::TriggerEvent("AfterPlayerUseCard");
    }
    // A card that counts as several: Counting("a", 2) played with one plain card counts as three
    // cards, though only two are played.
    CardPtr Counting(const std::string& key, int amt, ECardMainType type = ECardMainType::Attack) {
        auto c = Card(key, type);
        c->Base.CardAsAmt = amt;
        return c;
    }
    CardPtr Model(const std::string& key) { return Card(key, ECardMainType::Attack, ECardSubType::Model); }

    IconTap icons;
};
}  // namespace

// ---- counters ----

TEST_F(LAStayDealersTest, TheRoundIntervalPaysEveryThirdTurnStartAndItsTipCountsUp) {
    auto la = Own("la_interval", "LASD_AddAPRoundInterval", P("", 3));
    std::vector<std::string> tips{la->GetTipTxt()};
    std::vector<int> paidAt;
    for (int turn = 1; turn <= 6; ++turn) {
        // Read afresh each turn, so the comparison sees only this turn's gain. Nothing here spends
        // points or resets them between turns.
        const int ap = player->ActionPointCurr;
        EventManager::TriggerEvent("OnPlayerTurnInit");
        if (player->ActionPointCurr == ap + 1) paidAt.push_back(turn);
        tips.push_back(la->GetTipTxt());
    }
    // The first entry is the tip before any turn. With an interval of 3 the third turn start both
    // pays and wraps the count, so the tip goes 1, 2, 0 and never shows 3.
    EXPECT_EQ(tips, (std::vector<std::string>{"0", "1", "2", "0", "1", "2", "0"}));
    EXPECT_EQ(paidAt, (std::vector<int>{3, 6}));
    EXPECT_EQ(std::count(icons.keys.begin(), icons.keys.end(), "la_interval"), 2);
    // Only a lower bound, one refresh for each turn start; further refreshes are allowed.
    EXPECT_GE(icons.tipRefreshes, 6);
}

TEST_F(LAStayDealersTest, CountsPastTheMarkPayOnceAndStartAgain) {
    // Three cards counting 4 each against 10: one point, and the two over it are dropped.
    auto la = Own("la_plays", "LASD_CardPlayCountAddAP", P("", 10));
    // This dealer counts the deck's current selection when the cards fly, not the player's last
    // played cards, so the Played helper would not reach it.
    hand->Deck().Selection = {Counting("a", 4), Counting("b", 4), Counting("c", 4)};
    const int ap = player->ActionPointCurr;
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    EXPECT_EQ(player->ActionPointCurr, ap + 1);
    EXPECT_EQ(la->GetTipTxt(), "0/10");
    hand->Deck().Selection = {Counting("d", 3)};
    EventManager::TriggerEvent("AfterPlayerFlyCard");
    // Shows that the surplus was dropped: 4 + 4 + 4 = 12 against 10 leaves 0, so three more read
    // 3; a carried surplus would read 5.
    EXPECT_EQ(la->GetTipTxt(), "3/10");
    EXPECT_EQ(player->ActionPointCurr, ap + 1);
}

TEST_F(LAStayDealersTest, TheTurnsStepsPayAtTheNumberTheTipCountsTo) {
    auto la = Own("la_steps", "LASD_CountStepAddAP", P("", 10));
    // Two dealers work together here: the one-shot one made in this lambda hands the turn's steps
    // to the stay dealer, which keeps the sum across turns.
    auto save = [&](int steps) {
        player->stepCntFromTurnStart = steps;
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>("LAEPRE_CountStepSave", Param3Types{});
        ASSERT_TRUE(dealer);
        // The owner is the only link from the one-shot dealer to the artifact whose stay dealer
        // holds the count, so it must be set before the effects run.
        dealer->Owner = la;
        dealer->RunEffects();
    };
    save(4);
    EXPECT_EQ(la->GetTipTxt(), "4/10");
    save(5);
    EXPECT_EQ(la->GetTipTxt(), "9/10");
    EXPECT_EQ(player->apExtraAddNextTurn, 0) << "nine is not yet ten";
    save(1);
    // 4 + 5 + 1 reaches exactly 10, which is enough to pay. The point goes to the next turn's
    // extra, as the steps are handed over when a turn is done.
    EXPECT_EQ(la->GetTipTxt(), "0/10");
    EXPECT_EQ(player->apExtraAddNextTurn, 1);
}

TEST_F(LAStayDealersTest, EveryNthPlayOfThreeCardsPaysAndSmallerPlaysCountNothing) {
    struct Case {
        const char* cls;
        bool draws;
    };
    // Both classes count alike and differ only in the reward, an action point or a card for the
    // next turn, so one sequence of plays checks them both.
    for (const Case& k : {Case{"LASD_MCPCountAddAPNext", false}, Case{"LASD_MCPCountDraw1Next", true}}) {
        // Finish before clearing: the inventory has to hold the previous case's artifact still to
        // finish its dealer. The rewards are then zeroed, since the player is shared by both
        // cases.
        sess.LAInventory->FinishStayDealersInStage();
        sess.LAInventory->LAList.clear();
        player->apExtraAddNextTurn = 0;
        player->SetExtraToDrawCardAmt(0);
        auto la = Own("la_mcp", k.cls, P("", 2));
        Played({Card("a"), Card("b")});
        EXPECT_EQ(la->GetTipTxt(), "0/2") << k.cls << ": two cards count nothing";
        Played({Card("a"), Card("b"), Card("c")});
        EXPECT_EQ(la->GetTipTxt(), "1/2") << k.cls;
        EXPECT_EQ(player->apExtraAddNextTurn + player->ExtraToDrawCardAmt(), 0) << k.cls;
        // Two cards, but 2 + 1 = 3 by what they count for, so this is the second play that
        // qualifies and it pays. The size of a play is therefore the sum of the amounts, not the
        // number of cards.
        Played({Counting("a", 2), Card("b")});
        EXPECT_EQ(la->GetTipTxt(), "0/2") << k.cls;
        EXPECT_EQ(player->apExtraAddNextTurn, k.draws ? 0 : 1) << k.cls;
        EXPECT_EQ(player->ExtraToDrawCardAmt(), k.draws ? 1 : 0) << k.cls;
    }
}

TEST_F(LAStayDealersTest, AngerComesAfterThreeTurnsRunningWithAttacksAndATurnWithoutResets) {
    auto la = Own("la_anger", "LASD_UseAttCardAddAnger", P("", 2));
    // One whole turn: the play marks whether an attack was used, and the turn's end then extends
    // the run or resets it.
    auto turn = [&](bool attack) {
        Played({attack ? Card("att") : Card("tac", ECardMainType::Tactics)});
        EventManager::TriggerEvent("OnPlayerTurnEnd");
    };
    turn(true);
    turn(true);
    EXPECT_EQ(la->GetTipTxt(), "2/3");
    turn(false);
    EXPECT_EQ(la->GetTipTxt(), "0/3");
    turn(true);
    turn(true);
    // Four attack turns have passed by now but only two in a row, so a plain total would already
    // have paid.
    EXPECT_FALSE(player->IsHoldingActBuffDebuff("hs_actBuff_anger"));
    turn(true);
    ASSERT_TRUE(player->IsHoldingActBuffDebuff("hs_actBuff_anger"));
    // The 2 is the Int parameter, used as the strength of the anger. The three turns are not a
    // parameter of this artifact.
    EXPECT_EQ(player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger")->GetEffectValue(), 2);
    EXPECT_EQ(la->GetTipTxt(), "0/3");
}

TEST_F(LAStayDealersTest, ModelWalkPointsPayOnceATurnAndModelDefencePaysOnEveryLaterPlay) {
    // For both model dealers the string holds the threshold and the Int holds the reward: two
    // models give one walk point here, and three defence below.
    auto walk = Own("la_walk", "LASD_UseMdlGetMOVP", P("2", 1));
    auto def = Own("la_def", "LASD_UseMdlGetDef", P("2", 3));
    const int steps = player->walkStepPointRuntime;
    Played({Model("m0")});
    EXPECT_EQ(walk->GetTipTxt(), "1/2");
    EXPECT_EQ(player->DefenseVal, 0);
    Played({Model("m1"), Model("m2")});
    EXPECT_EQ(player->walkStepPointRuntime, steps + 1);
    EXPECT_EQ(walk->GetTipTxt(), "") << "paid this turn";
    // The play that crosses the threshold pays already: one model before and two now make three,
    // past the mark of 2. Defence is paid once for the play, not once per model.
    EXPECT_EQ(player->DefenseVal, 3);
    Played({Model("m3")});
    EXPECT_EQ(player->walkStepPointRuntime, steps + 1) << "once a turn";
    Played({Card("plain")});
    // Three payouts of 3: the play that crossed the mark, the single model after it, and this play
    // without any model.
    EXPECT_EQ(player->DefenseVal, 9) << "every play once the threshold is reached, models or not";
    EventManager::TriggerEvent("OnPlayerTurnEnd");
    EXPECT_EQ(walk->GetTipTxt(), "0/2");
    // The turn's end resets the walk count only. The defence count keeps all four models of the
    // fight and may read past its threshold.
    EXPECT_EQ(def->GetTipTxt(), "4/2");
}

TEST_F(LAStayDealersTest, KillsPayByClassAndStepAndTheFirstRoundKillIgnoresFakeEnemies) {
    // The character class is answered by a test hook, so it can change in the middle of the test
    // without building another player.
    TestRunQueries().CharactorCategoryKeyHook = [] { return std::string("Wizard"); };
    auto la = Own("la_kill", "LASD_KillAddAP");
    auto first = Own("la_first", "LASD_FirstRoundKillAddAP");
    auto guard = Own("la_guard", "LASD_KillAddDefVal", P("", 4));
    const int ap = player->ActionPointCurr;
    EventManager::TriggerEvent("FakeEnemyDie");
    EXPECT_EQ(player->ActionPointCurr, ap + 1) << "a wizard regenerates at once, whatever the step";
    EXPECT_EQ(player->apExtraAddNextTurn, 0) << "the first-round kill ignores fake enemies";
    EXPECT_EQ(player->DefenseVal, 4);
    stage->RoundCtrl->RoundNum = 1;
    EventManager::TriggerEvent("AnyEnemyDie");
    // This point comes from the first-round dealer alone; the wizard's own kill point was again
    // paid at once, which is the ap + 2 below.
    EXPECT_EQ(player->apExtraAddNextTurn, 1);
    EXPECT_EQ(player->ActionPointCurr, ap + 2);
    // Past the first round only the plain kill dealer still gives a point, so the next change can
    // be put down to it.
    stage->RoundCtrl->RoundNum = 2;
    TestRunQueries().CharactorCategoryKeyHook = [] { return std::string("Warrior"); };
    EventManager::TriggerEvent("AnyEnemyDie");
    EXPECT_EQ(player->ActionPointCurr, ap + 2) << "out of the player step...";
    EXPECT_EQ(player->apExtraAddNextTurn, 2) << "...a warrior's point waits for the next turn";
    // Three kills at 4 each: the defence dealer counts the fake enemy and looks at neither class
    // nor round.
    EXPECT_EQ(player->DefenseVal, 12);
    (void)la;
    (void)first;
    (void)guard;
}

TEST_F(LAStayDealersTest, TheJustCounterIsSpentByOneCountAndFreshNextFight) {
    auto la = Own("la_ignoreDebuff", "LASD_JustCounter", P("", 1));
    // Finds the running dealer by the artifact's key in the current session and returns it only if
    // it is of the class asked for. The pointer is good only until that dealer is finished, which
    // is why it is looked up again after the restart below.
    auto* counter = StayDealerOfRun<LASD_JustCounter>("la_ignoreDebuff");
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter->CountOK());
    counter->AddCount();
    EXPECT_FALSE(counter->CountOK());
    // Spending the count is also what plays the icon; the CountOK queries around it play nothing.
    EXPECT_EQ(icons.keys, (std::vector<std::string>{"la_ignoreDebuff"}));
    // The next fight starts it again.
    sess.LAInventory->FinishStayDealersInStage();
    EXPECT_FALSE(StayDealerOfRun<LASD_JustCounter>("la_ignoreDebuff"));
    sess.LAInventory->InitStayDealersInStage();
    ASSERT_TRUE(StayDealerOfRun<LASD_JustCounter>("la_ignoreDebuff"));
    EXPECT_TRUE(StayDealerOfRun<LASD_JustCounter>("la_ignoreDebuff")->CountOK());
    EXPECT_FALSE(StayDealerOfRun<LASD_LuopanCombo>("la_ignoreDebuff")) << "another class reads as none";
}

// ---- lifecycle ----

namespace {
// Outside the probe because the inventory creates probes by class name, which leaves the test no
// handle on them. It outlives a test, so the test clears it first.
std::vector<std::string> lifeLog;
class LifeProbe : public LAStayDealer {
public:
    void Init() override {
        lifeLog.push_back("init " + Owner->Key);
        Listen("OnPlayerTurnInit", this, &LifeProbe::OnTurn);
    }
    void OnFinish() override {
        lifeLog.push_back("finish " + Owner->Key);
        LAStayDealer::OnFinish();
    }
    void OnTurn() { lifeLog.push_back("turn " + Owner->Key); }
};
}  // namespace

TEST_F(LAStayDealersTest, DealersStartInInventoryOrderAndNoneHearsItsEventsAfterItsFight) {
    // Registration lasts for the whole process, so a repeated run of this test would otherwise
    // register the name twice.
    if (!ObjectMaker::IsRegistered("LifeProbe")) ObjectMaker::Register<LAStayDealer, LifeProbe>("LifeProbe");
    lifeLog.clear();
    // Deliberately not in alphabetical order, so the log tells inventory order from order by key.
    for (const char* key : {"la_b", "la_a"}) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        la->DealerStayInStage.ClassName = "LifeProbe";
        sess.LAInventory->LAList.push_back(la);
    }
    // Neither artifact went through Own, so this one call starts both, as a fight does.
    sess.LAInventory->InitStayDealersInStage();
    EventManager::TriggerEvent("OnPlayerTurnInit");
    // A removal finishes that artifact's dealer at once.
    sess.LAInventory->RemoveLegendArtifact("la_b");
    EventManager::TriggerEvent("OnPlayerTurnInit");
    // A reset fight starts the rest afresh, finishing what still ran first.
    sess.LAInventory->InitStayDealersInStage();
    sess.LAInventory->FinishStayDealersInStage();
    // The second finish has nothing left to end and must not log again; the turn event after it
    // must reach nobody.
    sess.LAInventory->FinishStayDealersInStage();
    EventManager::TriggerEvent("OnPlayerTurnInit");
    // The removed la_b is absent after its finish, and the second start logs "finish la_a" before
    // "init la_a", so an old dealer never runs beside its replacement.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"init la_b", "init la_a", "turn la_b", "turn la_a", "finish la_b",
                                                 "turn la_a", "finish la_a", "init la_a", "finish la_a"}));
}

// ---- card play ----

TEST_F(LAStayDealersTest, ManyAttackOrDefenceCardsAddTheirEffectToThePlay) {
    // Asks the dealer what it would add to a selection without playing it, so no hand or event is
    // involved and the cases do not affect each other.
    auto effects = [](const std::string& cls, const Param3Types& p, const std::vector<CardPtr>& sel) {
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectOnCardPlay>(cls, p);
        // An EXPECT, since ASSERT can only be used in a function returning void; the line below
        // therefore has to cope with a null dealer itself.
        EXPECT_TRUE(dealer) << cls;
        return dealer ? dealer->GetEffects(sel).EffOnActorList : std::vector<std::shared_ptr<EffectsUtilToActor>>{};
    };
    // Adds one defence card to the n attacks, so a member that counted every card would be one too
    // high and fail.
    auto attacks = [&](int n) {
        std::vector<CardPtr> sel;
        for (int i = 0; i < n; ++i) sel.push_back(Card("a" + std::to_string(i)));
        sel.push_back(Card("def", ECardMainType::DefRegenImprove));
        return sel;
    };
    struct Case {
        int attacks;
        Param3Types p;
        int damage;  // 0: nothing added
    };
    // Fewer than three attacks add nothing, three add the Int, and four or more add Int times
    // Float: 2 x 2 = 4, the same for six attacks as for four. With 3 and 1.5 the product 4.5 comes
    // out as 4.
    for (const Case& k : {Case{2, P("", 2, 2), 0}, Case{3, P("", 2, 2), 2}, Case{4, P("", 2, 2), 4},
                          Case{6, P("", 2, 2), 4}, Case{4, P("", 3, 1.5f), 4}}) {
        const auto effs = effects("LAECP_MultiAttCardDmg", k.p, attacks(k.attacks));
        if (k.damage == 0) {
            EXPECT_TRUE(effs.empty()) << k.attacks;
            continue;
        }
        ASSERT_EQ(effs.size(), 1u) << k.attacks;
        EXPECT_EQ(effs[0]->AttPreview->DamageConstVal, k.damage) << k.attacks << " attacks, Int " << k.p.IntParam;
    }
    // The defence member counts only defence cards, the guts member only attacks.
    EXPECT_TRUE(effects("LAECP_MultiDefCardAddDef", P("", 2, 2), attacks(4)).empty());
    const std::vector<CardPtr> defs{Card("d0", ECardMainType::DefRegenImprove), Card("d1", ECardMainType::DefRegenImprove),
                                    Card("d2", ECardMainType::DefRegenImprove), Card("d3", ECardMainType::DefRegenImprove)};
    // Four cards reach the upper tier here too, hence 2 x 2 = 4 defence and not 2.
    const auto def = effects("LAECP_MultiDefCardAddDef", P("", 2, 2), defs);
    ASSERT_EQ(def.size(), 1u);
    EXPECT_EQ(def[0]->PropChangePreview->Prop, EActorProp::DefenseVal);
    EXPECT_EQ(def[0]->PropChangePreview->ConstVal, 4);
    EXPECT_TRUE(effects("LAECP_MultiAttCardGuts", P("", 4), defs).empty());
    const auto guts = effects("LAECP_MultiAttCardGuts", P("", 4), attacks(3));
    ASSERT_EQ(guts.size(), 1u);
    EXPECT_EQ(guts[0]->BuffDebuffToHold->KeyName, "hs_actBuff_guts");
    // The guts member uses its Int as the state's countdown, whereas the damage and defence
    // members use theirs as an amount.
    EXPECT_EQ(guts[0]->BuffDebuffToHold->OvCountdownInt, 4);

    // The first-model bonus only before any model was played this fight.
    const auto first = effects("LAECP_FirstMdlExtraDmgPrcnt", P("", 10), {Model("m")});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->AttPreview->DamagePercentAddition, 10);
    EXPECT_TRUE(effects("LAECP_FirstMdlExtraDmgPrcnt", P("", 10), {Card("plain")}).empty());
    // The record of models played this fight is what ends the bonus, so one entry is enough; the
    // same selection that gained 10 above now gains nothing.
    player->PlayedMdlCardsThisFight.push_back(Model("played"));
    EXPECT_TRUE(effects("LAECP_FirstMdlExtraDmgPrcnt", P("", 10), {Model("m")}).empty());
}

// ---- the damage filter ----

TEST_F(LAStayDealersTest, ASmallHitFromSomeoneElseCostsThePlayerOneHP) {
    // Not made with Own: this artifact has no stay dealer, only an entry in its trigger list that
    // is looked up when damage is previewed.
    auto la = std::make_shared<LegendArtifactDefine>();
    la->Key = "la_reduceLowDmg";
    la->DealerList.push_back({ETrigger::DamagePreview, {"LAEDF_LowDmgToLower", P("", 5)}});
    sess.LAInventory->LAList.push_back(la);
    // Without this the creatures would preview damage with no artifact in between, and each case
    // would lose the full amount.
    CreatureArtifactFilters::Use(&RunArtifactDamageFilters());
    auto* enemyGo = eng::GameObject::Create("Enemy", stage->OnFloorThingRuntimeParent.Get());
    Enemy* enemy = enemyGo->AddComponent<Enemy>();
    enemy->HPMax = enemy->HPCurr = 30;
    player->HPMax = player->HPCurr = 40;
    auto hit = [](int dmg) {
        auto eff = std::make_shared<EffectsUtilToActor>();
        // The attack part is optional and starts out empty, so it has to be created before its
        // damage is set.
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = dmg;
        return std::vector<std::shared_ptr<EffectsUtilToActor>>{eff};
    };
    struct Case {
        Creature* on;
        OnFloorThing* from;
        int dmg;
        int lost;
    };
    // The limit is inclusive: 5 becomes 1 while 6 stays 6. A hit with no source counts as coming
    // from someone else, whereas the player's hit on himself and a hit on an enemy keep their 3.
    for (const Case& k : {Case{player, enemy, 5, 1}, Case{player, enemy, 6, 6}, Case{player, nullptr, 3, 1},
                          Case{player, player, 3, 3}, Case{enemy, player, 3, 3}}) {
        auto rec = CreatureToReceiveActEffect::CreateEmptyRec(k.from);
        const auto preview = k.on->GetDamageEffectsPreviewOnMe(hit(k.dmg), rec.get());
        EXPECT_EQ(preview.HPBefore - preview.HPAfter, k.lost)
            << (k.on == player ? "player" : "enemy") << " hit for " << k.dmg;
    }
    // Exactly the two lowered cases, the 5 from the enemy and the 3 without a source; an untouched
    // hit must not play the icon.
    EXPECT_EQ(std::count(icons.keys.begin(), icons.keys.end(), "la_reduceLowDmg"), 2);
}

// ---- the turn's end ----

TEST_F(LAStayDealersTest, TurnEndMembersReadTheTurnAndAShortStateRecipeIsOneLine) {
    auto run = [&](const std::string& cls, const Param3Types& p) {
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>(cls, p);
        ASSERT_TRUE(dealer) << cls;
        dealer->RunEffects();
    };
    // Even a single point of defence withholds the reward; only a value of zero brings the 5.
    player->DefenseVal = 1;
    run("LAEPRE_CheckAndGetDef", P("", 5));
    EXPECT_EQ(player->DefenseVal, 1);
    player->DefenseVal = 0;
    run("LAEPRE_CheckAndGetDef", P("", 5));
    EXPECT_EQ(player->DefenseVal, 5);

    player->stepCntFromTurnStart = 1;
    run("LAEPRE_NoMoveAddMP", {});
    run("LAEPRE_NoMoveDrawCard", {});
    // One check for two rewards: both start at zero, so a zero sum means that a single step held
    // back the action point and the card alike.
    EXPECT_EQ(player->apExtraAddNextTurn + player->ExtraToDrawCardAmt(), 0);
    player->stepCntFromTurnStart = 0;
    run("LAEPRE_NoMoveAddMP", {});
    run("LAEPRE_NoMoveDrawCard", {});
    EXPECT_EQ(player->apExtraAddNextTurn, 1);
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 1);

    player->HPMax = player->HPCurr = 40;
    // The state asked for is held from here on, so the failure that follows can only come from the
    // recipe and not from an unmet condition.
    player->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actBuff_anger", 2, 1);
    {
        // The capture is kept to this block, so only the errors of the short recipe are counted.
        // Three parts instead of four must give one error line and no state.
        LogCapture log(eng::LogLevel::Error);
        run("LAEPRE_AddHSBHasHSA", P("hs_actBuff_anger;hs_actBuff_guts;3", 0));
        EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    }
    EXPECT_FALSE(player->IsHoldingActBuffDebuff("hs_actBuff_guts"));
    run("LAEPRE_AddHSBHasHSA", P("hs_actBuff_anger;hs_actBuff_guts;3;2", 0));
    EXPECT_TRUE(player->IsHoldingActBuffDebuff("hs_actBuff_guts"));
}

// ---- the dealers that build effects ----

namespace {
// The last record the player got: the state's value or the defence gained; -1 without one.
int LastRecordValue(Player* p, bool defence) {
    if (p->toRcvActEffRecsThisFrame.empty()) return -1;
    const auto& eff = p->toRcvActEffRecsThisFrame.back()->TriggerAndEffects.front()->EffList.front();
    if (defence) return eff->PropChangePreview && eff->PropChangePreview->Prop == EActorProp::DefenseVal ? eff->PropChangePreview->ConstVal : -1;
    return eff->BuffDebuffToHold && eff->BuffDebuffToHold->KeyName == "hs_actBuff_anger" ? eff->BuffDebuffToHold->OvEffectVal : -1;
}
}  // namespace

TEST_F(LAStayDealersTest, LowHPAngerComesOnceARoundAtItsFirstAttackPlay) {
    Own("la_ancestor", "LASD_AngerOnHPPercent", P("2;3"));
    // With a maximum of 100 the HP values in the table are percentages as they stand.
    player->HPMax = 100;
    struct Case {
        int hp;
        std::vector<bool> attacks;  // the round's plays in order
        std::vector<int> anger;     // what each play recorded (-1: nothing)
    };
    int round = 1;
    // The two numbers of "2;3" are the anger for the milder and the deeper loss: 50 and 40 percent
    // give 2, 20 gives 3, and 60 gives nothing. In the last case the tactics card does not use up
    // the round's chance; the first attack after it still pays.
    for (const Case& k : {Case{40, {true, true}, {2, -1}}, Case{20, {true}, {3}}, Case{50, {true}, {2}},
                          Case{60, {true}, {-1}}, Case{40, {false, true, true}, {-1, 2, -1}}}) {
        // One dealer serves all cases, and a new round number is what lets it pay again.
        stage->RoundCtrl->RoundNum = round++;
        player->HPCurr = k.hp;
        for (size_t i = 0; i < k.attacks.size(); ++i) {
            // Records pile up until they are cleared, so a play that adds none would otherwise be
            // read as the one before it.
            player->toRcvActEffRecsThisFrame.clear();
            Played({k.attacks[i] ? Card("att") : Card("tac", ECardMainType::Tactics)});
            EXPECT_EQ(LastRecordValue(player, false), k.anger[i]) << k.hp << "% HP, play " << i;
        }
    }
}

TEST_F(LAStayDealersTest, EveryNHPLostGivesOneCardWhileTheHandPlays) {
    // Called only to make the key known to the card index, where the dealer looks it up; the card
    // itself is not needed.
    Card("pc_regen", ECardMainType::DefRegenImprove);
    struct HandState final : EffectsHand {
        bool playing = false;
        bool IsInPlayState() override { return playing; }
    } handState;
    EffectsHand::Use(&handState);
    Own("la_regenCard", "LASD_LoseNHpGetRegenHPCard", P("pc_regen", 10));
    auto regenCards = [&] {
        return std::count_if(hand->Deck().Hand.begin(), hand->Deck().Hand.end(),
                             [](const CardPtr& c) { return c && c->Base.LocNameKey == "pc_regen"; });
    };
    player->damageSum = 25;
    EventManager::TriggerEvent("PlayerLoseHP");
    EXPECT_EQ(regenCards(), 0) << "not while the hand does not play";
    handState.playing = true;
    EventManager::TriggerEvent("EnterPlayerCardPlayState");
    Settle();
    EXPECT_EQ(regenCards(), 1) << "25 lost: one card, however late";
    // Payment follows the number of full tens in the running loss. 25 holds two, yet that event
    // gave one card; 29 still holds two and gives none, and 30 holds the third and gives one more.
    player->damageSum = 29;
    EventManager::TriggerEvent("PlayerLoseHP");
    Settle();
    EXPECT_EQ(regenCards(), 1);
    player->damageSum = 30;
    EventManager::TriggerEvent("PlayerLoseHP");
    Settle();
    EXPECT_EQ(regenCards(), 2);
    // A key the card index lacks gives nothing and throws nothing out of the handler.
    sess.LAInventory->FinishStayDealersInStage();
    sess.LAInventory->LAList.clear();
    Own("la_regenCard", "LASD_LoseNHpGetRegenHPCard", P("pc_missing", 10));
    // The loss still stands at 30 and the dealer is new, so a card is due at once; only the
    // unknown key keeps the count at 2.
    EventManager::TriggerEvent("PlayerLoseHP");
    Settle();
    EXPECT_EQ(regenCards(), 2);
    EffectsHand::Use(nullptr);
}

TEST_F(LAStayDealersTest, AnArmedPlayTurnsEachLaterHealIntoDefenceOrAnger) {
    Own("la_armor2", "LASD_RegenHPAddArmor2");
    Own("la_fury2", "LASD_RegenHPAddFury2");
    player->HPMax = 50;
    // Low enough that no heal is cut at the maximum: 20 + 5 + 4 + 6 = 35 of 50, so each dealer
    // sees the full amount.
    player->HPCurr = 20;
    auto steal = Card("steal");
    auto eff = std::make_shared<EffectsUtilToActor>();
    // This notification on one of the card's effects is what arms the dealers. They find it by
    // going from the played card through its trigger groups to the effects.
    eff->ExtNTFToExecutor = CommClassWithStrParamsConf{"CardV3ExtNTF_HPSteal", ""};
    auto group = std::make_shared<CardV3Def_TriggerAndRun>();
    group->EffectsToActor.push_back(eff);
    steal->TriggerAndRunList.push_back(group);
    auto run = [&](const CardPtr& c) {
        player->LastPlayedCards = {c};
        EventManager::TriggerEvent("BeforePlayerExeCards");
    };
    run(Card("plain"));
    player->RegenerateHP(5);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty()) << "not armed";
    run(steal);
    // Two heals after a single armed play: the first must not use up the arming, and each pays its
    // own amount, not a running sum.
    for (int heal : {4, 6}) {
        player->toRcvActEffRecsThisFrame.clear();
        player->RegenerateHP(heal);
        // One record from each dealer, in the order the artifacts were added: the defence at index
        // 0, then the anger, which is therefore the last record.
        ASSERT_EQ(player->toRcvActEffRecsThisFrame.size(), 2u);
        EXPECT_EQ(player->toRcvActEffRecsThisFrame[0]->TriggerAndEffects.front()->EffList.front()->PropChangePreview->ConstVal, heal);
        EXPECT_EQ(LastRecordValue(player, false), heal);
    }
}

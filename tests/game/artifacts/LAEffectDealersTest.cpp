// The first group of trigger-point artifact dealers on a small fight (a hand, a player, a round
// loop), and the hand's own trigger points seen by a recording artifact.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/artifacts_items/LAEffectDealerTables.h"
#include "game/artifacts_items/LAEffectSteps.h"
#include "game/artifacts_items/LegendArtifactHooks.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/CreatureRecords.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/ui_fight/HandFixture.h"
#include "support/TestPaths.h"

namespace {
using ETrigger = LegendArtifactDefine::EDealerTriggerAt;

// The icons flashed, by artifact key.
class IconTap : public LegendArtifactHooks {
public:
    std::vector<std::string> keys;
    void PlayEffectAnim(const std::string& key) override { keys.push_back(key); }
};

// Writes its point (its IntParam) and what the hand shows at that moment; at 19 it grants one
// extra draw, which the draw that follows must count.
std::vector<std::string> pointsSeen;
// Dealers are made by class name from the artifact's rows, so the test holds no pointer to them.
// They report through the file-level list instead.
class PointWatchLA : public LAEffectDealer {
public:
    void RunEffects() override {
        std::string seen = std::to_string(orgParams.IntParam);
        FightDeck* deck = FightDeck::Current();
        if (orgParams.IntParam == 1 && deck)
            seen += " pile " + std::to_string(deck->ToDrawList.size()) + " first " +
                    std::to_string(deck->FixedFirstToDrawList.size());
        if (orgParams.IntParam == 19) LAEffectSteps::ExtraDraw(1);
        pointsSeen.push_back(seen);
    }
};

class LAEffectDealersTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        RegisterArtifactDealerTables();
        // The class registry outlives a single test, so the class is registered by whichever test
        // comes first and found by the rest.
        if (!ObjectMaker::IsRegistered("PointWatchLA")) ObjectMaker::Register<LAEffectDealer, PointWatchLA>("PointWatchLA");
        LegendArtifactHooks::Use(&icons);
        player->ActBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(player, "Conf_HoldingStates/ActBuffDebuff");
        sess.LAInventory = std::make_shared<LegendArtifactInventory>();
        owner = std::make_shared<LegendArtifactDefine>();
        owner->Key = "la_test";
        StartFight({});
        // Starts from empty stage statistics, so that nothing noted while the fight was set up
        // counts as an earlier action of a dealer.
        stage->Stat = InStageStat{};
    }
    void TearDown() override {
        LegendArtifactHooks::Use(nullptr);
        HandTest::TearDown();
    }
    static Param3Types P(const std::string& str, int i = 0) {
        Param3Types p;
        p.StrParam = str;
        p.IntParam = i;
        return p;
    }
    // One fresh dealer of that class run for the test's artifact; the icons it flashed.
    int Run(const std::string& cls, const Param3Types& param = {}) {
        // A new dealer for each call means that nothing is remembered in the object itself. A rule
        // such as "once a round" must therefore be kept in the stage or the player to hold between
        // two calls.
        auto dealer = ObjectMaker::MakeObjectByNameAndParse<LAEffectDealer>(cls, param);
        EXPECT_TRUE(dealer) << cls;
        if (!dealer) return 0;
        dealer->Owner = owner;
        const size_t before = icons.keys.size();
        dealer->RunEffects();
        return static_cast<int>(icons.keys.size() - before);
    }
    // The artifact gets a key and no dealers. That is enough for the boosters, which are
    // recognised by their key in the inventory.
    void Own(const std::string& key) {
        auto la = std::make_shared<LegendArtifactDefine>();
        la->Key = key;
        sess.LAInventory->LAList.push_back(la);
    }
    // The anger of the last record the player got, or -1.
    int RecordedAnger() const {
        if (player->toRcvActEffRecsThisFrame.empty()) return -1;
        const auto& rec = player->toRcvActEffRecsThisFrame.back();
        EXPECT_EQ(rec->TriggerAndEffects.front()->EffectFrom, EEffectFrom::LegendArtifact);
        const auto& hold = rec->TriggerAndEffects.front()->EffList.front()->BuffDebuffToHold;
        EXPECT_TRUE(hold && hold->KeyName == "hs_actBuff_anger");
        // For anger the countdown and the effect value are the same number, so a gain of 3 is
        // recorded as 3 in both.
        EXPECT_EQ(hold->OvCountdownInt, hold->OvEffectVal);
        return hold ? hold->OvEffectVal : -1;
    }
    // Reads the anger the player holds now, 0 without the state. RecordedAnger instead reads what
    // a record of this frame is going to give.
    int Anger() const {
        auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_anger");
        return hs ? hs->GetEffectValue() : 0;
    }
    CardPtr Model(const std::string& key) { return Card(key, ECardMainType::Attack, ECardSubType::Model); }
    CardPtr Def(const std::string& key) { return Card(key, ECardMainType::DefRegenImprove); }

    IconTap icons;
    std::shared_ptr<LegendArtifactDefine> owner;
};

TEST_F(LAEffectDealersTest, FirstRoundAngerAddsSixTenthsAndThenAllAgainWithTheBoosters) {
    struct Case {
        std::vector<std::string> boosters;
        int anger;
    };
    // With a base of 3 the first booster adds 1.8, rounded to 5 in all. The second adds the base
    // once more: 3 + 3 = 6 alone, and 5 + 3 = 8 with both. It does not double the boosted 5, which
    // would give 10.
    for (const Case& c : {Case{{}, 3}, Case{{"la_firstIsBetter"}, 5}, Case{{"la_firstIsBetter2"}, 6},
                          Case{{"la_firstIsBetter", "la_firstIsBetter2"}, 8}}) {
        // Own appends, so without clearing the list the boosters of earlier cases would still
        // count.
        sess.LAInventory->LAList.clear();
        for (const auto& k : c.boosters) Own(k);
        player->toRcvActEffRecsThisFrame.clear();
        EXPECT_EQ(Run("LAE_AngerOnFirstRound", P("", 3)), 1);
        EXPECT_EQ(RecordedAnger(), c.anger) << c.boosters.size() << " boosters";
    }
    // Not in round 2.
    player->toRcvActEffRecsThisFrame.clear();
    stage->RoundCtrl->RoundNum = 2;
    EXPECT_EQ(Run("LAE_AngerOnFirstRound", P("", 3)), 0);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
}

TEST_F(LAEffectDealersTest, AngerIsToppedUpAtNineButNotAtTen) {
    for (int held : {9, 10}) {
        // The old state goes first, so that the second pass starts from exactly 10 and not from
        // what the first pass left.
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_anger");
        player->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actBuff_anger", held, 1);
        ASSERT_EQ(Anger(), held);
        const int flashed = Run("LAE_AngerIfAngerNotEnough", P("", 2));
        EXPECT_EQ(flashed, held == 9 ? 1 : 0) << "anger " << held;
        // Checks that the anger changed at 9 and stayed at 10; the size of the gain is not tested
        // here.
        EXPECT_EQ(Anger() != held, held == 9) << "anger " << held;
    }
}

TEST_F(LAEffectDealersTest, AStateEveryNRoundsFollowsTheRemainderAndNeverWithZero) {
    struct Case {
        int perN;
        std::vector<int> rounds;
    };
    // The dealer acts when the round number divides by perN without remainder: 2 gives rounds 2, 4
    // and 6, and 1 gives every round. With 0 there is no remainder to take, and it must do nothing
    // instead of dividing.
    for (const Case& c : {Case{2, {2, 4, 6}}, Case{1, {1, 2, 3, 4, 5, 6}}, Case{0, {}}}) {
        std::vector<int> acted;
        for (int round = 1; round <= 6; ++round) {
            stage->RoundCtrl->RoundNum = round;
            // The text is a state key and two whole numbers, separated by semicolons. Fewer parts
            // or a word in place of a number is an error, as the test of malformed parameters
            // shows.
            if (Run("LAE_AddHSOnRoundNumModN", P("hs_actBuff_dodge;1;-1", c.perN))) acted.push_back(round);
        }
        EXPECT_EQ(acted, c.rounds) << "perN " << c.perN;
    }
    EXPECT_TRUE(player->IsHoldingActBuffDebuff("hs_actBuff_dodge"));
}

TEST_F(LAEffectDealersTest, DrawsNeedTwoModelsEvenWhenOneIsConfigured) {
    hand->Deck().ToDrawList = Cards("pile", 4);
    Insert({Model("m0"), Card("act")});
    // The text "1" asks for one model and the hand has one, yet nothing is drawn, because the
    // threshold does not go below two.
    EXPECT_EQ(Run("LAE_DrawCardIfHaveModels", P("1", 2)), 0);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 2u);
    Insert({Model("m1")});
    EXPECT_EQ(Run("LAE_DrawCardIfHaveModels", P("1", 2)), 1);
    Settle();
    // Two cards and the second model make three, and the IntParam of 2 draws two more, which gives
    // five. The pile goes from four to two.
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_EQ(hand->Deck().ToDrawList.size(), 2u);
    EXPECT_FALSE(hand->IsInCardAnim());
}

TEST_F(LAEffectDealersTest, NoPointsDrawActsOnceARoundEvenWhenThePointsRunOutLater) {
    player->ActionPointCurr = 2;
    // This call does nothing visible and still uses up round 1, which is why the next one fails
    // although the points are then at 0.
    EXPECT_EQ(Run("LAE_DrawCardIfNoMP"), 0);
    player->ActionPointCurr = 0;
    EXPECT_EQ(Run("LAE_DrawCardIfNoMP"), 0) << "the round's one chance was taken";
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 0);
    stage->RoundCtrl->RoundNum = 2;
    EXPECT_EQ(Run("LAE_DrawCardIfNoMP"), 1);
    EXPECT_EQ(Run("LAE_DrawCardIfNoMP"), 0);
    // Over both rounds a single extra draw was granted, the one from round 2.
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 1);
}

TEST_F(LAEffectDealersTest, SelectionDealersNeedTheirCardsAndATrapHitGivesNoLightning) {
    // An empty selection: no point back.
    player->ActionPointCurr = 1;
    hand->Deck().Selection = {};
    EXPECT_EQ(Run("LAE_DefCardsMCPAddMP", P("", 2)), 0);
    EXPECT_EQ(player->ActionPointCurr, 1);
    hand->Deck().Selection = {Def("d0")};
    EXPECT_EQ(Run("LAE_DefCardsMCPAddMP", P("", 2)), 0) << "fewer than Int";
    hand->Deck().Selection = {Def("d0"), Card("a0")};
    // The IntParam of 2 is the number of cards needed, not the gain: two cards led by a defence
    // card give back one point, from 1 to 2.
    EXPECT_EQ(Run("LAE_DefCardsMCPAddMP", P("", 2)), 1);
    EXPECT_EQ(player->ActionPointCurr, 2);

    // Three defence-led cards give an extra draw; an attack first does not.
    hand->Deck().Selection = {Def("d0"), Card("a0"), Card("a1")};
    EXPECT_EQ(Run("LAE_3DefCardsAddDraw"), 1);
    hand->Deck().Selection = {Card("a0"), Def("d0"), Card("a1")};
    EXPECT_EQ(Run("LAE_3DefCardsAddDraw"), 0);
    // The amount adds up over both calls, so 1 shows that the second selection gave nothing.
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 1);

    // A hit from a trap (no enemy executor) this frame: no lightning, no icon.
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(nullptr);
    rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::Trap;
    player->toRcvActEffRecsThisFrame = {rec};
    EXPECT_EQ(Run("LAE_CounterLightningOnArmorBrkn", P("", 4)), 0);
}

// A stand-in for the round loop's after-player step, under its name.
class AfterPlayerStepStandIn : public FSMState<FTRoundCtrl> {
public:
    // The name is what counts: ChangeState looks the step up by it, and CurrentStepName reports
    // it. The empty methods keep the step from doing anything of its own.
    std::string GetName() const override { return "FTRoundStepAfterPlayerStep"; }
    void Enter(FTRoundCtrl*) override {}
    void Execute(FTRoundCtrl*) override {}
    void ExecuteInUpdate(FTRoundCtrl*) override {}
    void Exit(FTRoundCtrl*) override {}
};

TEST_F(LAEffectDealersTest, TheTurnEndDrawWaitsForTheNextDrawDuringTheAfterPlayerStep) {
    hand->Deck().ToDrawList = Cards("pile", 3);
    // Outside the after-player step the card is drawn at once. During that step the same dealer
    // leaves the hand alone and raises the extra amount for the next draw, without an icon.
    EXPECT_EQ(Run("LAE_DrawCardTB"), 1);
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 1u);

    stage->RoundCtrl->StepFSM = std::make_unique<FTRoundStepFSM>(stage->RoundCtrl);
    stage->RoundCtrl->StepFSM->Register(std::make_unique<AfterPlayerStepStandIn>());
    stage->RoundCtrl->StepFSM->ChangeState("FTRoundStepAfterPlayerStep", false);
    ASSERT_EQ(stage->RoundCtrl->CurrentStepName(), "FTRoundStepAfterPlayerStep");
    EXPECT_EQ(Run("LAE_DrawCardTB"), 0) << "no icon";
    Settle();
    EXPECT_EQ(hand->GetAllHandCard().size(), 1u);
    EXPECT_EQ(player->ExtraToDrawCardAmt(), 1);
}

TEST_F(LAEffectDealersTest, StaffCardsDoubleInTheDrawPileAndHandButNeverInTheDeck) {
    // Builds a card with a number in each place that the doubling may touch: damage, property
    // change, and countdown and value of a held state. The wand gets the same content under
    // another key, so that the key alone tells them apart.
    auto staff = [this](const std::string& key) {
        CardPtr c = Card(key);
        auto entry = std::make_shared<CardV3Def_TriggerAndRun>();
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = 5;
        eff->PropChangePreview.emplace();
        eff->PropChangePreview->ConstVal = 2;
        eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_x", 2, 3};
        entry->EffectsToActor.push_back(eff);
        c->TriggerAndRunList.push_back(entry);
        return c;
    };
    auto values = [](const CardPtr& c) {
        const auto& e = *c->TriggerAndRunList.front()->EffectsToActor.front();
        return std::vector<int>{e.AttPreview->DamageConstVal, e.PropChangePreview->ConstVal,
                                e.BuffDebuffToHold->OvCountdownInt, e.BuffDebuffToHold->OvEffectVal};
    };
    // In the order of the lambda above: damage, property change, countdown, effect value. The
    // countdown doubles as well, from 2 to 4.
    const std::vector<int> plain{5, 2, 2, 3}, doubled{10, 4, 4, 6};
    StartFight({staff("pc_t_staff"), staff("pc_t_staff"), staff("pc_t_wand")});
    FightDeck& deck = hand->Deck();
    ASSERT_EQ(deck.ToDrawList.size(), 3u);
    CardPtr inHand, inPile, wand;
    // The order of the pile does not matter here: the wand is found by its key, the first staff
    // met becomes inHand and the second inPile.
    for (const auto& c : deck.ToDrawList) (c->Base.LocNameKey == "pc_t_wand" ? wand : inHand ? inPile : inHand) = c;
    // Taken out of the pile before it goes to the hand; in both places it could be doubled twice.
    deck.ToDrawList.erase(std::find(deck.ToDrawList.begin(), deck.ToDrawList.end(), inHand));
    Insert({inHand});
    CardPtr discarded = staff("pc_t_staff");
    deck.DiscardList = {discarded};

    EXPECT_EQ(Run("LAE_DoubleStaffCardEff"), 1);
    EXPECT_EQ(values(inHand), doubled);
    EXPECT_EQ(values(inPile), doubled);
    EXPECT_EQ(values(wand), plain);
    EXPECT_EQ(values(discarded), plain);
    // The fight plays with copies of the deck's cards, so a change made for the fight must not
    // reach the backpack.
    for (const auto& c : sess.CardBackpack->allCards) EXPECT_EQ(values(c), plain) << c->Base.LocNameKey;
}

TEST_F(LAEffectDealersTest, AMalformedParameterIsOneErrorNamingArtifactAndClassAndAMissingStateSkips) {
    struct Case {
        const char* cls;
        const char* str;
    };
    for (const Case& c : {Case{"LAE_AddHSOnRoundNumModN", "hs_actBuff_dodge;1"},
                          Case{"LAE_AddHSOnRoundNumModN", "hs_actBuff_dodge;one;1"},
                          Case{"LAE_DefenseHPPercent", "30"}, Case{"LAE_AngerOnHPPercent", "1;x"},
                          Case{"LAE_DrawCardIfHaveModels", "two"}}) {
        lines.clear();
        // Low HP and a played card meet the other conditions of these dealers, so that the
        // parameter is what stops them.
        player->HPCurr = 1;
        player->LastPlayedCards = {Card("a0")};
        player->toRcvActEffRecsThisFrame.clear();
        EXPECT_EQ(Run(c.cls, P(c.str, 1)), 0) << c.cls << " " << c.str;
        // Asserted, because the next lines read the first entry.
        ASSERT_EQ(lines.size(), 1u) << c.cls << " " << c.str;
        EXPECT_NE(lines[0].find(c.cls), std::string::npos);
        EXPECT_NE(lines[0].find("la_test"), std::string::npos);
        EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    }
    lines.clear();
    // Here the text is well formed and the state key is unknown. The dealer skips it without an
    // icon and leaves one log line.
    EXPECT_EQ(Run("LAE_AddHSOnRoundNumModN", P("hs_noSuchState;1;1", 1)), 0);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LAEffectDealersTest, TheHandTellsEachOfItsPointsAtItsMoment) {
    auto la = std::make_shared<LegendArtifactDefine>();
    la->Key = "la_test_watch";
    for (ETrigger t : {ETrigger::StagePlayerStart, ETrigger::OnEnterCardPlayMode, ETrigger::OnRoundCardDrawAnimEnd,
                       ETrigger::OnEnterCardDrawMode, ETrigger::OnEnterCardPlayMode2, ETrigger::AfterRound1DrawCard,
                       ETrigger::OnDrawSPCard}) {
        LegendArtifactDefine::DealerDefineStruct row;
        row.TriggerAt = t;
        row.Dealer.ClassName = "PointWatchLA";
        // Each row passes its own trigger number to the watcher, so the numbers in the expected
        // lists below are values of EDealerTriggerAt.
        row.Dealer.Param.IntParam = static_cast<int>(t);
        la->DealerList.push_back(row);
    }
    sess.LAInventory->LAList = {la};
    auto deck = Cards("deck", 8);
    for (const char* k : {"sp0", "sp1"}) {
        deck.push_back(Card(k, ECardMainType::SP));
        deck.back()->RuntimeThings->MarkAsMustDrawFirst = true;  // surely in the opening
    }
    pointsSeen.clear();
    StartFight(deck);
    // The whole pile, before the must-draw-first cards leave it.
    EXPECT_EQ(pointsSeen, (std::vector<std::string>{"1 pile 10 first 0"}));
    // Once the fight has started, both marked cards wait in the list that is drawn from first.
    EXPECT_EQ(hand->Deck().FixedFirstToDrawList.size(), 2u);

    pointsSeen.clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    // 19 comes before any card is drawn, 26 once for each of the two SP cards, and 23 after the
    // opening draw has been made.
    EXPECT_EQ(pointsSeen, (std::vector<std::string>{"19", "26", "26", "23"}));
    Settle();
    // Without the extra card granted at point 19 the hand would have five.
    EXPECT_EQ(hand->GetAllHandCard().size(), 6u) << "the extra draw of 19 counts in this draw";
    ToPlay();
    EXPECT_EQ(pointsSeen, (std::vector<std::string>{"19", "26", "26", "23", "18", "14", "21"}));

    // A resumed fight: the restored opening tells 23 again but no SP card.
    hand->ResetBeforePlay();
    eng::Engine::Step();
    pointsSeen.clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    EXPECT_EQ(pointsSeen, (std::vector<std::string>{"19", "23", "18"}));

    // Round 2: no 23.
    stage->RoundCtrl->RoundNum = 2;
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    Settle();
    pointsSeen.clear();
    hand->FSM->ChangeState("CardCtrlV3ST_Draw", true);
    Settle();
    // Counted one by one instead of comparing the whole list, so that other points, such as 26 for
    // an SP card, do not matter in this round.
    EXPECT_EQ(std::count(pointsSeen.begin(), pointsSeen.end(), "23"), 0);
    EXPECT_EQ(std::count(pointsSeen.begin(), pointsSeen.end(), "19"), 1);
    EXPECT_EQ(std::count(pointsSeen.begin(), pointsSeen.end(), "18"), 1);
}

}  // namespace

// ---- the second group ----

namespace {
// A living enemy at the cell, with a state manager.
Enemy* EnemyAt(StageCtrl& stage, ::Crdnt at, int hp = 10) {
    auto* go = eng::GameObject::Create("Enemy", stage.OnFloorThingRuntimeParent.Get());
    auto* e = go->AddComponent<Enemy>();
    e->Crdnt = at;
    // The maximum is at least 10: an enemy with 4 HP is a wounded one, and one with 25 gets a
    // maximum of 25.
    e->HPMax = std::max(hp, 10);
    e->HPCurr = hp;
    // The state dealers put their states into this manager, and the tests ask it afterwards, so an
    // enemy needs one before a dealer runs.
    e->ActBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(e, "Conf_HoldingStates/ActBuffDebuff");
    return e;
}
}  // namespace

TEST_F(LAEffectDealersTest, LowHPHealingStopsAtAQuarterOfTheMaximumWhateverThePercent) {
    struct Case {
        int hp, amount, icons;
    };
    player->HPMax = 40;
    // A quarter of 40 is 10. At 8 HP the gap to it is 2, so 2 of the 4 points are given; at 4 HP
    // the gap is 6 and all 4 fit. At 10 HP the gap is 0: a record with amount 0 is still made, but
    // no icon flashes.
    for (const Case& c : {Case{8, 2, 1}, Case{10, 0, 0}, Case{4, 4, 1}}) {
        player->HPCurr = c.hp;
        player->toRcvActEffRecsThisFrame.clear();
        // 50 % lets 10 and 8 through; the cap stays a quarter.
        EXPECT_EQ(Run("LAE_LowHPRegenHP", P("50;4")), c.icons) << c.hp;
        ASSERT_EQ(player->toRcvActEffRecsThisFrame.size(), 1u) << c.hp;
        const auto& prop = player->toRcvActEffRecsThisFrame.back()->TriggerAndEffects.front()->EffList.front()->PropChangePreview;
        ASSERT_TRUE(prop);
        EXPECT_EQ(prop->ConstVal, c.amount) << c.hp;
    }
    // Above the percent nothing is recorded.
    player->HPCurr = 30;
    player->toRcvActEffRecsThisFrame.clear();
    EXPECT_EQ(Run("LAE_LowHPRegenHP", P("50;4")), 0);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
}

TEST_F(LAEffectDealersTest, AHalfOfAFiveHPLossIsTwoAngerRoundedToEven) {
    Creature::DamageEffectPreview loss;
    // The loss is 20 - 15 = 5 and half of it is 2.5, which goes to the even neighbour 2; rounding
    // halves up would give 3.
    loss.HPBefore = 20;
    loss.HPAfter = 15;
    player->lastDmgEffPreview = loss;
    EXPECT_EQ(Run("LAE_LoseHPToFury", P("", 50)), 1);
    ASSERT_FALSE(player->toRcvActEffRecsThisFrame.empty());
    const auto& hold = player->toRcvActEffRecsThisFrame.back()->TriggerAndEffects.front()->EffList.front()->BuffDebuffToHold;
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->KeyName, "hs_actBuff_anger");
    EXPECT_EQ(hold->OvEffectVal, 2);
    // No loss: nothing.
    player->toRcvActEffRecsThisFrame.clear();
    loss.HPAfter = 20;
    player->lastDmgEffPreview = loss;
    EXPECT_EQ(Run("LAE_LoseHPToFury", P("", 50)), 0);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
}

TEST_F(LAEffectDealersTest, FirstRoundStatesReachByBlockDistanceAndByRowOrColumn) {
    player->Crdnt = {3, 3};
    Enemy* near = EnemyAt(*stage, {5, 4});  // 2 and 1 away: distance 3
    Enemy* far = EnemyAt(*stage, {5, 5});   // 2 and 2 away: distance 4
    // Four cells away, beyond the range of 3, but in the player's row. This enemy tells the range
    // dealer and the cross dealer apart.
    Enemy* inRow = EnemyAt(*stage, {7, 3});
    const auto has = [](Enemy* e) { return e->ActBuffDebuffHSMgr->IsHoldingThisState("hs_actDebuff_dizzy"); };
    EXPECT_EQ(Run("LAE_InRange3GetHSFirstRound", P("hs_actDebuff_dizzy", 2)), 1);
    EXPECT_TRUE(has(near));
    EXPECT_FALSE(has(far));
    EXPECT_FALSE(has(inRow));
    EXPECT_EQ(Run("LAE_InCrossGetHSFirstRound", P("hs_actDebuff_dizzy", 2)), 1);
    EXPECT_TRUE(has(inRow));
    // At (5,5) it shares neither row nor column with the player at (3,3).
    EXPECT_FALSE(has(far));
    // Round 2: nothing.
    stage->RoundCtrl->RoundNum = 2;
    // The range of 4 would reach the far enemy at distance 4, so it is the round that stops the
    // dealer here.
    EXPECT_EQ(Run("LAE_InRange4GetHSFirstRound", P("hs_actDebuff_dizzy", 2)), 0);
    EXPECT_FALSE(has(far));
}

TEST_F(LAEffectDealersTest, AnUnknownSPCardKeyIsOneErrorAndNoCard) {
    // This local is a number and hides the fixture's hand within the test, so the cards are
    // reached through FightDeck::Current().
    const size_t hand = FightDeck::Current()->Hand.size();
    EXPECT_NO_THROW(EXPECT_EQ(Run("LAE_DrawSPCard", P("pc_noSuchCard", 1)), 0));
    EXPECT_EQ(FightDeck::Current()->Hand.size(), hand);
}

// ---- the third group ----

TEST_F(LAEffectDealersTest, FirstRoundDefenceAndStrikebackFollowTheBoosters) {
    struct Case {
        std::vector<std::string> boosters;
        int def, strikeback;
    };
    // With a base of 5 the first booster gives 5 + 3 = 8 and the second alone 10. Together they
    // differ: defence adds the base again, 8 + 5 = 13, while strikeback doubles the boosted value,
    // 8 x 2 = 16.
    for (const Case& c : {Case{{}, 5, 5}, Case{{"la_firstIsBetter"}, 8, 8}, Case{{"la_firstIsBetter2"}, 10, 10},
                          Case{{"la_firstIsBetter", "la_firstIsBetter2"}, 13, 16}}) {
        sess.LAInventory->LAList.clear();
        for (const auto& k : c.boosters) Own(k);
        player->DefenseVal = 0;
        EXPECT_EQ(Run("LAE_RegenDefOnFirstRound", P("", 5)), 1);
        // Defence reaches the player within the call, so it is read directly. Strikeback is left
        // as a record for the frame and has to be looked up there.
        EXPECT_EQ(player->DefenseVal, c.def) << c.boosters.size() << " boosters";
        player->toRcvActEffRecsThisFrame.clear();
        EXPECT_EQ(Run("LAE_StrikebackOnFirstRound", P("", 5)), 1);
        ASSERT_EQ(player->toRcvActEffRecsThisFrame.size(), 1u);
        const auto& hold = player->toRcvActEffRecsThisFrame.back()->TriggerAndEffects.front()->EffList.front()->BuffDebuffToHold;
        ASSERT_TRUE(hold);
        EXPECT_EQ(hold->KeyName, "hs_actBuff_strikeBack");
        EXPECT_EQ(hold->OvEffectVal, c.strikeback) << c.boosters.size() << " boosters";
    }
    stage->RoundCtrl->RoundNum = 2;
    player->DefenseVal = 0;
    player->toRcvActEffRecsThisFrame.clear();
    EXPECT_EQ(Run("LAE_RegenDefOnFirstRound", P("", 5)), 0);
    EXPECT_EQ(Run("LAE_StrikebackOnFirstRound", P("", 5)), 0);
    EXPECT_EQ(player->DefenseVal, 0);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
}

TEST_F(LAEffectDealersTest, TheStageEndHealingIsHalfAgainRoundedToEvenWithTheDoubleRestore) {
    Own("la_doubleRestoreHP");
    player->HPMax = 100;
    // Half again of 5 is 7.5, which goes to 8, and of 3 is 4.5, which goes to 4: both halves end
    // on the even neighbour. The maximum of 100 is far enough from 10 HP not to limit the healing.
    for (auto [regen, healed] : {std::pair{5, 8}, std::pair{3, 4}}) {
        player->HPCurr = 10;
        Run("LAE_RegenHPOnStageEnd", P("", regen));
        EXPECT_EQ(player->HPCurr - 10, healed) << regen;
    }
}

TEST_F(LAEffectDealersTest, TheFirstModelDiscountLeavesEveryModelCardOnceOneIsPlayed) {
    CardPtr m1 = Model("m1"), m2 = Model("m2"), act = Card("a1");
    for (const auto& c : {m1, m2, act}) c->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
    FightDeck& deck = *FightDeck::Current();
    // One model lies in the pile and one in the hand, because the discount has to reach both
    // places. The attack card in the hand must keep its cost of 1.
    deck.ToDrawList = {m1};
    deck.Hand = {m2, act};
    Run("LAE_ReduceFirstMdlAP");
    EXPECT_EQ(m1->GetAPCostRuntime(0), 0);
    EXPECT_EQ(m2->GetAPCostRuntime(0), 0);
    EXPECT_EQ(act->GetAPCostRuntime(0), 1);
    // Removing before any model play does nothing; after one every model card is back.
    Run("LAE_RmvMdlCardsFisrtOneAPAddition");
    EXPECT_EQ(m1->GetAPCostRuntime(0), 0);
    // The list of models played in this fight decides both ways: once it has an entry, the
    // discount can be removed and is no longer given.
    player->PlayedMdlCardsThisFight.push_back(m2);
    deck.Hand = {act};
    // The played model has moved to the discard pile, and the removal must find it there as well
    // as the other one in the draw pile.
    deck.DiscardList = {m2};
    Run("LAE_RmvMdlCardsFisrtOneAPAddition");
    EXPECT_EQ(m1->GetAPCostRuntime(0), 1);
    EXPECT_EQ(m2->GetAPCostRuntime(0), 1);
    // Once a model was played the discount is not given again.
    Run("LAE_ReduceFirstMdlAP");
    EXPECT_EQ(m1->GetAPCostRuntime(0), 1);
}

TEST_F(LAEffectDealersTest, TheRandomModelUpgradeActsOnceARound) {
    RegisterCardUpgradeDealers();
    CardPtr m1 = Model("m1"), m2 = Model("m2");
    for (const auto& c : {m1, m2}) {
        c->RuntimeThings = std::make_shared<CardV3Define::RuntimeThingsDefines>();
        // A card needs a level left to reach and a registered upgrade class before it can be
        // upgraded, hence these lines and the registration above.
        c->UpgradeAndUnlock.MaxUpgradeLv = 2;
        c->UpgradeAndUnlock.UpgradeDealer.ClassName = "CUD_Comm";
    }
    FightDeck::Current()->Hand = {m1, m2};
    int upgrades = 0;
    // The second pass uses a new dealer in the same round. What holds it back is the tag that the
    // first one left in the stage statistics for round 1, checked at the end.
    for (int i = 0; i < 2; ++i) upgrades += Run("LAE_UpgradeRndCardAPIfMultiModels", P("", 2));
    EXPECT_EQ(upgrades, 1);
    const int upgraded = (m1->RuntimeThings && m1->RuntimeThings->UpgradeLv > 0) +
                         (m2->RuntimeThings && m2->RuntimeThings->UpgradeLv > 0);
    EXPECT_EQ(upgraded, upgrades);
    EXPECT_TRUE(stage->Stat.IsTheRoundContainsTheTag(1, "LAE_UpgradeRndCardAPIfMultiModels"));
}

TEST_F(LAEffectDealersTest, AMalformedThresholdReadsAsTwoWithOneLine) {
    FightDeck::Current()->Hand = {Model("m1")};
    const int ap = player->ActionPointCurr;
    // The threshold "x" cannot be read and counts as 2, so one model is too few. With two models
    // the IntParam of 2 is the number of points given back.
    EXPECT_EQ(Run("LAE_RegenApIfHaveModels", P("x", 2)), 0);
    FightDeck::Current()->Hand = {Model("m1"), Model("m2")};
    EXPECT_EQ(Run("LAE_RegenApIfHaveModels", P("x", 2)), 1);
    EXPECT_EQ(player->ActionPointCurr, ap + 2);
}

// Every class a shipped artifact names is in the table, and every member of the second and third
// groups but the empty one is shipped on some artifact.
TEST_F(LAEffectDealersTest, EveryShippedDealerIsInTheTableAndTheLaterGroupsAreShipped) {
    // Collects the class names found in the shipped files. The test then checks both directions: a
    // name in a file must be registered, and a name in the list below must occur in some file.
    std::set<std::string> shipped;
    const auto root = std::filesystem::path(cg_test_assets_dir) / "Conf_LegendArtifacts";
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        // The fragment formula file lies in the same folder tree but is left out, as it is not
        // read as an artifact.
        if (f.path().extension() != ".json" || f.path().filename() == "LAFragFormulaConf.json") continue;
        std::ifstream in(f.path());
        // Parsing without exceptions gives a discarded value for broken JSON, so the assertion can
        // name the file.
        const auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << f.path();
        std::vector<std::string> classes;
        if (j.contains("DealerStayInStage")) classes.push_back(j["DealerStayInStage"].value("ClassName", ""));
        for (const auto& row : j.value("DealerList", nlohmann::json::array()))
            classes.push_back(row["Dealer"].value("ClassName", ""));
        for (const auto& cls : classes) {
            // An empty name means that the artifact has no dealer in that place.
            if (cls.empty()) continue;
            shipped.insert(cls);
            EXPECT_TRUE(ObjectMaker::IsRegistered(cls)) << cls << " in " << f.path().filename();
        }
    }
    // An entry here must be on at least one artifact. When the last artifact using a class is
    // changed, its name has to leave this list too.
    for (const char* cls :
         {"LAE_DrawMoreCardAtComboMax", "LAE_DrawMoreFirstNRound", "LAE_DrawSPCard", "LAE_DrawSPCardIfHaveModel",
          "LAE_DrawSSCardIfEnoughModels", "LAE_ElecCurrentOfCP", "LAE_EveryEnemyInitDebuff", "LAE_ExtraAPEveryOddRound",
          "LAE_ExtraAPEveryRound", "LAE_FillDefInStar", "LAE_GetChargingPileCard", "LAE_GetMoreAPAtComboMax",
          "LAE_GetSimpleStrikeIfMdl2", "LAE_InCrossGetHSFirstRound", "LAE_InRange3GetHSFirstRound",
          "LAE_InRange4GetHSFirstRound", "LAE_KillEnemyIfLowHP", "LAE_LightningSpiritOnStart", "LAE_LoseHPToFury",
          "LAE_LowHPAddAP", "LAE_LowHPDrawMoreCard", "LAE_LowHPRegenHP", "LAE_MakeElecOnMultiElecCards",
          "LAE_MarkCardDrawFirst", "LAE_MarkCardHoldInHand", "LAE_MoreMOVPIfLeftOK", "LAE_MultiAttCardsAddBuff",
          "LAE_OpenDelCard", "LAE_PathMapNoUnknown", "LAE_PathMapRandomOpen", "LAE_PickDiscardThenDrawCard",
          "LAE_RandomUpCards", "LAE_ReduceFirstMdlAP", "LAE_ReduceRndCardAPIfHaveModels", "LAE_RegenApIfHaveModels",
          "LAE_RegenDefOnFirstRound", "LAE_RegenHPOnStageEnd", "LAE_RmvAllCardsAPAddition",
          "LAE_RmvMdlCardsFisrtOneAPAddition", "LAE_SessMore1AP", "LAE_SessMore1HandCard", "LAE_SessMore1ItemSlot",
          "LAE_SessMoreMaxHP", "LAE_StarComboMax", "LAE_StrikeAddGuts", "LAE_StrikebackOnFirstRound", "LAE_StunEnemy",
          "LAE_UpgradeRndCardAPIfMultiModels", "LAE_UpTheCardsOnPick", "LAE_UseMdlGetMOVP", "LAE_UseMdlNextDrawMore",
          // The card-play, damage-filter and turn-end members, and the stay dealers.
          "LAECP_FirstMdlExtraDmgPrcnt", "LAECP_LowHPAddDmgPercent", "LAECP_MultiAttCardAddHSCD", "LAECP_MultiAttCardDmg",
          "LAECP_MultiAttCardGuts", "LAECP_MultiDefCardAddDef", "LAEDF_LowDmgToLower", "LAEPRE_AddHSBHasHSA",
          "LAEPRE_CheckAndGetDef", "LAEPRE_CountStepSave", "LAEPRE_NoMoveAddMP", "LAEPRE_NoMoveDrawCard",
          "LAE_4MoreCardsAddDraw", "LASD_AddAPRoundInterval", "LASD_CardPlayCountAddAP", "LASD_CountStepAddAP",
          "LASD_FirstRoundKillAddAP", "LASD_JustCounter", "LASD_KillAddAP", "LASD_KillAddDefVal", "LASD_KillDrawCard",
          "LASD_LuopanCombo", "LASD_MCPCountAddAPNext", "LASD_MCPCountDraw1Next", "LASD_UseAttCardAddAnger",
          "LASD_UseMdlGetDef", "LASD_UseMdlGetMOVP", "LASD_All0APAttCardAddDmg", "LASD_AngerOnHPLose",
          "LASD_AngerOnHPPercent", "LASD_DefCardPopStar", "LASD_FirstMdlMakeSimpleAtt", "LASD_LandingSlash",
          "LASD_LoseNHpGetRegenHPCard", "LASD_RegenHPAddArmor", "LASD_RegenHPAddArmor2", "LASD_RegenHPAddFury",
          "LASD_RegenHPAddFury2"})
        EXPECT_TRUE(shipped.count(cls)) << cls << " is on no artifact";
    // This class has to be registered, but it is not required to be on an artifact.
    EXPECT_TRUE(ObjectMaker::IsRegistered("LAE_StarLightAfterDefValCard"));
}

TEST_F(LAEffectDealersTest, TheGiftCardsAreNeverGivenASecondTimeWhileOneIsInTheHand) {
    const auto count = [](const std::string& key) {
        const auto& hand = FightDeck::Current()->Hand;
        return std::count_if(hand.begin(), hand.end(), [&](const auto& c) { return c && c->Base.LocNameKey == key; });
    };
    // The returned card is not used: the call is there so that the dealer can find a card under
    // this key.
    Card("pc_c2B_skl_plantChargingPileFree", ECardMainType::Tactics);
    EXPECT_EQ(Run("LAE_GetChargingPileCard"), 1);
    Settle();
    // The first copy has settled into the hand by now, and the dealer finds it there and gives
    // nothing.
    EXPECT_EQ(Run("LAE_GetChargingPileCard"), 0);
    Settle();
    EXPECT_EQ(count("pc_c2B_skl_plantChargingPileFree"), 1);

    Card("pc_cc_snowBall", ECardMainType::SP);
    // This dealer needs a model in the hand before it gives its card.
    Insert({Model("m1")});
    EXPECT_EQ(Run("LAE_DrawSPCardIfHaveModel", P("pc_cc_snowBall")), 1);
    Settle();
    EXPECT_EQ(count("pc_cc_snowBall"), 1);
    // A later round: the copy in the hand keeps a second one out.
    stage->RoundCtrl->RoundNum = 2;
    EXPECT_EQ(Run("LAE_DrawSPCardIfHaveModel", P("pc_cc_snowBall")), 0);
    Settle();
    EXPECT_EQ(count("pc_cc_snowBall"), 1);
    // An unknown key is one error line and no card.
    stage->RoundCtrl->RoundNum = 3;
    EXPECT_NO_THROW(EXPECT_EQ(Run("LAE_DrawSPCardIfHaveModel", P("pc_noSuchCard")), 0));
}

// The player's card play on the small test fight, with the hand stood in by a selection list:
// the placeable zone, the click's refusals (nothing paid, nothing moved, the zone kept), the
// payment of action points and threat, the round records and the order of the play's events.
#include <gtest/gtest.h>

#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/EventManager.h"
#include "game/creatures/CreatureLifeSupport.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/HighlightTiles.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/GameStatIOMemCache.h"
#include "support/HandTap.h"
#include "support/PreviewTap.h"
#include "support/TipTap.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;

// The override flags put the card's own zone and target container in force: it may be placed
// anywhere on the map and aims at the clicked position. Its single trigger group deals 2 damage.
// Tests reach that group again through TriggerAndRunList.front() to change what the card does.
CardPtr Card(const std::string& key, ECardMainType type = ECardMainType::Attack, int cost = 1) {
    auto c = std::make_shared<CardV3Define>();
    c->Base.LocNameKey = key;
    c->Base.MainType = type;
    c->Base.APCostVal = cost;
    auto& ov = c->OvActContainerAndZones;
    ov.IsOverridePlaceZone = true;
    ov.PlaceZoneParams.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::FullMap;
    ov.IsOverrideActEffectContainer = true;
    ov.ActionEffectContainerType = EActionEffectContainerType::TargetPos;
    auto hit = std::make_shared<EffectsUtilToActor>();
    hit->AttPreview = AttEffPreview{};
    hit->AttPreview->DamageConstVal = 2;
    auto g = std::make_shared<CardV3Def_TriggerAndRun>();
    g->EffectsToActor.push_back(hit);
    c->TriggerAndRunList.push_back(g);
    return c;
}

class PlayerCoreActTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartPlayerTurn();
        // Set after the turn has started, so that a test begins from exactly 3 points, the figure
        // that ExpectRefused is later given.
        player->ActionPointCurr = 3;
        FightDeck::SetCurrent(&deck);
        handTap = std::make_unique<HandTap>();
        handTap->onHandTip = [this](const std::string& key, float s) { tips.push_back({key, s}); };
        // Receives a play that got past the click. The growth that tests check happens in this
        // callback: a flagged card costs 1 more afterwards (1 becomes 2), and a flagged threat
        // card also gains 1 threat (2 becomes 3). A refused click must leave the counter at 0.
        plays.Take([this](ActReleasePosPreview& p) {
            ++executed;
            for (const auto& c : p.ToRunCards)
                if (c->Base.AddAPCostAfterUseInStage) {
                    ++c->Base.APCostVal;
                    if (c->Base.IsUseThreat) ++c->Base.ThreatVal;
                }
        });
        for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
            EventManager::StartListening(e, EventCallback(this, e, [this, e] { events.push_back(e); }));
    }
    void TearDown() override {
        // The callbacks capture this fixture, so they have to go before it is destroyed. Removal
        // passes the same owner and name as SetUp but no function, so those two are what identify
        // a listener.
        for (const char* e : {"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"})
            EventManager::StopListening(e, EventCallback(this, e, nullptr));
        FightDeck::ClearCurrent(&deck);
        PlayerFixture::TearDown();
    }
    // Selects the cards as the hand would and clicks the cell (hovered first).
    void Select(std::vector<CardPtr> cards) {
        // Writes straight into the deck's selection, since the member is a reference to it. The
        // mode is chosen before the player gets ready, and afterwards the placeable zone that
        // Click asserts on must exist. An empty list passes false as the mode.
        selected = std::move(cards);
        player->ChooseActionMode(!selected.empty(), false);
        player->GetReadyToDoCoreAct();
    }
    void Click(Crdnt at) {
        // A failed ASSERT here leaves this helper but not the calling test, which carries on to
        // its own checks. The zone must still be there, so a second click without a new Select
        // works only after a refusal.
        ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        HighlightSliceV3* s = player->CoreActionPlacableHLZoneCtrl->GetHLSliceByCrdnt(at);
        ASSERT_TRUE(s);
        player->OnHoverCoreActPlacableDo(s);
        player->OnClickCoreActPlacableDo(s);
    }
    // A refused click: only LastCoreActPlacableAt moved.
    void ExpectRefused(Crdnt at, int ap) {
        // The play counter and the event list are totals since SetUp, so this holds only while no
        // play has been accepted, or after the test has cleared them by hand. The cell passed in
        // must be the one clicked last, because a refusal still records it.
        EXPECT_EQ(executed, 0);
        EXPECT_EQ(player->ActionPointCurr, ap);
        EXPECT_TRUE(player->CoreActionPlacableHLZoneCtrl);
        EXPECT_TRUE(player->PlayedCardsThisTurn.empty());
        EXPECT_EQ(player->CardsFlyCountThisTurn(), 0);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(player->LastCoreActPlacableAt, at);
    }

    // The fight's deck without a hand on screen.
    FightDeck deck;
    // Both are aliases into the deck: assigning to them changes what the player's code reads. The
    // deck has to be declared above them, as members are initialised in the order of their
    // declaration.
    std::vector<CardPtr>&selected = deck.Selection, &hand = deck.Hand;
    std::vector<std::pair<std::string, float>> tips;
    std::unique_ptr<HandTap> handTap;
    std::vector<std::string> events;
    int executed = 0;
};

TEST_F(PlayerCoreActTest, TwoAttacksPayTwoPointsAndTheGrowingCardCostsTwoNextInTheEventOrder) {
    auto a = Card("a"), b = Card("b");
    b->Base.AddAPCostAfterUseInStage = true;
    Select({a, b});
    EXPECT_TRUE(player->IsInPlacableHLZone(enemyA->Crdnt));
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
    // Two cards at cost 1 take 3 points down to 1. The growth of the second card comes after the
    // payment, so this play is still charged the old cost.
    EXPECT_EQ(player->ActionPointCurr, 1);
    EXPECT_EQ(b->GetAPCostRuntime(player->ActionPointCurr), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"AfterPlayerFlyCard", "BeforePlayerExeCards", "AfterPlayerUseCard"}));
    EXPECT_EQ(player->PlayedCardsThisTurn, (std::vector<CardPtr>{a, b}));
    EXPECT_EQ(player->LastPlayedCards, (std::vector<CardPtr>{a, b}));
    // The count goes up once for a play, not once for a card: two cards flew together and it reads
    // 1.
    EXPECT_EQ(player->CardsFlyCountThisTurn(), 1);
    EXPECT_TRUE(player->RoundThatAttCardsPlay.count(rounds->RoundNum));
    // Two attacks are not enough for the multi-attack set; the test with three attacks shows where
    // it begins.
    EXPECT_FALSE(player->RoundThatMultiAttCardsPlay.count(rounds->RoundNum));
    EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl);
}

// The fight's deck holds and plays a hand with no fight panel: the draw fills the hand, the
// played cards reach their piles and leave the hand, the rest stays.
TEST_F(PlayerCoreActTest, TheDeckHoldsAndPlaysAHandWithNoFightPanel) {
    auto slash = Card("slash"), spent = Card("spent"), keep = Card("keep");
    spent->Base.DestroyAfterUseInStage = true;
    deck.BuildDrawPile({slash, spent, keep}, true);
    // All three cards of the pile are drawn, so the hand holds the same cards whatever order the
    // pile was in.
    deck.InsertCardsToHand(deck.DrawCardFromToDrawList(3), nullptr);
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_TRUE(deck.ToDrawList.empty());
    // Selects through the deck's own method instead of the Select helper, so the deck's
    // bookkeeping is part of what is tested. The two player calls that follow are the same as in
    // the helper.
    deck.Select(slash);
    deck.Select(spent);
    player->ChooseActionMode(true, false);
    player->GetReadyToDoCoreAct();
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(player->LastPlayedCards, (std::vector<CardPtr>{slash, spent}));
    EXPECT_EQ(deck.Hand, std::vector<CardPtr>{keep});
    // The flag decides the pile: the plain card is discarded, while the one marked to be destroyed
    // after use goes to the other list and must not show up in both.
    EXPECT_EQ(deck.DiscardList, std::vector<CardPtr>{slash});
    EXPECT_EQ(deck.DestroyedList, std::vector<CardPtr>{spent});
    EXPECT_EQ(slash->RuntimeThings->PlayedTimes, 1);
    EXPECT_EQ(keep->RuntimeThings->PlayedTimes, 0);
    EXPECT_TRUE(deck.Selection.empty());
    EXPECT_EQ(player->ActionPointCurr, 1);
}

TEST_F(PlayerCoreActTest, ThreeAttacksMarkBothRoundSets) {
    // Cost 0 keeps action points out of the test. Three attacks in one play enter the round in the
    // plain set, the multi-attack set and the set of rounds in which an attack ran.
    Select({Card("a", ECardMainType::Attack, 0), Card("b", ECardMainType::Attack, 0),
            Card("c", ECardMainType::Attack, 0)});
    Click(enemyA->Crdnt);
    EXPECT_TRUE(player->RoundThatAttCardsPlay.count(rounds->RoundNum));
    EXPECT_TRUE(player->RoundThatMultiAttCardsPlay.count(rounds->RoundNum));
    EXPECT_TRUE(player->RoundThatAttRun.count(rounds->RoundNum));
}

TEST_F(PlayerCoreActTest, ATricksterThreatCardAddsItsThreatPaysNoPointsAndGrows) {
    // The threat is read through TricksterCtrl further down, so the class controllers have to be
    // attached before the play.
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    auto t = Card("t");
    t->Base.IsUseThreat = true;
    t->Base.ThreatVal = 2;
    t->Base.AddAPCostAfterUseInStage = true;
    Select({t});
    Click(enemyA->Crdnt);
    // The play credits 2, the value before growth, and the card then stands at 3 for its next use.
    // Its action point cost of 1 is not charged, because a threat card pays in threat: the points
    // stay at 3.
    EXPECT_EQ(player->TricksterCtrl->GetThreat(), 2);
    EXPECT_EQ(t->Base.ThreatVal, 3);
    EXPECT_EQ(player->ActionPointCurr, 3);
}

TEST_F(PlayerCoreActTest, ATacticsPlayUnderNoThreatLeavesTheThreat) {
    player->AttachClassCtrls("Trickster", "Trickster_FS");
    // The state takes the threat out of Tactics cards alone. The second card carries the same 2
    // threat but is an Attack, and still counts in full. No card is played here; the test asks for
    // the sum directly.
    life::Give(player->LogicHSMgr.get(), "hs_lgc_sklNoThreat", 1);
    ASSERT_TRUE(player->LogicHSMgr->IsHoldingThisState("hs_lgc_sklNoThreat"));
    auto t = Card("t", ECardMainType::Tactics);
    t->Base.IsUseThreat = true;
    t->Base.ThreatVal = 2;
    EXPECT_EQ(player->GetTotalThreatOfCards({t}), 0);
    auto att = Card("att");
    att->Base.IsUseThreat = true;
    att->Base.ThreatVal = 2;
    EXPECT_EQ(player->GetTotalThreatOfCards({att}), 2);
}

TEST_F(PlayerCoreActTest, RefusalsShowTheirTipAndMoveNothing) {
    // Cannot act.
    player->CanDoCoreAct = false;
    // The zone is built even though the player cannot act, so the refusal comes from the click and
    // not from a missing zone.
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (std::pair<std::string, float>{"ui_tips_canNotDoCoreAct", 1.0f}));
    player->CanDoCoreAct = true;

    // Short of points: refused before anything flies.
    tips.clear();
    // Either card could be paid for alone, but together they cost 4 against 3 points, so the check
    // must look at the sum. Clicking the other enemy also proves that the last clicked cell really
    // moves with a refused click.
    Select({Card("a", ECardMainType::Attack, 2), Card("b", ECardMainType::Attack, 2)});
    Click(enemyB->Crdnt);
    ExpectRefused(enemyB->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, "ui_tips_canNotDoCoreAct");

    // An attack on an empty cell: silent.
    tips.clear();
    Select({Card("a")});
    // The zone spans the full map, so this corner is a valid place to click. What is missing is a
    // target for the attack, and that refusal gives no tip.
    Click({0, 0});
    ExpectRefused({0, 0}, 3);
    EXPECT_TRUE(tips.empty());
}

TEST_F(PlayerCoreActTest, AnImmortalOnlyTargetIsRefused) {
    enemyA->IsImmortal = true;
    // Declared before the tap whose callback refers to it, so it outlives the callback. The
    // refusal shows itself as one floating text, counted here apart from the hand tips.
    int floated = 0;
    TipTap floating;
    floating.onText = [&](const std::string&, eng::Vec2, eng::Color) { ++floated; };
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    EXPECT_EQ(floated, 1);
}

TEST_F(PlayerCoreActTest, WithShameTheChargeRunFacesTheTargetRules) {
    auto charge = Card("pc_c1_chargeRun");
    // The flag lets a card skip the release rules, which is why the empty cell is accepted at
    // first. The second half shows that a shame card in the hand takes this privilege away from
    // the charge card.
    charge->Base.IgnoreRlsDetect = true;
    Select({charge});
    Click({0, 0});  // no shame: the release rules are skipped and the play runs
    EXPECT_EQ(executed, 1);

    // The first play was accepted, so the records that ExpectRefused reads are put back to their
    // starting values before the second try.
    executed = 0;
    events.clear();
    player->PlayedCardsThisTurn.clear();
    player->cardsFlyCountThisTurn = 0;
    player->ActionPointCurr = 3;
    // Replaces the deck's whole hand through the reference, leaving the shame card as the only one
    // held.
    hand = {Card("spc_shame")};
    Select({charge});
    Click({0, 0});
    ExpectRefused({0, 0}, 3);
}

TEST_F(PlayerCoreActTest, TheEndOfThePlayComesOnceTheStageIsIdleAndChoosesTheModeAgain) {
    int refreshed = 0;
    HandTap tap;
    // Hooked up before the card is selected. The zero checked straight after the click therefore
    // also shows that neither selecting nor clicking triggers the refresh.
    tap.onRefreshPlayerTodoAct = [&] { ++refreshed; };
    Select({Card("a")});
    Click(enemyA->Crdnt);
    EXPECT_EQ(refreshed, 0);
    // Runs frames until the refresh is seen, with 240 as the limit, so a play that never ends
    // fails the test instead of hanging it.
    EXPECT_TRUE(FramesUntil([&] { return refreshed > 0; }, 240));
    EXPECT_EQ(refreshed, 1);
}

}  // namespace

namespace {

TEST_F(PlayerCoreActTest, TheFirstRoundWithNoCardPlayRefusesEveryPlayAndALaterRoundAllowsIt) {
    NextFightEffectRuntime nfe;
    nfe.NFEDefine.NameKey = "nfe_n_round1NoCardPlay";
    // The effect sits in the session's list and is looked up by its name key, and that same key is
    // what the tip shows.
    sess->NextFightEffectsList.push_back(nfe);
    ASSERT_EQ(rounds->RoundNum, 1);
    Select({Card("a")});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (std::pair<std::string, float>{"nfe_n_round1NoCardPlay", 1.0f}));

    rounds->RoundNum = 2;
    // No new Select is needed: the refused click kept both the selection and the zone. The round
    // number is the one thing that changed, so it alone decides the different outcome.
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
}

}  // namespace

namespace {

TEST_F(PlayerCoreActTest, APlayThatWouldKillThePlayerIsRefused) {
    auto reckless = Card("reckless");
    auto self = std::make_shared<CardV3Def_TriggerAndRun>();
    // This second group strikes the player who runs the card, while the card's first group still
    // hits the enemy.
    self->TriggerForWho = ETriggerForWho::ExecutorActor;
    auto hurt = std::make_shared<EffectsUtilToActor>();
    hurt->AttPreview = AttEffPreview{};
    hurt->AttPreview->DamageConstVal = 60;
    self->EffectsToActor.push_back(hurt);
    reckless->TriggerAndRunList.push_back(self);
    // With 50 HP and no defence, the 60 damage to itself would be fatal. Defence is set to 0 so
    // that nothing absorbs part of the blow and blurs the limit.
    player->HPCurr = 50;
    player->DefenseVal = 0;
    Select({reckless});
    Click(enemyA->Crdnt);
    ExpectRefused(enemyA->Crdnt, 3);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (std::pair<std::string, float>{"ui_tip_hpNotEnoughToCost", 1.0f}));

    // The same blow on itself that leaves it standing is played.
    hurt->AttPreview->DamageConstVal = 10;
    Click(enemyA->Crdnt);
    EXPECT_EQ(executed, 1);
}

TEST_F(PlayerCoreActTest, AnAcceptedPlayHidesTheTotalEffectAndARefusedOneKeepsIt) {
    int hidden = 0;
    PreviewTap previews;
    previews.onHideTotalEffect = [&] { ++hidden; };
    Select({Card("a")});
    // The refused click comes first and must leave the count at 0; the same selection is then
    // played on the enemy, which hides the total once.
    Click({0, 0});  // nothing to hit there
    EXPECT_EQ(hidden, 0);
    Click(enemyA->Crdnt);
    EXPECT_EQ(hidden, 1);
}

// A cell holding only a hazard: which characters may aim an attack at it.
struct HazardCase {
    const char* hazard;
    const char* charactor;
    bool accepted;
};

class HazardTargetTest : public PlayerCoreActTest, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(HazardTargetTest, AnAttackOnAHazardOnlyCellFollowsTheCharactersTargetRules) {
    const HazardCase& c = GetParam();
    // Set before the card is selected, so the character is in place for the target rules whenever
    // the play consults them.
    sess->CharactorNameKey = c.charactor;
    const Crdnt at{0, 0};
    const std::string h = c.hazard;
    // A name that matches none of these places nothing, so the "nothing" case tests a bare cell as
    // the control for the others.
    if (h == "wasp") Thing<OFTWasp>("Wasp", at);
    if (h == "miasma") Thing<OFTMiasma>("Miasma", at);
    if (h == "coldAir") Thing<OFTColdAir>("ColdAir", at);
    if (h == "poisonBubble") Thing<TrapPoisonBubble>("PoisonBubble", at);
    Select({Card("a")});
    Click(at);
    if (c.accepted) {
        EXPECT_EQ(executed, 1);
        EXPECT_FALSE(player->CoreActionPlacableHLZoneCtrl);
    } else {
        ExpectRefused(at, 3);
        EXPECT_TRUE(tips.empty());
    }
}

// A pair can differ by character alone: the warrior is refused on a wasp and on miasma, the fire
// wizard is accepted on both, and the lightning wizard is accepted on the wasp but refused on
// miasma and cold air.
INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardTargetTest,
    ::testing::Values(HazardCase{"wasp", "Warrior_Hero", false}, HazardCase{"wasp", "Wizard_Fire", true},
                      HazardCase{"wasp", "Wizard_Lightning", true}, HazardCase{"miasma", "Warrior_Hero", false},
                      HazardCase{"miasma", "Wizard_Fire", true}, HazardCase{"miasma", "Wizard_Lightning", false},
                      HazardCase{"coldAir", "Wizard_Fire", true}, HazardCase{"coldAir", "Wizard_Lightning", false},
                      HazardCase{"poisonBubble", "Warrior_Hero", true}, HazardCase{"nothing", "Wizard_Fire", false}),
    [](const ::testing::TestParamInfo<HazardCase>& i) {
        // Test names must be unique within the suite, and one hazard occurs with several
        // characters, so the name joins both. New hazard or character strings may hold only
        // letters, digits and underscores.
        return std::string(i.param.hazard) + "_" + i.param.charactor;
    });

TEST_F(PlayerCoreActTest, TheBlowAwayCardCountsAPoisonBubbleAsItsTarget) {
    auto blow = Card("pc_c2_skl_blowAway", ECardMainType::Tactics);
    // Turns the plain damage card into one that also pushes its target. The type is Tactics, yet
    // the empty cell is still refused, so this card needs a target as an attack does; the bubble
    // placed before the second click supplies it.
    blow->TriggerAndRunList.front()->EffectsToActor.front()->ActSeriesToRun =
        CommClassWithStrParamsConf{"AAS_MvAP_BeBlowAway", "2"};
    Select({blow});
    Click({0, 0});
    ExpectRefused({0, 0}, 3);
    Thing<TrapPoisonBubble>("PoisonBubble", {0, 0});
    Click({0, 0});
    EXPECT_EQ(executed, 1);
}

// The game-wide records of a play: what the flight counts and which achievements it opens.
class RecordingAchievements : public AchievementMgr {
public:
    // The keys are kept in call order and compared as whole lists, so an extra or repeated call
    // fails a test just as a missing one does.
    std::vector<std::string> unlocked, checked;
    void UnlockAchievement(const std::string& key) override { unlocked.push_back(key); }
    void CheckStatAndUnlockAch(const std::string& key) override { checked.push_back(key); }
};

class CoreActRecordsTest : public PlayerCoreActTest {
protected:
    void SetUp() override {
        PlayerCoreActTest::SetUp();
        // The hooks hand out pointers to members of this fixture, which is why TearDown clears
        // them again. The profile's statistics and the global ones get a memory cache each, so no
        // count carries over between tests.
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
        TestGameCtrl().GetStatGLB = [this] { return &glb; };
        profile = std::make_shared<GameProfileData>();
        profile->ProfileStat = std::make_shared<GameStatCollectorORV>();
        profile->ProfileStat->InitLoad(std::make_shared<GameStatIOMemCache>());
        glb.InitLoad(std::make_shared<GameStatIOMemCache>());
        TestGameCtrl().GetProfileData = [this] { return profile.get(); };
    }
    void TearDown() override {
        TestGameCtrl().GetAchGLB = nullptr;
        TestGameCtrl().GetStatGLB = nullptr;
        TestGameCtrl().GetProfileData = nullptr;
        PlayerCoreActTest::TearDown();
    }
    // Plays the cards on enemy A and waits for the play's end.
    void Play(std::vector<CardPtr> cards) {
        // Its assertions end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        // Waiting for the stage to go idle keeps one play from running into the next, and the
        // points are then refilled.
        Select(std::move(cards));
        Click(enemyA->Crdnt);
        ASSERT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
        player->ActionPointCurr = 3;
    }
    std::vector<CardPtr> Copies(const std::string& key, int n, ECardMainType type = ECardMainType::Attack) {
        std::vector<CardPtr> out;
        // Every copy is a new card object that shares just the key. At cost 0, five of them can be
        // played on 3 points.
        for (int i = 0; i < n; ++i) out.push_back(Card(key, type, 0));
        return out;
    }
    RecordingAchievements ach;
    GameStatCollectorGLB glb;
    std::shared_ptr<GameProfileData> profile;
};

TEST_F(CoreActRecordsTest, APlayCountsItsCardsAndOpensTheAchievementsOfItsFirstCard) {
    using K = GameStatCollectorGLB::EGlbStatConstKeys;
    struct Case {
        const char* name;
        std::vector<CardPtr> cards;
        int anger;
        std::vector<std::string> unlocked, checked;
        // Unlocked and checked keys belong to one row, but these two are running totals: the
        // global statistics are not reset between rows. After the grenade row, grenades stay at 1
        // to the end, so adding or moving a row shifts the expected numbers below it.
        int grenades, sneaks;
    };
    const Case cases[] = {
        {"one attack", Copies("att", 1), 0, {}, {}, 0, 0},
        {"fury at 60", Copies("att", 1), 60, {"ACH_FURYENOUGH"}, {}, 0, 0},
        {"fury at 59", Copies("att", 1), 59, {}, {}, 0, 0},
        {"skip the enemies' turn",
         Copies("pc_c3_skl_skipEnemyTurn", 1, ECardMainType::Tactics),
         0,
         {"ACH_TRCKSTR_PASS_EROUND"},
         {},
         0,
         0},
        {"a grenade",
         Copies("pc_c3_skl_poisonGrenade", 1, ECardMainType::Tactics),
         0,
         {},
         {"ACH_TRCKSTR_GRENADE"},
         1,
         0},
        {"a sneak", Copies("pc_c3_skl_sneak", 1, ECardMainType::Tactics), 0, {}, {"ACH_TRCKSTR_SNEAK"}, 1, 1},
        {"three assassins", Copies("pc_c3_att_assassinate", 3), 0, {}, {}, 1, 1},
        {"four assassins", Copies("pc_c3_att_assassinate", 4), 0, {"ACH_TRCKSTR_ASSA4"}, {}, 1, 1},
        {"five cards", Copies("pc_c3_att_assassinate", 5), 0, {"ACH_TRCKSTR_ASSA4", "ACH_CARD_PLAY_AMT5"}, {}, 1, 1},
    };
    int played = 0;
    for (const Case& c : cases) {
        ach.unlocked.clear();
        ach.checked.clear();
        // Anger left by an earlier row would unlock the fury achievement again, so it is removed
        // before each play. The rows with 60 and 59 sit on both sides of its threshold.
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_anger");
        if (c.anger) life::Give(player->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger", c.anger, 1);
        ASSERT_NO_FATAL_FAILURE(Play(c.cards));
        played += static_cast<int>(c.cards.size());
        EXPECT_EQ(ach.unlocked, c.unlocked) << c.name;
        EXPECT_EQ(ach.checked, c.checked) << c.name;
        EXPECT_EQ(glb.GetStat(K::CNT_TRCKSTR_GRENADE), c.grenades) << c.name;
        EXPECT_EQ(glb.GetStat(K::CNT_TRCKSTR_SNEAKE), c.sneaks) << c.name;
        EXPECT_EQ(stage->Stat.CardPlayed, played) << c.name;
    }
    // The rows play 3, 4 and 5 copies of this card, 12 together, and the three single attacks make
    // up the 3 of the other key.
    EXPECT_EQ(profile->ProfileStat->GetUsedCount(GameStatCollectorORV::ECategory::Card, "pc_c3_att_assassinate"), 12);
    EXPECT_EQ(profile->ProfileStat->GetUsedCount(GameStatCollectorORV::ECategory::Card, "att"), 3);
}

TEST_F(PlayerCoreActTest, TheTutorialsCardStepsMoveOnOneAndAHalfSecondsAfterThePlay) {
    struct Tutorial final : PlayerRunServices {
        int step = 0, held = 0, next = 0;
        int TutorialCurrentStep() override { return step; }
        void TutorialMonitorHoldStill() override { ++held; }
        void TutorialGoNextStep() override { ++next; }
    } tutorial;
    PlayerRunServices::Use(&tutorial);
    for (int step : {26, 27}) {
        // Resets the counters by assignment, so the object keeps its address and the pointer
        // registered above stays valid.
        tutorial = {};
        tutorial.step = step;
        int &held = tutorial.held, &next = tutorial.next;
        player->ActionPointCurr = 3;
        Select({Card("a")});
        Click(enemyA->Crdnt);
        // The frames bracket the delay of 1.5 s: after 80 nothing has moved yet, and after 100,
        // about 1.67 s, step 26 has gone on exactly once. Step 27 must neither hold still nor
        // advance in that time.
        Frames(80);  // 1.33 s
        EXPECT_EQ(next, 0) << step;
        Frames(20);
        EXPECT_EQ(held, step == 26 ? 1 : 0) << step;
        EXPECT_EQ(next, step == 26 ? 1 : 0) << step;
        ASSERT_TRUE(FramesUntil([&] { return stage->IsNothingRunningByAction(true); }, 600));
    }
    PlayerRunServices::Use(nullptr);
}

}  // namespace

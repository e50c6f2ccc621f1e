// Selecting hand cards, what may be selected together, usable marks and playing the selection.
#include <algorithm>

#include "HandFixture.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/persistence/GameAppData.h"

namespace {

// Writes the trigger number its row carries, so a test sees which points ran in which order.
std::vector<int> artifactPoints;
// Stands in for an artifact's effect: each run appends the IntParam of its own row to the shared
// list. That list outlives a single fight, so a test has to clear it before comparing.
class PointRecordingLA : public LAEffectDealer {
public:
    void RunEffects() override { artifactPoints.push_back(orgParams.IntParam); }
};

// Gives the player a fresh state manager for every test, with one extra state defined. Tests then
// hand out states by key and count the cards bound as a result.
class HandPlayStatesTest : public HandTest {
protected:
    void SetUp() override {
        HandTest::SetUp();
        // The player's act buff/debuff states, on a copy of the shipped list that also knows the
        // vines (no shipped state gives them yet).
        player->ActBuffDebuffHSMgr = std::make_unique<HoldingStateMgr>(player, "Conf_HoldingStates/ActBuffDebuff");
        // Taken by reference, so the assignment below repoints the manager itself and not a local
        // copy of the pointer.
        auto& list = player->ActBuffDebuffHSMgr->defineConf;
        ASSERT_TRUE(list);
        // The copy comes before the push_back: adding the vines through the original pointer would
        // change a list that other holders of it may share.
        list = std::make_shared<HSDefine_ListConf>(*list);
        auto vines = std::make_shared<HoldingStateDefine>();
        vines->InfoBase.NameKey = "hs_actDebuff_entangled";
        vines->InfoBase.Trend = HoldingStateInfo_Base::ETrend::Negative;
        list->DefineList.push_back(vines);
    }
    void Give(const std::string& key, int value) { player->ActBuffDebuffHSMgr->AddState(nullptr, key, value, 2); }
    // IsVineEntangled adds 0 or 1 per widget, so the sum is the number of bound cards in the hand.
    int EntangledCount() const {
        int n = 0;
        for (UIPlayerCardV3* w : hand->GetAllHandCard()) n += w->IsVineEntangled();
        return n;
    }
};

TEST_F(HandPlayStatesTest, EnteringPlayUnderVinesBindsThatManyHandCardsAndTheirTapsAreRefused) {
    struct Case {
        int value, cards, entangled;
    };
    // The state's value is how many cards get bound, capped by the hand and with a floor of one:
    // value 2 on 4 cards binds 2, value 9 on 3 cards binds 3, and value 0 still binds 1.
    for (const Case& c : {Case{2, 4, 2}, Case{9, 3, 3}, Case{0, 3, 1}}) {
        StartFight({});
        // Drops what the previous case gave, so that only this case's value counts.
        player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_entangled");
        const auto cards = Cards("v" + std::to_string(c.value) + "_", c.cards);
        Insert(cards);
        // The state has to be held before ToPlay, because the cards are bound on entering play.
        Give("hs_actDebuff_entangled", c.value);
        ToPlay();
        EXPECT_EQ(EntangledCount(), c.entangled) << "value " << c.value;
    }
    // The last hand: one card bound, two free.
    UIPlayerCardV3 *bound = nullptr, *loose = nullptr;
    // The conditional chooses which pointer is assigned. The last case bound one card of three, so
    // bound has a single candidate, while loose ends up as the last free card in the list.
    for (UIPlayerCardV3* w : hand->GetAllHandCard()) (w->IsVineEntangled() ? bound : loose) = w;
    ASSERT_TRUE(bound && loose);
    eng::Engine::Step();
    bound->RunTapEvent();
    // A refused tap has two effects to check: the tip is shown and the selection stays empty.
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_tip_cardEntangled"));
    EXPECT_TRUE(hand->IsNoCardSelected());
    loose->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{loose}));

    // Without the state nothing is bound.
    StartFight({});
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_entangled");
    Insert(Cards("w", 3));
    ToPlay();
    EXPECT_EQ(EntangledCount(), 0);
}

// The refusal depends on both the state and the card's own flag: dash is marked as moving its
// player and is refused, while hit, without the mark, is selected under the same state.
TEST_F(HandPlayStatesTest, UnderNoMoveACardThatMovesItsPlayerIsRefusedWithTheStatesText) {
    StartFight({});
    CardPtr dash = Card("dash");
    dash->OvCardUsable.IsWithAnyMapMoveForSelf = true;
    CardPtr hit = Card("hit");
    Insert({dash, hit});
    Give("hs_actDebuff_noMove", -1);
    // Confirms that a state given with -1 counts as held; otherwise the refusal below would have
    // nothing to rest on.
    ASSERT_TRUE(player->IsHoldingActBuffDebuff("hs_actDebuff_noMove"));
    ToPlay();
    Widget(dash)->RunTapEvent();
    // The tip is the state's translated name followed by its description in brackets.
    EXPECT_EQ(Tip(), eng::Localization::Translate("hs_actDebuff_noMove") + " (" +
                         eng::Localization::Translate("hs_actDebuff_noMove_desc") + ")");
    EXPECT_TRUE(hand->IsNoCardSelected());
    Widget(hit)->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCardDefines(), (std::vector<CardPtr>{hit}));

    // Free to move again, the card is taken.
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_noMove");
    // No frame is stepped between removing the state and this tap, so the refusal has to follow
    // the state as it is when the card is tapped.
    Widget(dash)->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCardDefines(), (std::vector<CardPtr>{hit, dash}));
}

TEST_F(HandPlayStatesTest, EveryEntryToPlayTellsTheArtifactsBothPlayModePoints) {
    using ETrigger = LegendArtifactDefine::EDealerTriggerAt;
    // The registry goes by class name and is not tied to this test object, so the name is
    // registered only if it is still unknown.
    if (!ObjectMaker::IsRegistered("PointRecordingLA"))
        ObjectMaker::Register<LAEffectDealer, PointRecordingLA>("PointRecordingLA");
    auto la = std::make_shared<LegendArtifactDefine>();
    la->Key = "la_test_playMode";
    // Listed second-first, so the order seen is the one the hand tells them in.
    for (ETrigger t : {ETrigger::OnEnterCardPlayMode2, ETrigger::OnEnterCardPlayMode}) {
        LegendArtifactDefine::DealerDefineStruct row;
        row.TriggerAt = t;
        row.Dealer.ClassName = "PointRecordingLA";
        // Each row carries its own trigger as a number, which makes the recorded list readable as
        // a list of trigger points.
        row.Dealer.Param.IntParam = static_cast<int>(t);
        la->DealerList.push_back(row);
    }
    sess.LAInventory = std::make_shared<LegendArtifactInventory>();
    sess.LAInventory->LAList.push_back(la);
    // Cleared before StartFight, not just before ToPlay, so a point told too early would also show
    // up in the comparison.
    artifactPoints.clear();
    StartFight({});
    Insert(Cards("c", 2));
    ToPlay();
    EXPECT_EQ(artifactPoints, (std::vector<int>{14, 21}));
    // Going through the discard state makes the next ToPlay a second entry. The list is not
    // cleared in between, so the same pair must be appended once more.
    hand->FSM->ChangeState("CardCtrlV3ST_Discard", true);
    ToPlay();
    EXPECT_EQ(artifactPoints, (std::vector<int>{14, 21, 14, 21}));
}

using T = ECardMainType;
using S = ECardSubType;

// sub defaults to Act, so the table spells it out only for models and auxiliaries.
struct Kind {
    const char* key;
    ECardMainType type;
    ECardSubType sub = S::Act;
};
// taps and selected hold indexes into cards, not keys. That lets a case use two cards with the
// same key, as the SP pair does, and tap one card twice, as in {0, 1, 0}.
struct ComboCase {
    const char* name;
    std::vector<Kind> cards;
    std::vector<int> taps;
    std::vector<int> selected;  // in selection order
};

// A card that may not join either clears the selection and starts its own, or pushes out just the
// card it conflicts with. With m1, act, m2 tapped in turn, m2 replaces m1 but act stays, leaving
// {1, 2}.
TEST_F(HandTest, TheFirstSelectedCardDecidesWhatMayJoinIt) {
    const std::vector<ComboCase> cases = {
        {"another kind replaces the selection",
         {{"a1", T::Attack}, {"a2", T::Attack}, {"t", T::Tactics}},
         {0, 1, 2},
         {2}},
        {"one tactics card at a time", {{"t1", T::Tactics}, {"t2", T::Tactics}}, {0, 1}, {1}},
        {"the same SP card joins", {{"sp", T::SP}, {"sp", T::SP}}, {0, 1}, {0, 1}},
        {"another SP card replaces", {{"sp", T::SP}, {"sq", T::SP}}, {0, 1}, {1}},
        {"one model at a time, acts stay",
         {{"m1", T::Attack, S::Model}, {"act", T::Attack}, {"m2", T::Attack, S::Model}},
         {0, 1, 2},
         {1, 2}},
        {"acts and auxiliaries join", {{"act", T::Attack}, {"aux", T::Attack, S::Auxiliary}}, {0, 1}, {0, 1}},
        {"defence joins defence", {{"d1", T::DefRegenImprove}, {"d2", T::DefRegenImprove}}, {0, 1}, {0, 1}},
        {"ability joins ability", {{"b1", T::Ability}, {"b2", T::Ability}}, {0, 1}, {0, 1}},
        {"summon joins summon", {{"s1", T::Summon}, {"s2", T::Summon}}, {0, 1}, {0, 1}},
        {"defence replaces attacks", {{"a1", T::Attack}, {"a2", T::Attack}, {"d", T::DefRegenImprove}}, {0, 1, 2}, {2}},
        {"a second tap unselects", {{"a1", T::Attack}, {"a2", T::Attack}}, {0, 1, 0}, {1}},
    };
    player->ActionPointCurr = 20;
    for (const ComboCase& c : cases) {
        StartFight({});
        std::vector<CardPtr> defs;
        // Every card costs 0, so action points never decide a case; only type, subtype and key do.
        for (const Kind& k : c.cards) defs.push_back(Card(k.key, k.type, k.sub, 0));
        Insert(defs);
        ToPlay();
        for (int i : c.taps) {
            eng::Engine::Step();  // the usable marks of the frame
            Widget(defs[i])->RunTapEvent();
        }
        // Indexes become card pointers, so equal keys stay distinct and the comparison also checks
        // the order of selection.
        std::vector<CardPtr> expected;
        for (int i : c.selected) expected.push_back(defs[i]);
        EXPECT_EQ(hand->GetAllSelectedCardDefines(), expected) << c.name;
        EXPECT_EQ(hand->BtnUnselectCards->activeSelf(), !expected.empty()) << c.name;
    }
}

// The marks fit 3 points at the start: chosen commits 2 and leaves 1, which pays for cheap at cost
// 1 but not for dear at cost 2.
TEST_F(HandTest, CommittedPointsLeaveDearCardsUnusableExceptForTheTrickster) {
    StartFight({});
    CardPtr chosen = Card("chosen", T::Attack, S::Act, 2);
    CardPtr dear = Card("dear", T::Attack, S::Act, 2);
    CardPtr cheap = Card("cheap", T::Attack, S::Act, 1);
    Insert({chosen, dear, cheap});
    ToPlay();
    Widget(chosen)->RunTapEvent();
    ASSERT_EQ(hand->GetAllSelectedCardDefines().size(), 1u);
    // Usable marks are refreshed per frame, so a frame has to pass after the tap before they are
    // read.
    eng::Engine::Step();
    EXPECT_FALSE(Widget(dear)->IsUsable());
    EXPECT_TRUE(Widget(cheap)->IsUsable());
    EXPECT_TRUE(Widget(chosen)->IsUsable());
    // A tap on an unusable card does nothing.
    Widget(dear)->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCardDefines(), (std::vector<CardPtr>{chosen}));

    // A selected card keeps its mark when the points run out; the trickster ignores points.
    player->ActionPointCurr = 0;
    eng::Engine::Step();
    EXPECT_TRUE(Widget(chosen)->IsUsable());
    EXPECT_FALSE(Widget(cheap)->IsUsable());
    // The points are still 0 here, so the two cards can only become usable through the trickster
    // component set on the player.
    player->TricksterCtrl = player->gameObject()->AddComponent<TricksterPlayerCtrl>();
    eng::Engine::Step();
    EXPECT_TRUE(Widget(dear)->IsUsable());
    EXPECT_TRUE(Widget(cheap)->IsUsable());
}

TEST_F(HandTest, ARightPressOnlyUnselectsUnlessTheSettingSaysPlay) {
    StartFight({});
    CardPtr a = Card("a"), b = Card("b");
    Insert({a, b});
    ToPlay();
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_RClickCard, "select");
    Widget(a)->RunTapEvent();
    // The right press lands on b while a is selected: the selection is emptied and b does not take
    // a's place.
    Widget(b)->RunRightClickEvent();
    EXPECT_TRUE(hand->IsNoCardSelected());
    EXPECT_FALSE(hand->BtnUnselectCards->activeSelf());
    // No card in flight and an empty discard pile show that the press played nothing.
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_TRUE(hand->Deck().DiscardList.empty());

    // "play" with no tile to play on: the message, and the selection stays.
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_RClickCard, "play");
    // The first press emptied the selection, so a is tapped again to give the second press
    // something to play.
    Widget(a)->RunTapEvent();
    Widget(b)->RunRightClickEvent();
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_tips_canNotSliceUseCard"));
    EXPECT_EQ(hand->GetAllSelectedCardDefines(), (std::vector<CardPtr>{a}));
}

// hit goes to the discard pile, burn to the destroyed pile, and rest stays in the hand.
TEST_F(HandTest, AnExhaustedCardPlayedWithAnotherCallsThePlayerBackAfterItsShrink) {
    StartFight({});
    CardPtr burn = Card("burn");
    burn->Base.DestroyAfterUseInStage = true;
    CardPtr hit = Card("hit", T::Attack, S::Model);
    CardPtr rest = Card("rest");
    Insert({burn, hit, rest});
    ToPlay();
    Widget(hit)->RunTapEvent();
    Widget(burn)->RunTapEvent();
    std::vector<CardPtr> seen;
    bool called = false;
    // The selection is read inside the callback because it is emptied by the time the flight is
    // over. The lambda captures locals by reference, so the flight has to finish within this test.
    Play()->FlySelectedCards({3, 3}, [&] {
        called = true;
        seen = hand->GetAllSelectedCardDefines();
    });
    EXPECT_TRUE(hand->IsInCardAnim());
    // The callback is still due after 1.2 and has come by 1.2 + 1.4 = 2.6. The plain flight below
    // ends between 0.9 and 1.1, so the wait for the shrink is what makes the difference.
    Settle(1.2f);
    EXPECT_FALSE(called);
    Settle(1.4f);
    ASSERT_TRUE(called);
    EXPECT_EQ(seen, (std::vector<CardPtr>{hit, burn}));
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_TRUE(hand->IsNoCardSelected());
    EXPECT_EQ(hand->Deck().DestroyedList, (std::vector<CardPtr>{burn}));
    EXPECT_EQ(hand->Deck().DiscardList, (std::vector<CardPtr>{hit}));
    EXPECT_EQ(hand->GetAllHandCardDefine(), (std::vector<CardPtr>{rest}));
    EXPECT_EQ(hit->RuntimeThings->PlayedTimes, 1);
    EXPECT_EQ(hit->RuntimeThings->PlayedAfterDrawnLastTimeFlag, 2);

    // Without an exhausted card the last move ends the flight, after F.
    Widget(rest)->RunTapEvent();
    // Reset, or the first flight's result would pass for the second one's.
    called = false;
    Play()->FlySelectedCards({3, 3}, [&] { called = true; });
    Settle(0.9f);
    EXPECT_FALSE(called);
    Settle(0.2f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(hand->GetAllHandCard().empty());
}

}  // namespace

// Selecting hand cards, what may be selected together, usable marks and playing the selection.
#include <algorithm>

#include "HandFixture.h"
#include "game/persistence/GameAppData.h"

namespace {

using T = ECardMainType;
using S = ECardSubType;

struct Kind {
    const char* key;
    ECardMainType type;
    ECardSubType sub = S::Act;
};
struct ComboCase {
    const char* name;
    std::vector<Kind> cards;
    std::vector<int> taps;
    std::vector<int> selected;  // in selection order
};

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
        for (const Kind& k : c.cards) defs.push_back(Card(k.key, k.type, k.sub, 0));
        Insert(defs);
        ToPlay();
        for (int i : c.taps) {
            eng::Engine::Step();  // the usable marks of the frame
            Widget(defs[i])->RunTapEvent();
        }
        std::vector<CardPtr> expected;
        for (int i : c.selected) expected.push_back(defs[i]);
        EXPECT_EQ(hand->GetAllSelectedCardDefines(), expected) << c.name;
        EXPECT_EQ(hand->BtnUnselectCards->activeSelf(), !expected.empty()) << c.name;
    }
}

TEST_F(HandTest, CommittedPointsLeaveDearCardsUnusableExceptForTheTrickster) {
    StartFight({});
    CardPtr chosen = Card("chosen", T::Attack, S::Act, 2);
    CardPtr dear = Card("dear", T::Attack, S::Act, 2);
    CardPtr cheap = Card("cheap", T::Attack, S::Act, 1);
    Insert({chosen, dear, cheap});
    ToPlay();
    Widget(chosen)->RunTapEvent();
    ASSERT_EQ(hand->GetAllSelectedCardDefines().size(), 1u);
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
    HandHooks::HasTricksterCtrl = [](Player*) { return true; };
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
    Widget(b)->RunRightClickEvent();
    EXPECT_TRUE(hand->IsNoCardSelected());
    EXPECT_FALSE(hand->BtnUnselectCards->activeSelf());
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_TRUE(hand->DiscardList.empty());

    // "play" with no tile to play on: the message, and the selection stays.
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_RClickCard, "play");
    Widget(a)->RunTapEvent();
    Widget(b)->RunRightClickEvent();
    EXPECT_EQ(Tip(), eng::Localization::Translate("ui_tips_canNotSliceUseCard"));
    EXPECT_EQ(hand->GetAllSelectedCardDefines(), (std::vector<CardPtr>{a}));
}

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
    Play()->FlySelectedCards({3, 3}, [&] {
        called = true;
        seen = hand->GetAllSelectedCardDefines();
    });
    EXPECT_TRUE(hand->IsInCardAnim());
    Settle(1.2f);
    EXPECT_FALSE(called);
    Settle(1.4f);
    ASSERT_TRUE(called);
    EXPECT_EQ(seen, (std::vector<CardPtr>{hit, burn}));
    EXPECT_FALSE(hand->IsInCardAnim());
    EXPECT_TRUE(hand->IsNoCardSelected());
    EXPECT_EQ(hand->DestroyedList, (std::vector<CardPtr>{burn}));
    EXPECT_EQ(hand->DiscardList, (std::vector<CardPtr>{hit}));
    EXPECT_EQ(hand->GetAllHandCardDefine(), (std::vector<CardPtr>{rest}));
    EXPECT_EQ(hit->RuntimeThings->PlayedTimes, 1);
    EXPECT_EQ(hit->RuntimeThings->PlayedAfterDrawnLastTimeFlag, 2);

    // Without an exhausted card the last move ends the flight, after F.
    Widget(rest)->RunTapEvent();
    called = false;
    Play()->FlySelectedCards({3, 3}, [&] { called = true; });
    Settle(0.9f);
    EXPECT_FALSE(called);
    Settle(0.2f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(hand->GetAllHandCard().empty());
}

}  // namespace

// Cards dropped from the piles to the floor, the class mechanic effects and the in-fight hand and
// player run effects, on the test fight with a small hand of cards behind the hand's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/ClassMechanicsTables.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTTrap.h"
#include "game/logic_effects/EffectsHand.h"
#include "game/logic_effects/LE_FightHand.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {

using CardPtr = std::shared_ptr<CardV3Define>;
using CardList = std::vector<CardPtr>;

// The fight's deck with a hand that takes insertions at once, and the pick overlay recorded.
struct DropHand : FightDeck::View, EffectsHand {
    // This struct serves as the deck's view and as the effects' hand at once, so whatever an
    // effect does through either hook ends up in this one deck, where the tests read it.
    FightDeck deck;
    std::function<void(CardList)> onPick;
    int pickAmt = 0;
    int drops = 0;
    std::optional<EAxisDirection> direction;
    // When false, ChooseDirection refuses at once and leaves `answer` as it was, like a screen
    // where the picker can't open.
    bool pickerOpens = true;
    std::function<void(std::optional<EAxisDirection>)> answer;

    // The two global hooks hold plain pointers to this object and its deck, so they have to be
    // cleared before it dies, which the fixture's TearDown does.
    void Wire() {
        deck.view = this;
        FightDeck::SetCurrent(&deck);
        EffectsHand::Use(this);
    }
    CardList HandCardsOnScreen() override { return deck.Hand; }
    // Cards are matched by shared pointer, not by name, so equal-looking cards stay apart. Only
    // the hand's slots go; DestroyedList is left to the caller.
    void DestroySlotsWithTheCards(const CardList& cards) override {
        for (auto& c : cards) deck.Hand.erase(std::remove(deck.Hand.begin(), deck.Hand.end(), c), deck.Hand.end());
    }
    // Nothing is confirmed here: the test calls onPick later with the cards it wants, which may be
    // none.
    void StartPick(const std::string&, int amt, CardList, std::function<void(CardList)> onConfirm, bool,
                   bool) override {
        pickAmt = amt;
        onPick = std::move(onConfirm);
    }
    // Adds up over calls, so a total of 0 means that no drop was announced at all.
    float ShowCardDropToFloorTip(const std::vector<CardDrop>& d, eng::Vec2) override {
        drops += static_cast<int>(d.size());
        return 0.2f;
    }
    bool ChooseDirection(OnFloorThing*, std::function<void(std::optional<EAxisDirection>)> onChosen) override {
        if (!pickerOpens) return false;
        answer = std::move(onChosen);
        return true;
    }
    // The cards are in the hand before endDo runs, so a follow-up step counts the full hand.
    void InsertCardsToHand(CardList cards, std::function<void()> endDo) override {
        for (auto& c : cards) deck.Hand.push_back(c);
        if (endDo) endDo();
    }
    // Ends within the same call, so no effect has to wait for a flight animation.
    void FlySelectedCards(::Crdnt, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
};

// Makes n separate cards named by prefix and index, so Cards(2, "d") gives d0 and d1. The prefix
// lets a test tell later which pile a card came from.
CardList Cards(int n, const std::string& prefix = "c") {
    CardList out;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = prefix + std::to_string(i);
        out.push_back(c);
    }
    return out;
}

class FloorDropsTest : public FightFixture {
protected:
    // The base comes first because it creates the player and the map used below.
    void SetUp() override {
        FightFixture::SetUp();
        RegisterLogicEffectTables();
        RegisterClassMechanicsTables();
        RegisterFloorThingsComponents();
        player->HPMax = player->HPCurr = 20;
        hand.Wire();
    }
    // The hooks are cleared before the base tears the fight down, and before `hand` itself is
    // destroyed with the fixture.
    void TearDown() override {
        EffectsHand::Reset();
        FightDeck::ClearCurrent(&hand.deck);
        RunQueries::Use(nullptr);
        FightFixture::TearDown();
    }
    static void Run(const std::string& cls, Creature* on, const std::string& param) { RunActorEffect(cls, on, param); }
    // The cells holding a card pick-up, with their cards.
    std::vector<std::pair<Crdnt, CardPtr>> Pickups() {
        // Walks the 8 by 8 board and takes one pick-up per cell. Two pick-ups stacked on a cell
        // would count as one, so the tests' size checks also catch stacking.
        std::vector<std::pair<Crdnt, CardPtr>> out;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (auto* p = map->GetOnFloorThingTypeHere<OFTPickable>({x, y}))
                    out.push_back({{x, y}, p->PickUpInfo.RelOrgCard});
        return out;
    }
    // Rocks on every cell within r of the player but its own.
    void BlockWithin(int r) {
        // Cells that already hold something impassable are left alone, and the player's cell is
        // left out so that no rock lands on the player.
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(player->Crdnt, r, true))
            if (GridMapUtils::IsInMap(c) && map->IsAllOnFloorThingsCanStepInto(c) && c != player->Crdnt)
                Thing<OFTCanBeHit>("Block", c)->CanStepIn = false;
    }
    // The drop and the compass effects hold the player with a running act, so the end of that act
    // tells that the effect has finished.
    bool Idle() { return !player->ActMgr->IsAnyActRunning(); }
    // Drops `param` from piles of draw and discard cards, with every cell within blockWithin of
    // the player blocked: how many lie on the floor, all at distances minDist to max(minDist, 2),
    // and every card still in the piles or on the floor.
    void Drop(int draw, int discard, const std::string& param, int blockWithin, int dropped, int minDist) {
        hand.deck.ToDrawList = Cards(draw, "d");
        hand.deck.DiscardList = Cards(discard, "x");
        // Taken before the run, because the effect moves cards out of the piles.
        CardList all = hand.deck.ToDrawList;
        all.insert(all.end(), hand.deck.DiscardList.begin(), hand.deck.DiscardList.end());
        if (blockWithin) BlockWithin(blockWithin);
        Run("LEA_DropCardsToFloor", player, param);
        // The act has to be running at once; otherwise the wait below would end immediately and
        // the checks would look at an effect that hasn't worked yet.
        EXPECT_FALSE(Idle());
        // A failed ASSERT only leaves this helper, not the calling test; here that is enough,
        // since each caller does nothing after it.
        ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
        const auto picks = Pickups();
        EXPECT_EQ(static_cast<int>(picks.size()), dropped);
        // No card may be lost or doubled: with 3 cards and 2 dropped, 1 is left in the piles, and
        // 1 + 2 = 3.
        EXPECT_EQ(hand.deck.ToDrawList.size() + hand.deck.DiscardList.size() + picks.size(), all.size());
        for (const auto& [cell, card] : picks) {
            const int d = GridMapUtils::GetBlockCntDistance(cell, player->Crdnt);
            EXPECT_GE(d, minDist);
            // With minDist 0 the cards lie at 0 to 2 cells; with minDist 3 both limits are 3, so
            // the distance must be exactly 3.
            EXPECT_LE(d, std::max(minDist, 2));
            // Compares pointers, so a copy of a card on the floor would fail.
            EXPECT_NE(std::find(all.begin(), all.end(), card), all.end());
        }
    }
    DropHand hand;
};

// One card always stays in the piles. With 1 card there are 1 - 1 = 0 to give, whatever the
// parameter asks.
TEST_F(FloorDropsTest, OneCardInThePilesDropsNothing) { Drop(1, 0, "1", 0, 0, 0); }
// Draw and discard pile count together: 2 + 1 = 3 cards, of which 3 - 1 = 2 may go, fewer than the
// 5 asked for.
TEST_F(FloorDropsTest, ThreeCardsWithFiveDropTwoAndKeepOne) { Drop(2, 1, "5", 0, 2, 0); }
// With the two inner rings blocked the search widens by one ring instead of giving up.
TEST_F(FloorDropsTest, CellsBlockedWithinTwoLandTheCardsAtThree) { Drop(3, 0, "2", 2, 2, 3); }

TEST_F(FloorDropsTest, ACellWithAPickUpNeverTakesASecondCard) {
    // Four cards leave enough in the piles for both drops, so only the choice of cells is under
    // test.
    hand.deck.ToDrawList = Cards(4);
    for (Crdnt c : GridMapUtils::GetAllGridsRadius(player->Crdnt, 2, true))
        if (GridMapUtils::IsInMap(c) && c != player->Crdnt && map->IsAllOnFloorThingsCanStepInto(c))
            OFTPickable::CreatePickableCardOnMap(c, Cards(1, "old")[0]);
    // Counted rather than fixed, because the cells near the player that are off the map or already
    // taken got no pick-up.
    const size_t before = Pickups().size();
    Run("LEA_DropCardsToFloor", player, "2");
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    const auto picks = Pickups();
    ASSERT_EQ(picks.size(), before + 2);
    for (const auto& [cell, card] : picks) {
        // Skips the pick-ups laid above: rfind with position 0 is a starts-with test, and the
        // dropped cards are named c0 to c3.
        if (card->Base.LocNameKey.rfind("old", 0) == 0) continue;
        EXPECT_EQ(GridMapUtils::GetBlockCntDistance(cell, player->Crdnt), 3) << cell.x << "," << cell.y;
    }
}

TEST_F(FloorDropsTest, TheSecondMemberPutsAThingOnEveryCellThatGetsACard) {
    hand.deck.ToDrawList = Cards(3);
    // The parameter is the number of cards, a semicolon and the prefab path of the thing to put
    // down.
    Run("LEA_DropCardsToFloorAndPutAThing", player, "2;Prefabs/OnMapThings/Comm/Traps/Trap_BearTrap");
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    const auto picks = Pickups();
    ASSERT_EQ(picks.size(), 2u);
    for (const auto& [cell, card] : picks) {
        auto* trap = map->GetOnFloorThingTypeHere<OFTTrap>(cell);
        ASSERT_TRUE(trap) << cell.x << "," << cell.y;
        EXPECT_EQ(trap->PrefabFrom, "Prefabs/OnMapThings/Comm/Traps/Trap_BearTrap");
    }
}

TEST_F(FloorDropsTest, ADeathInTheFirstWaitKeepsEveryCard) {
    hand.deck.ToDrawList = Cards(3);
    Run("LEA_DropCardsToFloor", player, "2");
    // Set before a frame has passed, so the effect is still in its first wait and has not yet
    // taken a card from the pile.
    player->HPCurr = 0;
    // Long enough for a drop that wrongly went on to show up in the checks.
    Frames(60);
    EXPECT_EQ(hand.deck.ToDrawList.size(), 3u);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(hand.drops, 0);
}

TEST_F(FloorDropsTest, ACardWithoutACellGoesBackToTheDiscardPileWithOneLine) {
    hand.deck.ToDrawList = Cards(3);
    // On an 8 by 8 board no two cells are more than 7 + 7 = 14 steps apart, so this covers the map
    // wherever the player stands.
    BlockWithin(14);
    LogCapture log(eng::LogLevel::Warning);
    Run("LEA_DropCardsToFloor", player, "2");
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    EXPECT_TRUE(Pickups().empty());
    // Both chosen cards left the draw pile, 3 - 2 = 1, and came back through the discard pile, so
    // none is lost.
    EXPECT_EQ(hand.deck.ToDrawList.size(), 1u);
    EXPECT_EQ(hand.deck.DiscardList.size(), 2u);
    // One line for the whole effect, though two cards found no cell.
    EXPECT_EQ(log.Count("LEA_DropCardsToFloor"), 1) << log.Joined();
}

TEST_F(FloorDropsTest, AnEmptyOrMalformedParameterLogsOnceAndDropsNothing) {
    // In "2;" the first part is a good number, yet both effects refuse it: one takes a bare
    // number, the other needs a prefab path after the semicolon.
    for (const char* param : {"", "x", "2;"}) {
        for (const char* cls : {"LEA_CostStarCombo", "LEA_DropCardsToFloorAndPutAThing"}) {
            SCOPED_TRACE(std::string(cls) + " \"" + param + "\"");
            hand.deck.ToDrawList = Cards(3);
            // Each round adds a new component and points the player at it, so the combo starts at
            // 2 again.
            auto shield = player->gameObject()->AddComponent<StarshieldPlayerCtrl>();
            player->StarshieldCtrl = shield;
            shield->SetCombo(2);
            // A new capture for each round keeps the count of 1 from adding up over the rounds.
            LogCapture log(eng::LogLevel::Error);
            Run(cls, player, param);
            Frames(60);
            EXPECT_EQ(log.Count(cls), 1) << log.Joined();
            EXPECT_EQ(hand.deck.ToDrawList.size(), 3u);
            EXPECT_EQ(shield->CurrCombo(), 2);
        }
    }
}

// ---- class mechanics ----

TEST_F(FloorDropsTest, TheStarComboStaysWithinItsBounds) {
    auto* shield = player->gameObject()->AddComponent<StarshieldPlayerCtrl>();
    player->StarshieldCtrl = shield;
    shield->MaxCombo = 3;
    shield->SetCombo(3);
    // Already at the maximum of 3, so one more changes nothing.
    Run("LEA_AddStarCombo", player, "");
    EXPECT_EQ(shield->CurrCombo(), 3);
    shield->SetCombo(1);
    // Costs 2 with only 1 there: the combo stops at 0 and does not go to -1.
    Run("LEA_CostStarCombo", player, "2");
    EXPECT_EQ(shield->CurrCombo(), 0);
    // The effect looks at the creature it runs on. An enemy has no star combo, and the player's
    // must not be filled in its place.
    Run("LEA_StarComboMax", enemyA, "");
    EXPECT_EQ(shield->CurrCombo(), 0);
    Run("LEA_StarComboMax", player, "");
    EXPECT_EQ(shield->CurrCombo(), 3);
}

TEST_F(FloorDropsTest, TheCompassDoublesAndTurnsBothWaysOnlyWithTheBackPointer) {
    auto* t = player->gameObject()->AddComponent<TricksterPlayerCtrl>();
    player->TricksterCtrl = t;
    t->SetPlayer(player);
    // Fills the dealer list, which the test indexes at 0 from here on; the ASSERT guards those
    // reads.
    t->GenFengshuiPreviews();
    ASSERT_EQ(t->CurrFengshuiDealerList().size(), 1u);
    t->CurrFengshuiDealerList()[0]->EffVal = 3;
    // Run on an enemy, yet it changes the player's compass, unlike the star combo effects. Two
    // runs double twice: 3, 6, 12.
    Run("LEA_DoubleLuopan", enemyA, "");
    Run("LEA_DoubleLuopan", enemyA, "");
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->EffVal, 12);

    // The round with the pointer comes first, so the second one also shows that the old list of
    // two directions is replaced, not extended.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "with the back pointer" : "without it");
        TestRunQueries().HasThisLAHook = [back](const std::string& k) { return back && k == "la_c3A_backPointer"; };
        Run("LEA_LuopanRedirect", player, "");
        // The player is held for as long as the picker is open.
        EXPECT_FALSE(Idle());
        ASSERT_TRUE(hand.answer);
        hand.answer(EAxisDirection::Y_Negative);
        Frames(2);
        EXPECT_TRUE(Idle());
        // Order counts: the chosen direction comes first, then its opposite.
        const std::vector<EAxisDirection> want =
            back ? std::vector{EAxisDirection::Y_Negative, EAxisDirection::Y_Positive}
                 : std::vector{EAxisDirection::Y_Negative};
        EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList, want);
    }
    // Closed without a direction, or no picker at all: the hold ends and the compass stays.
    Run("LEA_LuopanRedirect", player, "");
    // hand.answer is the callback of the run just above, as each opened picker overwrites the one
    // before.
    hand.answer(std::nullopt);
    Frames(2);
    EXPECT_TRUE(Idle());
    hand.pickerOpens = false;
    Run("LEA_LuopanRedirect", player, "");
    Frames(2);
    EXPECT_TRUE(Idle());
    // Still the direction left by the loop's last round.
    EXPECT_EQ(t->CurrFengshuiDealerList()[0]->DirList, std::vector{EAxisDirection::Y_Negative});
    t->LuopanState = TricksterPlayerCtrl::ELuopanState::PreviewNext;
    Run("LEA_RefreshLuopanCD", enemyA, "");
    EXPECT_EQ(t->LuopanState, TricksterPlayerCtrl::ELuopanState::Ready);
}

// ---- hand and player ----

TEST_F(FloorDropsTest, DiscardAllAndDrawRefillsTheHandFromTheReshuffledOldHand) {
    // With an empty hand and empty piles the effect has to end quietly.
    LE_DiscardAllAndDraw none;
    none.RunEffect();
    EXPECT_TRUE(hand.deck.Hand.empty());
    const CardList old = Cards(4, "h"), draw = Cards(2, "d");
    hand.deck.Hand = old;
    hand.deck.ToDrawList = draw;
    // The hand of 4 is discarded and 4 are drawn: first the 2 from the draw pile, then, with that
    // pile empty, 2 from the reshuffled discards, which are the old hand.
    LE_DiscardAllAndDraw eff;
    eff.RunEffect();
    ASSERT_EQ(hand.deck.Hand.size(), 4u);
    EXPECT_EQ(CardList(hand.deck.Hand.begin(), hand.deck.Hand.begin() + 2), draw);
    // The shuffle decides which two old cards return, so only their membership is checked.
    for (size_t i = 2; i < 4; ++i)
        EXPECT_NE(std::find(old.begin(), old.end(), hand.deck.Hand[i]), old.end());
    // Six cards in all, four of them in the hand.
    EXPECT_EQ(hand.deck.ToDrawList.size() + hand.deck.DiscardList.size(), 2u);
}

TEST_F(FloorDropsTest, DestroyingPickedCardsForDefenceGivesDefencePerCard) {
    hand.deck.Hand = Cards(3, "h");
    const int before = player->DefenseVal;
    // The effect object is let go when this lambda returns, before the test confirms the pick, so
    // the stored callback has to keep what it needs. In "2;5" 2 is the number of cards and 5 the
    // defence for each.
    auto run = [](const std::string& param) {
        auto e = ObjectMaker::MakeObjectByName<LogicEffect>("LE_PickAndDestroyHandCardsForDef");
        e->ParseParamsStr(param);
        e->RunEffect();
    };
    run("2;5");
    ASSERT_TRUE(hand.onPick);
    EXPECT_EQ(hand.pickAmt, 2);
    // Confirming with no card is allowed and gives nothing.
    hand.onPick({});
    EXPECT_EQ(player->DefenseVal, before);
    run("2;5");
    // The list is built before the callback runs, so removing cards from the hand can't disturb
    // it. Two cards at 5 give 10.
    hand.onPick({hand.deck.Hand[0], hand.deck.Hand[2]});
    EXPECT_EQ(player->DefenseVal, before + 10);
    EXPECT_EQ(hand.deck.Hand.size(), 1u);
    EXPECT_EQ(hand.deck.DestroyedList.size(), 2u);
}

TEST_F(FloorDropsTest, TheMushroomSparesThePlayersOwnSpriteAndNames) {
    // Both are copied before the run, to compare with afterwards.
    const auto playerSprite = player->SR->sprite;
    const std::string playerName = player->NameKey;
    LE_EatUnknownMushroom eff;
    eff.RunEffect();
    EXPECT_EQ(player->SR->sprite, playerSprite);
    EXPECT_EQ(player->NameKey, playerName);
    // The casts give an enemy and an obstacle one common type, to show that the effect reaches
    // creatures and plain things alike.
    for (OnFloorThing* t : {static_cast<OnFloorThing*>(enemyA), static_cast<OnFloorThing*>(rock)}) {
        EXPECT_EQ(t->NameKey, "e_Unknown");
        EXPECT_EQ(t->DescKey, "e_Unknown");
        // Stops here if there is no sprite, since the next line reads through it.
        ASSERT_TRUE(t->SR->sprite);
        EXPECT_EQ(t->SR->sprite->path(), "Sprites/Utils/TinyMan");
    }
}

}  // namespace

// The fight's deck as a rule object, with no hand on screen: the hand's limit, where played
// cards go, and what a view of the deck is handed.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"

namespace {

using CardPtr = FightDeck::CardPtr;
using CardList = FightDeck::CardList;

// Names restart at c0 on every call, so two calls give cards with equal names. The tests compare
// pointers, which keeps them apart.
CardList Cards(int n) {
    CardList out;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<CardV3Define>();
        c->Base.LocNameKey = "c" + std::to_string(i);
        out.push_back(c);
    }
    return out;
}

// The hand holds ten cards. With 8 in it, the first two of the four new ones fit; the other two
// are discarded from the back, fresh[3] before fresh[2]. The end callback runs once, before the
// call returns.
TEST(FightDeckTest, AFullHandTakesTheFirstCardsAndDiscardsTheRestLastFirst) {
    FightDeck deck;
    deck.Hand = Cards(8);
    const CardList fresh = Cards(4);
    int ended = 0;
    deck.InsertCardsToHand(fresh, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(deck.Hand.size(), 10u);
    EXPECT_EQ(deck.Hand[8], fresh[0]);
    EXPECT_EQ(deck.Hand[9], fresh[1]);
    EXPECT_EQ(deck.DiscardList, (CardList{fresh[3], fresh[2]}));
}

// Card 0 is plain and goes to the discard pile, card 1 to the destroyed list and card 2 to the
// ability list. Card 3 is not selected and stays in the hand.
TEST(FightDeckTest, APlayedSelectionGoesToItsPilesAndIsReadableUntilThePlaysEnd) {
    FightDeck deck;
    CardList cards = Cards(4);
    cards[1]->Base.DestroyAfterUseInStage = true;
    cards[2]->Base.MainType = ECardMainType::Ability;
    deck.Hand = cards;
    for (int i : {0, 1, 2}) deck.Select(cards[i]);
    deck.Select(cards[0]);  // already selected: once
    size_t seen = 0;
    // The callback still sees all three selected cards; the selection is emptied only after it
    // returns.
    deck.PlaySelection({3, 3}, [&] { seen = deck.Selection.size(); });
    EXPECT_EQ(seen, 3u);
    EXPECT_TRUE(deck.Selection.empty());
    EXPECT_EQ(deck.Hand, CardList{cards[3]});
    EXPECT_EQ(deck.DiscardList, CardList{cards[0]});
    EXPECT_EQ(deck.DestroyedList, CardList{cards[1]});
    EXPECT_EQ(deck.AbilityList, CardList{cards[2]});
    for (int i : {0, 1, 2}) EXPECT_EQ(cards[i]->RuntimeThings->PlayedTimes, 1);
    EXPECT_EQ(cards[0]->RuntimeThings->PlayedAfterDrawnLastTimeFlag, 2);
}

// Keeps the callbacks it is handed without calling them, so a test can look at the deck while the
// view is still busy.
class RecordingView : public FightDeck::View {
public:
    void InsertCardsToHand(CardList cards, std::function<void()> endDo) override {
        inserted = std::move(cards);
        end = std::move(endDo);
    }
    void FlySelectedCards(::Crdnt at, std::function<void()> onEnd) override {
        flownTo = at;
        end = std::move(onEnd);
    }
    CardList inserted;
    ::Crdnt flownTo{-1, -1};
    std::function<void()> end;
};

TEST(FightDeckTest, AViewShowsTheInsertionsAndTheFlightAndTheDeckLeavesThemToIt) {
    FightDeck deck;
    RecordingView view;
    deck.view = &view;
    const CardList cards = Cards(2);
    deck.Hand = {cards[0]};
    deck.Select(cards[0]);
    deck.InsertCardsToHand({cards[1]}, [] {});
    EXPECT_EQ(view.inserted, CardList{cards[1]});
    EXPECT_EQ(deck.Hand, CardList{cards[0]});  // the view's slots decide when it is in hand
    // The view has not reported the end of the flight, so the card is still selected and has
    // reached no pile.
    deck.PlaySelection({2, 5}, [] {});
    EXPECT_EQ(view.flownTo, (::Crdnt{2, 5}));
    EXPECT_TRUE(deck.DiscardList.empty());
    EXPECT_EQ(deck.Selection, CardList{cards[0]});
}

TEST(FightDeckTest, TheFightsStartTakesTheMustDrawFirstCardsOutOfThePile) {
    // A fixed seed makes any shuffling of the pile the same on every run.
    eng::Random::InitState(7);
    FightDeck deck;
    CardList cards = Cards(5);
    cards[3]->RuntimeThings->MarkAsMustDrawFirst = true;
    deck.ExtraCardsDrawState = Cards(1);
    deck.BuildDrawPile(cards, true);
    EXPECT_EQ(deck.FixedFirstToDrawList, CardList{cards[3]});
    // Five cards less the one set aside for the first draw.
    EXPECT_EQ(deck.ToDrawList.size(), 4u);
    EXPECT_TRUE(deck.ExtraCardsDrawState.empty());
    // The pile is built anew and not added to: the result is 5, not 4 + 5.
    deck.BuildDrawPile(cards, false);  // a resumed opening keeps them in the pile
    EXPECT_EQ(deck.ToDrawList.size(), 5u);
}

}  // namespace

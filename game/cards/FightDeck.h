#pragma once
// The cards of one fight: the draw, discard, destroyed and ability piles, the two queues that
// feed the next draw, the hand and the selection. A rule object: everything that moves a card
// between piles goes through it, and it needs no screen. The fight's stage owns one; while the
// stage lives, FightDeck::Current() is that deck.
//
// The hand widget, when one shows the fight, attaches itself as the deck's View: cards put into
// the hand and the played selection then go through the widget, which animates them and keeps
// Hand (slot-list order) in step with its slots. Without a view the deck does the same at once.
//
// The piles hold the fight's own copies of the run deck's cards; a card is the same definition
// object from pile to pile. The draw pile's top is its first element; the other piles append.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/Crdnt.h"

class CardV3Define;
// Defined with the effect records; only named here, so the deck does not bring them in.
enum class ECardTypePickMethod;

class FightDeck {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    static constexpr int kHandLimit = 10;

    // What shows the deck: the fight's hand widget.
    class View {
    public:
        virtual ~View() = default;
        // Puts the cards into the hand (at most kHandLimit there, the rest to the discard pile);
        // endDo runs once when they are in place.
        virtual void InsertCardsToHand(CardList cards, std::function<void()> endDo) = 0;
        // Flies the selection to its piles toward the cell; onEnd runs once when they landed.
        virtual void FlySelectedCards(::Crdnt at, std::function<void()> onEnd) = 0;
        // The hand's own steps around what the rules put into it: the end of a draw animation
        // (the play state follows in the player's steps), holding after the draw, every hand
        // card's input bound again, the end of an insertion of the rules' own (the animation
        // flag off and the input bound again in the play state), the animation flag.
        virtual void OnDrawCardAnimEnd() {}
        virtual void SetHoldAfterDraw() {}
        virtual void BindAllCardsEvents() {}
        virtual void SetCardAnimFinish() {}
        virtual void SetInCardAnim(bool) {}
    };

    CardList FixedFirstToDrawList;
    CardList ExtraCardsDrawState;
    CardList ToDrawList;
    CardList DiscardList;
    CardList lastDestroyedList;
    CardList DestroyedList;
    CardList AbilityList;
    // The hand in slot-list order, and the selection in selection order.
    CardList Hand;
    CardList Selection;

    View* view = nullptr;
    // After a draw from the draw pile (the stage counts down its marked-pile preview).
    std::function<void()> OnDrawnFromPile;

    // The deck of the running fight, or none.
    static FightDeck* Current() { return current_; }
    static void SetCurrent(FightDeck* deck) { current_ = deck; }
    static void ClearCurrent(const FightDeck* deck) {
        if (current_ == deck) current_ = nullptr;
    }
    // The running fight's selection (none outside a fight) and hand (empty outside a fight).
    static std::optional<CardList> CurrentSelection() {
        return current_ ? std::optional<CardList>(current_->Selection) : std::nullopt;
    }
    static CardList CurrentHand() { return current_ ? current_->Hand : CardList{}; }
    // The running fight's view, or none (no fight, or no hand on screen).
    static View* CurrentView() { return current_ ? current_->view : nullptr; }
    // One of the view's own steps, when there is a view: NotifyView(&View::BindAllCardsEvents).
    static void NotifyView(void (View::*step)()) {
        if (View* v = CurrentView()) (v->*step)();
    }

    // Empty piles, hand and selection; the two draw queues are left to the fight's start.
    void ResetPiles();
    // A fight's start: the draw pile of the run deck's fight copies, the next-draw queue
    // emptied; with takeMustDrawFirst the must-draw-first cards leave the pile for the first
    // draw (a resumed opening keeps them). Then shuffled. pileBuilt runs once the pile holds
    // the copies, before anything leaves it.
    void BuildDrawPile(CardList copies, bool takeMustDrawFirst, const std::function<void()>& pileBuilt = nullptr);
    // Draw pile, discard pile, hand (slot-list order), then the destroyed pile when asked;
    // ability cards never.
    CardList GetAllMyCards(bool withDestroyed) const;
    // Three shuffles in a row.
    void ShuffleToDrawCards();
    // Up to n cards off the top; when the pile runs out the discard pile is shuffled in.
    CardList DrawCardFromToDrawList(int toPickAmt);
    static bool IsMatching(const CardV3Define& c, ECardTypePickMethod pickType);
    CardList GetAllValidSPTypeCardFromDrawStack(ECardTypePickMethod pickType) const;
    bool CheckIfEnoughSPTypeToRandomDraw(int toPickAmt, ECardTypePickMethod pickType) const;
    // toPickAmt distinct matching cards taken at random from the draw pile; none when it holds
    // too few (Any draws off the top).
    std::optional<CardList> DrawSPTypeCardFromToDrawList(int toPickAmt, ECardTypePickMethod pickType);
    // A discard-pile card to the bottom of the draw pile; false when it is not in the discard
    // pile or already in the draw pile.
    bool LetThisDiscardCardToDrawTop(const CardPtr& card);

    // Puts cards into the hand through the view, or at once without one.
    void InsertCardsToHand(CardList cards, std::function<void()> endDo);
    // Of cards about to enter a hand that holds `inHand`, the ones beyond the limit go to the
    // discard pile, last first; returns how many went.
    int SendSurplusToDiscard(CardList& cards, int inHand);
    bool IsInHand(const CardV3Define* card) const;
    void RemoveFromHand(const CardPtr& card);
    // A card given back onto the grid (a thrown knife) leaves the pile that holds it: destroyed,
    // discard, draw or a draw queue. Answers whether one held it.
    bool TakeOutOfPiles(const CardPtr& card);

    bool IsSelected(const CardV3Define* card) const;
    void Select(const CardPtr& card);
    void Unselect(const CardPtr& card);

    // Where a played card goes: the destroyed pile for a card destroyed after use, the ability
    // pile for an ability, else the discard pile; its play is counted.
    enum class EPlayedPile { Discard, Destroyed, Ability };
    EPlayedPile PutPlayedCardToPile(const CardPtr& card);
    // The selection is played: through the view's flight, or at once without one (each card
    // to its pile and out of the hand). onEnd runs once, before the selection is cleared.
    void PlaySelection(::Crdnt at, std::function<void()> onEnd);

private:
    static inline FightDeck* current_ = nullptr;
};

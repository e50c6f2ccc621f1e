#pragma once
// What the creature effects reach of the fight's hand of cards (UICardPlayCtrlV3 and its draw
// and play states) beyond the hooks the cards and holding states already declare; the piles
// themselves are the fight's FightDeck. The hand sets these when a fight screen exists; unset,
// the hand reads as absent: no slots, and the calls do nothing (tests set fakes).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/cards/FightDeck.h"

class CardV3Define;

struct LEAHandHooks {
    using CardPtr = std::shared_ptr<CardV3Define>;
    using CardList = std::vector<CardPtr>;

    // One hand slot that holds a card widget, in slot order, with whether its lock is on.
    struct Slot {
        CardPtr Card;
        bool Locked = false;
    };
    static inline std::function<std::vector<Slot>()> HandSlots;
    // GetAllHandCardDefineSeq: the hand's cards left to right.
    static inline std::function<CardList()> HandCardsOnScreen;
    // The slot of that card leaves CardSlots, its widget stops taking input and snapping, and it
    // flies to the discard pile in CardDiscardAnimDuration; onLanded runs once when it lands (the
    // pile's put-card animation is the hand's), then the slot is destroyed.
    static inline std::function<void(const CardPtr&, std::function<void()> onLanded)> FlyHandCardToDiscard;
    // DestroySlotsWithTheCards for every widget showing one of the cards.
    static inline std::function<void(const CardList&)> DestroySlotsWithTheCards;
    // The hand's state machine is in the play state.
    static inline std::function<bool()> IsInPlayState;
    // UICardPickCtrlUtil::StartPick.
    static inline std::function<void(const std::string& title, int amt, CardList cards,
                                     std::function<void(CardList)> onConfirm, bool canLessAmt, bool canCancel)>
        StartPick;
    // UICardInputTipCtrl::ShowCardMigrateTip from the discard pile, pausing at `stay`, to the
    // destroyed pile.
    static inline std::function<void(const CardList&, eng::Vec2 stay)> ShowDiscardToDestroyedTip;

    static void Reset() {
        HandSlots = nullptr;
        HandCardsOnScreen = nullptr;
        FlyHandCardToDiscard = nullptr;
        DestroySlotsWithTheCards = nullptr;
        IsInPlayState = nullptr;
        StartPick = nullptr;
        ShowDiscardToDestroyedTip = nullptr;
    }
};

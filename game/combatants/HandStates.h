#pragma once
// What the player and its round steps ask of the fight's hand widget: its state machine (to the
// draw state, which deals the turn's cards, told to hold after dealing; to the play state; to the
// discard state), the dealt hand stored for an interrupted run, the play state's input and action
// mode, the discard animation, the slot locks and a held card's shake. The fight screen implements
// it and game/boot sets it; with none set there is no hand: each call does nothing or answers the
// default beside it, and the player chooses its action mode itself.
#include <memory>
#include <string>

#include "game/core/WiredInterface.h"

class CardV3Define;

class HandStates : public WiredInterface<HandStates> {
public:
    virtual ~HandStates() = default;
    // A hand shows the fight (false: the player's fallbacks run).
    virtual bool Present() const { return false; }
    virtual void ToDrawState() {}
    virtual void HoldAfterDraw() {}
    virtual void ToPlayState() {}
    virtual void ToDiscardState() {}
    virtual void SaveInterruptCards() {}
    // In the play state with no card selected.
    virtual bool InPlayStateWithNoSelection() const { return false; }
    // Unbinds all card events of the play state; finishes a discard animation at once; marks the
    // slot locks as used and hides those not in use.
    virtual void UnbindAllCardsEvents() {}
    virtual void FinishDiscardAnim() {}
    virtual void MarkSlotLocksUsed() {}
    // Finds the card's slot, stops its pull and shakes the card for `seconds`; false when the
    // slot is gone.
    virtual bool PrepareHoldCardSlot(const std::shared_ptr<CardV3Define>&, float /*seconds*/) { return true; }
    // The play state chooses the player's action mode again.
    virtual void RefreshPlayerTodoAct() {}
    // Every card unselected, and the item bar's item (without using it).
    virtual void UnselectAllCardsAndItem() {}
    // The card-slot locks not in use hidden; the hand's one-line tip: a text key for some seconds.
    virtual void HideAllCardSlotLocksIfNotUsing() {}
    virtual void ShowHandTip(const std::string& /*key*/, float /*seconds*/) {}
    // Every hand card redrawn; the play state's total effect of the selection refreshed.
    virtual void RefreshAllHandCardsDisp() {}
    virtual void RefreshSelectedTotalEffect() {}
};

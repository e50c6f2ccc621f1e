#pragma once
// Puts itself in place of the hand's states for as long as it lives: a call the test gave a
// function for goes to that function alone; every other call goes on to the states that were in
// use (the fight screen's, where there is one, else none); its end puts those back.
#include <functional>
#include <memory>
#include <string>

#include "game/combatants/HandStates.h"

class HandTap : public HandStates {
public:
    std::function<bool()> onInPlayStateWithNoSelection;
    std::function<void()> onRefreshPlayerTodoAct;
    std::function<void(const std::string& key, float seconds)> onHandTip;
    std::function<void()> onRefreshAllHandCardsDisp;

    HandTap() : before_(HandStates::Use(this)) {}
    HandTap(const HandTap&) = delete;
    HandTap& operator=(const HandTap&) = delete;
    ~HandTap() override { HandStates::Use(before_); }

    bool Present() const override { return before_ && before_->Present(); }
    void ToDrawState() override { if (before_) before_->ToDrawState(); }
    void HoldAfterDraw() override { if (before_) before_->HoldAfterDraw(); }
    void ToPlayState() override { if (before_) before_->ToPlayState(); }
    void ToDiscardState() override { if (before_) before_->ToDiscardState(); }
    void SaveInterruptCards() override { if (before_) before_->SaveInterruptCards(); }
    bool InPlayStateWithNoSelection() const override {
        if (onInPlayStateWithNoSelection) return onInPlayStateWithNoSelection();
        return before_ && before_->InPlayStateWithNoSelection();
    }
    void UnbindAllCardsEvents() override { if (before_) before_->UnbindAllCardsEvents(); }
    void FinishDiscardAnim() override { if (before_) before_->FinishDiscardAnim(); }
    void MarkSlotLocksUsed() override { if (before_) before_->MarkSlotLocksUsed(); }
    bool PrepareHoldCardSlot(const std::shared_ptr<CardV3Define>& card, float seconds) override {
        return !before_ || before_->PrepareHoldCardSlot(card, seconds);
    }
    void RefreshPlayerTodoAct() override {
        if (onRefreshPlayerTodoAct)
            onRefreshPlayerTodoAct();
        else if (before_)
            before_->RefreshPlayerTodoAct();
    }
    void UnselectAllCardsAndItem() override { if (before_) before_->UnselectAllCardsAndItem(); }
    void RefreshAllHandCardsDisp() override {
        if (onRefreshAllHandCardsDisp)
            onRefreshAllHandCardsDisp();
        else if (before_)
            before_->RefreshAllHandCardsDisp();
    }
    void RefreshSelectedTotalEffect() override { if (before_) before_->RefreshSelectedTotalEffect(); }
    void HideAllCardSlotLocksIfNotUsing() override { if (before_) before_->HideAllCardSlotLocksIfNotUsing(); }
    void ShowHandTip(const std::string& key, float seconds) override {
        if (onHandTip)
            onHandTip(key, seconds);
        else if (before_)
            before_->ShowHandTip(key, seconds);
    }

private:
    HandStates* before_;
};

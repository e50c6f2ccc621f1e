#pragma once
// Puts itself in place of the fight panel the player asks for as long as it lives: whether the
// card-pick panel shows comes from the test's function when set; every other call goes on to the
// panel that was in use (the fight screen's, where there is one, else none); its end puts it back.
#include <functional>

#include "game/combatants/PlayerScreen.h"

class PlayerScreenTap : public PlayerScreen {
public:
    std::function<bool()> onIsCardPickPanelShown;

    PlayerScreenTap() : before_(PlayerScreen::Use(this)) {}
    PlayerScreenTap(const PlayerScreenTap&) = delete;
    PlayerScreenTap& operator=(const PlayerScreenTap&) = delete;
    ~PlayerScreenTap() override { PlayerScreen::Use(before_); }

    void ShowAsPlayerSetPosToStart() override { if (before_) before_->ShowAsPlayerSetPosToStart(); }
    void ShowPlayStartWidgets() override { if (before_) before_->ShowPlayStartWidgets(); }
    bool HasRoundTip() const override { return before_ && before_->HasRoundTip(); }
    void ShowPlayerRoundTip(std::function<void()> onEnd) override {
        if (before_)
            before_->ShowPlayerRoundTip(std::move(onEnd));
        else if (onEnd)
            onEnd();
    }
    bool IsCardPickPanelShown() const override {
        if (onIsCardPickPanelShown) return onIsCardPickPanelShown();
        return before_ && before_->IsCardPickPanelShown();
    }
    void RefreshAllPropWidgets() override { if (before_) before_->RefreshAllPropWidgets(); }

private:
    PlayerScreen* before_;
};

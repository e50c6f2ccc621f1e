#pragma once
// What the player and its round steps show on the fight panel: the start-cell widgets, the
// play-start widgets, the player's round banner (its end runs once), whether the card-pick panel
// shows, the refresh of every property widget, and the top bar's state list (emptied, bound to
// the player, told of one operation). The fight screen implements it and game/boot
// sets it; with none set each call does nothing, there is no banner and no pick panel.
#include <functional>
#include <memory>

#include "game/core/HoldingStateOp.h"
#include "game/core/WiredInterface.h"

class HoldingState;
class Player;

class PlayerScreen : public WiredInterface<PlayerScreen> {
public:
    virtual ~PlayerScreen() = default;
    virtual void ShowAsPlayerSetPosToStart() {}
    virtual void ShowPlayStartWidgets() {}
    // A round banner shows (false: the step goes on at once, without one).
    virtual bool HasRoundTip() const { return false; }
    virtual void ShowPlayerRoundTip(std::function<void()> onEnd) {
        if (onEnd) onEnd();
    }
    virtual bool IsCardPickPanelShown() const { return false; }
    virtual void RefreshAllPropWidgets() {}
    virtual void CleanHSList() {}
    virtual void BindHSList(Player*) {}
    virtual void HSListOperate(const std::shared_ptr<HoldingState>&, EHoldingStateOp) {}
};

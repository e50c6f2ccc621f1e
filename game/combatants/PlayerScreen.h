#pragma once
// What the player and its round steps show on the fight panel: the start-cell widgets, the
// play-start widgets, the player's round banner (its end runs once), whether the card-pick panel
// shows, and the refresh of every property widget. The fight screen implements it and game/boot
// sets it; with none set each call does nothing, there is no banner and no pick panel.
#include <functional>

#include "game/core/WiredInterface.h"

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
};

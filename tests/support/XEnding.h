#pragma once
// What a player passes after the dark mage falls: the void space's dialogue, the slides and the
// credits. True when it did something this frame.
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/UIPanelStory.h"
#include "support/FightDriver.h"

namespace fight_driver {

inline bool PassXEnding(float frameSeconds) {
    if (TapThroughDialogue(frameSeconds)) return true;
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (!canvas) return false;
    if (UIPanelStory* story = canvas->PanelStory.Get(); story && story->gameObject()->activeInHierarchy()) {
        story->SkipPlay();
        return true;
    }
    if (UICreditInfo* roll = canvas->CreditInfo.Get(); roll && roll->gameObject()->activeInHierarchy()) {
        roll->CloseMe();
        return true;
    }
    return false;
}

}  // namespace fight_driver

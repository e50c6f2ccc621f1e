#pragma once
// The cursor: the system one, or a sprite that follows the mouse. Until the cursor art and its
// sprite follower exist, only the switch that start-up uses is here.
#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"

class MouseCursorCtrl : public SceneSingleton<MouseCursorCtrl> {
public:
    enum class ECursorMethod { SysCursor = 0, SpriteCursor = 1 };
    ECursorMethod CursorMethod = ECursorMethod::SysCursor;
    eng::Ref<eng::GameObject> SpriteCursor;

    // Shows or hides the sprite cursor's object; nothing without one.
    void EnableSpriteCursor(bool enable) {
        spriteCursorEnabled = enable;
        if (SpriteCursor) SpriteCursor->SetActive(enable);
    }
    bool IsSpriteCursorEnabled() const { return spriteCursorEnabled; }

private:
    bool spriteCursorEnabled = false;
};

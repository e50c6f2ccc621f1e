#pragma once
// The cursor: the system one (optionally with its own image), or a sprite that follows the
// mouse; and, on touch screens, a short tap animation where each touch begins.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/SceneSingleton.h"

namespace eng {
class Camera;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

// A sprite placed at the mouse through DispCamera each frame.
class SpriteMouseCursor : public eng::Component {
public:
    eng::Ref<eng::Camera> DispCamera;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::TextMesh> TxtDebugPosition;
    void Update() override;
};

class MouseCursorCtrl : public SceneSingleton<MouseCursorCtrl> {
public:
    enum class ECursorMethod { SysCursor = 0, SpriteCursor = 1 };
    ECursorMethod CursorMethod = ECursorMethod::SysCursor;
    // A sprite path for the system cursor's image; empty keeps the arrow.
    std::string SysCursorTexture;
    eng::Ref<SpriteMouseCursor> SpriteCursor;
    bool UseTapAnim = false;
    // The template path of the tap animation.
    std::string GOTapAnimTemplate;
    // How long a tap animation lives, in seconds.
    static constexpr float kTapAnimLife = 0.6f;

    void Awake() override;
    void Update() override;

    // Shows or hides the sprite cursor's object; nothing without one.
    void EnableSpriteCursor(bool enable);
    bool IsSpriteCursorEnabled() const { return spriteCursorEnabled; }

private:
    bool spriteCursorEnabled = false;
};

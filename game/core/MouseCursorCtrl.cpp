/*
 * Places a sprite at the mouse and chooses between it and the system cursor. The choice is made
 * once on waking; after that the sprite component moves itself each frame, while the controller's
 * own update only watches for touches. Both turn screen points into world points through a camera.
 */
#include "game/core/MouseCursorCtrl.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GameObjectUtil.h"

void SpriteMouseCursor::Update() {
    if (DispCamera) {
        const eng::Vec2 mouse = eng::Input::mousePosition();
        const eng::Vec3 w = DispCamera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
        transform().SetPosition({w.x, w.y});
    }
    if (TxtDebugPosition) {
        const eng::Vec2 p = transform().position();
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
        TxtDebugPosition->text = buf;
    }
}

void MouseCursorCtrl::Awake() {
    if (CursorMethod == ECursorMethod::SpriteCursor) {
        // Without a sprite to show, the system cursor is left as it is rather than hidden, so the
        // player still has a pointer.
        if (!SpriteCursor) return;
        eng::Cursor::SetVisible(false);
        EnableSpriteCursor(true);
        return;
    }
    eng::Cursor::SetVisible(true);
    if (SpriteCursor) EnableSpriteCursor(false);
    if (!SysCursorTexture.empty()) eng::Cursor::SetCursor(SysCursorTexture, {0, 0});
}

void MouseCursorCtrl::Update() {
    if (!UseTapAnim || GOTapAnimTemplate.empty() || eng::Input::touchCount() < 1) return;
    const eng::Touch first = eng::Input::GetTouch(0);
    // Began lasts for one frame of a touch, so holding or dragging spawns nothing more; only the
    // touch at index 0 counts.
    if (first.phase != eng::TouchPhase::Began) return;
    GameCameraCtrl* cams = GameCameraCtrl::Instance();
    eng::Camera* ui = cams ? cams->UICamera.Get() : nullptr;
    if (!ui) {
        eng::Log::Warning("MouseCursorCtrl: no UI camera for the tap animation");
        return;
    }
    const eng::Vec3 w = ui->ScreenToWorldPoint({first.position.x, first.position.y, 0});
    eng::GameObject* anim = GameObjectUtil::LoadAndInstantiateActiveGO(GOTapAnimTemplate, gameObject());
    if (!anim) return;
    anim->transform().SetPosition({w.x, w.y});
    // The timed destroy is the only cleanup: no reference is kept, so quick taps may have several
    // animations alive together.
    eng::Destroy(anim, kTapAnimLife);
}

void MouseCursorCtrl::EnableSpriteCursor(bool enable) {
    spriteCursorEnabled = enable;
    if (SpriteCursor) SpriteCursor->gameObject()->SetActive(enable);
}

/*
 * Moves its object to the mouse each frame and swaps the renderer's sprite when the mode changes;
 * without a main camera the object stays where it is.
 */
#include "game/legacy/ActionMouseIconCtrl.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void ActionMouseIconCtrl::SetActionConf(std::shared_ptr<eng::Sprite> v, std::shared_ptr<eng::Sprite> inv) {
    SpriteActionV = std::move(v);
    SpriteActionInv = std::move(inv);
}

void ActionMouseIconCtrl::SetMode(EMode mode) {
    Mode = mode;
    if (!SR || mode == EMode::None) return;
    // Sprites are picked here only, so a pair given to SetActionConf shows from the next SetMode.
    const auto& want = mode == EMode::ActionValid ? SpriteActionV : SpriteActionInv;
    if (SR->sprite != want) SR->sprite = want;
}

void ActionMouseIconCtrl::Update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec2 mouse = eng::Input::mousePosition();
    const eng::Vec3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    transform().SetPosition(eng::Vec2{w.x, w.y} + Offset);
}

#pragma once
// Pointer input on a UI object's centre, as the UI tests click and tap: the mouse moves in,
// presses, releases and leaves, or a finger touches and lifts; a frame is stepped after each.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

inline eng::Vec2 UiCentreOf(eng::GameObject* go) {
    eng::Canvas::ForceUpdateCanvases();
    eng::Rect r = eng::RectTransform::Of(go)->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The mouse moved to a screen point, its left button pressed and released there.
inline void MouseClickAt(eng::Vec2 p) {
    eng::Input::InjectMouseMove(p);
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, true, p);
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, false, p);
    eng::Engine::Step();
}

inline void UiClickOrTap(eng::GameObject* go, bool touch) {
    const eng::Vec2 p = UiCentreOf(go);
    if (touch) {
        eng::Input::InjectTouch(0, eng::TouchPhase::Began, p);
        eng::Engine::Step();
        eng::Input::InjectTouch(0, eng::TouchPhase::Ended, p);
        eng::Engine::Step();
        return;
    }
    MouseClickAt(p);
    eng::Input::InjectMouseMove({-50, -50});
    eng::Engine::Step();
}

// The mouse onto the object, its right button pressed and released there, and away again.
inline void UiRightClick(eng::GameObject* go) {
    const eng::Vec2 p = UiCentreOf(go);
    eng::Input::InjectMouseMove(p);
    eng::Engine::Step();
    eng::Input::InjectMouseButton(1, true, p);
    eng::Engine::Step();
    eng::Input::InjectMouseButton(1, false, p);
    eng::Engine::Step();
    eng::Input::InjectMouseMove({-50, -50});
    eng::Engine::Step();
}

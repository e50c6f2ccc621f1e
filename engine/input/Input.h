#pragma once
// Touches, mouse and keys, read once per frame. Screen points are in pixels with (0, 0) at the
// bottom-left, like viewport points. Events come from the window (SDL) or, in tests, from the
// Inject* calls; both are queued and take effect at the start of the next frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The keys the game reads; others are ignored.
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    // Touches.
    static int touchCount();
    static Touch GetTouch(int index);
    // Mouse; buttons 0 left, 1 right, 2 middle.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();
    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // Text typed this frame (UTF-8), as the platform composed it from the keys.
    static const std::string& inputString();

    // Injected events (tests, and the window's event pump).
    static void InjectMouseMove(Vec2 screen);
    static void InjectMouseButton(int button, bool down, Vec2 screen);
    static void InjectScroll(Vec2 delta);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& text);
    // A touch: Began adds it, Moved moves it, Ended and Canceled lift it.
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 screen);

    // Runs once per frame after the events were applied (gestures, UI pointer handling).
    // Listeners run in the order added; the returned id removes one.
    static int AddFrameListener(std::function<void()> listener);
    static void RemoveFrameListener(int id);
    // The window's event pump, called at the start of each frame before queued events apply.
    static void SetEventSource(std::function<void()> pump);
    // While held, frames neither pump the window's events nor apply queued ones: they wait,
    // in order, for the first frame after the hold (the window's loop holds them through the
    // frames a sleep stood for, so input lands in the frame that is shown).
    static void HoldEvents(bool hold);

    // Installs the frame hook; every call above does it on first use.
    static void Install();
};

// The system cursor. The image is a sprite by resource path with its hot spot in pixels from
// the image's top-left; an empty path restores the arrow.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static void SetCursor(const std::string& spritePath, Vec2 hotSpot);
    static const std::string& currentImage();
    static Vec2 currentHotSpot();
};

}  // namespace eng

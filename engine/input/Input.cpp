/*
 * Collects window and injected events in a queue and turns them into state that the game polls. At
 * the start of a frame BeginFrame clears the one-frame flags, calls the pump, applies the queue in
 * order and then runs the listeners, so listeners and later code in that frame see the same input.
 * It all lives in one InputState, whose input and cursor values a reset hook clears while the
 * listeners and the pump stay registered.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <variant>

#include "engine/core/Engine.h"

namespace eng {

namespace {

struct MouseMove {
    Vec2 pos;
};
struct MouseButton {
    int button;
    bool down;
    Vec2 pos;
};
struct Scroll {
    Vec2 delta;
};
struct Key {
    KeyCode key;
    bool down;
};
struct TouchEvent {
    int id;
    TouchPhase phase;
    Vec2 pos;
};
struct TextTyped {
    std::string text;
};
using Event = std::variant<MouseMove, MouseButton, Scroll, Key, TouchEvent, TextTyped>;

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// held, keyHeld, touches and mouse last across frames; the down and up flags, scroll and typed
// cover one frame and are cleared by BeginFrame.
struct InputState {
    bool installed = false;
    std::vector<Event> queue;
    std::vector<Touch> touches;
    Vec2 mouse;
    Vec2 scroll;
    std::string typed;  // text typed this frame, UTF-8
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
    std::function<void()> pump;
    bool holding = false;
    bool cursorVisible = true;
    std::string cursorImage;
    Vec2 cursorHotSpot;
};

InputState& InputS() {
    static InputState s;
    return s;
}

void Apply(const Event& e) {
    auto& s = InputS();
    if (auto* m = std::get_if<MouseMove>(&e)) {
        s.mouse = m->pos;
    } else if (auto* b = std::get_if<MouseButton>(&e)) {
        s.mouse = b->pos;
        if (b->button < 0 || b->button >= kButtons) return;
        // Edges come from a change of held, so a repeated down is no new press. A press and
        // release in one frame leave down and up both set and held false, which still reads as a
        // click.
        if (b->down && !s.held[b->button]) s.down[b->button] = true;
        if (!b->down && s.held[b->button]) s.up[b->button] = true;
        s.held[b->button] = b->down;
    } else if (auto* w = std::get_if<Scroll>(&e)) {
        s.scroll += w->delta;
    } else if (auto* k = std::get_if<Key>(&e)) {
        int i = static_cast<int>(k->key);
        // Slot 0 is KeyCode::None and stays false, which GetKey relies on.
        if (i <= 0 || i >= kKeys) return;
        if (k->down && !s.keyHeld[i]) s.keyDown[i] = true;
        if (!k->down && s.keyHeld[i]) s.keyUp[i] = true;
        s.keyHeld[i] = k->down;
    } else if (auto* tx = std::get_if<TextTyped>(&e)) {
        s.typed += tx->text;
    } else if (auto* t = std::get_if<TouchEvent>(&e)) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.fingerId == t->id; });
        if (t->phase == TouchPhase::Began) {
            // A Began for an id already present restarts that touch in its slot rather than adding
            // a duplicate.
            if (it == s.touches.end()) {
                s.touches.push_back({t->id, t->pos, {}, TouchPhase::Began, 1});
            } else {
                *it = {t->id, t->pos, {}, TouchPhase::Began, 1};
            }
            return;
        }
        if (it == s.touches.end()) return;
        // Summed over the frame: moves from 10 to 15 to 22 give a delta of 12, not 7.
        it->deltaPosition += t->pos - it->position;
        it->position = t->pos;
        // A touch that began this frame keeps reporting Began once, even if it moved too.
        if (t->phase == TouchPhase::Moved) {
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        } else {
            it->phase = t->phase;
        }
    }
}

void BeginFrame() {
    auto& s = InputS();
    // Lifted touches are gone one frame after they reported Ended.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    s.typed.clear();
    // A hold skips only the pump and the queue. The flags were cleared above and the listeners
    // still run, so they see no new presses.
    if (!s.holding) {
        if (s.pump) s.pump();
        // The pump ran first, so its events land in this frame. The clear gives the moved-from
        // vector a known empty state.
        auto queue = std::move(s.queue);
        s.queue.clear();
        for (auto& e : queue) Apply(e);
    }
    // Copied so that a listener may add or remove listeners while the loop runs; the change takes
    // effect next frame. The map's rising ids give the order added.
    std::vector<std::function<void()>> ls;
    for (auto& [id, l] : s.listeners) ls.push_back(l);
    for (auto& l : ls) l();
}

void Queue(Event e) {
    Input::Install();
    InputS().queue.push_back(std::move(e));
}

}  // namespace

void Input::Install() {
    auto& s = InputS();
    if (s.installed) return;
    s.installed = true;
    Engine::AddFrameHook(FramePhase::Input, BeginFrame);
    // Leaves installed, the listeners and the pump as they are; Gestures relies on its listener
    // staying.
    Engine::AddResetHook([] {
        auto& st = InputS();
        st.queue.clear();
        st.holding = false;
        st.touches.clear();
        st.mouse = {};
        st.scroll = {};
        st.typed.clear();
        st.held.fill(false);
        st.down.fill(false);
        st.up.fill(false);
        st.keyHeld.fill(false);
        st.keyDown.fill(false);
        st.keyUp.fill(false);
        st.cursorVisible = true;
        st.cursorImage.clear();
        st.cursorHotSpot = {};
    });
}

int Input::touchCount() { return static_cast<int>(InputS().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = InputS().touches;
    // The default Touch has phase Began, so callers check touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
Vec2 Input::mousePosition() { return InputS().mouse; }
static bool InRange(int b) { return b >= 0 && b < kButtons; }
bool Input::GetMouseButton(int b) { return InRange(b) && InputS().held[b]; }
bool Input::GetMouseButtonDown(int b) { return InRange(b) && InputS().down[b]; }
bool Input::GetMouseButtonUp(int b) { return InRange(b) && InputS().up[b]; }
Vec2 Input::mouseScrollDelta() { return InputS().scroll; }
// The modulo maps KeyCode::Count to slot 0, which is never set, so it reads false.
bool Input::GetKey(KeyCode k) { return InputS().keyHeld[static_cast<int>(k) % kKeys]; }
bool Input::GetKeyDown(KeyCode k) { return InputS().keyDown[static_cast<int>(k) % kKeys]; }
bool Input::GetKeyUp(KeyCode k) { return InputS().keyUp[static_cast<int>(k) % kKeys]; }
// True while something is held, not just on the press, and mouse buttons count too.
bool Input::anyKey() {
    auto& s = InputS();
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}

void Input::InjectMouseMove(Vec2 p) { Queue(MouseMove{p}); }
void Input::InjectMouseButton(int button, bool down, Vec2 p) { Queue(MouseButton{button, down, p}); }
void Input::InjectScroll(Vec2 d) { Queue(Scroll{d}); }
void Input::InjectKey(KeyCode key, bool down) { Queue(Key{key, down}); }
void Input::InjectText(const std::string& text) { Queue(TextTyped{text}); }
// The reference is to the live buffer, which the next frame empties; copy it to keep the text.
const std::string& Input::inputString() { return InputS().typed; }
void Input::InjectTouch(int id, TouchPhase phase, Vec2 p) { Queue(TouchEvent{id, phase, p}); }

int Input::AddFrameListener(std::function<void()> listener) {
    Install();
    // Ids start at 1 and are not reused, so a stale id cannot remove a later listener.
    int id = InputS().nextListener++;
    InputS().listeners[id] = std::move(listener);
    return id;
}
void Input::RemoveFrameListener(int id) { InputS().listeners.erase(id); }
void Input::HoldEvents(bool hold) {
    Install();
    InputS().holding = hold;
}
void Input::SetEventSource(std::function<void()> pump) {
    Install();
    // Replaces the earlier pump; an empty function is skipped in BeginFrame.
    InputS().pump = std::move(pump);
}

bool Cursor::visible() { return InputS().cursorVisible; }
void Cursor::SetVisible(bool v) {
    Input::Install();
    InputS().cursorVisible = v;
}
// Only records the choice, for currentImage and currentHotSpot to return.
void Cursor::SetCursor(const std::string& path, Vec2 hot) {
    Input::Install();
    InputS().cursorImage = path;
    InputS().cursorHotSpot = hot;
}
const std::string& Cursor::currentImage() { return InputS().cursorImage; }
Vec2 Cursor::currentHotSpot() { return InputS().cursorHotSpot; }

}  // namespace eng

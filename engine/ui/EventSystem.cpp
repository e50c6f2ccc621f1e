/*
 * Turns each frame's mouse or touch state into handler calls on UI objects. Install registers
 * Frame with the input system; Frame brings layout up to date and passes each pointer to Process,
 * which ray casts, updates hover, then handles press, drag, release, click and scroll. Handlers
 * are looked up from the hit object towards the root, so a parent can answer for its children.
 * What must last between frames, such as the pressed object or the last position, sits in one
 * shared state, keyed by pointer id.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/LiveLists.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIWalk.h"

namespace eng {

namespace {

struct PointerState {
    bool pressed = false;
    bool dragging = false;
    bool overUI = false;
    Vec2 pressPos, lastPos;
    // enter is the hit object itself; press, click and drag are the owners of the handlers found
    // when the pointer went down, and can be three different objects.
    Ref<GameObject> enter, press, click, drag;
};

struct ESState {
    bool installed = false;
    float dragThreshold = 10;
    // The mouse has key -1, touches their finger id; code below tells them apart by the sign.
    std::map<int, PointerState> pointers;
    // The mouse as last ray cast, and the trees then: a still mouse over still trees, with no
    // button or wheel in play, would find what it found before, so it is not cast again.
    bool mouseCast = false;
    Vec2 mouseCastAt;
    uint64_t mouseCastTree = 0;
};
ESState& E() {
    static ESState s;
    return s;
}

// What a still mouse's ray cast and hover depend on beyond positions: the live canvases,
// graphics, groups and masks, and the handlers of entering and leaving. Only whether any of
// them came or went is asked, so the list keeps no members.
bool SeenByCast(Component* c) {
    using detail::CachedCast;
    return CachedCast<Graphic>(c) || CachedCast<CanvasGroup>(c) || CachedCast<RectMask2D>(c) ||
           CachedCast<Canvas>(c) || CachedCast<IPointerEnterHandler>(c) || CachedCast<IPointerExitHandler>(c);
}
uint64_t CastTreeVersion() {
    static detail::LiveList list(SeenByCast, true, detail::LiveList::Members::CountedOnly);
    return list.version();
}

// Nearest enabled handler from go upwards: a press on a label inside a button reaches the button.
// owner is written only on success, so callers null it before each search.
template <class T>
T* FindHandler(GameObject* go, GameObject** owner = nullptr) {
    for (GameObject* g = go; g; g = g->parent()) {
        for (auto& c : g->components()) {
            auto* h = dynamic_cast<T*>(c.get());
            if (h && c->isActiveAndEnabled()) {
                if (owner) *owner = g;
                return h;
            }
        }
    }
    return nullptr;
}

template <class T, class F>
void Send(GameObject* target, F&& call) {
    if (!target) return;
    if (T* h = FindHandler<T>(target)) call(*h);
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
    return out;
}

// Unlike Send, this reaches every enabled T on g alone and does not climb. The handlers are
// gathered first because a call may add components to g while the list would still be being
// walked.
template <class T, class F>
void SendToObject(GameObject* g, F&& call) {
    std::vector<T*> hs;
    for (auto& c : g->components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) hs.push_back(h);
    for (auto* h : hs) call(*h);
}

// Only the difference between the two parent chains is told. Going from A/B to A/C, B gets an exit
// and C an enter, while A hears nothing. Exits run from the innermost object outwards, enters from
// the outermost inwards.
void UpdateHover(PointerState& ps, GameObject* now, PointerEventData& ev) {
    GameObject* old = ps.enter.Get();
    if (old == now) return;
    auto oldChain = Chain(old), newChain = Chain(now);
    for (GameObject* g : oldChain)
        if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
            SendToObject<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(ev); });
    ps.enter = now;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end())
            SendToObject<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(ev); });
}

struct PointerInput {
    int id;
    Vec2 pos;
    bool down, up, held;
};

void Process(const PointerInput& in) {
    auto& s = E();
    PointerState& ps = s.pointers[in.id];
    auto hits = EventSystem::RaycastAll(in.pos);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    ps.overUI = top != nullptr;
    PointerEventData ev;
    ev.pointerId = in.id;
    ev.position = in.pos;
    ev.delta = in.pos - ps.lastPos;
    ev.pressPosition = ps.pressPos;
    if (!hits.empty()) ev.pointerCurrentRaycast = hits.front();

    // Touches hover only while they are down; the mouse always does.
    if (in.id < 0 || in.held || in.down) UpdateHover(ps, top, ev);

    // Runs before the release code, so a press and release arriving in the same frame still give
    // down, up and click.
    if (in.down) {
        ps.pressed = true;
        ps.dragging = false;
        ps.pressPos = ev.pressPosition = in.pos;
        GameObject* owner = nullptr;
        if (auto* h = FindHandler<IPointerDownHandler>(top, &owner)) {
            ps.press = owner;
            h->OnPointerDown(ev);
        } else {
            ps.press = nullptr;
        }
        owner = nullptr;
        ps.click = FindHandler<IPointerClickHandler>(top, &owner) ? owner : nullptr;
        owner = nullptr;
        // Searched apart from the click, so a button inside a draggable parent can take the click
        // while the parent takes the drag.
        ps.drag = FindHandler<IDragHandler>(top, &owner) ? owner : nullptr;
    }
    if (ps.pressed && !in.down) {
        GameObject* drag = ps.drag.Get();
        // Distance is measured from the press, not the last frame: with a threshold of 10, a press
        // at (100, 100) starts dragging at (106, 108). OnDrag can follow in the same frame.
        if (!ps.dragging && drag && (in.pos - ps.pressPos).Length() >= s.dragThreshold) {
            ps.dragging = true;
            ev.dragging = true;
            Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(ev); });
        }
        if (ps.dragging && drag && ev.delta != Vec2{}) {
            ev.dragging = true;
            Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(ev); });
        }
    }
    if (in.up && ps.pressed) {
        ev.dragging = ps.dragging;
        Send<IPointerUpHandler>(ps.press.Get(), [&](auto& h) { h.OnPointerUp(ev); });
        // A click needs no drag since the press, and the release must lead to the same click
        // owner. Releasing over another child of the same button still counts; ps.click is tested
        // so that two nulls do not match.
        GameObject* owner = nullptr;
        FindHandler<IPointerClickHandler>(top, &owner);
        if (!ps.dragging && ps.click && owner == ps.click.Get())
            Send<IPointerClickHandler>(owner, [&](auto& h) { h.OnPointerClick(ev); });
        if (ps.dragging) Send<IEndDragHandler>(ps.drag.Get(), [&](auto& h) { h.OnEndDrag(ev); });
        ps.pressed = ps.dragging = false;
        ps.press = ps.click = ps.drag = nullptr;
        // A lifted finger hovers over nothing, so whatever it had entered gets its exit now.
        if (in.id >= 0) UpdateHover(ps, nullptr, ev);
    }
    if (in.id < 0 && Input::mouseScrollDelta() != Vec2{})
        Send<IScrollHandler>(top, [&](auto& h) { h.OnScroll(ev, Input::mouseScrollDelta()); });
    // Must come last: ev.delta is taken from the previous frame's position.
    ps.lastPos = in.pos;
}

void Frame() {
    // With pointers still recorded the frame runs even without canvases, so hover and press can be
    // ended.
    if (detail::RootCanvasesInOrder().empty() && E().pointers.empty()) return;
    Canvas::ForceUpdateCanvases();
    int n = Input::touchCount();
    if (n > 0) {
        for (int i = 0; i < n; ++i) {
            Touch t = Input::GetTouch(i);
            bool down = t.phase == TouchPhase::Began;
            bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            Process({t.fingerId, t.position, down, up, !up});
        }
        // Lifted touches are dropped only after Process has used their state; the mouse's entry
        // stays.
        std::erase_if(E().pointers, [](auto& p) { return p.first >= 0 && !p.second.pressed; });
        return;
    }
    const PointerInput mouse{-1, Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                             Input::GetMouseButton(0)};
    auto& s = E();
    const bool idle = !mouse.down && !mouse.up && !mouse.held && Input::mouseScrollDelta() == Vec2{};
    auto it = s.pointers.find(-1);
    if (idle && s.mouseCast && it != s.pointers.end() && !it->second.pressed && mouse.pos == s.mouseCastAt &&
        s.mouseCastTree == CastTreeVersion())
        return;
    Process(mouse);
    // Only an idle frame counts as a cast, so the frame after a click or scroll casts again.
    s.mouseCast = idle;
    s.mouseCastAt = mouse.pos;
    s.mouseCastTree = CastTreeVersion();
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> hits;
    int depth = 0;  // across canvases: later ones draw over earlier ones
    for (Canvas* c : detail::RootCanvasesInOrder()) {
        detail::WalkCastTargets(*c, [&](const detail::UIVisit& v) {
            // Counted before the tests, so depth is the place in the whole walk, including
            // graphics that are not hit.
            ++depth;
            if (!v.blocksRaycasts) return;
            if (!v.screen.Contains(screen)) return;
            if (v.clip && !v.clip->Contains(screen)) return;
            hits.push_back({v.graphic->gameObject(), v.graphic, c->sortingOrder, depth, screen});
        });
    }
    // Topmost first, as Process takes the front: a higher sortingOrder wins whatever the depth,
    // then the later drawn.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

// Answers from the pointer's last Process; an unknown id, such as a finger already lifted, gives
// false.
bool EventSystem::IsPointerOverGameObject(int id) {
    auto it = E().pointers.find(id);
    return it != E().pointers.end() && it->second.overUI;
}

float EventSystem::dragThreshold() { return E().dragThreshold; }
// Negative values become 0, at which a drag begins on the frame after the press even without
// movement.
void EventSystem::SetDragThreshold(float px) { E().dragThreshold = std::max(0.0f, px); }

void EventSystem::Install() {
    auto& s = E();
    // A second registration would run Frame twice a frame.
    if (s.installed) return;
    s.installed = true;
    Input::AddFrameListener(Frame);
    // Drops hover and press state on a reset; the drag threshold is kept.
    Engine::AddResetHook([] { E().pointers.clear(); });
}

}  // namespace eng

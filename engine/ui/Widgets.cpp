/*
 * Turns pointer, wheel and keyboard input into widget state, and shows that state through
 * graphics, anchors and texts. Selectable supplies the hovered and pressed flags and the tint or
 * sprite that follows from them; button, toggle, slider, dropdown and input field build on it,
 * while ScrollRect stands alone. Toggle, slider, dropdown and input field pass value changes
 * through a private Set, which brings the value into its allowed form, stores it, updates the
 * visuals and only then sends the event, so listeners see a finished state. ScrollRect and
 * InputField also work per frame: one moves its content in LateUpdate, the other reads the
 * keyboard in Update.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIWalk.h"

namespace eng {

// ---- Selectable ----

bool Selectable::IsInteractable() const { return interactable && detail::GroupsAllowInteraction(gameObject()); }

// The order of the tests sets the precedence: a widget that is pressed and hovered shows Pressed,
// and one that can't be used shows Disabled whatever its flags say.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Both tables are indexed by the State value, so their entries must stay in the enum's order:
// Normal, Highlighted, Pressed, Disabled.
void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    State st = currentState();
    if (transition == Transition::ColorTint) {
        const Color c[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor, colors.disabledColor};
        g->SetStateTint(c[static_cast<int>(st)]);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            // Normal has a null entry, which clears the override so that the image's own sprite
            // shows again.
            const std::shared_ptr<Sprite> s[] = {nullptr, spriteState.highlightedSprite, spriteState.pressedSprite,
                                                 spriteState.disabledSprite};
            img->overrideSprite = s[static_cast<int>(st)];
        }
    }
}

// Interactable, the colors and the canvas groups above can change without any pointer event, so
// the look is worked out again every frame.
void Selectable::LateUpdate() { ApplyState(); }

// A disabled widget may miss the exit or release that would clear these flags, and would otherwise
// come back looking hovered or pressed.
void Selectable::OnDisable() {
    hovered_ = pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

// ---- Toggle and ToggleGroup ----

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries whose toggle no longer exists are dropped in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

// Works on a copy because SetIsOn runs listeners, and these may add or remove toggles of the group
// during the loop. Switching a toggle off doesn't notify the group, so this can't recurse
// endlessly.
void ToggleGroup::NotifyToggleOn(Toggle* on) {
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

// Leaves the old group before joining the new one; null only leaves. A toggle that is on when it
// joins switches the others off, and isOn_ starts as true, so this includes a new toggle that was
// never set.
void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

// Set returns early when the value is unchanged, so without this step the check mark could
// disagree with the initial isOn_.
void Toggle::Start() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

// The group is settled before this toggle's own event goes out. With A on, a click on B sets B,
// switches A off with A's event, then sends B's event.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
    if (on && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    // Where switching off isn't allowed, a click on the toggle that is on does nothing, so clicks
    // can't leave the group empty. SetIsOn(false) from code isn't held back by this.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

// ---- Slider ----

float Slider::normalizedValue() const {
    // Equal limits would divide by zero and give 0 instead. Swapped limits work too: with min 10,
    // max 0 and value 2.5 the result is -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is the same, since the limits or the direction may have been edited
    // in the meantime.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Start() { UpdateVisuals(); }

// Places fill and handle by their anchors, as fractions of their parent, so they follow the
// parent's size without another update. At n = 0.25 a left-to-right fill spans 0 to 0.25 with the
// handle at 0.25; right-to-left it spans 0.75 to 1 with the handle at 0.75. Anchors on the other
// axis are kept.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [&](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        set(mn, reversed ? 1 - n : 0);
        set(mx, reversed ? 1 : n);
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.Get()) {
        float at = reversed ? 1 - n : n;
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        set(mn, at);
        set(mx, at);
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

// Measures the pointer against the parent of the handle, or of the fill when there is no handle,
// because their anchors are fractions of that same rectangle. With x = 100 and width 200, a
// pointer at 150 gives 0.25, or 0.75 for right-to-left. A rectangle of no size gives 0 before the
// flip.
void Slider::FromPointer(Vec2 screen) {
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = RectTransform::Of(gameObject());
    Rect r = area->screenRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float n = vertical ? (r.h > 0 ? (screen.y - r.y) / r.h : 0) : (r.w > 0 ? (screen.x - r.x) / r.w : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) FromPointer(e.position);
}

// ---- ScrollRect ----

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : RectTransform::Of(gameObject()); }
Rect ScrollRect::ViewBounds() const { return View()->canvasRect(); }
Rect ScrollRect::ContentBounds() const { return content ? content->canvasRect() : Rect{}; }

// Canvas units per unit of the content's anchoredPosition. The vertical scale serves both axes,
// and 0 is replaced by 1 because callers divide by the result.
float ScrollRect::ParentScale() const {
    RectTransform* p = content ? content->parentRect() : nullptr;
    float ps = p ? p->toCanvas().scale.y : 1;
    return ps != 0 ? ps : 1;
}

float ScrollRect::Scale() const {
    Canvas* c = RectTransform::Of(gameObject())->rootCanvas();
    return (c ? c->scaleFactor() : 1) * ParentScale();
}

// Tests the content as if it had already moved by delta, and returns the correction in
// anchoredPosition units. Example for y, with a view from 0 to 100 and content 300 high: a bottom
// at -220 puts the top at 80, so the correction is +20; a bottom at 10 gives -10; at -180 both
// edges are covered and it is 0. An axis that doesn't scroll stays 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    Rect v = ViewBounds(), c = ContentBounds();
    c.x += delta.x * ParentScale();
    c.y += delta.y * ParentScale();
    Vec2 off;
    if (horizontal) {
        if (c.w <= v.w)
            off.x = v.x - c.x;  // short content keeps to the left
        else if (c.x > v.x)
            off.x = v.x - c.x;
        else if (c.x + c.w < v.x + v.w)
            off.x = v.x + v.w - (c.x + c.w);
    }
    if (vertical) {
        float ct = c.y + c.h, vt = v.y + v.h;
        if (c.h <= v.h)
            off.y = vt - ct;  // short content keeps to the top
        else if (ct < vt)
            off.y = vt - ct;
        else if (c.y > v.y)
            off.y = v.y - c.y;
    }
    return off / ParentScale();
}

// Every move of the content goes through here. Axes that don't scroll keep their position, and an
// unchanged position sends no event, so a view at rest stays silent although LateUpdate calls this
// each frame.
void ScrollRect::SetContentPosition(Vec2 pos) {
    if (!content) return;
    if (!horizontal) pos.x = content->anchoredPosition.x;
    if (!vertical) pos.y = content->anchoredPosition.y;
    if (pos == content->anchoredPosition) return;
    content->anchoredPosition = pos;
    onValueChanged.Invoke(normalizedPosition());
}

// The share of the hidden length that lies before the view: content 300 wide in a view of 100,
// starting 50 to its left, gives 50 / 200 = 0.25. Content that fits reports 0 and 1, the left and
// top where Offset keeps it.
Vec2 ScrollRect::normalizedPosition() const {
    Rect v = ViewBounds(), c = ContentBounds();
    Vec2 n;
    n.x = c.w > v.w ? (v.x - c.x) / (c.w - v.w) : 0;
    n.y = c.h > v.h ? (v.y - c.y) / (c.h - v.h) : 1;
    return n;
}

// The inverse of normalizedPosition. With n.y = 1, a view from 0 to 100 and content 300 high, the
// bottom goes to -200 and the top meets the view's top. An axis whose content fits isn't shifted.
void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content) return;
    Rect v = ViewBounds(), c = ContentBounds();
    Vec2 shift;
    if (c.w > v.w) shift.x = (v.x - n.x * (c.w - v.w)) - c.x;
    if (c.h > v.h) shift.y = (v.y - n.y * (c.h - v.h)) - c.y;
    SetContentPosition(content->anchoredPosition + shift / ParentScale());
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !content) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = e.position;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    float k = Scale();
    // Starts from the position at the beginning of the drag and adds the whole pointer travel, so
    // the edge corrections below don't build up from one event to the next.
    Vec2 pos = contentStart_ + (e.position - pointerStart_) / k;
    // Past the edge an elastic view follows the pointer less and less; a clamped one stops.
    Vec2 off = Offset(pos - content->anchoredPosition);
    if (movementType == MovementType::Clamped)
        pos += off;
    else if (movementType == MovementType::Elastic) {
        // The view size is brought into the same units as off before the two are compared.
        Rect v = ViewBounds();
        v.w /= ParentScale();
        v.h /= ParentScale();
        // Maps the distance past the edge to a smaller one that approaches the view size but never
        // reaches it: 100 past in a view of 100 gives (1 - 1 / 1.55) * 100, about 35. The sign is
        // kept.
        auto rubber = [](float overStretch, float viewSize) {
            return (1 - 1 / (std::fabs(overStretch) * 0.55f / std::max(1.0f, viewSize) + 1)) * viewSize *
                   (overStretch < 0 ? -1.0f : 1.0f);
        };
        // Adding off lands exactly on the edge; subtracting the damped distance then goes past it
        // by that much.
        if (off.x != 0) pos.x = pos.x + off.x - rubber(off.x, v.w);
        if (off.y != 0) pos.y = pos.y + off.y - rubber(off.y, v.h);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vec2 delta) {
    if (!content) return;
    Vec2 d{-delta.x, -delta.y};  // wheel up shows what is above
    // A view that scrolls only sideways also takes the vertical wheel.
    if (!vertical && horizontal && d.x == 0) d.x = d.y;
    Vec2 pos = content->anchoredPosition + Vec2{horizontal ? d.x : 0, vertical ? d.y : 0} * scrollSensitivity;
    // Other movement types may go past the edge here; LateUpdate springs an elastic view back.
    if (movementType == MovementType::Clamped) pos += Offset(pos - content->anchoredPosition);
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt in the velocity estimate below.
    if (dt <= 0) return;
    Vec2 pos = content->anchoredPosition;
    Vec2 off = Offset({});
    if (!dragging_) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity.x : velocity.y;
            float o = axis == 0 ? off.x : off.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // Springs back over about elasticity seconds.
                float step = 1 - std::exp(-dt / std::max(0.01f, elasticity * 0.3f));
                p += o * step;
                // Closes the last half unit at once; otherwise the content would creep towards the
                // edge and keep sending events.
                if (std::fabs(o * (1 - step)) < 0.5f) p += o * (1 - step);
                v = 0;
            } else if (inertia) {
                // The rate is what remains after one second, so a speed of 100 falls to 13.5 at
                // 0.135, however many frames that second has.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position reached in this frame: overshoot is taken back, and the speed on
            // that axis ends at the edge.
            Vec2 o2 = Offset(pos - content->anchoredPosition);
            if (o2.x != 0) velocity.x = 0;
            if (o2.y != 0) velocity.y = 0;
            pos += o2;
        }
        SetContentPosition(pos);
    } else if (inertia && hasPrev_) {
        Vec2 now = (pos - prevPosition_) / dt;
        // Blends in the speed of the last frame, a fifth of it at dt = 0.02, so a release carries
        // on at the recent pace and holding still before it lets the speed fade.
        velocity = Vec2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    // Kept up to date outside drags too, so the first frame of a drag measures only its own
    // movement.
    prevPosition_ = content->anchoredPosition;
    hasPrev_ = true;
}

// ---- Dropdown ----

void Dropdown::Set(int v, bool notify) {
    // Falling back to -1 changes the value and clears the caption, but the test on v below keeps
    // the event from being sent.
    if (v < 0 || v >= static_cast<int>(options.size())) v = -1;
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify && v >= 0) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t});
    // The first options added choose entry 0 without an event.
    if (value_ < 0 && !options.empty()) value_ = 0;
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = -1;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and may have shrunk since the choice was made, so the index is
    // checked before it is used.
    if (value_ >= static_cast<int>(options.size())) value_ = -1;
    if (Text* t = captionText.Get()) t->text = value_ >= 0 ? options[value_].text : std::string();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The open list hangs on the root canvas and not below the dropdown, so it wouldn't disappear
    // along with it.
    Hide();
}

// The list's listeners hold this pointer, so the list must not outlive the dropdown.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable()) return;
    auto* self = RectTransform::Of(gameObject());
    Canvas* canvas = self->rootCanvas();
    if (!canvas) return;
    // The list goes last on the root canvas, over every later sibling of the dropdown, with a
    // blocker behind it that closes it on a click elsewhere.
    const Rect at = self->canvasRect();
    float h = rowHeight > 0 ? rowHeight : at.h;
    auto* list = GameObject::Create("Dropdown List", canvas->gameObject());
    list_ = list;
    RectTransform::Of(list)->Stretch();
    auto* blocker = GameObject::Create("Blocker", list);
    RectTransform::Of(blocker)->Stretch();
    // Gives the blocker a graphic that ray casts can hit, while staying almost invisible.
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0.01f};
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    auto* rows = GameObject::Create("Rows", list);
    auto* lrt = RectTransform::Of(rows);
    // Anchored to the canvas's lower left corner with the pivot at its own top left, the list
    // hangs from the dropdown's bottom edge. For a dropdown at (40, 200), 160 wide and 30 high,
    // three options at the default row height give a list 160 by 90, from y = 200 down to 110.
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = {0, 1};
    lrt->anchoredPosition = {at.x, at.y};
    lrt->sizeDelta = {at.w, h * static_cast<float>(options.size())};
    rows->AddComponent<Image>()->color = {0.15f, 0.15f, 0.15f, 0.95f};
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        auto* row = GameObject::Create("Item " + std::to_string(i), rows);
        auto* rrt = RectTransform::Of(row);
        rrt->anchorMin = {0, 1};
        rrt->anchorMax = {1, 1};
        rrt->pivot = {0.5f, 1};
        rrt->anchoredPosition = {0, -h * static_cast<float>(i)};
        rrt->sizeDelta = {0, h};
        row->AddComponent<Image>()->color = i == value_ ? Color{0.35f, 0.35f, 0.5f, 1} : Color{0.25f, 0.25f, 0.25f, 1};
        auto* label = GameObject::Create("Label", row)->AddComponent<Text>();
        label->rectTransform()->Stretch();
        label->text = options[i].text;
        label->fontSize = captionText ? captionText->fontSize : h * 0.6f;
        label->style.alignment = TextAnchor::MiddleLeft;
        // Keeps the label from taking the click meant for the row's button.
        label->raycastTarget = false;
        // The index is captured by value because the loop variable is gone by the time of the
        // click. The list closes first, so listeners of the new value find the dropdown collapsed.
        row->AddComponent<Button>()->onClick.AddListener([this, i] {
            Hide();
            SetValue(i);
        });
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get(); list && !list->IsDestroying()) Destroy(list);
    // Makes isExpanded false at once, whenever the object itself goes away.
    list_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

// ---- InputField ----

namespace {

// Bytes of the last UTF-8 code point of a non-empty text.
size_t LastCodePointSize(const std::string& s) {
    // Steps back over continuation bytes, which have the bits 10 at the top, to the lead byte: a
    // text ending in the two bytes C3 A9 gives 2.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.size() - i;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void InputField::Set(std::string t, bool notify) {
    // Cuts whole code points from the end, so no character is left half. With a limit above 0 the
    // text can't be empty inside the loop, as LastCodePointSize requires.
    if (characterLimit > 0)
        while (CodePoints(t) > characterLimit) t.resize(t.size() - LastCodePointSize(t));
    // Compared after the cut, so typing into a full field sends no event.
    bool changed = t != text_;
    text_ = std::move(t);
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::Start() { UpdateVisuals(); }

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusedThisFrame_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again or disables the field
    // doesn't send it twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Skips one update after focusing, so the click or key press that gave the focus isn't taken
    // as input to the field.
    if (focusedThisFrame_) {
        focusedThisFrame_ = false;
        return;
    }
    std::string t = text_;
    t += Input::inputString();
    // Applied after the typed text: "ab" and Backspace in one frame leave "a".
    if (Input::GetKeyDown(KeyCode::Backspace) && !t.empty()) t.resize(t.size() - LastCodePointSize(t));
    Set(std::move(t), true);
    bool clickedAway = Input::GetMouseButtonDown(0) &&
                       !RectTransform::Of(gameObject())->screenRect().Contains(Input::mousePosition());
    // Comes after Set, so onEndEdit carries the text typed in this same frame.
    if (Input::GetKeyDown(KeyCode::Return) || clickedAway) DeactivateInputField();
}

}  // namespace eng

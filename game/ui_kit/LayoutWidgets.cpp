/*
 * Keeps texts and rectangles in step with other widgets, places children in a column or in wrapped
 * rows, and runs the scrolling text. Most of it recomputes the result from the current state on
 * every call, so a changed source shows up at the next refresh. The scrolling text works in two
 * stages instead: a routine measures the text and builds a second copy, then sets a flag that lets
 * Update move both.
 */
#include "game/ui_kit/LayoutWidgets.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/ui_kit/KitSound.h"

// ---- text copies ----

void TxtContentCopier::Awake() {
    if (!TxtSelf) TxtSelf = GetComponent<eng::Text>();
}

// Pushes this text out to many targets, where TxtContentFollower pulls from one source. Empty
// entries in the list are skipped.
void TxtContentCopier::RefreshDisp() {
    if (!TxtSelf) return;
    for (auto& t : SendToList) {
        if (!t) continue;
        if (WithSizeCopy) t->rectTransform()->sizeDelta = TxtSelf->rectTransform()->sizeDelta;
        // Assigned only on a difference, so an unchanged text is not written again each frame.
        if (t->text != TxtSelf->text) t->text = TxtSelf->text;
    }
}

void TxtContentFollower::Awake() {
    if (!TxtSelf) TxtSelf = GetComponent<eng::Text>();
}

void TxtContentFollower::RefreshDisp() {
    if (!TxtToFollow || !TxtSelf) return;
    TxtSelf->rectTransform()->sizeDelta = TxtToFollow->rectTransform()->sizeDelta;
    TxtSelf->text = TxtToFollow->text;
}

// ---- scrolling text ----

void UIAutoScrollingText::ScrollThisText(const std::string& text) {
    // Holds Update still until Scroll has measured the new text and set the flag again.
    started = false;
    if (!Txt) return;
    textRectTransform = Txt->rectTransform();
    // Parks the text far off until the routine has waited a frame and moves it back to the origin,
    // so it is not seen unmeasured.
    textRectTransform->anchoredPosition = {9999, 9999};
    Txt->text = text;
    if (cloneText) eng::Destroy(cloneText->gameObject());
    cloneText = nullptr;
    // A routine still waiting from an earlier call would go on to build its own copy, so it is
    // stopped before a new one starts.
    StopRoutine(routine_);
    if (isActiveAndEnabled()) routine_ = StartRoutine(Scroll());
}

// Measures, decides whether scrolling is needed, then builds the copy. Txt is tested again after
// the waits because the object may be destroyed while the routine is suspended.
eng::Routine UIAutoScrollingText::Scroll() {
    co_await eng::NextFrame{};
    if (!Txt || !UIMask) co_return;
    auto* rt = Txt->rectTransform();
    rt->anchoredPosition = {0, 0};
    eng::Vec2 pref = Txt->preferredSize();
    width = pref.x;
    height = pref.y;
    eng::Vec2 mask = UIMask->size();
    // Only the scrolling direction counts: in a mask 300 wide, a text 280 wide stays still and one
    // 320 wide scrolls.
    bool fits = Direction == EDirection::Vertical ? height <= mask.y : width <= mask.x;
    if (fits) co_return;
    // The gap is added after the fit test, so it cannot make a fitting text scroll. The second
    // measurement then gives the length of one full cycle.
    Txt->text += kGapText;
    co_await eng::NextFrame{};
    if (!Txt) co_return;
    pref = Txt->preferredSize();
    width = pref.x;
    height = pref.y;
    if (ScrollDelay > 0.01f) co_await eng::WaitSeconds{ScrollDelay};
    if (!Txt) co_return;
    // The copy becomes a child of the text, so moving the text moves both and Update has one
    // position to set.
    eng::GameObject* copyGo = eng::GameObject::Clone(Txt->gameObject(), Txt->gameObject());
    if (!copyGo) co_return;
    copyGo->SetName("TxtToScroll");
    // The copy is a plain text: nothing of this component or any other behaviour rides along.
    for (auto& c : copyGo->components())
        if (!dynamic_cast<eng::Text*>(c.get()) && !dynamic_cast<eng::RectTransform*>(c.get())) eng::Destroy(c.get());
    for (auto& c : copyGo->children()) eng::Destroy(c.get());
    auto* copy = copyGo->GetComponent<eng::Text>();
    copy->text = Txt->text;
    // The copy sits one text length after the original (below it when vertical), so the two
    // wrap seamlessly while they move together.
    auto* crt = copy->rectTransform();
    copyGo->transform().SetLocalScale({1, 1});
    crt->anchorMin = crt->anchorMax = crt->pivot = rt->pivot;
    crt->sizeDelta = rt->size();
    crt->anchoredPosition = Direction == EDirection::Vertical ? eng::Vec2{0, -height} : eng::Vec2{width, 0};
    cloneText = copy;
    startPosition = rt->anchoredPosition;
    scrollPosition = 0;
    started = true;
}

void UIAutoScrollingText::Update() {
    if (!started || !Txt) return;
    auto* rt = Txt->rectTransform();
    if (Direction == EDirection::Vertical) {
        // The remainder makes the motion loop. In the horizontal case, with width 500 and speed
        // 200, three seconds give 600, so the text stands at -100 and its copy at 400; at each
        // multiple of 500 the copy is where the text started.
        rt->anchoredPosition = {0, height > 0 ? std::fmod(scrollPosition, height) : 0};
    } else {
        rt->anchoredPosition = {width > 0 ? -std::fmod(scrollPosition, width) : 0, startPosition.y};
    }
    scrollPosition += ScrollSpeed * eng::Time::deltaTime();
}

// ---- layout helpers ----

void VLayoutGroup::RefreshUIPos() {
    // Stacks downwards from 0 with each pivot at the top edge. Heights 40 and 30 with Space 10 put
    // the children at 0 and -50, and a third at -90.
    float offset = 0;
    for (auto& child : gameObject()->children()) {
        if (child->IsDestroying()) continue;
        auto* rt = eng::RectTransform::Of(child.get());
        rt->pivot.y = 1;
        rt->anchoredPosition = {0, offset};
        offset -= rt->size().y + Space;
    }
}

void UIFlexItemGroup::RefreshDisp() {
    float groupWidth = eng::RectTransform::Of(gameObject())->size().x;
    float x = 0, y = 0;
    for (auto& child : gameObject()->children()) {
        if (child->IsDestroying()) continue;
        auto* rt = eng::RectTransform::Of(child.get());
        float w = rt->size().x;
        // Wraps when the item would pass the right edge. In a group 300 wide with items of 140 and
        // a gap of 10, two items sit at 0 and 150; the third would start at 300, so it opens a new
        // row at x 0.
        if (x + w > groupWidth) {
            y -= GridSpace.y;
            x = 0;
        }
        rt->anchoredPosition = {x, y};
        x += w + GridSpace.x;
    }
}

void UIGridFollowBG::Awake() {
    if (!ImgBG) ImgBG = GetComponent<eng::Image>();
}

void UIGridFollowBG::Follow() {
    if (!ImgBG || !GLG) return;
    // At least one column, so the division below cannot be by zero. Adding cols - 1 rounds up: 7
    // items in 3 columns make 3 rows.
    int cols = std::max(1, GLG->constraintCount);
    int count = GLG->gameObject()->childCount();
    int rows = (count + cols - 1) / cols;
    auto* bg = ImgBG->rectTransform();
    // With the default sizes, 3 rows give 3 * 279 + 3 = 840. LeastRow keeps the background from
    // shrinking below that many rows when the grid is nearly empty.
    bg->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                  RowHeight * static_cast<float>(std::max(rows, LeastRow)) + TopLightHeight);
    auto* grid = eng::RectTransform::Of(GLG->gameObject());
    bg->anchoredPosition = {grid->anchoredPosition.x + Offset.x, grid->anchoredPosition.y + Offset.y};
}

void UIRecttransformFollower::Start() { self_ = eng::RectTransform::Of(gameObject()); }

void UIRecttransformFollower::Update() {
    if (!self_ || !ToFollow) return;
    // Offsets are the corners relative to the anchors; copying them copies the size too.
    self_->sizeDelta = ToFollow->sizeDelta;
    // Pivot, scale and rotation are left as they are on this object.
    self_->anchorMin = ToFollow->anchorMin;
    self_->anchorMax = ToFollow->anchorMax;
    self_->anchoredPosition = {ToFollow->anchoredPosition.x + Offset.x, ToFollow->anchoredPosition.y + Offset.y};
}

// ---- sounds ----

void SoundPlayerEnableDisable::OnEnable() { PlayKitUISound(SoundOnEnable); }
void SoundPlayerEnableDisable::OnDisable() { PlayKitUISound(SoundOnDisable); }

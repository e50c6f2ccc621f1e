/*
 * Turns pointer events and timers into button looks and callbacks. ButtonEX swaps whole objects
 * for its looks and can stay selected, while ButtonS reports hovering to its ButtonSGroup, which
 * keeps one button marked and moves a pointer image to it. ButtonLongpress fires after the pointer
 * has stayed long enough, and two delay components hold a control unusable for a while after it is
 * enabled. The last two functions dim a control through its CanvasGroup and read that dimming
 * back.
 */
#include "game/ui_kit/Buttons.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/ui_kit/KitSound.h"

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
eng::Vec2 PivotOnCanvas(const eng::RectTransform* rt) {
    eng::Rect r = rt->canvasRect();
    // The pivot is a fraction of the rect: x 100, width 200 and pivot 0.5 give 200.
    return {r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y};
}
}  // namespace

// ---- ButtonEX ----

void ButtonEX::Awake() { ShowNormalLook(); }

void ButtonEX::ShowNormalLook() {
    Show(NormalGO, true);
    Show(HoverGO, false);
    Show(PressedGO, false);
    Show(SelectedGO, false);
}

void ButtonEX::ShowHoverLook() {
    if (HoverGO) {
        Show(NormalGO, false);
        Show(HoverGO, true);
    } else {
        Show(NormalGO, true);
    }
}

void ButtonEX::OnPointerEnter(eng::PointerEventData&) {
    eng::Log::Info("ButtonEX OnPointerEnter " + gameObject()->name());
    if (isSelected) return;
    ShowHoverLook();
    Show(PressedGO, false);
    Show(SelectedGO, false);
    Show(HoverOverlayGO, true);
}

void ButtonEX::OnPointerExit(eng::PointerEventData&) {
    eng::Log::Info("ButtonEX OnPointerExit " + gameObject()->name());
    if (isSelected) return;
    ShowNormalLook();
    Show(HoverOverlayGO, false);
}

void ButtonEX::OnPointerDown(eng::PointerEventData&) {
    eng::Log::Info("ButtonEX OnPointerDown " + gameObject()->name());
    if (PressedGO) {
        Show(NormalGO, false);
        Show(HoverGO, false);
        Show(PressedGO, true);
    } else {
        ShowHoverLook();
    }
    Show(SelectedGO, false);
    // The toggle happens on the press. The press that selects sets isSelected, so its release
    // returns early without a click; the press that deselects clears it, so its release restores
    // the normal look and invokes OnClickEvent.
    if (CanBeSelected) {
        if (isSelected)
            isSelected = false;
        else
            SetSelected(true);
    }
    PlayKitUISound(SoundEffPath);
}

void ButtonEX::OnPointerUp(eng::PointerEventData&) {
    eng::Log::Info("ButtonEX OnPointerUp " + gameObject()->name());
    if (isSelected) return;
    // The look is reset before the event, so a look set by a listener isn't overwritten.
    ShowNormalLook();
    OnClickEvent.Invoke();
}

void ButtonEX::SetSelected(bool selected) {
    isSelected = selected;
    // Deselecting clears just the flag; the look stays until a later pointer event changes it.
    if (!selected) return;
    if (SelectedGO) {
        Show(NormalGO, false);
        Show(HoverGO, false);
        Show(PressedGO, false);
        Show(SelectedGO, true);
    } else {
        Show(NormalGO, true);
        Show(HoverGO, false);
        Show(PressedGO, false);
    }
}

// ---- ButtonS and its group ----

void ButtonS::ShowSelect(bool selected) {
    Show(SelectedGO, selected);
    Show(UnselectedGO, !selected);
}

void ButtonS::OnPointerEnter(eng::PointerEventData&) {
    eng::Log::Info("ButtonS OnPointerEnter " + gameObject()->name());
    if (BelongToGroup) BelongToGroup->SelectThis(this);
    OnHover.Invoke();
}

void ButtonS::OnPointerExit(eng::PointerEventData&) {
    eng::Log::Info("ButtonS OnPointerExit " + gameObject()->name());
    OnLeaveHover.Invoke();
}

void ButtonS::OnPointerDown(eng::PointerEventData&) { eng::Log::Info("ButtonS OnPointerDown " + gameObject()->name()); }

void ButtonS::OnPointerUp(eng::PointerEventData&) {
    eng::Log::Info("ButtonS OnPointerUp " + gameObject()->name());
    OnClickDo.Invoke();
}

// Takes the direct children that are active at this moment, so it has to run again after buttons
// are added, shown or hidden. The first one found becomes the selection, and with none CurrSelect
// stays null.
void ButtonSGroup::Collect() {
    ActiveChildButtons.clear();
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        if (auto* b = child->GetComponent<ButtonS>()) {
            b->BelongToGroup = this;
            ActiveChildButtons.emplace_back(b);
        }
    }
    CurrSelect = nullptr;
    if (!ActiveChildButtons.empty()) SelectThis(ActiveChildButtons.front());
}

void ButtonSGroup::SelectThis(ButtonS* s) {
    CurrSelect = s;
    for (auto& b : ActiveChildButtons)
        if (b) b->ShowSelect(b.Get() == s);
    // A null s unmarks the buttons and leaves the pointer image where it was.
    if (!PointerGO || !s) return;
    // Onto the button's pivot on the canvas, then along x by the offset less half its width.
    auto* rt = eng::RectTransform::Of(PointerGO.Get());
    auto* target = eng::RectTransform::Of(s->gameObject());
    eng::Vec2 to = PivotOnCanvas(target), from = PivotOnCanvas(rt);
    // anchoredPosition is in the parent's units, so the canvas distance is divided by the parent's
    // scale: 50 on the canvas at scale 2 is a move of 25. A scale of 0 counts as 1.
    eng::Vec2 scale = rt->parentRect() ? rt->parentRect()->toCanvas().scale : eng::Vec2{1, 1};
    rt->anchoredPosition.x += (to.x - from.x) / (scale.x != 0 ? scale.x : 1);
    rt->anchoredPosition.y += (to.y - from.y) / (scale.y != 0 ? scale.y : 1);
    rt->anchoredPosition.x += PointerOffset.x - target->size().x / 2;
    eng::Log::Info("Pos of rectTransPointer is (" + std::to_string(rt->anchoredPosition.x) + ", " +
                   std::to_string(rt->anchoredPosition.y) + ")");
}

// ---- ButtonLongpress ----

void ButtonLongpress::OnPointerEnter(eng::PointerEventData&) {
    if (!Usable) return;
    // The hold is timed from the pointer entering, not from a press, and in unscaled time, so a
    // changed time scale doesn't stretch it.
    startAt = eng::Time::unscaledTime();
    hasRun = false;
    if (GONormalShow && GOPressShow) {
        Show(GONormalShow, false);
        Show(GOPressShow, true);
    }
}

void ButtonLongpress::OnPointerExit(eng::PointerEventData&) {
    // A negative start means no hold is running; leaving early therefore cancels it.
    startAt = -1;
    hasRun = false;
    if (GONormalShow && GOPressShow) {
        Show(GONormalShow, true);
        Show(GOPressShow, false);
    }
}

void ButtonLongpress::ShowSlider(bool show) {
    if (Sld) Sld->gameObject()->SetActive(show);
}

void ButtonLongpress::Update() {
    if (!Usable || startAt < 0 || hasRun) {
        ShowSlider(false);
        return;
    }
    // With RunDuration 2 and an entry at 10, time 11 gives 0.5 and time 12 gives 1, which fires.
    float progress = (eng::Time::unscaledTime() - startAt) / RunDuration;
    if (Sld) Sld->SetValueWithoutNotify(progress);
    ShowSlider(true);
    if (progress >= 1) {
        // Fires once per hold; the pointer must enter again to rearm it.
        hasRun = true;
        ShowSlider(false);
        OnLongPressRunDo.Invoke();
    }
}

// ---- delayed use ----

void UIDelayInteractableBtn::OnEnable() {
    if (!Btn) Btn = GetComponent<eng::Selectable>();
    if (Btn) Btn->interactable = false;
    for (auto& go : DelayActiveGOList) Show(go, false);
    Invoke("EnableInteractable", Delay, [this] { EnableInteractable(); });
}

// Without this a pending timer could enable the control while it is hidden; the next OnEnable
// starts the full delay anew.
void UIDelayInteractableBtn::OnDisable() { CancelInvoke("EnableInteractable"); }

void UIDelayInteractableBtn::EnableInteractable() {
    if (Btn) Btn->interactable = true;
    for (auto& go : DelayActiveGOList) Show(go, true);
}

void DelayInteractive::Awake() {
    if (!S) S = GetComponent<eng::Selectable>();
}

void DelayInteractive::OnEnable() {
    enabledAt = eng::Time::unscaledTime();
    if (S) S->interactable = false;
}

void DelayInteractive::Update() {
    if (enabledAt >= 0 && eng::Time::unscaledTime() >= enabledAt + Delay) {
        // Marks the wait as over, so interactable is written once per enabling and other code can
        // change it afterwards.
        enabledAt = -1;
        if (S) S->interactable = true;
    }
}

// ---- refused controls ----

namespace {
constexpr float kRefusedAlpha = 0.4f;
}  // namespace

void ShowAsRefused(eng::GameObject* control, bool refused) {
    if (!control) return;
    auto* group = control->GetComponent<eng::CanvasGroup>();
    if (!group) {
        // A control that was never refused gets no CanvasGroup just to be shown normally.
        if (!refused) return;
        group = control->AddComponent<eng::CanvasGroup>();
    }
    group->alpha = refused ? kRefusedAlpha : 1.0f;
}

bool IsShownAsRefused(const eng::GameObject* control) {
    const auto* group = control ? control->GetComponent<eng::CanvasGroup>() : nullptr;
    // Judged by alpha alone, so a group faded for another reason counts as refused too.
    return group && group->alpha < 1.0f;
}

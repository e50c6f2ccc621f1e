#pragma once
// The kit's buttons, driven by pointer events (a touch enters, presses, releases and leaves):
// ButtonEX with normal, hover, pressed and selected looks and an optional toggle; ButtonS in a
// hover-selected ButtonSGroup with a moving marker; ButtonLongpress that fires once after the
// pointer has stayed on it RunDuration seconds of real time; and two components that keep a
// control unusable for a while after it is shown (game time or real time).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace eng {
class Selectable;
class Slider;
}  // namespace eng

// An event without arguments, as set where a widget is placed.
using OnClickRunEvent = eng::UIEvent<>;

class ButtonEX : public eng::Component,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler {
public:
    eng::Ref<eng::GameObject> NormalGO, HoverGO, HoverOverlayGO, PressedGO, SelectedGO;
    bool CanBeSelected = false;
    std::string SoundEffPath;
    bool isSelected = false;
    OnClickRunEvent OnClickEvent;

    void SetSelected(bool selected);
    void Awake() override;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerDown(eng::PointerEventData&) override;
    void OnPointerUp(eng::PointerEventData&) override;

private:
    void ShowHoverLook();
    void ShowNormalLook();
};

class ButtonSGroup;

class ButtonS : public eng::Component,
                public eng::IPointerEnterHandler,
                public eng::IPointerExitHandler,
                public eng::IPointerDownHandler,
                public eng::IPointerUpHandler {
public:
    eng::Ref<ButtonSGroup> BelongToGroup;
    eng::Ref<eng::GameObject> SelectedGO, UnselectedGO;
    OnClickRunEvent OnHover, OnLeaveHover, OnClickDo;

    void ShowSelect(bool selected);
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnPointerDown(eng::PointerEventData&) override;
    void OnPointerUp(eng::PointerEventData&) override;
};

class ButtonSGroup : public eng::Component {
public:
    std::vector<eng::Ref<ButtonS>> ActiveChildButtons;
    eng::Ref<ButtonS> CurrSelect;
    eng::Ref<eng::GameObject> PointerGO;
    eng::Vec2 PointerOffset{};

    void SelectThis(ButtonS* s);
    void Start() override { Collect(); }
    void OnEnable() override { Collect(); }

private:
    void Collect();
};

class ButtonLongpress : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    float RunDuration = 2;
    bool Usable = true;
    eng::Ref<eng::Slider> Sld;
    eng::Ref<eng::GameObject> GONormalShow, GOPressShow;
    float startAt = -1;
    bool hasRun = false;
    OnClickRunEvent OnLongPressRunDo;

    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void Update() override;

private:
    void ShowSlider(bool show);
};

// Usable only after Delay seconds of game time: it stays locked while time stands still.
class UIDelayInteractableBtn : public eng::Component {
public:
    float Delay = 2;
    eng::Ref<eng::Selectable> Btn;
    std::vector<eng::Ref<eng::GameObject>> DelayActiveGOList;

    void EnableInteractable();
    void OnEnable() override;
    void OnDisable() override;
};

// Usable only after Delay seconds of real time from its last enable (also one enabled at time 0).
class DelayInteractive : public eng::Component {
public:
    eng::Ref<eng::Selectable> S;
    float Delay = 2;
    float enabledAt = -1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// A control the player can't pay for now (gold, fragments, orbs short): it stays tappable, so
// the tap can say why, and it is drawn faded, label and all. Usable again, it is drawn as before.
void ShowAsRefused(eng::GameObject* control, bool refused);
bool IsShownAsRefused(const eng::GameObject* control);

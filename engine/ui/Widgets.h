#pragma once
// Interactive UI elements: button, toggle, slider, scroll view, dropdown, input field.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace eng {

// Shows normal, hover, pressed and disabled looks on its target graphic.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite, pressedSprite, disabledSprite;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // the graphic on its own object when unset

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    State currentState() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

protected:
    void ApplyState();
    bool hovered_ = false, pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData&) override;
};

class Toggle;

// At most one toggle of the group is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle);
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData&) override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void Start() override;
    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(Vec2 screen);
    float value_ = 0;
};

// Drags its content inside a viewport, with inertia and an elastic or clamped edge.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rect when unset
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 30;     // canvas units per wheel step
    Vec2 velocity;                    // canvas units per second
    UIEvent<Vec2> onValueChanged;     // the normalized position

    // 0 at the left or bottom, 1 at the right or top of the scrollable range.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData&, Vec2 delta) override;

private:
    RectTransform* View() const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move to be back inside the view, in canvas units.
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 pos);
    float Scale() const;
    float ParentScale() const;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
};

// Picks one of a list of text options. A click opens the list below it as rows of buttons,
// over the rest of its canvas; a row's click chooses that option and closes the list, a click
// elsewhere closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
    };
    std::vector<OptionData> options;
    Ref<Text> captionText;      // shows the chosen option's text
    float rowHeight = 0;        // of the open list's rows; the dropdown's own height when 0
    UIEvent<int> onValueChanged;

    // The chosen option's index; -1 when nothing is chosen.
    int value() const { return value_; }
    // A value out of range chooses nothing and sends no event.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // The caption follows the chosen option's text (after options were edited).
    void RefreshShownValue();
    void Show();
    void Hide();
    bool isExpanded() const { return list_.Get() != nullptr; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData&) override;

private:
    void Set(int v, bool notify);
    int value_ = -1;
    Ref<GameObject> list_;
};

// One line of editable text. A click focuses it; while focused it takes the typed text,
// Backspace removes the last character, Return or a click elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;   // code points; 0: no limit
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit when focused: sends onEndEdit with the text.
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData&) override;

private:
    void Set(std::string t, bool notify);
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
    bool focusedThisFrame_ = false;
};

}  // namespace eng

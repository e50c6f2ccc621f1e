#pragma once
// The fight's map input, on the stage controller's object (it lives exactly as long as one
// fight): registers tap, long-press and swipe-up recognisers with the gesture service, tracks
// where each press (left mouse button or first touch) begins, on a card of the hand or not,
// forwards taps to the grid, a long press (or the mouse's right button) off the hand to the grid's
// long press (an enemy's details), and plays or selects a card flicked upwards. A tap beside the
// board with cards selected and no side part of the fight screen open drops the selection.
// Without the UI camera, the UI canvas or the event system, the operations that need them do
// nothing and log once.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"

namespace eng {
class Canvas;
}
class UIPlayerCardV3;
class FloorTile;

class InStageTouchInputMgr : public eng::Component {
public:
    eng::Ref<eng::Canvas> uiRaycaster;
    eng::Ref<eng::GameObject> eventSystem;
    std::shared_ptr<eng::TapGestureRecognizer> tapGesture;
    std::shared_ptr<eng::TapGestureRecognizer> doubleTapGesture;
    std::shared_ptr<eng::PanGestureRecognizer> panGesture;
    std::shared_ptr<eng::LongPressGestureRecognizer> longPressGesture;
    std::shared_ptr<eng::SwipeGestureRecognizer> swipeUpGesture;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CreateTapGesture();
    void CreateLongPressGesture();
    void CreateSwipeUpGesture();
    void CreateDoubleTapGesture();
    void CreatePanGesture();
    void RemoveTapGesture();
    void RemoveDoubleTapGesture();

    void TapGestureCallback(eng::GestureRecognizer& gesture);
    void DoubleTapGestureCallback(eng::GestureRecognizer& gesture);
    void LongPressGestureCallback(eng::GestureRecognizer& gesture);
    void SwipeUpGestureCallback(eng::GestureRecognizer& gesture);
    void PanGestureCallback(eng::GestureRecognizer&) {}

    // The card of the rearmost UI element under a screen point; with isFirstDown, also the start
    // of a press (the last card met among all the elements).
    UIPlayerCardV3* GetRaycastUICard(float screenPos_x, float screenPos_y, bool isFirstDown);
    bool IsAnyRaycastHit(float worldPos_x, float worldPos_y) const;
    FloorTile* GetRaycastFloorTile(float worldPos_x, float worldPos_y) const;
    bool IsPanning() const;
    bool IsStartOnCardArea() const { return isStartOnCardArea; }
    UIPlayerCardV3* StartCard() const { return startCard.Get(); }
    static bool IsAnyTouching();

private:
    void Register(const std::shared_ptr<eng::GestureRecognizer>& g,
                  void (InStageTouchInputMgr::*callback)(eng::GestureRecognizer&));
    // The UI camera's world point of a screen point; nothing without the camera.
    bool ScreenToWorld(eng::Vec2 screen, eng::Vec2& world);
    // The grid's long press at a screen point.
    void LongPressAt(eng::Vec2 screen);

    bool isStartOnCardArea = false;
    eng::Ref<UIPlayerCardV3> startCard;
    bool warnedNoCamera = false, warnedNoRaycaster = false;
};

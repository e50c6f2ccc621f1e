#pragma once
// UI ray casts and pointer events. Each frame the mouse (pointer -1) or every touch (its
// finger id) is ray cast against the canvases, and components under it that implement the
// handler interfaces get enter, exit, down, up, click, drag and scroll calls; a handler is
// looked for on the object hit and then up its parents.
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // draw index on its canvas; higher is nearer the front
    Vec2 screenPosition;
};

struct PointerEventData {
    int pointerId = -1;
    int button = 0;
    Vec2 position, delta, pressPosition;
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&, Vec2 scrollDelta) = 0;
};

class EventSystem {
public:
    // The UI elements under a screen point, front to back: higher canvases first, then later
    // drawn graphics first. Graphics that are not ray cast targets, under a canvas group that
    // lets ray casts through, or clipped away at the point are left out.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // True when the pointer's last ray cast hit a UI element.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Pixels a press must move before it becomes a drag.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    // Pointer handling runs in the input phase once installed; canvases install it.
    static void Install();
};

}  // namespace eng

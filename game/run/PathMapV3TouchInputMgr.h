#pragma once
// Turns taps and long presses on the path map into the path-map controller's click and hover
// calls. A tap counts only when the map took moves at the moment the touch began; a long press
// (0.4 s, one touch) hovers the node under it and its end, or its failure, clears every hover.
// Nodes are found by their collider on the "Water" layer, through the path-map camera; without
// that camera nothing happens.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"

class PathMapV3Node;
class PathMapV3Ctrl;

class PathMapV3TouchInputMgr : public eng::Component {
public:
    std::shared_ptr<eng::TapGestureRecognizer> tapGesture;
    std::shared_ptr<eng::LongPressGestureRecognizer> longPressGesture;
    bool canRunClick = false;

    void StartGesture();
    void EndGesture();
    void CreateTapGesture();
    void CreateLongPressGesture();
    void TapGestureCallback(eng::GestureRecognizer& gesture);
    void LongPressGestureCallback(eng::GestureRecognizer& gesture);
    PathMapV3Node* GetRaycastMapNode(eng::Vec2 worldPos) const;
    // The engine's tap recogniser reports no state when a press begins, so the press's start
    // is seen here: canRunClick takes whether the map takes moves at that moment.
    void Update() override;
    void OnDestroy() override { EndGesture(); }

    static void RegisterComponent();

private:
    // A mouse press or a touch began in this frame.
    static bool PressBeganThisFrame();
    PathMapV3Ctrl* Map() const;
    // The node under a screen point through the path-map camera; null without the camera.
    bool ScreenToWorld(eng::Vec2 screen, eng::Vec2& world) const;
};

#pragma once
// Conversions between world points and points of the UI canvas. Screen points go through a
// given camera; WorldToUI and UIToWorld go through the scene's main camera and a rect's size.
#include "engine/core/Math.h"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
class GameObject;
}  // namespace eng

class CanvasUtils {
public:
    // The world point seen through useCamera, as a local point of useCanvas's own rect (through
    // the canvas's world camera); (0, 0) when that fails or a part is missing.
    static eng::Vec2 GetRectTransformPositionByWorldPosition(eng::Vec2 worldPos, const eng::Canvas* useCanvas,
                                                             const eng::Camera* useCamera);
    static void SetRectTransformPositionByWorldPosition(eng::Vec2 worldPos, const eng::Canvas* useCanvas,
                                                        const eng::Camera* useCamera, eng::RectTransform* targetRect);
    // targetTransform's own position seen through the canvas's world camera, put back into the
    // world through useCamera; uiTransform serves only for the depth.
    static void SetWorldPositionByRectTransformPosition(const eng::GameObject* uiTransform,
                                                        const eng::Canvas* useCanvas, const eng::Camera* useCamera,
                                                        eng::GameObject* targetTransform);
    // The main camera's viewport point of pos spread over r's size around r's pivot.
    static eng::Vec2 WorldToUI(const eng::RectTransform& r, eng::Vec2 pos);
    // The main camera's world point of the viewport point of uiPos; undoes WorldToUI only for a
    // rect whose pivot is the centre.
    static eng::Vec3 UIToWorld(const eng::RectTransform& r, eng::Vec3 uiPos);
};

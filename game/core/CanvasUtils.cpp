/*
 * Converts points between world, screen, viewport and canvas space by chaining camera projections.
 * The canvas functions go from world to screen through one camera, then through a second one into
 * a rect's local space or back into the world. The other pair uses the main camera's viewport,
 * which runs from 0 to 1, and scales it by a rect's size. Nothing is kept between calls.
 */
#include "game/core/CanvasUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

eng::Vec2 CanvasUtils::GetRectTransformPositionByWorldPosition(eng::Vec2 worldPos, const eng::Canvas* useCanvas,
                                                               const eng::Camera* useCamera) {
    if (!useCanvas || !useCamera) {
        eng::Log::Warning("CanvasUtils: no canvas or camera to convert through");
        return {};
    }
    const eng::Vec3 screen = useCamera->WorldToScreenPoint({worldPos.x, worldPos.y, 0});
    const auto* rect = useCanvas->gameObject()->GetComponent<eng::RectTransform>();
    eng::Vec2 local;
    // The first camera took the point to the screen; the canvas's own camera takes it from there
    // into the rect. A canvas without a RectTransform, or a screen point that cannot be mapped,
    // gives (0, 0) without a log line.
    if (!rect || !eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y},
                                                                                useCanvas->worldCamera, local))
        return {};
    return local;
}

void CanvasUtils::SetRectTransformPositionByWorldPosition(eng::Vec2 worldPos, const eng::Canvas* useCanvas,
                                                          const eng::Camera* useCamera,
                                                          eng::RectTransform* targetRect) {
    if (!targetRect) return;
    // A failed conversion is written as well, and the target then goes to (0, 0).
    targetRect->anchoredPosition = GetRectTransformPositionByWorldPosition(worldPos, useCanvas, useCamera);
}

void CanvasUtils::SetWorldPositionByRectTransformPosition(const eng::GameObject* uiTransform,
                                                          const eng::Canvas* useCanvas, const eng::Camera* useCamera,
                                                          eng::GameObject* targetTransform) {
    const eng::Camera* canvasCam = useCanvas ? useCanvas->worldCamera : nullptr;
    if (!uiTransform || !targetTransform || !canvasCam || !useCamera) {
        eng::Log::Warning("CanvasUtils: no canvas camera, camera or transforms to convert through");
        return;
    }
    const eng::Vec2 own = targetTransform->transform().position();
    const eng::Vec3 screen = canvasCam->WorldToScreenPoint({own.x, own.y, 0});
    // Positions are flat, so the depth between the camera and the UI object is 0.
    const eng::Vec3 world = useCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The conversion started from the target's own position, so a second call converts the point
    // that this one has already moved.
    targetTransform->transform().SetPosition({world.x, world.y});
}

eng::Vec2 CanvasUtils::WorldToUI(const eng::RectTransform& r, eng::Vec2 pos) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        eng::Log::Warning("CanvasUtils: no main camera in the scene");
        return {};
    }
    const eng::Vec3 v = cam->WorldToViewportPoint({pos.x, pos.y, 0});
    const eng::Vec2 size = r.size();
    // Subtracting the pivot puts zero at the pivot. On an 800 by 600 rect with a centred pivot,
    // viewport (0.75, 0.5) gives (0.25 * 2 * 400, 0) = (200, 0).
    return {(v.x - r.pivot.x) * 2 * (size.x * 0.5f), (v.y - r.pivot.y) * 2 * (size.y * 0.5f)};
}

eng::Vec3 CanvasUtils::UIToWorld(const eng::RectTransform& r, eng::Vec3 uiPos) {
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec2 size = r.size();
    // A rect without width or height would make the divisions below divide by zero.
    if (!cam || size.x == 0 || size.y == 0) {
        eng::Log::Warning("CanvasUtils: no main camera in the scene, or a rect without size");
        return {};
    }
    // Runs the centred example backwards: x = 200 on a width of 800 gives (200 / 400 + 1) * 0.5 =
    // 0.75.
    const float vx = (uiPos.x / (size.x * 0.5f) + 1) * 0.5f;
    const float vy = (uiPos.y / (size.y * 0.5f) + 1) * 0.5f;
    // The z part is not scaled; it goes on unchanged as the depth of the viewport point.
    return cam->ViewportToWorldPoint({vx, vy, uiPos.z});
}

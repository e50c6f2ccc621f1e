#pragma once
// The screen point a player taps to name a cell of the fight's grid.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/core/Crdnt.h"
#include "game/map/Map64Ctrl.h"

// The centre of the cell's drawn face, or the nearest point straight below or above it that the
// pointer's pick reads as the cell (a creature in front may cover the centre), else a point
// toward a side corner; in world units.
inline eng::Vec2 WorldPointOfCell(const Map64Ctrl& map, Crdnt c) {
    const eng::Vec2 centre = map.GetPosOnTile(c, false);
    const eng::Vec2 half = map.TileHalfSize;
    // The point keeps a margin from every edge: the trip through screen pixels moves it a little.
    const float m = 0.04f * half.x;
    auto firmly = [&](eng::Vec2 p) {
        for (eng::Vec2 d : {eng::Vec2{0, 0}, eng::Vec2{m, 0}, eng::Vec2{-m, 0}, eng::Vec2{0, m}, eng::Vec2{0, -m}})
            if (map.GetPointedCrdnt(p + d) != c) return false;
        return true;
    };
    for (float d = 0; d <= 1.0f; d += 0.05f)
        for (float sy : {-1.0f, 1.0f})
            if (const eng::Vec2 p = centre + eng::Vec2{0, sy * d}; firmly(p)) return p;
    // A body in front can cover the whole strip above and below the centre of the face behind
    // it; its side corners are still there to tap.
    for (float f = 0.1f; f < 0.9f; f += 0.1f)
        for (float sy : {0.0f, -0.5f, 0.5f})
            for (float sx : {-1.0f, 1.0f})
                if (const eng::Vec2 p = centre + eng::Vec2{sx * f * half.x, sy * (1.0f - f) * half.y}; firmly(p))
                    return p;
    return centre;
}

// The same point on the screen; off the screen without a grid or a camera.
inline eng::Vec2 ScreenOfCell(const Map64Ctrl* map, Crdnt c) {
    eng::Camera* cam = eng::Camera::main();
    if (!map || !cam) return {-50, -50};
    const eng::Vec3 s = cam->WorldToScreenPoint(WorldPointOfCell(*map, c));
    return {s.x, s.y};
}

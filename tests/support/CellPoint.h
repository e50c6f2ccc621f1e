#pragma once
// The screen point a player taps to name a cell of the fight's grid.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/core/Crdnt.h"
#include "game/map/Map64Ctrl.h"

// The centre of the cell's drawn face, or the nearest point straight below or above it that the
// pointer's pick reads as the cell (a creature in front may cover the centre), in world units.
inline eng::Vec2 WorldPointOfCell(const Map64Ctrl& map, Crdnt c) {
    const eng::Vec2 centre = map.GetPosOnTile(c, false);
    eng::Vec2 at = centre;
    for (float d = 0.05f; d <= 1.0f && map.GetPointedCrdnt(at) != c; d += 0.05f) {
        at = centre + eng::Vec2{0, -d};
        if (map.GetPointedCrdnt(at) != c) at = centre + eng::Vec2{0, d};
    }
    return at;
}

// The same point on the screen; off the screen without a grid or a camera.
inline eng::Vec2 ScreenOfCell(const Map64Ctrl* map, Crdnt c) {
    eng::Camera* cam = eng::Camera::main();
    if (!map || !cam) return {-50, -50};
    const eng::Vec3 s = cam->WorldToScreenPoint(WorldPointOfCell(*map, c));
    return {s.x, s.y};
}

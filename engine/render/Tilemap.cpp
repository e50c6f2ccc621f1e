/*
 * Converts between world points and cells by way of the object's local space, where cells are
 * plain cellSize steps from the origin.
 */
#include "engine/render/Tilemap.h"

#include <cmath>

namespace eng {

namespace {
int CellOf(float local, float size) {
    if (size == 0) return 0;
    // Floor, not a bare cast: -0.5 with size 1 is cell -1, not 0.
    return static_cast<int>(std::floor(local / size));
}
}  // namespace

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    const Vec2 local = transform().InverseTransformPoint({world.x, world.y});
    return {CellOf(local.x, cellSize.x), CellOf(local.y, cellSize.y), 0};
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
    const Vec2 local{(static_cast<float>(cell.x) + 0.5f) * cellSize.x, (static_cast<float>(cell.y) + 0.5f) * cellSize.y};
    return transform().TransformPoint(local);
}

}  // namespace eng

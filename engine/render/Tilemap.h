#pragma once
// A tile map's cell layout: a rectangular grid of cells of cellSize local units whose cell
// (0, 0, 0) has its lower-left corner at the object's origin (moved, turned and scaled with it). It
// answers which cell a world point lies in and where a cell is; the game's fight grid does not
// use it (it has its own), so it serves debugging aids and templates that lay tiles out.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
};

class Tilemap : public Component {
public:
    Vec2 cellSize{1, 1};

    // The cell holding the world point; a point on a cell's lower or left edge belongs to it.
    // A cell size of 0 on an axis gives 0 on that axis.
    Vec3Int WorldToCell(Vec3 world) const;
    // The world point at the centre of the cell.
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
};

}  // namespace eng

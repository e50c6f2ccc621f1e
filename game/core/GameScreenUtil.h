#pragma once
// Where world points lie on the screen: inside the view, the view's corners in the world, and a
// three by three grid around the screen with the screen points opposite each of its cells.
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right. The main camera
// is the scene's; without one, every answer is the empty one (false, zero points) with a log line.
#include <array>
#include <optional>

#include "engine/core/Math.h"

namespace eng {
class Camera;
}

class GameScreenUtil {
public:
    // On screen with both viewport coordinates within [innerPercent, 1 - innerPercent].
    static bool IsInScreenView(eng::Vec2 pos, const eng::Camera* camera, float innerPercent = 0);
    // The main camera's viewport corners in the world, moved inwards by innerPercnet: top-right,
    // bottom-right, bottom-left, top-left.
    static std::array<eng::Vec2, 4> GetScreenEdgePos(float innerPercnet = 0);
    // 0 to 8, rows from above the screen to below it, columns from left to right; 4 is on screen.
    static int GetJiugonggeIdxByPos(eng::Vec2 posToCheck);
    // Two world points on the far side of the screen from that cell; nothing for 4, two zero
    // points for an index outside 0..8.
    static std::optional<std::array<eng::Vec2, 2>> GetOppositeWorldPointsByJiugonggeIdx(int idx);
};

/*
 * Converts between world and viewport coordinates to answer where a point lies relative to the
 * screen. The view test uses the camera it is given, while the other functions ask for the scene's
 * main camera on each call and keep no state. A cell index from the grid lookup can be passed
 * straight to the opposite-points lookup.
 */
#include "game/core/GameScreenUtil.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace {
eng::Camera* MainCamera() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) eng::Log::Warning("GameScreenUtil: no main camera in the scene");
    return cam;
}

eng::Vec2 World(const eng::Camera& cam, float vx, float vy) {
    eng::Vec3 w = cam.ViewportToWorldPoint({vx, vy, 0});
    return {w.x, w.y};
}

// 0 below the range, 1 within it (ends included), 2 above it.
int Band(float v) { return v < 0 ? 0 : (v > 1 ? 2 : 1); }
}  // namespace

bool GameScreenUtil::IsInScreenView(eng::Vec2 pos, const eng::Camera* camera, float innerPercent) {
    if (!camera) {
        eng::Log::Warning("GameScreenUtil: no camera to test the view of");
        return false;
    }
    eng::Vec3 v = camera->WorldToViewportPoint({pos.x, pos.y, 0});
    // An innerPercent of 0.1 accepts 0.1 to 0.9 on both axes; above 0.5 the range is empty and no
    // point passes.
    const float lo = innerPercent, hi = 1 - innerPercent;
    return v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi;
}

std::array<eng::Vec2, 4> GameScreenUtil::GetScreenEdgePos(float p) {
    eng::Camera* cam = MainCamera();
    if (!cam) return {};
    return {World(*cam, 1 - p, 1 - p), World(*cam, 1 - p, p), World(*cam, p, p), World(*cam, p, 1 - p)};
}

int GameScreenUtil::GetJiugonggeIdxByPos(eng::Vec2 posToCheck) {
    eng::Camera* cam = MainCamera();
    // Without a camera the point counts as on screen, for which the opposite-points lookup gives
    // nothing.
    if (!cam) return 4;
    eng::Vec3 v = cam->WorldToViewportPoint({posToCheck.x, posToCheck.y, 0});
    // Viewport y grows upwards but rows count downwards, hence the subtraction. A point at (1.3,
    // 0.5) is in row 1, column 2, which is cell 5.
    const int row = 2 - Band(v.y);  // above the screen is row 0
    return row * 3 + Band(v.x);
}

std::optional<std::array<eng::Vec2, 2>> GameScreenUtil::GetOppositeWorldPointsByJiugonggeIdx(int idx) {
    if (idx == 4) return std::nullopt;
    // Viewport points of the two far-side points of each cell.
    static constexpr float kOpposite[9][4] = {{1, 0.5f, 0.5f, 0}, {1, 0, 0, 0}, {0.5f, 0, 0, 0.5f},
                                              {1, 1, 1, 0},       {0, 0, 0, 0}, {0, 0, 0, 1},
                                              {0.5f, 1, 1, 0.5f}, {0, 1, 1, 1}, {0, 0.5f, 0.5f, 1}};
    if (idx < 0 || idx > 8) return std::array<eng::Vec2, 2>{};
    eng::Camera* cam = MainCamera();
    if (!cam) return std::array<eng::Vec2, 2>{};
    // Cell 5, right of the screen, gives (0, 0) and (0, 1), the ends of the left edge. Corner cell
    // 0 gives the middles of the right and bottom edges.
    const float* o = kOpposite[idx];
    return std::array<eng::Vec2, 2>{World(*cam, o[0], o[1]), World(*cam, o[2], o[3])};
}

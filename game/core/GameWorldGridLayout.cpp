/*
 * Fills the grid in child order with a column and a row counter, writing world positions.
 */
#include "game/core/GameWorldGridLayout.h"

#include "engine/core/Log.h"

void GameWorldGridLayout::RefreshAlignment() {
    eng::Log::Info("刷新排列 at " + gameObject()->name());
    if (MaxColumnCnt < 1) return;
    const eng::Vec2 origin = gameObject()->transform().position();
    const float pitchX = ItemSize.x + Space.x, pitchY = ItemSize.y + Space.y;
    int c = 0, r = 0;
    for (auto& child : gameObject()->children()) {
        // With 3 columns and a pitch of 0.92, the x offsets are -0.92, 0 and 0.92.
        child->transform().SetPosition(
            {origin.x + pitchX * c - pitchX * (MaxColumnCnt - 1) * 0.5f, origin.y + pitchY * r});
        if (++c == MaxColumnCnt) {
            c = 0;
            ++r;
        }
    }
}

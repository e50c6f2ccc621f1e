// The point the automatic players tap to name a cell: through the screen's pixels and back, the
// grid's pointer picking reads it as that cell, even where the player stands in front of the cell
// and its body covers the strip above and below the cell's centre. A tap that read the player's
// own cell instead left the whole-run player walking nowhere for a hundred rounds.
#include "engine/render/Camera.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "support/CellPoint.h"

namespace {

using CellPointTest = InFightTest;

TEST_F(CellPointTest, EveryCellBehindThePlayerReadsAsItselfThroughTheScreen) {
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    Map64Ctrl* map = stage->MapCtrl.Get();
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(map && cam);
    auto free = [&](Crdnt c) {
        if (!map->GetFloorGOByCrdnt(c)) return false;
        Map64Ctrl::OFTList* l = map->GetOnFloorThingsByCrdnt(c);
        return !l || l->empty();
    };
    int checked = 0;
    for (int x = 0; x + 1 < 8; ++x)
        for (int y = 0; y + 1 < 8; ++y) {
            const Crdnt front{x, y}, behind{x + 1, y + 1};
            if (!(front == player->Crdnt) && !free(front)) continue;
            if (!free(behind)) continue;
            map->TransPlayer(front);
            eng::Engine::Step();
            const eng::Vec2 screen = ScreenOfCell(map, behind);
            const eng::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            EXPECT_EQ(map->GetPointedCrdnt({world.x, world.y}), behind)
                << "the player at (" << x << "," << y << ") covers its cell behind";
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

}  // namespace

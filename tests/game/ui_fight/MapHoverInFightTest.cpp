// The grid's hover marker in a started fight: the stage template's marker follows the pointer
// onto the hovered cell in that cell's draw order and hides when the pointer leaves the board.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/map/InStageDispUtil.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

class MapHoverInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
        map = stage->MapCtrl.Get();
        ASSERT_TRUE(map);
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
    // A point the grid's pointer picking reads as the cell.
    eng::Vec2 PointOn(Crdnt c) const {
        eng::Vec2 at = map->GetCenterPosByCrdnt(c);
        for (float dy = 0; dy <= 1.0f && map->GetFloorCrdntByPos(at) != c; dy += 0.05f)
            at = map->GetCenterPosByCrdnt(c) + eng::Vec2{0, dy};
        return at;
    }

    Map64Ctrl* map = nullptr;
};

}  // namespace

TEST_F(MapHoverInFightTest, TheStagesMarkerStandsOnTheHoveredCellAndHidesOffTheBoard) {
    ASSERT_TRUE(map->MouseHover);
    eng::GameObject* marker = map->MouseHover->gameObject();
    auto* sprite = marker->GetComponentInChildren<eng::SpriteRenderer>(true);
    ASSERT_TRUE(sprite);
    // Two floored cells on different draw lines.
    std::vector<Crdnt> cells;
    for (auto& [c, ft] : map->FloorGODict())
        if (ft && (cells.empty() || InStageDispUtil::GetDispLineInStage(c) !=
                                        InStageDispUtil::GetDispLineInStage(cells.front())))
            cells.push_back(c);
    ASSERT_GE(cells.size(), 2u);
    cells.resize(2);
    for (Crdnt c : cells) {
        map->SetHoverPos(PointOn(c));
        ASSERT_EQ(map->MouseHoverCrdnt(), c);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_EQ(marker->transform().position(), map->GetPosOnTile(c, false));
        EXPECT_EQ(sprite->sortingLayerName(), InStageDispUtil::kSortingLayer);
        EXPECT_EQ(sprite->sortingOrder() / 1000, InStageDispUtil::GetDispLineInStage(c));
    }
    map->SetHoverPos({-999, -999});
    EXPECT_EQ(map->MouseHoverCrdnt(), (Crdnt{-1, -1}));
    EXPECT_FALSE(marker->activeSelf());
}

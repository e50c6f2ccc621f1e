/*
 * Checks how a tilemap turns world points into cells and back, with the object's position as the
 * corner of cell (0, 0) and its scale stretching the cells.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Tilemap.h"

namespace {
class TilemapTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Reset(); }
    void TearDown() override { eng::Engine::Reset(); }
};
}  // namespace

TEST_F(TilemapTest, CellsCountFromTheObjectsCornerWithEdgesBelongingToTheCellAboveAndRight) {
    auto* go = eng::GameObject::Create("Tiles");
    go->transform().SetPosition({-2, 1});
    auto* map = go->AddComponent<eng::Tilemap>();
    map->cellSize = {2, 0.5f};
    // Indices round down, not toward zero: x -2.5 lies a quarter cell left of the corner at -2 and
    // gives -1.
    const struct {
        float x, y;
        eng::Vec3Int cell;
    } table[] = {{-2, 1, {0, 0, 0}},       {-0.01f, 1.49f, {0, 0, 0}}, {0, 1.5f, {1, 1, 0}},
                 {3.5f, 2.2f, {2, 2, 0}}, {-2.5f, 0.9f, {-1, -1, 0}}, {-6, -1, {-2, -4, 0}}};
    for (auto& row : table)
        EXPECT_EQ(map->WorldToCell({row.x, row.y, 0}), row.cell) << row.x << ", " << row.y;
    // One and a half cells from the corner: -2 + 1.5 * 2 = 1 and 1 + 1.5 * 0.5 = 1.75.
    EXPECT_EQ(map->GetCellCenterWorld({1, 1, 0}), (eng::Vec3{1, 1.75f, 0}));
    EXPECT_EQ(map->WorldToCell(map->GetCellCenterWorld({-3, 7, 0})), (eng::Vec3Int{-3, 7, 0}));
}

TEST_F(TilemapTest, AScaledObjectScalesItsCellsAndAZeroSizeAxisIsCellZero) {
    auto* go = eng::GameObject::Create("Tiles");
    go->transform().SetLocalScale({2, 2});
    auto* map = go->AddComponent<eng::Tilemap>();
    EXPECT_EQ(map->WorldToCell({3.9f, -0.1f, 0}), (eng::Vec3Int{1, -1, 0}));
    map->cellSize = {0, 1};
    // Height 1 at scale 2 gives 5 / 2 = 2.5, so row 2.
    EXPECT_EQ(map->WorldToCell({50, 5, 0}), (eng::Vec3Int{0, 2, 0}));
}

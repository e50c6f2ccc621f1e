/*
 * Generates small mazes from a fixed random seed and checks the resulting grid cell by cell. A map
 * of n nodes along a side becomes 2n+1 cells, so 5 by 4 nodes give 11 by 9, and node (i, j) sits
 * at cell (2i+1, 2j+1). The walk opens the wall cells between nodes as it goes. The fixture resets
 * the engine and then seeds the generator before each test.
 */
#include "game/core/RecursiveBacktrackerMazeGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrdntTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

using Maze = RecursiveBacktrackerMazeGenerator;
using Flag = Maze::EPathFlag;

class MazeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Random::InitState(5);
    }
    void TearDown() override { eng::Engine::Reset(); }
};

// Rows run from the highest y down, so the text reads with y pointing up. A marked wall prints as
// 0 here, while the generator's own log prints it as #.
std::string Picture(const Maze& m) {
    std::string s;
    for (int y = m.height - 1; y >= 0; --y) {
        for (int x = 0; x < m.width; ++x) s += m.RectangleMap()[x][y].PathFlag == Flag::Path ? '1' : '0';
        s += '\n';
    }
    return s;
}

}  // namespace

TEST_F(MazeTest, OneNodeLogsItsThreeRows) {
    LogCapture log;
    Maze maze;
    const auto& grid = maze.GenMapNodeStyle(1, 1, {0, 0}, {});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "000\n010\n000\n");
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_TRUE(grid[1][1].IsStartPos);
    EXPECT_TRUE(grid[1][1].VisitFlag);
    EXPECT_EQ(maze.StartPoint, (Crdnt{1, 1}));
}

TEST_F(MazeTest, CarvesASpanningTree) {
    Maze maze;
    const auto& grid = maze.GenMapNodeStyle(5, 4, {2, 1});
    ASSERT_EQ(maze.width, 11);
    ASSERT_EQ(maze.height, 9);
    int nodes = 0, opened = 0;
    for (int x = 0; x < maze.width; ++x) {
        for (int y = 0; y < maze.height; ++y) {
            const auto& c = grid[x][y];
            EXPECT_EQ(c.Crdnt, (Crdnt{x, y}));
            bool node = x % 2 == 1 && y % 2 == 1;
            if (node) {
                ++nodes;
                EXPECT_TRUE(c.VisitFlag);
            }
            if (c.IsPathFromWall) {
                ++opened;
                EXPECT_EQ(c.PathFlag, Flag::Path);
                EXPECT_FALSE(x == 0 || y == 0 || x == maze.width - 1 || y == maze.height - 1);
            }
        }
    }
    EXPECT_EQ(nodes, 20);
    EXPECT_EQ(opened, nodes - 1);  // a tree: one carved route between any two nodes

    // The same seed gives the same maze.
    const std::string first = Picture(maze);
    // The first maze has drawn from the generator, so the seed is set again to start the second
    // from the same state.
    eng::Random::InitState(5);
    Maze again;
    again.GenMapNodeStyle(5, 4, {2, 1});
    EXPECT_EQ(Picture(again), first);
}

TEST_F(MazeTest, MarkedNodesStayClosed) {
    LogCapture log;
    Maze maze;
    // A 3 by 1 row with the middle node marked: the far node is cut off.
    const auto& grid = maze.GenMapNodeStyle(3, 1, {0, 0}, {{1, 0}});
    EXPECT_TRUE(grid[3][1].IsMarkedAsWall);
    EXPECT_EQ(grid[3][1].PathFlag, Flag::Wall);
    EXPECT_FALSE(grid[3][1].VisitFlag);
    EXPECT_EQ(grid[2][1].PathFlag, Flag::Wall);
    // A node cell counts as Path even when the walk never gets there, so VisitFlag is what tells a
    // reached node from a cut-off one.
    EXPECT_EQ(grid[5][1].PathFlag, Flag::Path);
    EXPECT_FALSE(grid[5][1].VisitFlag);
    EXPECT_EQ(grid[4][1].PathFlag, Flag::Wall);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "0000000\n010#010\n0000000\n");

    // A marked start is still carved from.
    Maze marked;
    const auto& g2 = marked.GenMapNodeStyle(2, 1, {0, 0}, {{0, 0}});
    EXPECT_TRUE(g2[1][1].IsMarkedAsWall);
    EXPECT_TRUE(g2[1][1].IsStartPos);
    // The mark decides PathFlag even on the start cell, yet the walk still opens cell 2 and visits
    // cell 3.
    EXPECT_EQ(g2[1][1].PathFlag, Flag::Wall);
    EXPECT_TRUE(g2[2][1].IsPathFromWall);
    EXPECT_TRUE(g2[3][1].VisitFlag);
}

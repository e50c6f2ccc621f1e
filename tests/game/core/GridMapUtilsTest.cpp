/*
 * Pins the cell lists, directions, rotations and zone splits that GridMapUtils returns, mostly as
 * literal expected values. The functions read a map range held in static state, which SetMapEdge
 * changes, so results depend on the range set last. The fixture puts the full 8 by 8 range in
 * place around every test. The last test instead compares the radius and neighbour lists with a
 * slow, plain computation over many starts.
 */
#include "game/core/GridMapUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CrdntTestUtil.h"

namespace {

using V = std::vector<Crdnt>;

class GridMapUtilsTest : public ::testing::Test {
protected:
    // Each pair is an inclusive minimum and maximum, x first and then y, so {0, 7} spans eight
    // values. Setting it again in TearDown keeps a test that shrinks the range from affecting
    // tests outside this fixture.
    void SetUp() override { GridMapUtils::SetMapEdge({0, 7}, {0, 7}); }
    void TearDown() override { GridMapUtils::SetMapEdge({0, 7}, {0, 7}); }
};

// The list under test is computed while the table is being built, so every call has run before the
// first comparison. The text in what is the only thing that tells a failing row from the others.
struct ListCase {
    std::string what;
    V got;
    V want;
};

// Nothing checks the bounds: from + count must not exceed v.size(), or the iterators run past the
// end.
V Slice(const V& v, size_t from, size_t count) { return V(v.begin() + from, v.begin() + from + count); }

}  // namespace

// Every list's set of cells and its order are the contract.
TEST_F(GridMapUtilsTest, ListOrderTable) {
    // Starts at -1, a value no line length can have, so the later check for 2 proves that the call
    // wrote to it.
    int lineLen = -1;
    const V ribbon = GridMapUtils::GetRibbonDirectionArea({3, 3}, EAxisDirection::X_Positive, 2, 5, lineLen);
    int edgeLineLen = -1;
    const V ribbonAtEdge = GridMapUtils::GetRibbonDirectionArea({3, 7}, EAxisDirection::X_Positive, 2, 1, edgeLineLen);
    // The list runs through y inside x, so on this board a cell sits at index x * 8 + y. Index 7
    // is {0, 7} and index 8 is {1, 0}, which is why the first row of the table slices there.
    const V full = GridMapUtils::GetFullMapCrdnts();
    const V border = GridMapUtils::GetMapBorderCrdnts();

    // Vector equality compares order as well as content, and the order differs by function: radius
    // lists go row by row, while NB4 and NB8 go column by column. A walked line changes one
    // coordinate per step, so {0, 0} to {3, 1} has 3 + 1 + 1 = 5 cells. Nearest and farthest
    // compare rounded-up distances: from {0, 0}, {1, 1} is 1.41 and counts as 2, tying with {2,
    // 0}; {2, 2} is 2.83 and ties with {3, 0}. A ring leaves out its lower radius and includes its
    // upper one, so 1..1 is empty.
    const std::vector<ListCase> cases = {
        {"full map index 7..8", Slice(full, 7, 2), {{0, 7}, {1, 0}}},
        {"radius 1 at corner", GridMapUtils::GetAllGridsRadius({0, 0}, 1, false), {{0, 0}, {1, 0}, {0, 1}}},
        {"radius 1 at corner, skip start", GridMapUtils::GetAllGridsRadius({0, 0}, 1, true), {{1, 0}, {0, 1}}},
        {"radius rows by y then x",
         GridMapUtils::GetAllGridsRadius({3, 3}, 1, false),
         {{3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}}},
        {"radius negative", GridMapUtils::GetAllGridsRadius({3, 3}, -1, false), {}},
        {"NB4 x outer", GridMapUtils::GetNB4Grid({3, 3}, false), {{2, 3}, {3, 2}, {3, 4}, {4, 3}}},
        {"NB4 with self", GridMapUtils::GetNB4Grid({3, 3}, true), {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}}},
        {"NB8 corner with self", GridMapUtils::GetNB8Grid({0, 0}, true), {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"cross offset 0", GridMapUtils::GetCrossLines({3, 3}, 2, 0), {{3, 3}, {4, 3}, {2, 3}, {3, 4}, {3, 2}}},
        {"cross offset 1",
         GridMapUtils::GetCrossLines({3, 3}, 2, 1),
         {{4, 3}, {5, 3}, {2, 3}, {1, 3}, {3, 4}, {3, 5}, {3, 2}, {3, 1}}},
        {"cross arm stops at edge",
         GridMapUtils::GetCrossLines({7, 0}, 3, 1),
         {{6, 0}, {5, 0}, {4, 0}, {7, 1}, {7, 2}, {7, 3}}},
        {"along line past edge",
         GridMapUtils::GetCrdntsAlongALineOfCross(EAxisDirection::X_Positive, {6, 0}, 5, false),
         {{7, 0}, {8, 0}}},
        {"along line end in map",
         GridMapUtils::GetCrdntsAlongALineOfCross(EAxisDirection::X_Positive, {6, 0}, 5, true),
         {{7, 0}}},
        {"along line from outside",
         GridMapUtils::GetCrdntsAlongALineOfCross(EAxisDirection::Y_Positive, {3, 8}, 5, false),
         {}},
        {"along line bad dir",
         GridMapUtils::GetCrdntsAlongALineOfCross(static_cast<EAxisDirection>(4), {3, 3}, 5, false),
         {}},
        {"walk line diagonal alternates y first",
         GridMapUtils::WalkLineGrids({0, 0}, {2, 2}),
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}}},
        {"walk line backwards", GridMapUtils::WalkLineGrids({2, 2}, {0, 0}), {{2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"walk line shallow", GridMapUtils::WalkLineGrids({0, 0}, {3, 1}), {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {"walk line vertical", GridMapUtils::WalkLineGrids({1, 1}, {1, 3}), {{1, 1}, {1, 2}, {1, 3}}},
        {"walk line same cell", GridMapUtils::WalkLineGrids({4, 4}, {4, 4}), {{4, 4}}},
        {"border begins",
         Slice(border, 0, 9),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {7, 1}}},
        {"border ends", Slice(border, border.size() - 2, 2), {{0, 2}, {0, 1}}},
        {"nearest of empty", GridMapUtils::GetNearestCrdnts({}, {0, 0}), {}},
        {"nearest ties by rounded-up key", GridMapUtils::GetNearestCrdnts({{2, 0}, {1, 1}}, {0, 0}), {{2, 0}, {1, 1}}},
        {"nearest: axis neighbour beats diagonal",
         GridMapUtils::GetNearestCrdnts({{1, 1}, {0, 1}, {3, 3}, {0, 1}}, {0, 0}),
         {{0, 1}, {0, 1}}},
        {"farest keeps list order",
         GridMapUtils::GetFarestCrdnts({{3, 0}, {1, 1}, {2, 2}, {0, 3}}, {0, 0}),
         {{3, 0}, {2, 2}, {0, 3}}},
        {"ring 1..1 is empty", GridMapUtils::GetCircleGridsRadius({3, 3}, 1, 1), {}},
        {"ring -1..1 is the disc", GridMapUtils::GetCircleGridsRadius({3, 3}, -1, 1),
         GridMapUtils::GetAllGridsRadius({3, 3}, 1, false)},
        {"ring 1..2 in disc order", GridMapUtils::GetCircleGridsRadius({0, 0}, 1, 2), {{2, 0}, {1, 1}, {0, 2}}},
        {"2x2 block", GridMapUtils::Get4x4Grids({3, 3}), {{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
        {"2x2 block off the edge", GridMapUtils::Get4x4Grids({7, 3}), {}},
        {"star",
         GridMapUtils::GetMiStyleLines({3, 3}, 1, false),
         {{3, 3}, {2, 3}, {3, 2}, {4, 3}, {3, 4}, {2, 2}, {4, 2}, {4, 4}, {2, 4}}},
        {"star len 0 skip start", GridMapUtils::GetMiStyleLines({3, 3}, 0, true), {}},
        {"diagonals in ranges",
         GridMapUtils::GetDiagonalCrossLines({0, 7}, {0, 7}, {3, 3}, 1),
         {{4, 4}, {4, 2}, {2, 2}, {2, 4}}},
        {"diagonals ex 1", GridMapUtils::GetDiagonalCrossLines({3, 3}, 1, 1), {{4, 4}, {4, 2}, {2, 2}, {2, 4}}},
        {"diagonals ex 0 repeat the start",
         GridMapUtils::GetDiagonalCrossLines({3, 3}, 1, 0),
         {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"diagonals stop at corner",
         GridMapUtils::GetDiagonalCrossLines({6, 1}, 3, 1),
         {{7, 2}, {7, 0}, {5, 0}, {5, 2}, {4, 3}, {3, 4}}},
        {"ribbon: line then sides from the far end", ribbon, {{4, 3}, {5, 3}, {5, 4}, {5, 2}, {4, 4}, {4, 2}}},
        {"ribbon at edge drops outside sides", ribbonAtEdge, {{4, 7}, {5, 7}, {5, 6}, {4, 6}}},
        {"odd line along y", GridMapUtils::GetOddVerticalLineArea({3, 0}, true, 3), {{3, 0}, {3, 1}, {3, 2}}},
        {"odd line along x", GridMapUtils::GetOddVerticalLineArea({3, 3}, false, 2), {{3, 3}, {4, 3}, {2, 3}}},
        {"odd line side 0", GridMapUtils::GetOddVerticalLineArea({3, 3}, false, 0), {}},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every list that differs.
    for (const ListCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_EQ(full.size(), 64u);
    // Four sides of 8 cells share 4 corners, and each corner is listed once: 4 * 8 - 4 = 28.
    EXPECT_EQ(border.size(), 28u);
    EXPECT_EQ(lineLen, 2);
    // The length counts the centre line only. Side cells dropped at the edge do not shorten it.
    EXPECT_EQ(edgeLineLen, 2);
    // The result keeps one slot per direction even when no cell fits, so an index identifies its
    // direction. From {0, 1} the slot towards smaller x is empty, and the one towards smaller y
    // stops after {0, 0}, though the length is 2.
    const auto lines = GridMapUtils::GetProjectile4Lines({0, 1}, 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (V{{1, 1}, {2, 1}}));
    EXPECT_EQ(lines[1], V{});
    EXPECT_EQ(lines[2], (V{{0, 2}, {0, 3}}));
    EXPECT_EQ(lines[3], (V{{0, 0}}));
}

TEST_F(GridMapUtilsTest, DirectionsAndTests) {
    // A cell compared with itself has no direction, yet the call still returns an ordinary enum
    // value. Callers that care must test for equal cells themselves.
    EXPECT_EQ(GridMapUtils::GetRelDirection({2, 2}, {2, 2}), ECrossDirection::D1);
    EXPECT_EQ(GridMapUtils::GetRelDirection({2, 2}, {0, 5}), ECrossDirection::Z4);
    EXPECT_EQ(GridMapUtils::GetRelDirection({0, 0}, {3, 1}), ECrossDirection::Z1);
    EXPECT_EQ(GridMapUtils::GetRelDirection({2, 2}, {2, 0}), ECrossDirection::D2);
    EXPECT_EQ(GridMapUtils::GetRelDirection({2, 2}, {5, 0}), ECrossDirection::Z2);
    EXPECT_EQ(GridMapUtils::GetRelDirection({2, 2}, {0, 0}), ECrossDirection::Z3);
    EXPECT_TRUE(GridMapUtils::IsInRelCrossLine({2, 2}, {2, 7}, true));
    EXPECT_FALSE(GridMapUtils::IsInRelCrossLine({2, 2}, {3, 3}, false));
    // The last argument decides only whether the start cell counts as on its own cross: true
    // leaves it out, false lets it in.
    EXPECT_FALSE(GridMapUtils::IsInRelCrossLine({2, 2}, {2, 2}, true));
    EXPECT_TRUE(GridMapUtils::IsInRelCrossLine({2, 2}, {2, 2}, false));

    EXPECT_TRUE(GridMapUtils::IsNBGridCircle({0, 0}, {1, 1}));
    EXPECT_FALSE(GridMapUtils::IsNBGridCross({0, 0}, {1, 1}));
    EXPECT_TRUE(GridMapUtils::IsNBGridCross({0, 0}, {0, 1}));
    EXPECT_FALSE(GridMapUtils::IsNBGridCircle({0, 0}, {2, 0}));

    // Whole lines, not only the ring at that depth; the map is not consulted.
    EXPECT_TRUE(GridMapUtils::IsBorderCrdnt({0, 1}, 1));
    // y = 7 lies on the outer line at depth 0, so the answer is true although x = 9 is off the
    // board. Callers need a separate IsInMap check.
    EXPECT_TRUE(GridMapUtils::IsBorderCrdnt({9, 7}, 0));
    EXPECT_FALSE(GridMapUtils::IsBorderCrdnt({3, 3}, 1));

    EXPECT_EQ(GridMapUtils::GetRotatedDirection(EAxisDirection::Y_Positive, true), EAxisDirection::X_Positive);
    EXPECT_EQ(GridMapUtils::GetRotatedDirection(EAxisDirection::X_Positive, false), EAxisDirection::Y_Positive);
    // A value outside the enum comes back unchanged.
    EXPECT_EQ(GridMapUtils::GetRotatedDirection(static_cast<EAxisDirection>(9), true), static_cast<EAxisDirection>(9));
}

TEST_F(GridMapUtilsTest, RotationAndZones) {
    // One turn maps (x, y) to (y, 7 - x), so {0, 0} goes to {0, 7}.
    EXPECT_EQ(GridMapUtils::GetClockwiseRotate90Crdnt({0, 0}), (Crdnt{0, 7}));
    // A turned matrix holds at [a][b] the cell that lands on (a, b) after that many turns.
    for (int r = -1; r <= 4; ++r) {
        const auto m = GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(r);
        for (int a = 0; a < 8; ++a) {
            for (int b = 0; b < 8; ++b) {
                Crdnt c = m[a][b];
                for (int t = 0; t < r; ++t) c = GridMapUtils::GetClockwiseRotate90Crdnt(c);
                ASSERT_EQ(c, (Crdnt{a, b})) << "turns " << r << " at " << a << "," << b;
            }
        }
    }
    // A non-square source becomes L1 by L0.
    const auto tall = GridMapUtils::ClockwiseRotate90Matrix({{{0, 0}, {0, 1}, {0, 2}}});
    ASSERT_EQ(tall.size(), 3u);
    EXPECT_EQ(tall[2][0], (Crdnt{0, 2}));

    // The stale {9, 9} shows that the output lists are replaced, not appended to: 40 cells are
    // expected, not 41. They are the columns x = 0..4 with 8 cells each, which leaves 3 * 8 = 24
    // for the other zone.
    V zoneMain{{9, 9}}, zoneSub;
    GridMapUtils::MakeTwoPartsMapHori(0, zoneMain, zoneSub);
    ASSERT_EQ(zoneMain.size(), 40u);
    ASSERT_EQ(zoneSub.size(), 24u);
    EXPECT_EQ(zoneMain.front(), (Crdnt{0, 0}));
    EXPECT_EQ(zoneMain[1], (Crdnt{0, 1}));
    EXPECT_EQ(zoneMain.back(), (Crdnt{4, 7}));
    EXPECT_EQ(zoneSub.front(), (Crdnt{5, 0}));
    // Reuses the filled vectors, so the front would still be {0, 0} if the call appended.
    GridMapUtils::MakeTwoPartsMapHori(1, zoneMain, zoneSub);
    EXPECT_EQ(zoneMain.front(), (Crdnt{7, 0}));  // [0][0] after one turn is (7 - 0, 0)
}

TEST_F(GridMapUtilsTest, SmallerMapRange) {
    // Border and full lists follow the range: 3 by 3 gives 9 cells, 4 * 3 - 4 = 8 of them on the
    // border. The walk runs along y = 0 first and returns along x = 0 without repeating {0, 0}.
    GridMapUtils::SetMapEdge({0, 2}, {0, 2});
    EXPECT_EQ(GridMapUtils::GetMapBorderCrdnts(), (V{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
    EXPECT_EQ(GridMapUtils::GetFullMapCrdnts().size(), 9u);
    EXPECT_FALSE(GridMapUtils::IsInMap({3, 0}));
    // Rotation and the basic matrix keep the 8 by 8 board.
    EXPECT_EQ(GridMapUtils::GetClockwiseRotate90Crdnt({1, 1}), (Crdnt{1, 6}));
    EXPECT_EQ(GridMapUtils::GetBasicMapMatrix().size(), 8u);
}

// The radius and the neighbour lists the path searches read, against the plain definitions
// (every cell of the square around the start, in row order; the cross of length 1 off the
// centre), from every cell on and just off the board, on the full board and a smaller range.
TEST_F(GridMapUtilsTest, RadiusAndNeighboursMatchTheirDefinitions) {
    // Serves as the reference result. It reads the map range through IsInMap, so SetMapEdge must
    // come before each call. With a negative r both loops have nothing to run over and the list is
    // empty. A start off the board is left out itself, but cells in reach of it are still listed.
    auto radiusByDefinition = [](Crdnt s, int r, bool skip) {
        V out;
        for (int y = s.y - r; y <= s.y + r; ++y)
            for (int x = s.x - r; x <= s.x + r; ++x) {
                const Crdnt c{x, y};
                if (GridMapUtils::IsInMap(c) && !(skip && c == s) && GridMapUtils::GetBlockCntDistance(c, s) <= r)
                    out.push_back(c);
            }
        return out;
    };
    // The second range starts above 0 and is 5 wide but 3 high, so a result that assumes a zero
    // minimum or swaps the axes differs from the reference.
    for (const auto& [xr, yr] : std::vector<std::pair<Crdnt, Crdnt>>{{{0, 7}, {0, 7}}, {{1, 5}, {2, 4}}}) {
        GridMapUtils::SetMapEdge(xr, yr);
        for (int x = -1; x <= 8; ++x)
            for (int y = -1; y <= 8; ++y) {
                const Crdnt s{x, y};
                // From {-1, -1} the farthest board cell {7, 7} is 8 + 8 = 16 steps away, so the
                // largest radius covers the whole board from every start tried.
                for (int r = -1; r <= 16; ++r)
                    for (bool skip : {false, true})
                        ASSERT_EQ(GridMapUtils::GetAllGridsRadius(s, r, skip), radiusByDefinition(s, r, skip))
                            << "start " << x << "," << y << " radius " << r << " skip " << skip;
                // The caller owns the buffer, and four entries are enough for one cell per
                // direction. Only the first n are filled, for example 2 at a board corner, so the
                // comparison must stop at n.
                Crdnt around[4];
                const int n = GridMapUtils::GetCrossNeighbours(s, around);
                ASSERT_EQ(V(around, around + n), GridMapUtils::GetCrossLines(s, 1, 1)) << "cell " << x << "," << y;
            }
    }
}

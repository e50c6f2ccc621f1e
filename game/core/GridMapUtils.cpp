/*
 * Answers geometric questions about a grid of integer cells, mostly as lists of cells: lines,
 * crosses, diagonals, diamonds, borders and neighbours. Queries that clip to the map read the
 * shared ranges mapInnerX and mapInnerY, so SetMapEdge has to run before them and changes their
 * later results. The rotation helpers and the two-zone split work on a fixed 8 by 8 board instead.
 * The order of cells in a result follows from the loops, so reordering a loop changes what callers
 * receive. Diamonds and neighbourhoods are limited by steps along the axes, while adjacency tests
 * and nearest or farthest picks use Euclidean distance.
 */
#include "game/core/GridMapUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Each range is a pair in which x is the lowest and y the highest coordinate, both inclusive.
Crdnt GridMapUtils::mapInnerX{0, 7};
Crdnt GridMapUtils::mapInnerY{0, 7};

namespace {

constexpr int kBoardSize = 8;

Crdnt AxisStep(EAxisDirection dir) {
    switch (dir) {
    case EAxisDirection::X_Positive: return {1, 0};
    case EAxisDirection::Y_Negative: return {0, -1};
    case EAxisDirection::X_Negative: return {-1, 0};
    case EAxisDirection::Y_Positive: return {0, 1};
    }
    return {0, 0};
}

// Guards the callers against a value cast from outside the four directions, for which AxisStep
// would give no movement.
bool IsAxis(EAxisDirection dir) {
    int v = static_cast<int>(dir);
    return v >= 0 && v <= 3;
}

void AppendUnique(std::vector<Crdnt>& out, Crdnt c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Euclidean distance in single precision, as every distance test of the board uses it.
float Distance(Crdnt a, Crdnt b) {
    auto dx = static_cast<float>(a.x - b.x);
    auto dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void GridMapUtils::SetMapEdge(Crdnt xrange, Crdnt yrange) {
    mapInnerX = xrange;
    mapInnerY = yrange;
}

bool GridMapUtils::IsInMap(Crdnt crdnt) { return IsCrdntInMapRange(mapInnerX, mapInnerY, crdnt); }

bool GridMapUtils::IsCrdntInMapRange(Crdnt MapInnerX, Crdnt MapInnerY, Crdnt crdnt) {
    return crdnt.x >= MapInnerX.x && crdnt.x <= MapInnerX.y && crdnt.y >= MapInnerY.x && crdnt.y <= MapInnerY.y;
}

GridMapUtils::CrdntMatrix GridMapUtils::GetBasicMapMatrix() {
    CrdntMatrix m(kBoardSize, std::vector<Crdnt>(kBoardSize));
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j) m[i][j] = {i, j};
    return m;
}

GridMapUtils::CrdntMatrix GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(int rotateTimes) {
    CrdntMatrix m = GetBasicMapMatrix();
    // Each pass is a quarter turn. Zero or a negative count leaves the basic matrix as it is, and
    // four turns restore it.
    for (int r = 0; r < rotateTimes; ++r) m = ClockwiseRotate90Matrix(m);
    return m;
}

GridMapUtils::CrdntMatrix GridMapUtils::ClockwiseRotate90Matrix(const CrdntMatrix& orgMatrix) {
    const int l0 = static_cast<int>(orgMatrix.size());
    const int l1 = l0 > 0 ? static_cast<int>(orgMatrix[0].size()) : 0;
    CrdntMatrix m(l1, std::vector<Crdnt>(l0));
    for (int i = 0; i < l0; ++i)
        for (int j = 0; j < l1; ++j) m[j][l0 - 1 - i] = orgMatrix[i][j];
    return m;
}

// The same mapping as one turn of the 8 by 8 matrix: (2, 1) goes to (1, 5). The 7 is the last
// index of that board and does not follow SetMapEdge.
Crdnt GridMapUtils::GetClockwiseRotate90Crdnt(Crdnt orgCrdnt) { return {orgCrdnt.y, 7 - orgCrdnt.x}; }

std::vector<Crdnt> GridMapUtils::GetFullMapCrdnts() {
    std::vector<Crdnt> out;
    for (int x = mapInnerX.x; x <= mapInnerX.y; ++x)
        for (int y = mapInnerY.x; y <= mapInnerY.y; ++y) out.push_back({x, y});
    return out;
}

// The first five matrix rows form the main zone, 40 cells, and the other three the sub zone, 24
// cells. Without a turn the main zone is x 0 to 4; after one turn it is y 0 to 4. Earlier contents
// of both lists are dropped.
void GridMapUtils::MakeTwoPartsMapHori(int rotateTimes, std::vector<Crdnt>& zoneMain, std::vector<Crdnt>& zoneSub) {
    CrdntMatrix m = GetClockwiseRotateCrdntsAtRightAngles(rotateTimes);
    zoneMain.clear();
    zoneSub.clear();
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j) (i <= 4 ? zoneMain : zoneSub).push_back(m[i][j]);
}

// Tests four whole lines, not a closed ring, and does not check that the cell is in the map. With
// offset 1 on a 0 to 7 map, (1, 0) passes because its x is 1.
bool GridMapUtils::IsBorderCrdnt(Crdnt crdnt, int offset) {
    return crdnt.x == mapInnerX.x + offset || crdnt.x == mapInnerX.y - offset || crdnt.y == mapInnerY.x + offset ||
           crdnt.y == mapInnerY.y - offset;
}

// Walks once round the edge from the lowest corner, first along x. Each later side starts past the
// corner already listed, and the last one also stops before the first cell, so an 8 by 8 map gives
// 8 + 7 + 7 + 6 = 28 cells. No cell repeats as long as the map spans at least two cells each way.
std::vector<Crdnt> GridMapUtils::GetMapBorderCrdnts() {
    const int minX = mapInnerX.x, maxX = mapInnerX.y, minY = mapInnerY.x, maxY = mapInnerY.y;
    std::vector<Crdnt> out;
    for (int x = minX; x <= maxX; ++x) out.push_back({x, minY});
    for (int y = minY + 1; y <= maxY; ++y) out.push_back({maxX, y});
    for (int x = maxX - 1; x >= minX; --x) out.push_back({x, maxY});
    for (int y = maxY - 1; y >= minY + 1; --y) out.push_back({minX, y});
    return out;
}

// Steps along one axis at a time, so successive cells share a side and the result has nx + ny + 1
// cells, both ends included. From (0, 0) to (2, 1) it gives (0, 0), (1, 0), (1, 1), (2, 1). The
// line is not clipped to the map.
std::vector<Crdnt> GridMapUtils::WalkLineGrids(Crdnt p0, Crdnt p1) {
    const int dx = p1.x - p0.x, dy = p1.y - p0.y;
    const int nx = std::abs(dx), ny = std::abs(dy);
    const int sx = dx >= 1 ? 1 : -1, sy = dy >= 1 ? 1 : -1;
    std::vector<Crdnt> out{p0};
    // Needed because the loop below steps before it tests: with both counts zero it would add a
    // cell next to p0.
    if (dx == 0 && dy == 0) return out;
    int ix = 0, iy = 0;
    Crdnt c = p0;
    do {
        // A zero count divides to infinity, so that axis never wins; ties step in y.
        float fx = (static_cast<float>(ix) + 0.5f) / static_cast<float>(nx);
        float fy = (static_cast<float>(iy) + 0.5f) / static_cast<float>(ny);
        if (fx < fy) {
            c.x += sx;
            ++ix;
        } else {
            c.y += sy;
            ++iy;
        }
        out.push_back(c);
    } while (iy < ny || ix < nx);
    return out;
}

// The offset is the distance of each arm's first cell from the centre, and lenth the number of
// cells per arm. Offset 0 with lenth 3 therefore reaches two cells out, offset 1 with lenth 3
// reaches three. An arm ends at the map edge.
std::vector<Crdnt> GridMapUtils::GetCrossLines(Crdnt startCrdnt, int lenth, int offset) {
    const Crdnt s = startCrdnt;
    std::vector<Crdnt> out;
    // The clamp keeps a negative lenth from turning into a huge unsigned size and a very large one
    // from reserving more than 33 cells.
    out.reserve(static_cast<size_t>(std::clamp(lenth, 0, kBoardSize)) * 4 + 1);
    // Arms that start off the centre never meet: only an offset of zero or less can repeat a cell.
    const bool mayRepeat = offset <= 0;
    auto add = [&](Crdnt c) {
        if (mayRepeat)
            AppendUnique(out, c);
        else
            out.push_back(c);
    };
    if (offset == 0) add(s);
    for (int i = 0; i < lenth && s.x + offset + i <= mapInnerX.y; ++i) add({s.x + offset + i, s.y});
    for (int i = 0; i < lenth && s.x - offset - i >= mapInnerX.x; ++i) add({s.x - offset - i, s.y});
    for (int i = 0; i < lenth && s.y + offset + i <= mapInnerY.y; ++i) add({s.x, s.y + offset + i});
    for (int i = 0; i < lenth && s.y - offset - i >= mapInnerY.x; ++i) add({s.x, s.y - offset - i});
    return out;
}

// Fills out from the front and returns how many entries are valid; the rest are left untouched. A
// corner cell gives 2. The caller's array spares an allocation.
int GridMapUtils::GetCrossNeighbours(Crdnt c, Crdnt (&out)[4]) {
    int n = 0;
    if (c.x + 1 <= mapInnerX.y) out[n++] = {c.x + 1, c.y};
    if (c.x - 1 >= mapInnerX.x) out[n++] = {c.x - 1, c.y};
    if (c.y + 1 <= mapInnerY.y) out[n++] = {c.x, c.y + 1};
    if (c.y - 1 >= mapInnerY.x) out[n++] = {c.x, c.y - 1};
    return n;
}

std::vector<std::vector<Crdnt>> GridMapUtils::GetProjectile4Lines(Crdnt startCrdnt, int lenth) {
    std::vector<std::vector<Crdnt>> out;
    GetProjectile4Lines(startCrdnt, lenth, out);
    return out;
}

void GridMapUtils::GetProjectile4Lines(Crdnt startCrdnt, int lenth, std::vector<std::vector<Crdnt>>& out) {
    const Crdnt s = startCrdnt;
    // There are four lines even when some are empty, so the index tells the direction: +x, -x, +y,
    // -y. Clearing the inner vectors instead of replacing them lets a reused out keep its memory.
    // The start cell is in none of them.
    out.resize(4);
    for (auto& line : out) line.clear();
    for (int i = 1; i <= lenth && s.x + i <= mapInnerX.y; ++i) out[0].push_back({s.x + i, s.y});
    for (int i = 1; i <= lenth && s.x - i >= mapInnerX.x; ++i) out[1].push_back({s.x - i, s.y});
    for (int i = 1; i <= lenth && s.y + i <= mapInnerY.y; ++i) out[2].push_back({s.x, s.y + i});
    for (int i = 1; i <= lenth && s.y - i >= mapInnerY.x; ++i) out[3].push_back({s.x, s.y - i});
}

std::vector<Crdnt> GridMapUtils::GetCrdntsAlongALineOfCross(EAxisDirection dir, Crdnt startCrdnt, int lenth,
                                                            bool isEndMustInMap) {
    std::vector<Crdnt> out;
    if (!IsAxis(dir)) return out;
    const Crdnt step = AxisStep(dir);
    Crdnt c = startCrdnt;
    // The cell is tested before the step, so without isEndMustInMap the line may end one cell
    // outside. On a 0 to 7 map, from (6, 0) along +x with lenth 5, it gives (7, 0) and (8, 0);
    // with the flag set, only (7, 0).
    while (IsInMap(c) && static_cast<int>(out.size()) < lenth) {
        c += step;
        if (!isEndMustInMap || IsInMap(c)) out.push_back(c);
    }
    return out;
}

namespace {
// The diagonal order shared by both GetDiagonalCrossLines overloads.
constexpr Crdnt kDiagonals[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
}  // namespace

std::vector<Crdnt> GridMapUtils::GetDiagonalCrossLines(Crdnt MapInnerX, Crdnt MapInnerY, Crdnt startCrdnt, int lenth) {
    std::vector<Crdnt> out;
    for (Crdnt d : kDiagonals) {
        Crdnt c = startCrdnt + d;
        // An arm stops at its first cell outside the given range, so an arm that begins outside
        // adds nothing.
        for (int i = 0; i < lenth && IsCrdntInMapRange(MapInnerX, MapInnerY, c); ++i, c += d) out.push_back(c);
    }
    return out;
}

std::vector<Crdnt> GridMapUtils::GetDiagonalCrossLines(Crdnt startCrdnt, int lenth, int ex) {
    std::vector<Crdnt> out;
    for (Crdnt d : kDiagonals) {
        // ex is the number of diagonal steps to the first cell: 1 starts next to the centre, 2
        // leaves one cell out. With 0 all four arms begin on the start cell itself, which is then
        // listed four times.
        Crdnt c{startCrdnt.x + d.x * ex, startCrdnt.y + d.y * ex};
        for (int i = 0; i < lenth && IsInMap(c); ++i, c += d) out.push_back(c);
    }
    return out;
}

std::vector<Crdnt> GridMapUtils::GetMiStyleLines(Crdnt start, int len, bool skipStart) {
    std::vector<Crdnt> out;
    // A len of zero still gives the start cell unless skipStart is set; a negative one gives
    // nothing.
    if (len < 0) return out;
    const Crdnt s = start;
    if (!skipStart) out.push_back(s);
    // Axis arms test only the moving coordinate.
    for (int i = 1; i <= len && s.x - i >= mapInnerX.x; ++i) out.push_back({s.x - i, s.y});
    for (int i = 1; i <= len && s.y - i >= mapInnerY.x; ++i) out.push_back({s.x, s.y - i});
    for (int i = 1; i <= len && s.x + i <= mapInnerX.y; ++i) out.push_back({s.x + i, s.y});
    for (int i = 1; i <= len && s.y + i <= mapInnerY.y; ++i) out.push_back({s.x, s.y + i});
    // This order differs from kDiagonals, so sharing that table would change the order of the
    // result.
    constexpr Crdnt diagonals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (Crdnt d : diagonals) {
        Crdnt c = s + d;
        for (int i = 0; i < len && IsInMap(c); ++i, c += d) out.push_back(c);
    }
    return out;
}

std::vector<Crdnt> GridMapUtils::GetAllGridsRadius(Crdnt start, int radius, bool skipStart) {
    std::vector<Crdnt> out;
    if (radius < 0) return out;
    // The diamond's rows clipped to the map, in the same order (rows, then columns): the walk
    // searches ask this for every cell they weigh.
    const int y0 = std::max(start.y - radius, mapInnerY.x), y1 = std::min(start.y + radius, mapInnerY.y);
    const int side = std::min(radius, kBoardSize);
    // An unclipped diamond has 2r(r + 1) + 1 cells, 13 for radius 2. The cap on side limits only
    // the reserved memory, to 145 cells, not the result.
    out.reserve(static_cast<size_t>(2 * side * (side + 1) + 1));
    for (int y = y0; y <= y1; ++y) {
        // The steps left for x after moving to this row. With radius 2, the centre row reaches 2
        // cells each way, the next row 1 and the outermost 0.
        const int reach = radius - std::abs(y - start.y);
        const int x0 = std::max(start.x - reach, mapInnerX.x), x1 = std::min(start.x + reach, mapInnerX.y);
        for (int x = x0; x <= x1; ++x)
            if (!(skipStart && x == start.x && y == start.y)) out.push_back({x, y});
    }
    return out;
}

int GridMapUtils::GetBlockCntDistance(Crdnt p1, Crdnt p2) { return std::abs(p1.x - p2.x) + std::abs(p1.y - p2.y); }

std::vector<Crdnt> GridMapUtils::GetCircleGridsRadius(Crdnt start, int radiusExcept, int radiusFull) {
    // Both discs list each cell once, so removing the inner disc is a filter in the outer's order.
    std::vector<Crdnt> out;
    for (const Crdnt& c : GetAllGridsRadius(start, radiusFull, false)) {
        // Keeps distances from radiusExcept + 1 to radiusFull: 1 and 3 leave the cells 2 or 3
        // steps away. 0 removes only the centre, and a negative value removes nothing.
        if (radiusExcept < 0 || GetBlockCntDistance(c, start) > radiusExcept) out.push_back(c);
    }
    return out;
}

// Gives a block of two by two cells with startPos as its lowest corner. It is all or nothing: one
// cell outside the map empties the result.
std::vector<Crdnt> GridMapUtils::Get4x4Grids(Crdnt startPos) {
    std::vector<Crdnt> out{
        startPos, {startPos.x + 1, startPos.y}, {startPos.x, startPos.y + 1}, {startPos.x + 1, startPos.y + 1}};
    for (const Crdnt& c : out)
        if (!IsInMap(c)) return {};
    return out;
}

namespace {
// The 3 by 3 block around pos, x in the outer loop, keeping cells within maxBlock steps.
std::vector<Crdnt> Neighbourhood(Crdnt pos, bool containSelf, int maxBlock) {
    std::vector<Crdnt> out;
    out.reserve(9);  // path searches call this for every expanded cell
    for (int x = pos.x - 1; x <= pos.x + 1; ++x) {
        for (int y = pos.y - 1; y <= pos.y + 1; ++y) {
            Crdnt c{x, y};
            // Within this block a side neighbour is 1 step away and a diagonal one 2, so maxBlock
            // 1 keeps the cross and 2 keeps the whole block.
            if (GridMapUtils::GetBlockCntDistance(c, pos) > maxBlock || !GridMapUtils::IsInMap(c)) continue;
            if (c == pos && !containSelf) continue;
            out.push_back(c);
        }
    }
    return out;
}
}  // namespace

std::vector<Crdnt> GridMapUtils::GetNB4Grid(Crdnt pos, bool containSelf) { return Neighbourhood(pos, containSelf, 1); }

std::vector<Crdnt> GridMapUtils::GetNB8Grid(Crdnt pos, bool containSelf) { return Neighbourhood(pos, containSelf, 2); }

// A diagonal neighbour is at about 1.41 and passes, while a cell two away is at 2 and fails. A
// cell also counts as its own neighbour, here and in IsNBGridCross.
bool GridMapUtils::IsNBGridCircle(Crdnt p1, Crdnt p2) { return Distance(p1, p2) <= 1.5f; }

// The small margin over 1 tolerates rounding and still keeps diagonals out.
bool GridMapUtils::IsNBGridCross(Crdnt p1, Crdnt p2) { return Distance(p1, p2) < 1.01f; }

ECrossDirection GridMapUtils::GetRelDirection(Crdnt from, Crdnt to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    if ((dx == 0 && dy == 0) || (dx > 0 && dy == 0)) return ECrossDirection::D1;
    if (dx == 0 && dy < 0) return ECrossDirection::D2;
    if (dx < 0 && dy == 0) return ECrossDirection::D3;
    if (dx == 0 && dy > 0) return ECrossDirection::D4;
    // Past this point both differences are non-zero. The Z values name a whole quadrant, not an
    // exact diagonal: an offset of (3, 1) is Z1 as well.
    if (dx > 0) return dy > 0 ? ECrossDirection::Z1 : ECrossDirection::Z2;
    return dy < 0 ? ECrossDirection::Z3 : ECrossDirection::Z4;
}

bool GridMapUtils::IsInRelCrossLine(Crdnt baseCrdnt, Crdnt checkCrdnt, bool skipSelf) {
    // Has to come first, because GetRelDirection reports D1 for equal cells and skipSelf would
    // have no effect.
    if (baseCrdnt == checkCrdnt) return !skipSelf;
    // Relies on the enum placing D1 to D4 below the Z values.
    return static_cast<int>(GetRelDirection(baseCrdnt, checkCrdnt)) <= static_cast<int>(ECrossDirection::D4);
}

namespace {
// Keys are distances rounded up: a diagonal neighbour (1.41) ties with a cell two steps away.
// The running bound compares raw distances against the best key so far, as the board's
// nearest and farthest picks always have.
std::vector<Crdnt> CrdntsAtExtremeKey(const std::vector<Crdnt>& checkList, Crdnt target, bool nearest) {
    // Starting at -1 lets a cell at distance 0 count in the farthest search. An empty list passes
    // both loops and gives an empty result.
    int best = nearest ? 9999 : -1;
    for (const Crdnt& c : checkList) {
        float d = Distance(c, target);
        if (nearest ? d < static_cast<float>(best) : d > static_cast<float>(best))
            best = static_cast<int>(std::ceil(d));
    }
    std::vector<Crdnt> out;
    // The second pass collects all ties in list order: distances 1.41, 2 and 3 share best 2 in the
    // nearest search, and the first two are returned.
    for (const Crdnt& c : checkList)
        if (static_cast<int>(std::ceil(Distance(c, target))) == best) out.push_back(c);
    return out;
}
}  // namespace

std::vector<Crdnt> GridMapUtils::GetNearestCrdnts(const std::vector<Crdnt>& checkList, Crdnt targetCrdnt) {
    return CrdntsAtExtremeKey(checkList, targetCrdnt, true);
}

std::vector<Crdnt> GridMapUtils::GetFarestCrdnts(const std::vector<Crdnt>& checkList, Crdnt targetCrdnt) {
    return CrdntsAtExtremeKey(checkList, targetCrdnt, false);
}

EAxisDirection GridMapUtils::GetRotatedDirection(EAxisDirection org, bool isClockwise) {
    if (!IsAxis(org)) return org;
    int v = static_cast<int>(org);
    // Adding 3 is one step back without a negative remainder: 0 gives 3, whereas (0 - 1) % 4 is -1
    // in C++.
    return static_cast<EAxisDirection>(isClockwise ? (v + 1) % 4 : (v + 3) % 4);
}

std::vector<Crdnt> GridMapUtils::GetRibbonDirectionArea(Crdnt startCrdnt, EAxisDirection dir, int length,
                                                        [[maybe_unused]] int width, int& lineLen) {
    std::vector<Crdnt> out = GetCrdntsAlongALineOfCross(dir, startCrdnt, length, true);
    // Recorded before the sides are added, so the caller can tell the first lineLen cells, the
    // centre line from near to far, from the side cells after them.
    lineLen = static_cast<int>(out.size());
    if (out.empty()) return out;
    // The first side is dir turned a quarter counter-clockwise, the second a quarter clockwise.
    const Crdnt side1 = AxisStep(GetRotatedDirection(dir, false));
    const Crdnt side2 = AxisStep(GetRotatedDirection(dir, true));
    for (int i = lineLen - 1; i >= 0; --i) {
        // Copied, not referenced, because push_back may move the vector's memory. Counting down
        // from lineLen - 1 also keeps the loop off the cells it appends, and lists the sides from
        // the far end back.
        const Crdnt c = out[i];
        if (IsInMap(c + side1)) out.push_back(c + side1);
        if (IsInMap(c + side2)) out.push_back(c + side2);
    }
    return out;
}

// sidelength counts the cells of one half including the centre, so 3 gives up to 5 cells. They are
// ordered outwards from the centre, the positive side first. The centre is added without a map
// test.
std::vector<Crdnt> GridMapUtils::GetOddVerticalLineArea(Crdnt centerCrdnt, bool isXAxis, int sidelength) {
    std::vector<Crdnt> out;
    if (sidelength < 1) return out;
    out.push_back(centerCrdnt);
    // isXAxis keeps x fixed: the line runs along y.
    const Crdnt step = isXAxis ? Crdnt{0, 1} : Crdnt{1, 0};
    for (int i = 1; i < sidelength; ++i) {
        Crdnt up{centerCrdnt.x + step.x * i, centerCrdnt.y + step.y * i};
        Crdnt down{centerCrdnt.x - step.x * i, centerCrdnt.y - step.y * i};
        if (IsInMap(up)) AppendUnique(out, up);
        if (IsInMap(down)) AppendUnique(out, down);
    }
    return out;
}

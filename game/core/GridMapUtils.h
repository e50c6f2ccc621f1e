#pragma once
// Geometry of the square fight board. Every list is a new list in a fixed order: callers take
// the first element, walk it in order or pick from it at random, so the order is part of each
// operation's contract.
#include <vector>

#include "game/core/Crdnt.h"

class GridMapUtils {
public:
    // [i][j]; the basic matrix holds the cell (i, j) at [i][j].
    using CrdntMatrix = std::vector<std::vector<Crdnt>>;

    // Inclusive ranges: x is the lowest and y the highest column (mapInnerX) or row (mapInnerY).
    static Crdnt mapInnerX;
    static Crdnt mapInnerY;

    GridMapUtils() = delete;

    static void SetMapEdge(Crdnt xrange, Crdnt yrange);
    static bool IsInMap(Crdnt crdnt);
    static bool IsCrdntInMapRange(Crdnt MapInnerX, Crdnt MapInnerY, Crdnt crdnt);

    // Always 8 by 8, whatever the map range.
    static CrdntMatrix GetBasicMapMatrix();
    static CrdntMatrix GetClockwiseRotateCrdntsAtRightAngles(int rotateTimes);
    static CrdntMatrix ClockwiseRotate90Matrix(const CrdntMatrix& orgMatrix);
    static Crdnt GetClockwiseRotate90Crdnt(Crdnt orgCrdnt);

    static std::vector<Crdnt> GetFullMapCrdnts();
    // zoneMain gets the first five rows of the turned matrix (40 cells), zoneSub the last three.
    static void MakeTwoPartsMapHori(int rotateTimes, std::vector<Crdnt>& zoneMain, std::vector<Crdnt>& zoneSub);

    static bool IsBorderCrdnt(Crdnt crdnt, int offset);
    static std::vector<Crdnt> GetMapBorderCrdnts();

    static std::vector<Crdnt> WalkLineGrids(Crdnt p0, Crdnt p1);
    static std::vector<Crdnt> GetCrossLines(Crdnt startCrdnt, int lenth, int offset);
    // GetCrossLines(c, 1, 1) into out, its count returned: path searches ask it of every cell.
    static int GetCrossNeighbours(Crdnt c, Crdnt (&out)[4]);
    // Four lists: +x, -x, +y, -y.
    static std::vector<std::vector<Crdnt>> GetProjectile4Lines(Crdnt startCrdnt, int lenth);
    // The same into out (made four lists, each refilled in its own storage): for callers asking
    // of many cells.
    static void GetProjectile4Lines(Crdnt startCrdnt, int lenth, std::vector<std::vector<Crdnt>>& out);
    static std::vector<Crdnt> GetCrdntsAlongALineOfCross(EAxisDirection dir, Crdnt startCrdnt, int lenth,
                                                         bool isEndMustInMap);
    static std::vector<Crdnt> GetDiagonalCrossLines(Crdnt MapInnerX, Crdnt MapInnerY, Crdnt startCrdnt, int lenth);
    static std::vector<Crdnt> GetDiagonalCrossLines(Crdnt startCrdnt, int lenth, int ex);
    static std::vector<Crdnt> GetMiStyleLines(Crdnt start, int len, bool skipStart);

    static std::vector<Crdnt> GetAllGridsRadius(Crdnt start, int radius, bool skipStart);
    static int GetBlockCntDistance(Crdnt p1, Crdnt p2);
    static std::vector<Crdnt> GetCircleGridsRadius(Crdnt start, int radiusExcept, int radiusFull);
    // A 2 by 2 block, despite the name.
    static std::vector<Crdnt> Get4x4Grids(Crdnt startPos);
    static std::vector<Crdnt> GetNB4Grid(Crdnt pos, bool containSelf);
    static std::vector<Crdnt> GetNB8Grid(Crdnt pos, bool containSelf);
    static bool IsNBGridCircle(Crdnt p1, Crdnt p2);
    static bool IsNBGridCross(Crdnt p1, Crdnt p2);

    static ECrossDirection GetRelDirection(Crdnt from, Crdnt to);
    static bool IsInRelCrossLine(Crdnt baseCrdnt, Crdnt checkCrdnt, bool skipSelf);
    static std::vector<Crdnt> GetNearestCrdnts(const std::vector<Crdnt>& checkList, Crdnt targetCrdnt);
    static std::vector<Crdnt> GetFarestCrdnts(const std::vector<Crdnt>& checkList, Crdnt targetCrdnt);
    static EAxisDirection GetRotatedDirection(EAxisDirection org, bool isClockwise);

    // The line, then one cell on each side of it; `width` is accepted and not used.
    static std::vector<Crdnt> GetRibbonDirectionArea(Crdnt startCrdnt, EAxisDirection dir, int length, int width,
                                                     int& lineLen);
    static std::vector<Crdnt> GetOddVerticalLineArea(Crdnt centerCrdnt, bool isXAxis, int sidelength);
};

#pragma once
// A perfect maze over a rectangle of nodes by random depth-first carving with backtracking.
// Node (i, j) sits at cell (2i + 1, 2j + 1); the cells between nodes are the walls to open.
#include <vector>

#include "game/core/Crdnt.h"

class RecursiveBacktrackerMazeGenerator {
public:
    enum class EPathFlag : int { Wall = 0, Path = 1 };

    struct MapCell {
        ::Crdnt Crdnt{};
        EPathFlag PathFlag = EPathFlag::Wall;
        bool VisitFlag = false;
        bool IsPathFromWall = false;  // a wall between two nodes that the carving opened
        bool IsStartPos = false;
        bool IsMarkedAsWall = false;  // a node the caller keeps closed
    };
    using Grid = std::vector<std::vector<MapCell>>;  // [x][y]

    // Node coordinates in node units. Logs the grid, top row first.
    const Grid& GenMapNodeStyle(int nodePerRowAmt, int nodePerColAmt, Crdnt startNodeCrdnt,
                                const std::vector<Crdnt>& markedWallNodes = {});
    const Grid& RectangleMap() const { return rectangleMap; }
    bool IsInRectangleShapedMap(int x, int y) const;
    bool IsInMap(Crdnt crdnt) const { return IsInRectangleShapedMap(crdnt.x, crdnt.y); }
    // One carving step from a node's cell; recurses depth first.
    void MakeMazeStep(Crdnt currentPos);

    int width = 0;
    int height = 0;
    Crdnt StartPoint{};

private:
    MapCell& At(Crdnt c) { return rectangleMap[c.x][c.y]; }
    Grid rectangleMap;
};

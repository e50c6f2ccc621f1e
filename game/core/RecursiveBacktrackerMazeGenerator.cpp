/*
 * Builds a maze grid in stages: GenMapNodeStyle lays out borders, separate open nodes and marked
 * walls, MakeMazeStep carves passages from the start cell, and the result goes to the log.
 * PathFlag tells the carving which neighbours it may enter, VisitFlag which cells it has reached.
 * The grid is rebuilt on each generation, so no flag of an earlier run survives, and a reference
 * returned earlier shows the new maze.
 */
#include "game/core/RecursiveBacktrackerMazeGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/RandomUtil.h"

using Maze = RecursiveBacktrackerMazeGenerator;

const Maze::Grid& Maze::GenMapNodeStyle(int nodePerRowAmt, int nodePerColAmt, Crdnt startNodeCrdnt,
                                        const std::vector<Crdnt>& markedWallNodes) {
    width = 2 * nodePerRowAmt + 1;
    height = 2 * nodePerColAmt + 1;
    StartPoint = {2 * startNodeCrdnt.x + 1, 2 * startNodeCrdnt.y + 1};

    // A negative size becomes zero cells, and IsInMap then refuses every position.
    rectangleMap.assign(width > 0 ? width : 0, std::vector<MapCell>(height > 0 ? height : 0));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            MapCell& cell = rectangleMap[x][y];
            cell.Crdnt = {x, y};
            bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Two nodes in a row give width 5: nodes at x = 1 and 3, a wall between them at 2.
            cell.PathFlag = !border && x % 2 == 1 && y % 2 == 1 ? EPathFlag::Path : EPathFlag::Wall;
            for (const Crdnt& node : markedWallNodes) {
                if (Crdnt{2 * node.x + 1, 2 * node.y + 1} == cell.Crdnt) {
                    cell.PathFlag = EPathFlag::Wall;
                    cell.IsMarkedAsWall = true;
                }
            }
        }
    }

    if (!IsInMap(StartPoint)) {
        eng::Log::Error("Maze start node (" + std::to_string(startNodeCrdnt.x) + ", " +
                        std::to_string(startNodeCrdnt.y) + ") is outside the node grid");
        return rectangleMap;
    }
    MakeMazeStep(StartPoint);
    At(StartPoint).IsStartPos = true;

    std::string text;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const MapCell& cell = rectangleMap[x][y];
            text += cell.IsMarkedAsWall ? '#' : (cell.PathFlag == EPathFlag::Path ? '1' : '0');
        }
        text += '\n';
    }
    eng::Log::Info(text);
    return rectangleMap;
}

bool Maze::IsInRectangleShapedMap(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

void Maze::MakeMazeStep(Crdnt currentPos) {
    if (!IsInMap(currentPos)) return;
    MapCell& here = At(currentPos);
    if (here.VisitFlag) return;
    here.VisitFlag = true;

    struct Step {
        Crdnt next;
        Crdnt wall;
    };
    const int x = currentPos.x, y = currentPos.y;
    const Step all[4] = {
        {{x + 2, y}, {x + 1, y}}, {{x - 2, y}, {x - 1, y}}, {{x, y + 2}, {x, y + 1}}, {{x, y - 2}, {x, y - 1}}};
    std::vector<Step> candidates;
    for (const Step& s : all) {
        // The bounds test must come first: a node at x = 1 has its left neighbour at -1, which At
        // would index unchecked.
        if (!IsInMap(s.next)) continue;
        const MapCell& n = At(s.next);
        if (n.PathFlag == EPathFlag::Path && !n.VisitFlag) candidates.push_back(s);
    }

    while (!candidates.empty()) {
        int idx = RandomUtil::RandomIdx(static_cast<int>(candidates.size()), false);
        Step chosen = candidates[idx];
        MapCell& wall = At(chosen.wall);
        wall.PathFlag = EPathFlag::Path;
        wall.VisitFlag = true;
        wall.IsPathFromWall = true;
        candidates.erase(candidates.begin() + idx);
        MakeMazeStep(chosen.next);
        // The recursion may have reached other neighbours by a longer way, and opening their walls
        // too would make a loop. Going from the back keeps the indices still to be tested valid
        // after an erase.
        for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
            if (At(candidates[i].next).VisitFlag) candidates.erase(candidates.begin() + i);
        }
    }
}

#pragma once
// The range shapes of the behaviour-series acts: lists of highlighted cells on the fight grid
// (axis lines, diagonals, rings with or without a walking-distance test, squares, three cells
// across a direction, a single cell) and the direction from one cell to another. No state.
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/map/HighlightTiles.h"

using HLInfoList = std::vector<HighlightTileInfo>;
using CrdntList = std::vector<Crdnt>;

struct BSHelper {
    static ECrossDirection DetectDirection(Crdnt startCrdnt, Crdnt exeCrdnt);
    // The cell one step in a straight direction; a diagonal leaves the cell as it is.
    static Crdnt GetNextCrdntInCrossDir(Crdnt crdnt, ECrossDirection dir);
    static const char* DirName(ECrossDirection dir);

    static HLInfoList GetSingleCrdntHightlight(Crdnt startCrdnt, const std::string& hlSliceName);
    static HLInfoList FillAllCrdntToSame(const CrdntList& crdntList, const std::string& hlSliceName);
    static HLInfoList GetCrossLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset);
    // As the cross lines, each entry grouped by its direction from the start.
    static HLInfoList GetGroupedCrossLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth,
                                                   int offset);
    static HLInfoList GetDiagonalLineHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset,
                                               const CrdntList* whtPosList = nullptr,
                                               const CrdntList* blkPosList = nullptr);
    // The Manhattan ring from offset to lenth; cells that can be entered or hold a hittable thing.
    static HLInfoList GetRadiusHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth, int offset,
                                         const CrdntList* whtPosList = nullptr, const CrdntList* blkPosList = nullptr);
    // The ring less the cells more than lenth walking steps away; a cell no path reaches stays.
    static HLInfoList GetStepDistanceHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth,
                                               int offset, const CrdntList* whtPosList = nullptr,
                                               const CrdntList* blkPosList = nullptr);
    static HLInfoList GetSquareHighlight(Crdnt startCrdnt, const std::string& hlSliceName, int lenth,
                                         const CrdntList* whtPosList = nullptr, const CrdntList* blkPosList = nullptr);
    // The neighbour in dir (kept even off the map) and the two cells beside it; a diagonal gives
    // the start alone.
    static HLInfoList GetHori3Highlight(Crdnt startCrdnt, ECrossDirection dir, const std::string& hlSliceName);
};

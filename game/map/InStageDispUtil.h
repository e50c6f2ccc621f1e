#pragma once
// Draw order on the fight grid: the display line of a cell, 14 - (x + y), so cells nearer the
// viewer are drawn over those behind; everything of the grid sits in one sorting layer.
#include <string>
#include <unordered_map>

#include "game/core/Crdnt.h"

class InStageDispUtil {
public:
    static constexpr const char* kSortingLayer = "StageMapLineDisp";
    // 15 (in front of every cell) and a warning for a cell off the board.
    static int GetDispLineInStage(Crdnt crdnt);
    static const std::unordered_map<Crdnt, int>& CrdntToDispLineDict();
    // Adds the grid's sorting layer after the ones already known, once (start-up).
    static void RegisterSortingLayer();
};

std::string CrdntText(Crdnt c);

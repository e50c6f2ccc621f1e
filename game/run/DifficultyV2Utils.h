#pragma once
// The one lookup of difficulty-ladder items: the sum of a "dfv2_item_" key over the running
// run's ladder level.
#include <string>

class DifficultyV2Utils {
public:
    DifficultyV2Utils() = delete;
    // 0 without a run or without the ladder asset.
    static int GetSumIntByDiffLvInSess(const std::string& itemKey);
};

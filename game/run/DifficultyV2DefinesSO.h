#pragma once
// The difficulty ladder: an easy level and cumulative levels 1, 2, 3, ... of keyed integers.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class DifficultyV2DefineItem {
public:
    std::string Disp;
    std::string Key;  // "dfv2_item_..."
    int IntVal = 0;
};

class DifficultyV2LevelDefine {
public:
    int ExtraSoulOrbsPercent = 0;
    std::vector<DifficultyV2DefineItem> RelDiffV2ItemList;
};

class DifficultyV2DefinesSO {
public:
    DifficultyV2LevelDefine EasyModeLevelDefine;
    std::vector<DifficultyV2LevelDefine> DifficultyLevels;  // index 0 is ladder level 1

    // 0 for lv <= 0; else the sum over ladder levels 1 to lv (fewer when the ladder is shorter).
    int GetSumExtraSoulOrbPercent(int lv) const;
    // 0 for lv 0; the easy level's items for lv < 0; the ladder levels 1 to lv for lv > 0.
    int GetSumIntByDiffLv(int lv, const std::string& itemKey) const;
    // Disp of every item, easy level and ladder, from the translation of its Key.
    void RefreshAllItemDisp();
};

void from_json(const nlohmann::json& j, DifficultyV2DefineItem& c);
void from_json(const nlohmann::json& j, DifficultyV2LevelDefine& c);
void from_json(const nlohmann::json& j, DifficultyV2DefinesSO& c);

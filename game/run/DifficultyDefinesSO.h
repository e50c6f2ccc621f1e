#pragma once
// The first-generation difficulty settings ("dif_" keys), one level each in the profile.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class DifficultyDefineItem {
public:
    virtual ~DifficultyDefineItem() = default;

    std::string Disp;
    std::string Key;
    std::string ValDispStyle = "{{v}}";
    int Lv0Val = 0;
    bool JustDispAsLv = false;
    std::vector<int> IntForLevels;  // levels 1, 2, ...
    bool IsForGoodEnding = false;

    // 0 below level 1; the last entry above the list.
    virtual int GetValOfLevel(int lv) const;
    // A one-level setting is a switch ("ui_switch_off" below level 1, else "ui_switch_on");
    // otherwise ValDispStyle filled with Lv0Val at level 0, the level's value, or the level
    // itself with JustDispAsLv.
    virtual std::string GetLevelValDisp(int lv) const;
    // Disp becomes the translation of Key.
    void RefreshDisp();
};

class DifficultyDefinesSO {
public:
    std::vector<DifficultyDefineItem> DifficultyItems;

    const DifficultyDefineItem* GetDefineByKey(const std::string& key) const;
    void RefreshAllDisp();
};

void from_json(const nlohmann::json& j, DifficultyDefineItem& c);
void from_json(const nlohmann::json& j, DifficultyDefinesSO& c);

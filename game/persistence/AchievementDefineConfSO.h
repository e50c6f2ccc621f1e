#pragma once
// The achievements: keyed goals, unlocked by a global statistic or named by game code.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class AchievementDefine {
public:
    std::string DispName;
    std::string DispDesc;
    std::string Key;         // "ACH_..."
    std::string RelStatKey;  // empty: unlocked by key only
    int RelStatValUnlock = 1;

    // DispName and DispDesc from the translations of Key and Key + "_desc".
    void RefreshDisp();
};

class AchievementDefineConfSO {
public:
    std::vector<AchievementDefine> AchDefineList;

    const AchievementDefine* GetAchievementDefine(const std::string& key) const;
    // Screens translate the keys themselves; this fills the records' own texts.
    void RefreshAllDisp();
};

void from_json(const nlohmann::json& j, AchievementDefine& c);
void from_json(const nlohmann::json& j, AchievementDefineConfSO& c);

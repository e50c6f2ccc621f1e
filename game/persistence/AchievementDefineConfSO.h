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
};

class AchievementDefineConfSO {
public:
    std::vector<AchievementDefine> AchDefineList;

    const AchievementDefine* GetAchievementDefine(const std::string& key) const;
};

void from_json(const nlohmann::json& j, AchievementDefine& c);
void from_json(const nlohmann::json& j, AchievementDefineConfSO& c);

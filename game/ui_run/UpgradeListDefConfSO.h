#pragma once
// A list of upgrade records: the talents of the soul-orb shop, and the run upgrades and skills.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class UpgradeItem {
public:
    struct ParamPerLevel {
        int EffectVal = 0;
        int Price = 0;
    };

    std::string DispName;
    std::string NameKey;
    std::string ValueDispStyle = "{{v}}";
    std::vector<ParamPerLevel> ParamForLevels;  // entry i describes level i + 1
    std::vector<std::string> LinkNextKeys;
    int CurrLevel = 0;

    std::string DescKey() const { return NameKey + "_desc"; }
    // The level count: the number of level entries, 1 without any.
    int GetMaxLevelCanUpgrade() const;
    // The effect at the current level; 0 at level 0; levels past the list keep the last value.
    int GetEffectVal() const;
};

class UpgradeListDefConfSO {
public:
    std::string Comment;
    std::vector<UpgradeItem> UpgradeItems;

    UpgradeItem* GetDefineByKey(const std::string& key);
};

void from_json(const nlohmann::json& j, UpgradeItem::ParamPerLevel& c);
void from_json(const nlohmann::json& j, UpgradeItem& c);
void from_json(const nlohmann::json& j, UpgradeListDefConfSO& c);

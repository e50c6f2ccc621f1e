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
    // The next level's effect; 0 without a list or at the last level.
    int GetNextUpgradeEffectVal() const;
    // The price of the next level; 0 without a list or at the last level.
    int GetPrice() const;
    bool HasUnlocked() const { return CurrLevel > 0; }
    bool HasLevelMax() const { return CurrLevel >= GetMaxLevelCanUpgrade(); }
    // One level up below the last; neither charges nor saves.
    bool UpgradeLevel();
    std::string GetDispName() const;
    // With a key, DispName becomes GetDispName().
    void RefreshDispName();
    // The description with "{{v}}" as the next level's effect, or the current one at the last level.
    std::string GetDispDesc() const;
};

class UpgradeListDefConfSO {
public:
    std::string Comment;
    std::vector<UpgradeItem> UpgradeItems;

    UpgradeItem* GetDefineByKey(const std::string& key);
    void RefreshAllDispNames();
    // Over the levels held in the records (the shop copies them from the profile).
    int GetUnlockedItemsAmount() const;
    int GetSumUpgradeLevel() const;
};

void from_json(const nlohmann::json& j, UpgradeItem::ParamPerLevel& c);
void from_json(const nlohmann::json& j, UpgradeItem& c);
void from_json(const nlohmann::json& j, UpgradeListDefConfSO& c);

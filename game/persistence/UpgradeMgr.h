#pragma once
// The managers of upgrade records: a list of records and how a level is loaded and kept. The
// talent manager reads and writes the profile ("Talent_" + key); the run upgrades' manager
// (game/run/SessionUpgradeMgr) turns a level into a change of the run.
#include <string>
#include <vector>

#include "game/persistence/UpgradeListDefConfSO.h"

class UpgradeMgr {
public:
    virtual ~UpgradeMgr() = default;
    std::vector<UpgradeItem> UpgradeItemList;

    virtual void LoadAllUpgradeItems() {}
    virtual void SaveUpgradeLevel(UpgradeItem item) { (void)item; }

    // The first record of that key; with mustUnlocked, records at level 0 are passed over.
    UpgradeItem* GetUpgradeByKey(const std::string& key, bool mustUnlocked);
    bool HasUnlockedThisUpgrade(const std::string& key);
    // The records below their last level, in list order; empty for an empty list.
    std::vector<UpgradeItem*> GetAllUpgradableItems();
};

class TalentUpgradeMgr : public UpgradeMgr {
public:
    // The records of "TalentUpgradeDefConf", each at the profile's level of its key.
    void LoadAllUpgradeItems() override;
    void SaveUpgradeLevel(UpgradeItem item) override;
};

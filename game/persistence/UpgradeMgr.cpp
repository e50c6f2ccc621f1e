/*
 * Keeps a working list of upgrade records and, for talents, links it to the profile. Loading
 * copies the configured records and lays the profile's levels over them; look-ups then hand out
 * pointers into that list, and saving writes one record's level back.
 */
#include "game/persistence/UpgradeMgr.h"

#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/GameProfileData.h"

UpgradeItem* UpgradeMgr::GetUpgradeByKey(const std::string& key, bool mustUnlocked) {
    for (UpgradeItem& item : UpgradeItemList)
        if (item.NameKey == key && (!mustUnlocked || item.CurrLevel > 0)) return &item;
    return nullptr;
}

bool UpgradeMgr::HasUnlockedThisUpgrade(const std::string& key) {
    const UpgradeItem* item = GetUpgradeByKey(key, false);
    return item && item->CurrLevel > 0;
}

std::vector<UpgradeItem*> UpgradeMgr::GetAllUpgradableItems() {
    std::vector<UpgradeItem*> out;
    // The pointers refer to elements of UpgradeItemList, so they must not be kept across a reload
    // or any other change of the list's size.
    for (UpgradeItem& item : UpgradeItemList)
        if (!item.HasLevelMax()) out.push_back(&item);
    return out;
}

void TalentUpgradeMgr::LoadAllUpgradeItems() {
    UpgradeItemList.clear();
    auto conf = GameAPPGlobal::LoadConfAsset<UpgradeListDefConfSO>("TalentUpgradeDefConf");
    if (!conf) return;
    // This is a copy, so the levels set below do not reach the asset's own records.
    UpgradeItemList = conf->UpgradeItems;
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    for (UpgradeItem& item : UpgradeItemList)
        if (!item.NameKey.empty()) item.CurrLevel = profile ? profile->GetTalentLevel(item.NameKey) : 0;
}

void TalentUpgradeMgr::SaveUpgradeLevel(UpgradeItem item) {
    if (item.NameKey.empty()) return;
    if (const GameProfileData* profile = GameCtrlQueries::Get().Profile()) profile->SaveTalent(item.NameKey, item.CurrLevel);
}

/*
 * Turns an upgrade's level entries into a level count and a current effect, finds records by key,
 * and defines the JSON readers for these types.
 */
#include "game/ui_run/UpgradeListDefConfSO.h"

#include <algorithm>

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

int UpgradeItem::GetMaxLevelCanUpgrade() const {
    return ParamForLevels.empty() ? 1 : static_cast<int>(ParamForLevels.size());
}

int UpgradeItem::GetEffectVal() const {
    if (ParamForLevels.empty() || CurrLevel <= 0) return 0;
    // With three entries, level 2 reads index 1, and level 5 is held to 3 and reads index 2.
    return ParamForLevels[std::min<size_t>(CurrLevel, ParamForLevels.size()) - 1].EffectVal;
}

UpgradeItem* UpgradeListDefConfSO::GetDefineByKey(const std::string& key) {
    return ConfListUtil::FirstWith(UpgradeItems, &UpgradeItem::NameKey, key);
}

CG_FROM_JSON_FIELDS(UpgradeItem::ParamPerLevel, EffectVal, Price)

CG_FROM_JSON_FIELDS(UpgradeItem, DispName, NameKey, ValueDispStyle, ParamForLevels, LinkNextKeys, CurrLevel)

CG_FROM_JSON_FIELDS(UpgradeListDefConfSO, Comment, UpgradeItems)

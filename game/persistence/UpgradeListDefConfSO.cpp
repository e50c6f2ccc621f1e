#include "game/persistence/UpgradeListDefConfSO.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"
#include "game/core/LocTextUtil.h"

int UpgradeItem::GetMaxLevelCanUpgrade() const {
    return ParamForLevels.empty() ? 1 : static_cast<int>(ParamForLevels.size());
}

int UpgradeItem::GetEffectVal() const {
    if (ParamForLevels.empty() || CurrLevel <= 0) return 0;
    return ParamForLevels[std::min<size_t>(CurrLevel, ParamForLevels.size()) - 1].EffectVal;
}

int UpgradeItem::GetNextUpgradeEffectVal() const {
    if (CurrLevel < 0 || CurrLevel >= static_cast<int>(ParamForLevels.size())) return 0;
    return ParamForLevels[static_cast<size_t>(CurrLevel)].EffectVal;
}

int UpgradeItem::GetPrice() const {
    if (CurrLevel < 0 || CurrLevel >= static_cast<int>(ParamForLevels.size())) return 0;
    return ParamForLevels[static_cast<size_t>(CurrLevel)].Price;
}

bool UpgradeItem::UpgradeLevel() {
    if (CurrLevel >= GetMaxLevelCanUpgrade()) return false;
    ++CurrLevel;
    return true;
}

std::string UpgradeItem::GetDispName() const { return eng::Localization::Translate(NameKey); }

void UpgradeItem::RefreshDispName() {
    if (!NameKey.empty()) DispName = GetDispName();
}

std::string UpgradeItem::GetDispDesc() const {
    return LocTextUtil::FillV(eng::Localization::Translate(DescKey()),
                              HasLevelMax() ? GetEffectVal() : GetNextUpgradeEffectVal());
}

void UpgradeListDefConfSO::RefreshAllDispNames() {
    for (auto& item : UpgradeItems) item.RefreshDispName();
}

UpgradeItem* UpgradeListDefConfSO::GetDefineByKey(const std::string& key) {
    return ConfListUtil::FirstWith(UpgradeItems, &UpgradeItem::NameKey, key);
}

int UpgradeListDefConfSO::GetUnlockedItemsAmount() const {
    return static_cast<int>(std::count_if(UpgradeItems.begin(), UpgradeItems.end(),
                                          [](const UpgradeItem& i) { return i.CurrLevel > 0; }));
}

int UpgradeListDefConfSO::GetSumUpgradeLevel() const {
    int sum = 0;
    for (const UpgradeItem& i : UpgradeItems)
        if (i.CurrLevel > 0) sum += i.CurrLevel;
    return sum;
}

CG_RECORD_READ(UpgradeItem::ParamPerLevel, EffectVal, Price)

CG_RECORD_READ(UpgradeItem, DispName, NameKey, ValueDispStyle, ParamForLevels, LinkNextKeys, CurrLevel)

CG_RECORD_READ(UpgradeListDefConfSO, Comment, UpgradeItems)

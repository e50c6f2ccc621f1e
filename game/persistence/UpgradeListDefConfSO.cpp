/*
 * Turns a record's current level into its effect, price and texts, and reads the record lists from
 * JSON. CurrLevel is the state the record methods share: UpgradeLevel raises it, and the getters
 * work out their answer from it on each call. DispName is a stored text instead, so it keeps its
 * old value until a refresh.
 */
#include "game/persistence/UpgradeListDefConfSO.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"
#include "game/core/LocTextUtil.h"

int UpgradeItem::GetMaxLevelCanUpgrade() const {
    // A record without level entries still counts one level, so it can go from 0 to 1, with price
    // and effect both 0.
    return ParamForLevels.empty() ? 1 : static_cast<int>(ParamForLevels.size());
}

int UpgradeItem::GetEffectVal() const {
    if (ParamForLevels.empty() || CurrLevel <= 0) return 0;
    // The current level sits one entry back: level 2 reads entry 1.
    return ParamForLevels[std::min<size_t>(CurrLevel, ParamForLevels.size()) - 1].EffectVal;
}

int UpgradeItem::GetNextUpgradeEffectVal() const {
    if (CurrLevel < 0 || CurrLevel >= static_cast<int>(ParamForLevels.size())) return 0;
    // CurrLevel serves unshifted as the index of the next level: at level 1 of 3, entry 1
    // describes level 2. At level 3 there is no further entry and the result is 0.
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
    // At the last level there is no next effect to show, so the text falls back to the one already
    // reached.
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
    // Levels of 0 or below add nothing, so levels 2, 0 and 3 give a sum of 5, with two items
    // unlocked.
    return sum;
}

namespace {
// A level's effect is an amount or a percent the rules add to HP, money, slots or prices, and its
// price is paid in orbs or money: beyond these no talent or upgrade is played, and sums of them
// (HP grown by a percent of HP) stay far from int's end.
constexpr int kMaxLevelEffect = 1000;
constexpr int kMaxLevelPrice = 1'000'000;
}  // namespace

void from_json(const nlohmann::json& j, UpgradeItem::ParamPerLevel& c) {
    static constexpr const char* record = "UpgradeItem::ParamPerLevel";
    // Anything that is not a record leaves c with the values it already had.
    if (!eng::fields::IsRecord(j, record)) return;
    eng::ReadFieldIn(j, record, "EffectVal", c.EffectVal, -kMaxLevelEffect, kMaxLevelEffect);
    eng::ReadFieldIn(j, record, "Price", c.Price, 0, kMaxLevelPrice);
}

CG_RECORD_READ(UpgradeItem, DispName, NameKey, ValueDispStyle, ParamForLevels, LinkNextKeys, CurrLevel)

CG_RECORD_READ(UpgradeListDefConfSO, Comment, UpgradeItems)

/*
 * Turns a setting's level into its value and its display text, and reads the settings from JSON.
 * Disp is a stored translation that changes only on refresh.
 */
#include "game/run/DifficultyDefinesSO.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"
#include "game/core/LocTextUtil.h"

int DifficultyDefineItem::GetValOfLevel(int lv) const {
    if (lv < 1 || IntForLevels.empty()) return 0;
    // With entries 10 and 20, level 1 gives 10 and level 3 still gives 20.
    return IntForLevels[std::min<size_t>(lv, IntForLevels.size()) - 1];
}

std::string DifficultyDefineItem::GetLevelValDisp(int lv) const {
    if (IntForLevels.size() == 1) return eng::Localization::Translate(lv < 1 ? "ui_switch_off" : "ui_switch_on");
    // Lv0Val applies to level 0 alone; a negative level shows 0. JustDispAsLv then overrides
    // either result.
    int v = lv == 0 ? Lv0Val : GetValOfLevel(lv);
    if (JustDispAsLv) v = lv;
    return LocTextUtil::FillV(ValDispStyle, v);
}

void DifficultyDefineItem::RefreshDisp() { Disp = eng::Localization::Translate(Key); }

void DifficultyDefinesSO::RefreshAllDisp() {
    for (auto& item : DifficultyItems) item.RefreshDisp();
}

const DifficultyDefineItem* DifficultyDefinesSO::GetDefineByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(DifficultyItems, &DifficultyDefineItem::Key, key);
}

CG_RECORD_READ(DifficultyDefineItem, Disp, Key, ValDispStyle, Lv0Val, JustDispAsLv, IntForLevels, IsForGoodEnding)

CG_RECORD_READ(DifficultyDefinesSO, DifficultyItems)

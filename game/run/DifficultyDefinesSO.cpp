#include "game/run/DifficultyDefinesSO.h"

#include <algorithm>

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

int DifficultyDefineItem::GetValOfLevel(int lv) const {
    if (lv < 1 || IntForLevels.empty()) return 0;
    return IntForLevels[std::min<size_t>(lv, IntForLevels.size()) - 1];
}

const DifficultyDefineItem* DifficultyDefinesSO::GetDefineByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(DifficultyItems, &DifficultyDefineItem::Key, key);
}

CG_FROM_JSON_FIELDS(DifficultyDefineItem, Disp, Key, ValDispStyle, Lv0Val, JustDispAsLv, IntForLevels,
                    IsForGoodEnding)

CG_FROM_JSON_FIELDS(DifficultyDefinesSO, DifficultyItems)

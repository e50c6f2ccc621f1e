/*
 * Adds up the ladder's integers for a given level. Ladder levels are cumulative, each contributing
 * on top of those below it, while the easy level stands alone and is chosen by a negative number.
 */
#include "game/run/DifficultyV2DefinesSO.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"

namespace {
int SumOfKey(const DifficultyV2LevelDefine& level, const std::string& key) {
    int sum = 0;
    // A key listed twice within one level counts twice.
    for (auto& item : level.RelDiffV2ItemList)
        if (item.Key == key) sum += item.IntVal;
    return sum;
}
}  // namespace

int DifficultyV2DefinesSO::GetSumExtraSoulOrbPercent(int lv) const {
    int sum = 0;
    // A level above the ladder is cut to its length; one of 0 or below leaves the loop without a
    // pass.
    int n = std::min(lv, static_cast<int>(DifficultyLevels.size()));
    for (int i = 0; i < n; ++i) sum += DifficultyLevels[i].ExtraSoulOrbsPercent;
    return sum;
}

int DifficultyV2DefinesSO::GetSumIntByDiffLv(int lv, const std::string& itemKey) const {
    if (lv < 0) return SumOfKey(EasyModeLevelDefine, itemKey);
    int sum = 0;
    int n = std::min(lv, static_cast<int>(DifficultyLevels.size()));
    // If level 1 holds 5 for the key and level 2 holds 10, lv 2 gives 15.
    for (int i = 0; i < n; ++i) sum += SumOfKey(DifficultyLevels[i], itemKey);
    return sum;
}

void DifficultyV2DefinesSO::RefreshAllItemDisp() {
    auto refresh = [](DifficultyV2LevelDefine& level) {
        for (auto& item : level.RelDiffV2ItemList) item.Disp = eng::Localization::Translate(item.Key);
    };
    refresh(EasyModeLevelDefine);
    for (auto& level : DifficultyLevels) refresh(level);
}

CG_RECORD_READ(DifficultyV2DefineItem, Disp, Key, IntVal)

CG_RECORD_READ(DifficultyV2LevelDefine, ExtraSoulOrbsPercent, RelDiffV2ItemList)

CG_RECORD_READ(DifficultyV2DefinesSO, EasyModeLevelDefine, DifficultyLevels)

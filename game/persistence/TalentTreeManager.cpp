/*
 * Joins two sources by the talent's key: the level comes from the current profile, the effect
 * values from the talent configuration.
 */
#include "game/persistence/TalentTreeManager.h"

#include <algorithm>

#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/UpgradeListDefConfSO.h"

namespace {
int CurrentLevel(const std::string& key) {
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->GetTalentLevel(key) : 0;
}
}  // namespace

bool TalentTreeManager::HaveThisTalentUpgraded(const std::string& key) { return CurrentLevel(key) > 0; }

int TalentTreeManager::GetEffectValOfCurrLevel(const std::string& key) {
    const int level = CurrentLevel(key);
    if (level <= 0) return kNoEffect;
    const UpgradeItem* def = GameAPPGlobal::Conf_Talent ? GameAPPGlobal::Conf_Talent->GetDefineByKey(key) : nullptr;
    if (!def || def->ParamForLevels.empty()) return kNoEffect;
    const size_t n = def->ParamForLevels.size();
    // Entry 0 is level 1: with three entries, level 5 is cut to 3 and reads entry 2. The checks
    // above keep both level and n at 1 or more, so the subtraction cannot wrap.
    return def->ParamForLevels[std::min<size_t>(static_cast<size_t>(level), n) - 1].EffectVal;
}

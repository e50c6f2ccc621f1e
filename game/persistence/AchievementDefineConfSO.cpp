/*
 * Looks achievement definitions up by key, fills their display texts from translations and reads
 * them from JSON.
 */
#include "game/persistence/AchievementDefineConfSO.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

void AchievementDefine::RefreshDisp() {
    // Overwrites any text the JSON supplied; the result is stored, so it stays as it is until the
    // next refresh.
    DispName = eng::Localization::Translate(Key);
    DispDesc = eng::Localization::Translate(Key + "_desc");
}

void AchievementDefineConfSO::RefreshAllDisp() {
    for (auto& def : AchDefineList) def.RefreshDisp();
}

const AchievementDefine* AchievementDefineConfSO::GetAchievementDefine(const std::string& key) const {
    return ConfListUtil::FirstWith(AchDefineList, &AchievementDefine::Key, key);
}

CG_RECORD_READ(AchievementDefine, DispName, DispDesc, Key, RelStatKey, RelStatValUnlock)

CG_RECORD_READ(AchievementDefineConfSO, AchDefineList)

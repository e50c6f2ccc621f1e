#include "game/persistence/AchievementDefineConfSO.h"

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

const AchievementDefine* AchievementDefineConfSO::GetAchievementDefine(const std::string& key) const {
    return ConfListUtil::FirstWith(AchDefineList, &AchievementDefine::Key, key);
}

CG_FROM_JSON_FIELDS(AchievementDefine, DispName, DispDesc, Key, RelStatKey, RelStatValUnlock)

CG_FROM_JSON_FIELDS(AchievementDefineConfSO, AchDefineList)

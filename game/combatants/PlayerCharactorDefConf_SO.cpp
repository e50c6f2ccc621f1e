#include "game/combatants/PlayerCharactorDefConf_SO.h"

#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

PlayerCharactorDefine* PlayerCharactorDefConf_SO::GetCharactorDefineByKey(const std::string& key) {
    return ConfListUtil::FirstWith(CharactorDefines, &PlayerCharactorDefine::CharactorNameKey, key);
}

std::vector<PlayerCharactorDefine*> PlayerCharactorDefConf_SO::GetAllOfTheCategory(const std::string& cKey) {
    return ConfListUtil::AllWith(CharactorDefines, &PlayerCharactorDefine::CharactorCategoryKey, cKey);
}

CG_FROM_JSON_FIELDS(PlayerCharactorDefConf_SO, CharactorDefines)

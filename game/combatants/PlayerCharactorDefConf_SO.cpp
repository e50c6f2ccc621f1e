#include "game/combatants/PlayerCharactorDefConf_SO.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

PlayerCharactorDefine* PlayerCharactorDefConf_SO::GetCharactorDefineByKey(const std::string& key) {
    return ConfListUtil::FirstWith(CharactorDefines, &PlayerCharactorDefine::CharactorNameKey, key);
}

std::vector<PlayerCharactorDefine*> PlayerCharactorDefConf_SO::GetAllOfTheCategory(const std::string& cKey) {
    return ConfListUtil::AllWith(CharactorDefines, &PlayerCharactorDefine::CharactorCategoryKey, cKey);
}

void PlayerCharactorDefConf_SO::RefreshKeyDisp() {
    for (auto& c : CharactorDefines) c.NameDisp = eng::Localization::Translate(c.CharactorNameKey);
}

CG_RECORD_READ(PlayerCharactorDefConf_SO, CharactorDefines)

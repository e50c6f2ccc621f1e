#include "game/run/ChaosDefinesSO.h"

#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"
#include "game/core/JsonHelper.h"

void ChaosOption::RefreshDesc() { Desc = eng::Localization::Translate(Key); }

void ChaosDefinesSO::RefreshAllChaosDescName() {
    for (auto& option : ChaosOptionList) option.RefreshDesc();
}

const ChaosOption* ChaosDefinesSO::GetDefineByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(ChaosOptionList, &ChaosOption::Key, key);
}

CG_FROM_JSON_FIELDS(ChaosOption, Key, Desc, Weight, IntVal1, IntVal2)

CG_FROM_JSON_FIELDS(ChaosDefinesSO, ChaosOptionList)

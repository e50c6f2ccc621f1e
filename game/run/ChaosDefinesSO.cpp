/*
 * Reads the chaos options, finds them by key and fills their texts; Desc is a stored translation,
 * so it follows a language change only after a refresh.
 */
#include "game/run/ChaosDefinesSO.h"

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

void ChaosOption::RefreshDesc() { Desc = eng::Localization::Translate(Key); }

void ChaosDefinesSO::RefreshAllChaosDescName() {
    for (auto& option : ChaosOptionList) option.RefreshDesc();
}

const ChaosOption* ChaosDefinesSO::GetDefineByKey(const std::string& key) const {
    return ConfListUtil::FirstWith(ChaosOptionList, &ChaosOption::Key, key);
}

CG_RECORD_READ(ChaosOption, Key, Desc, Weight, IntVal1, IntVal2)

CG_RECORD_READ(ChaosDefinesSO, ChaosOptionList)

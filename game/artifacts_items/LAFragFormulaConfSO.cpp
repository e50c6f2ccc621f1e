/*
 * Looks up fragment prices by level and trade formulas by key, from lists read out of JSON.
 * CheckPriceLists only reports empty lists; the lookups work without it.
 */
#include "game/artifacts_items/LAFragFormulaConfSO.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

namespace {
int EntryOrLast(const std::vector<int>& list, int lv) {
    if (list.empty()) return LAFragFormulaConfSO::kEmptyListNeed;
    // With prices 2, 4 and 6, level 1 gives 4, while level 3 and level -1 both give 6.
    if (lv < 0 || lv >= static_cast<int>(list.size())) return list.back();
    return list[lv];
}
}  // namespace

int LAFragFormulaConfSO::GetSyntheticNeedAmt(int lv) const { return EntryOrLast(MakeLALevels, lv); }

int LAFragFormulaConfSO::GetRefreshLANeedAmt(int lv) const { return EntryOrLast(LARefreshPriceList, lv); }

void LAFragFormulaConfSO::CheckPriceLists(const std::string& path) const {
    if (MakeLALevels.empty())
        eng::Log::Error(path + ": MakeLALevels is empty; every synthesis needs " + std::to_string(kEmptyListNeed));
    if (LARefreshPriceList.empty())
        eng::Log::Error(path + ": LARefreshPriceList is empty; every refresh needs " + std::to_string(kEmptyListNeed));
}

// Overwrites any DispName read from the JSON, so it has to run again after a change of language.
void LAFragFormulaDefine::RefreshDispName() { DispName = eng::Localization::Translate(NameKey); }

void LAFragFormulaConfSO::RefreshAllDispName() {
    for (auto& f : ExtraFormulaList) f.RefreshDispName();
}

const LAFragFormulaDefine* LAFragFormulaConfSO::GetLAFormulaDefineByKey(const std::string& key) const {
    // Matches the untranslated NameKey, so the lookup does not depend on the language.
    return ConfListUtil::FirstWith(ExtraFormulaList, &LAFragFormulaDefine::NameKey, key);
}

CG_RECORD_READ(LAFragFormulaDefine, DispName, NameKey, Cost, DestroyLAKey, ToGetLAKey)

CG_RECORD_READ(LAFragFormulaConfSO, MakeLALevels, LARefreshPriceList, ExtraFormulaList)

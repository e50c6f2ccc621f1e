/*
 * Looks up buff and debuff records and immunity filters by key in plain lists, and reads all three
 * from JSON. Searches run from the front of a list, so its order decides between equal keys.
 */
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"

void ActorHoldingStateInfoConfSO::CheckAndRefreshAllLocalName() {
    for (auto* list : {&BuffInfoList, &DebuffInfoList})
        for (auto& info : *list) info.CmtNameDesc = eng::Localization::Translate(info.NameKey);
}

// Buffs are searched first, so a debuff sharing a buff's key is never returned here. The pointer
// refers to the list's own element and holds as long as that list is not changed.
const ActorHoldingStateInfo* ActorHoldingStateInfoConfSO::GetInfoByNameKey(const std::string& key) const {
    if (auto* buff = ConfListUtil::FirstWith(BuffInfoList, &ActorHoldingStateInfo::NameKey, key)) return buff;
    return ConfListUtil::FirstWith(DebuffInfoList, &ActorHoldingStateInfo::NameKey, key);
}

const AHSKeyListFilter* ActorHoldingStateInfoConfSO::GetKeyListFilterByNameKey(const std::string& key) const {
    return ConfListUtil::FirstWith(ListStyleFilters, &AHSKeyListFilter::NameKey, key);
}

std::vector<const AHSKeyListFilter*> ActorHoldingStateInfoConfSO::GetKeyListFilterWithNameKeyInList(
    const std::string& key) const {
    // The pointers refer to elements of ListStyleFilters; no match gives an empty vector.
    std::vector<const AHSKeyListFilter*> out;
    for (auto& f : ListStyleFilters)
        if (std::find(f.RelNameKeyList.begin(), f.RelNameKeyList.end(), key) != f.RelNameKeyList.end())
            out.push_back(&f);
    return out;
}

// The names listed here must be members of the class, and a new member needs adding here to be
// read from the asset.
CG_RECORD_READ(ActorHoldingStateInfo, CmtNameDesc, NameKey, IconName, Trend, IsBreakActorState, OnEnableSound,
               OnEnableTipTxt, OnEnableBodyDispEffName, OnEnableBodyDispPos, DefaultEffectVal, RunEffectTriggerAt,
               EffectValSimpleDispTmplt, EffectValDetailDispTmplt, ExecutionMode, CountdownTriggerAt, DefaultCountdown,
               ShouldShowCountdown, DuplicateStrategy, DuplicateEffectValueDeal, DupEffValConst, DuplicateCountdownDeal,
               DupCountdownConst)

CG_RECORD_READ(AHSKeyListFilter, Cmt, NameKey, RelNameKeyList, ListUsage)

CG_RECORD_READ(ActorHoldingStateInfoConfSO, BuffInfoList, DebuffInfoList, ListStyleFilters)

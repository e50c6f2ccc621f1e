/*
 * Owns the list of states one creature holds and takes each through joining, merging, counting
 * down, triggering and leaving. A new state passes the trend filters, the kill lists and the
 * outside filter, then either joins the list or is merged into the held state of its key. Removals
 * go through TakeOutAndEnd, so the dealer's end and the report to listeners keep one order.
 * Dealers and listeners may call back into the manager and change the list, so passes that run
 * them walk a snapshot or search afresh at each step.
 */
#include "game/holding_states/HoldingStateMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/map/OnFloorThing.h"

using ETrend = HoldingStateInfo_Base::ETrend;

HoldingStateMgr::HoldingStateMgr(IHoldingStateOwnerV2* owner, const std::string& defineListPath) : Owner(owner) {
    // When the list cannot be loaded this stays null, and AddState then accepts nothing.
    defineConf = HSDefine_ListConf::LoadByPath(defineListPath);
}

HoldingStateMgr::~HoldingStateMgr() {
    // States someone still holds must not point back here, and their dealers stop listening.
    for (auto& hs : hsList) {
        hs->BelongToMgr = nullptr;
        hs->EvntDealer.reset();
    }
}

void HoldingStateMgr::AddState(OnFloorThing* oftGiver, const std::string& key, int ovEffVal, int countdownInt,
                               TagList tagList) {
    if (key.empty() || !defineConf) return;
    auto def = defineConf->GetHSByKey(key);
    // A key the list does not hold is ignored without a log line.
    if (!def) return;
    auto hs = std::make_shared<HoldingState>();
    hs->Define = std::move(def);
    // An override of 0 or -1 therefore means "use the default": with a default of 3, passing -1
    // gives 3 and passing 5 gives 5.
    hs->RuntimeEffectValue = ovEffVal >= 1 ? ovEffVal : hs->Define->InfoEffectValue.DefaultEffectVal;
    // Definitions have no default countdown.
    if (countdownInt > 0) hs->RuntimeCountdownInt = countdownInt;
    hs->OFTGiver = oftGiver;
    hs->TagList = std::move(tagList);
    AddState(std::move(hs));
}

void HoldingStateMgr::AddState(HSPtr hs) {
    if (!defineConf || !hs || !hs->Define) return;
    const HoldingStateDefine& def = *hs->Define;
    const std::string key = def.InfoBase.NameKey;
    const ETrend trend = def.InfoBase.Trend;
    // Neutral states pass both filters.
    if ((isDebuffFilterOn && trend == ETrend::Negative) || (isBuffFilterOn && trend == ETrend::Positive)) return;

    // A held state that kills this key refuses it; otherwise the newcomer removes what it kills.
    for (auto& held : hsList) {
        const auto& conf = held->Define->ConflictionConf;
        if (conf && std::find(conf->KillList.begin(), conf->KillList.end(), key) != conf->KillList.end()) return;
    }
    if (def.ConflictionConf) {
        const auto kills = def.ConflictionConf->KillList;  // a removal's end may not touch the list we walk
        for (const auto& k : kills) RemoveAllHSByKey(k);
    }
    // Asked last, after the kills have been carried out; with no filter set every state is
    // accepted.
    if (OutNewStateFilter && !OutNewStateFilter(hs)) return;

    hs->BelongToMgr = this;
    // The owner is set before the dealer is made, since the dealer reaches it through the state,
    // as ListenGlobalEvent does.
    hs->Owner = Owner;
    hs->InitEvntDealer();

    HSPtr toReport;
    EStateOp op = EStateOp::NewState;
    // An Independent state never looks for a held one, so each gift of its key becomes an entry of
    // its own with its own value and countdown.
    HSPtr held = def.InfoBase.DuplicateStrategy == HoldingStateInfo_Base::EDuplicateStrategy::Independent
                     ? nullptr
                     : GetHSByKey(key);
    if (!held) {
        // The state joins the list before its dealer runs, so a dealer that looks up or removes
        // its own state finds it.
        hsList.push_back(hs);
        hs->OnEnableRun();
        hs->PlaySoundOnEnable();
        toReport = hs;
    } else {
        MergeInto(*held, *hs);
        // The newcomer and its dealer are dropped without any further call.
        hs->EvntDealer.reset();
        hs->BelongToMgr = nullptr;
        if (held->EvntDealer) {
            // The held state keeps its own dealer, which sees the merged numbers. The stacked call
            // may drop that dealer, hence the second check.
            held->EvntDealer->DealHSOnHSStacked();
            if (held->EvntDealer) held->EvntDealer->DealHSAfterCountdownChange();
        }
        op = EStateOp::ValueChanged;
        toReport = held;
    }
    // A state that its own dealer removed meanwhile is not reported.
    if (!IsHeld(toReport.get())) return;
    eng::Log::Info("【HoldingStateMgr】Get A New State:" + key);
    DealStateOPOut(toReport, op);
    // A new state has already sounded before the report; a merged one sounds only here, after it.
    if (op == EStateOp::ValueChanged) toReport->PlaySoundOnEnable();
}

// Folds the newcomer's numbers into the held state by the rules of the newcomer's definition. With
// 3 held, 2 new and a constant of 1, the value becomes 2 for Replace, 3 for UseExistValue and
// MaxOne, 5 for Addition and 4 for AddConst. The value goes first, because MaxOne may read the
// held countdown as the value and must see it unmerged.
void HoldingStateMgr::MergeInto(HoldingState& held, const HoldingState& newcomer) {
    using EVal = HoldingStateInfo_EffectValue::EDealOnDuplicateEffectValue;
    using ECd = HoldingStateInfo_LastedMode::EDealOnDuplicateCountdown;
    const auto& valueConf = newcomer.Define->InfoEffectValue;
    const int v = newcomer.GetEffectValue();
    switch (valueConf.DealOnDuplicateEffectValue) {
    case EVal::Replace: held.RuntimeEffectValue = v; break;
    case EVal::UseExistValue: break;
    case EVal::MaxOne: held.RuntimeEffectValue = std::max(v, held.GetEffectValue()); break;
    // Sums of configured amounts stop at the ends of int's range rather than wrap.
    case EVal::Addition: held.RuntimeEffectValue = eng::AddSaturated(held.RuntimeEffectValue, v); break;
    case EVal::AddConst:
        held.RuntimeEffectValue = eng::AddSaturated(held.RuntimeEffectValue, valueConf.DupEffValConst);
        break;
    }
    const auto& lastConf = newcomer.Define->InfoLastedMode;
    const int c = newcomer.RuntimeCountdownInt;
    switch (lastConf.DealOnDuplicateCountdown) {
    case ECd::Replace: held.RuntimeCountdownInt = c; break;  // 0 too; the state ends at its next step
    case ECd::UseExistValue: break;
    case ECd::Addition: held.RuntimeCountdownInt = eng::AddSaturated(held.RuntimeCountdownInt, c); break;
    case ECd::AddConst:
        held.RuntimeCountdownInt = eng::AddSaturated(held.RuntimeCountdownInt, lastConf.DupCountdownConst);
        break;
    }
}

std::shared_ptr<HoldingStateDefine> HoldingStateMgr::GetJustHSDefine(const std::string& key) const {
    return defineConf ? defineConf->GetHSByKey(key) : nullptr;
}

// Gives the first match in list order, which for Independent states is the earliest gained. The
// pointer leads into hsList and holds only until the list changes, so callers copy or follow it at
// once.
const HoldingStateMgr::HSPtr* HoldingStateMgr::HeldSlotOf(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (auto& hs : hsList)
        if (hs->GetKey() == key) return &hs;
    return nullptr;
}

HoldingStateMgr::HSPtr HoldingStateMgr::GetHSByKey(std::string_view key) const {
    const HSPtr* held = HeldSlotOf(key);
    return held ? *held : nullptr;
}

// The pointer carries no ownership; a caller that may cause the state's removal needs GetHSByKey
// instead.
HoldingState* HoldingStateMgr::FindHSByKey(std::string_view key) const {
    const HSPtr* held = HeldSlotOf(key);
    return held ? held->get() : nullptr;
}

std::vector<HoldingStateMgr::HSPtr> HoldingStateMgr::GetAllHSByKey(std::string_view key) const {
    std::vector<HSPtr> out;
    if (key.empty()) return out;
    for (auto& hs : hsList)
        if (hs->GetKey() == key) out.push_back(hs);
    return out;
}

std::vector<HoldingStateMgr::HSPtr> HoldingStateMgr::GetAllNegativeHS() const {
    std::vector<HSPtr> out;
    for (auto& hs : hsList)
        if (hs->Define->InfoBase.Trend == ETrend::Negative) out.push_back(hs);
    return out;
}

bool HoldingStateMgr::IsAnyNegativeHS() const {
    return std::any_of(hsList.begin(), hsList.end(),
                       [](const HSPtr& hs) { return hs->Define->InfoBase.Trend == ETrend::Negative; });
}

bool HoldingStateMgr::IsHeld(const HoldingState* hs) const {
    return hs && std::any_of(hsList.begin(), hsList.end(), [hs](const HSPtr& h) { return h.get() == hs; });
}

// Only the call that finds the state in the list ends it, so the dealer's end runs once even if
// several passes try to remove it. The state leaves the list before its end runs, so a dealer
// giving the same key again gets a new state rather than a merge into the leaving one. Listeners
// are told after the dealer has finished.
bool HoldingStateMgr::TakeOutAndEnd(const HSPtr& hs, bool tell) {
    auto it = std::find(hsList.begin(), hsList.end(), hs);
    if (it == hsList.end()) return false;
    HSPtr keep = hs;  // alive through its end and the listeners
    hsList.erase(it);
    keep->OnEndRun();
    if (tell) DealStateOPOut(keep, EStateOp::Removed);
    // Whoever still holds the state must not reach a manager that may be gone by then.
    if (keep->BelongToMgr == this) keep->BelongToMgr = nullptr;
    return true;
}

bool HoldingStateMgr::RemoveAllHSByKey(const std::string& key) {
    if (key.empty()) return false;
    bool any = false;
    // Walks a copy, newest first. A state of the same key given by a dealer's end is not in the
    // copy and stays held.
    const auto snapshot = hsList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if ((*it)->GetKey() == key && TakeOutAndEnd(*it, true)) any = true;
    return any;
}

void HoldingStateMgr::DoAllIntCountdown(const std::string& triggerKey) {
    // States given by a dealer during this pass are not in the snapshot, so they keep their full
    // countdown until the next key.
    const auto snapshot = hsList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!IsHeld(it->get())) continue;  // removed by an earlier state's dealer
        if ((*it)->DoCountdownInt(triggerKey)) CheckCountdownIntEndAndNTF(*it);
    }
}

void HoldingStateMgr::CheckCountdownIntEndAndNTF(const HSPtr& hs) {
    if (!IsHeld(hs.get())) return;
    // An ending state is reported only as Removed, with no countdown call to its dealer and no
    // ValueChanged first.
    if (hs->RuntimeCountdownInt < 1) {
        TakeOutAndEnd(hs, true);
        return;
    }
    HSPtr keep = hs;
    if (keep->EvntDealer) keep->EvntDealer->DealHSAfterCountdownChange();
    DealStateOPOut(keep, EStateOp::ValueChanged);
}

// Takes one off whatever countdown key the definition names, even for a state that has none.
void HoldingStateMgr::ForceSomeHSCountdownInt(const std::string& hsKey) { ForceAddHSCountdownInt(hsKey, -1); }

void HoldingStateMgr::ForceAddHSCountdownInt(const std::string& hsKey, int add) {
    // Only the first held state of the key is changed. Adding -1 to a countdown of 1 gives 0 and
    // ends the state.
    auto hs = GetHSByKey(hsKey);
    if (!hs) return;
    hs->RuntimeCountdownInt = eng::AddSaturated(hs->RuntimeCountdownInt, add);
    CheckCountdownIntEndAndNTF(hs);
}

void HoldingStateMgr::ForceReduceRuntimeEffectVal(const std::string& hsKey, int reduce) {
    auto hs = GetHSByKey(hsKey);
    if (!hs) return;
    // Compares the stored value, not the countdown some definitions show as their value. With 5
    // stored, reducing by 3 leaves 2, while reducing by 5 or more removes every state of the key.
    if (reduce >= hs->RuntimeEffectValue) {
        RemoveAllHSByKey(hsKey);
        return;
    }
    hs->RuntimeEffectValue -= reduce;
    DealStateOPOut(hs, EStateOp::ValueChanged);
}

void HoldingStateMgr::ForceCleanAll(bool withOutDo) {
    const auto snapshot = hsList;
    // The flag decides only whether listeners hear of the removals: true reports each one, false
    // stays silent. The dealers' ends run either way.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) TakeOutAndEnd(*it, withOutDo);
}

void HoldingStateMgr::TriggerOutAll(const std::string& triggerKey) {
    // Each step takes the first held state not yet visited, so a state added during the pass is
    // reached, a removed one is never visited, and no position past the list is read.
    std::vector<HSPtr> visited;
    for (;;) {
        HSPtr next;
        for (auto& hs : hsList)
            if (std::find(visited.begin(), visited.end(), hs) == visited.end()) {
                next = hs;
                break;
            }
        if (!next) return;
        // Marked before its trigger runs, so each state is visited once. Holding the pointer also
        // keeps a state alive when its own trigger removes it.
        visited.push_back(next);
        next->OnTriggerRun(triggerKey);
    }
}

void HoldingStateMgr::RemoveTrend(ETrend trend) {
    const auto snapshot = hsList;
    // A state already removed by an earlier one's end is skipped, because TakeOutAndEnd no longer
    // finds it.
    for (auto& hs : snapshot)
        if (hs->Define->InfoBase.Trend == trend) TakeOutAndEnd(hs, true);
}

void HoldingStateMgr::SetDebuffFilter(bool isOn) {
    // The filter is on before the removals start, so a negative state given by an ending dealer is
    // refused. Switching it off brings nothing back.
    isDebuffFilterOn = isOn;
    if (isOn) RemoveTrend(ETrend::Negative);
}

void HoldingStateMgr::SetBuffFilter(bool isOn) {
    // Set first for the same reason, here for positive states.
    isBuffFilterOn = isOn;
    if (isOn) RemoveTrend(ETrend::Positive);
}

void HoldingStateMgr::DealStateOPOut(const HSPtr& hs, EStateOp op) {
    // Listeners added during the call hear the next change; one removed meanwhile is not called.
    const auto snapshot = listeners;
    for (auto& [id, fn] : snapshot) {
        const bool still =
            std::any_of(listeners.begin(), listeners.end(), [id = id](const auto& l) { return l.first == id; });
        if (still && fn) fn(hs, op);
    }
}

int HoldingStateMgr::GetStatByKey(const std::string& key) const {
    auto it = statDict.find(key);
    // A key with no entry reads as 0, and asking does not create one.
    return it == statDict.end() ? 0 : it->second;
}

int HoldingStateMgr::AddOnOperateSomeStateOutDo(OnOperateSomeState listener) {
    // Ids count upwards, so a removed listener's id is not handed to the next one. The caller
    // keeps the id to stop listening.
    const int id = nextListenerId++;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void HoldingStateMgr::RemoveOnOperateSomeStateOutDo(int id) {
    // An unknown id removes nothing. During a report this also silences a listener that has not
    // had its turn yet.
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

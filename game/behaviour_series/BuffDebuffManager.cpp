/*
 * Keeps the states a thing holds in two lists, one for timed states and one for those that count
 * down, and reports each change. A new state first passes the immunity filter, which may remove
 * held states or refuse the new one, and is then merged into a held state of the same key or
 * appended. Countdown runs in two steps, lowering the values and then removing what has reached
 * zero. RemoveState sends only its own report, so the methods that call it see to OnAnyChangeNTF.
 */
#include "game/behaviour_series/BuffDebuffManager.h"

#include <algorithm>

#include "engine/services/Localization.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/FightTips.h"
#include "game/map/OnFloorThing.h"

namespace {
using StatePtr = BuffDebuffManager::StatePtr;
using Info = ActorHoldingStateInfo;

// A null state or one without Info gives an empty key. The result is a reference into the state's
// Info, so copy it before anything that may remove the state.
const std::string& KeyOf(const StatePtr& s) {
    static const std::string none;
    return s && s->Info ? s->Info->NameKey : none;
}

bool Listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

void BuffDebuffManager::AddState(StatePtr state) {
    if (!state || !state->Info) return;
    const Info& info = *state->Info;
    // The filter runs before the lookup of a held state, because it may remove the very state that
    // lookup would find.
    if (!BuffDebuffFilter::FilterOnNewState(*this, info.NameKey)) return;
    state->Owner = Owner;
    std::vector<StatePtr>& target = info.ExecutionMode == Info::ELastedMode::Time ? timeHSList : countdownHSList;
    EStateChangeOp op = EStateChangeOp::NewState;
    StatePtr held = GetOneStateByNameKey(info.NameKey);
    // Merging changes the held state's values and leaves the new object out of the lists, so its
    // enable hooks do not run. Other strategies append a second state with the same key.
    if (info.DuplicateStrategy == Info::EDuplicateStrategy::NoDuplication && held) {
        // With a held value of 3 and a new one of 2, Replace gives 2, MaxOne 3, Addition 5, and
        // AddConst with a DupEffValConst of 1 gives 4.
        switch (info.DuplicateEffectValueDeal) {
        case Info::EDuplicateEffectValueDeal::Replace: held->RuntimeEffectVal = state->GetEffectVal(); break;
        case Info::EDuplicateEffectValueDeal::MaxOne:
            held->RuntimeEffectVal = std::max(state->GetEffectVal(), held->GetEffectVal());
            break;
        case Info::EDuplicateEffectValueDeal::Addition: held->RuntimeEffectVal += state->GetEffectVal(); break;
        case Info::EDuplicateEffectValueDeal::AddConst: held->RuntimeEffectVal += info.DupEffValConst; break;
        }
        // The countdown is settled apart from the effect value, so a state can keep its larger
        // effect and still have its rounds added up. A setting with no case here leaves the
        // countdown as it is.
        switch (info.DuplicateCountdownDeal) {
        case Info::EDuplicateCountdownDeal::Replace: held->RuntimeCountdownVal = state->RuntimeCountdownVal; break;
        case Info::EDuplicateCountdownDeal::Addition: held->RuntimeCountdownVal += state->RuntimeCountdownVal; break;
        case Info::EDuplicateCountdownDeal::AddConst: held->RuntimeCountdownVal += info.DupCountdownConst; break;
        }
        op = EStateChangeOp::ValueChanged;
    } else {
        target.push_back(state);
        state->OnEnableInit();
        state->OnEnableRun();
    }
    Report(state, op);
    OnAnyChangeNTF.Raise();
}

void BuffDebuffManager::AddNoneRunEffectState(const std::string& key, int effectVal, int countdown) {
    AddState(std::make_shared<ActorHoldingState>(key, effectVal, countdown));
}

std::vector<StatePtr> BuffDebuffManager::GetAllByNameKey(const std::string& key) const {
    std::vector<StatePtr> out;
    for (const auto* list : {&countdownHSList, &timeHSList})
        for (const StatePtr& s : *list)
            if (s && s->Info && s->Info->NameKey == key) out.push_back(s);
    return out;
}

// Countdown states are searched before timed ones, so when both lists hold the key, the countdown
// state is returned.
StatePtr BuffDebuffManager::GetOneStateByNameKey(const std::string& key) const {
    auto all = GetAllByNameKey(key);
    return all.empty() ? nullptr : all.front();
}

// Hands out the live list, not a copy, so adding or removing states changes what the caller sees
// through the pointer.
std::vector<StatePtr>* BuffDebuffManager::GetStateListByLastedMode(Info::ELastedMode mode) {
    if (mode == Info::ELastedMode::Time) return &timeHSList;
    if (mode == Info::ELastedMode::Countdown) return &countdownHSList;
    return nullptr;
}

// The result is a separate list of shared pointers, so a caller can remove states while walking
// it. Timed states are not searched.
std::vector<StatePtr> BuffDebuffManager::GetAllByCountdownTriggerAt(EHoldingStateTriggerAt at) const {
    std::vector<StatePtr> out;
    for (const StatePtr& s : countdownHSList)
        if (s->Info && s->Info->CountdownTriggerAt == at) out.push_back(s);
    return out;
}

std::vector<StatePtr> BuffDebuffManager::GetAllByRunEffectTriggerAt(EHoldingStateTriggerAt at) const {
    std::vector<StatePtr> out;
    for (const StatePtr& s : countdownHSList)
        if (s->Info && s->Info->RunEffectTriggerAt == at) out.push_back(s);
    return out;
}

// The state is taken by value because callers pass an element of the very list it is erased from;
// a reference would not survive the erase. Both hooks run while the state is still listed.
void BuffDebuffManager::RemoveState(StatePtr state) {
    if (!state) return;
    state->BeforeDisabledRun();
    state->OnDisabledRun();
    std::erase(countdownHSList, state);
    std::erase(timeHSList, state);
    Report(state, EStateChangeOp::Removed);
}

int BuffDebuffManager::RemoveAllByNameKey(const std::string& key) {
    int n = 0;
    for (auto* list : {&countdownHSList, &timeHSList})
        for (size_t i = list->size(); i-- > 0;) {
            // The index is checked again on each pass, since the hooks run by a removal may shrink
            // the list further.
            if (i >= list->size() || KeyOf((*list)[i]) != key) continue;
            RemoveState((*list)[i]);
            ++n;
        }
    if (n > 0) OnAnyChangeNTF.Raise();
    return n;
}

void BuffDebuffManager::CountdownState(const StatePtr& state) {
    if (!state) return;
    --state->RuntimeCountdownVal;
    // Only a state that lives on reports a changed value: going from 2 to 1 reports, while 1 to 0
    // stays silent and leaves the report to RemoveState.
    if (state->RuntimeCountdownVal >= 1) Report(state, EStateChangeOp::ValueChanged);
}

int BuffDebuffManager::CheckAndRemoveCountdownEnd() {
    int n = 0;
    for (size_t i = countdownHSList.size(); i-- > 0;) {
        if (i >= countdownHSList.size() || countdownHSList[i]->RuntimeCountdownVal >= 1) continue;
        RemoveState(countdownHSList[i]);
        ++n;
    }
    return n;
}

// The sweep covers the whole countdown list, so other states already at zero go along with this
// one.
void BuffDebuffManager::CountdownSingleOut(const StatePtr& state) {
    CountdownState(state);
    CheckAndRemoveCountdownEnd();
    OnAnyChangeNTF.Raise();
}

int BuffDebuffManager::CountdownAllAt(EHoldingStateTriggerAt at) {
    int counted = 0;
    for (size_t i = countdownHSList.size(); i-- > 0;) {
        const StatePtr s = countdownHSList[i];
        if (!s->Info || s->Info->CountdownTriggerAt != at) continue;
        CountdownState(s);
        ++counted;
    }
    // Removal waits until every matching state has been counted, so no disable hook runs for an
    // expired state halfway through the count.
    const int removed = CheckAndRemoveCountdownEnd();
    if (counted > 0 || removed > 0) OnAnyChangeNTF.Raise();
    return counted;
}

bool BuffDebuffFilter::FilterOnNewState(BuffDebuffManager& manager, const std::string& newKey) {
    std::vector<StatePtr>* held = manager.GetStateListByLastedMode(BuffDebuffManager::FirstChooseLastedMode);
    if (!held || held->empty()) return true;
    const auto& conf = GameAPPGlobal::Conf_AHSInfo;
    if (!conf) return true;
    bool removedAny = false;
    const AHSKeyListFilter* own = conf->GetKeyListFilterByNameKey(newKey);
    if (own && !own->RelNameKeyList.empty()) {
        const bool black = own->ListUsage == AHSKeyListFilter::EListUsage::ImmunityBlackList;
        for (size_t i = held->size(); i-- > 0;) {
            if (held->empty()) break;
            // One removal can take several entries with the same key. If 5 entries shrink to 2
            // while i was 4, the next i of 3 is pulled back to 1, the last valid index. The check
            // for an empty list above keeps size() - 1 from wrapping round.
            if (i >= held->size()) i = held->size() - 1;
            // The key is copied because RemoveAllByNameKey may free the state that owns the string
            // while still comparing against it.
            const std::string key = KeyOf((*held)[i]);
            const bool remove = black ? Listed(own->RelNameKeyList, key)
                                      : std::any_of(own->RelNameKeyList.begin(), own->RelNameKeyList.end(),
                                                    [&](const std::string& k) { return k != key; });
            if (remove && manager.RemoveAllByNameKey(key) > 0) removedAny = true;
        }
    }
    bool refused = false;
    // Now the other direction: a held state whose black list names the new key refuses it. This
    // comes after the removals, so a held state that the newcomer has just cleared can no longer
    // refuse it.
    for (const AHSKeyListFilter* f : conf->GetKeyListFilterWithNameKeyInList(newKey)) {
        if (f->ListUsage != AHSKeyListFilter::EListUsage::ImmunityBlackList) continue;
        if (std::any_of(held->begin(), held->end(), [&](const StatePtr& s) { return KeyOf(s) == f->NameKey; })) {
            refused = true;
            break;
        }
    }
    // The tip also appears when the new state is accepted but has driven out a held one. An owner
    // that is not an OnFloorThing has no position to show it at and gets none.
    if (refused || removedAny)
        if (auto* owner = dynamic_cast<OnFloorThing*>(manager.Owner))
            FightTips::Get().TextTip(eng::Localization::Translate("state_immunity"), owner->transform().position(),
                                     eng::Color::White());
    return !refused;
}

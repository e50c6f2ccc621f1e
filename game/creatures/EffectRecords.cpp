/*
 * Works out what effect records amount to: whether an attack or property change counts, its value
 * once run-time additions are applied, and what a trigger group does as a whole. Additions sit in
 * lists keyed by SourceKey, and both kinds of preview share the same helpers to find, replace and
 * sum them. Group queries walk the effects in list order and skip null entries. The JSON readers
 * at the end fill the same records from configuration.
 */
#include "game/creatures/EffectRecords.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Fields.h"
#include "game/core/JsonRecords.h"
#include "game/core/RoundUtil.h"

namespace {

// base, plus the constant additions, plus P percent of that sum (single precision, half to even).
template <class List, class ConstOf, class PercentOf>
int ValueWithAdditions(int base, const List& list, ConstOf constOf, PercentOf percentOf) {
    // With no additions the base comes back untouched, without a trip through float.
    if (list.empty()) return base;
    // Percents are summed, not compounded, and apply after all constants, so the order of entries
    // does not matter. Base 10 with (+3, 20%) and (+2, 30%) gives 15, then 50% of it is 7.5,
    // rounded to 8, for 23. Base 5 with 50% gives 2.5, rounded to 2, for 7.
    int percent = 0;
    for (const auto& a : list) {
        if (!a) continue;
        base += constOf(*a);
        percent += percentOf(*a);
    }
    if (percent == 0) return base;
    const float extra = static_cast<float>(percent) / 100.0f * static_cast<float>(base);
    return base + RoundUtil::HalfToEven(extra);
}

// Finds the first entry with the key, passing over nulls. The forwarding reference lets const and
// mutable lists share it, and a mutable list yields an iterator that can be assigned through.
template <class List>
auto FindKey(List&& list, const std::string& key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->SourceKey == key; });
}

// Puts the addition in place of the entry of its key, or at the end; answers the replaced entry.
template <class List, class T>
std::shared_ptr<T> ReplaceOrAppend(List& list, std::shared_ptr<T> addition) {
    // The addition must not be null here; both callers check before handing it over.
    auto it = FindKey(list, addition->SourceKey);
    if (it == list.end()) {
        list.push_back(std::move(addition));
        return nullptr;
    }
    // The new record takes the old one's position, so the list keeps one entry per key added this
    // way.
    return std::exchange(*it, std::move(addition));
}

// True also guarantees that AttPreview is present, which GetAttackAttribute relies on when it
// dereferences it.
bool IsValidAttack(const EffectsUtilToActor& e) { return e.AttPreview && e.AttPreview->IsValidAttEff(); }

}  // namespace

bool IsDebuffKey(const std::string& key) {
    std::string lower = key;
    // Taking unsigned char matters because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return lower.find("debuff") != std::string::npos;
}

bool AttEffPreview::IsValidAttEff() const {
    // The random range counts by its low bound: (2, 5) alone makes the attack valid, (0, 5) alone
    // does not.
    return DamageConstVal > 0 || DamageRcvrMaxHPRelRate > 0 || AtLeastDamageVal > 0 || DamagePercentAddition > 0 ||
           RndConstDmgBeforeUse.x > 0 || IsAlwaysValid;
}

// Only DamageConstVal and the run-time additions enter here; DamagePercentAddition is left out.
int AttEffPreview::GetRuntimeDamageConstVal() const {
    return ValueWithAdditions(
        DamageConstVal, RuntimeAdditionList, [](const RuntimeAttEffAdditions& a) { return a.DmgConstValAddition; },
        [](const RuntimeAttEffAdditions& a) { return a.DmgPercentAddition; });
}

bool AttEffPreview::AddOrRefreshRuntimeAddtion(std::shared_ptr<RuntimeAttEffAdditions> addition) {
    if (!addition) return false;
    // Copied first because the move below empties the pointer, and the values are still needed for
    // the comparison.
    const RuntimeAttEffAdditions now = *addition;
    auto old = ReplaceOrAppend(RuntimeAdditionList, std::move(addition));
    // True means the key is new or its numbers changed; adding equal numbers again answers false.
    return !old || old->DmgConstValAddition != now.DmgConstValAddition ||
           old->DmgPercentAddition != now.DmgPercentAddition;
}

// Hands out the held record itself, not a copy, so changing it changes the run-time damage.
std::shared_ptr<RuntimeAttEffAdditions> AttEffPreview::GetRuntimeAddition(const std::string& key) const {
    auto it = FindKey(RuntimeAdditionList, key);
    return it == RuntimeAdditionList.end() ? nullptr : *it;
}

bool AttEffPreview::RemoveRuntimeAddition(const std::string& key) {
    auto it = FindKey(RuntimeAdditionList, key);
    if (it == RuntimeAdditionList.end()) return false;
    RuntimeAdditionList.erase(it);
    return true;
}

bool AttEffPreview::HasThisTag(EAttackTag tag) const {
    return std::find(TagList.begin(), TagList.end(), tag) != TagList.end();
}

// Copies field by field so that RuntimeAdditionList stays empty in the result. A field added to
// the class must be added here too, or clones carry its default.
AttEffPreview AttEffPreview::CloneMe() const {
    AttEffPreview c;
    c.AttAttribute = AttAttribute;
    c.DamageConstVal = DamageConstVal;
    c.DamageRcvrMaxHPRelRate = DamageRcvrMaxHPRelRate;
    c.DamagePercentAddition = DamagePercentAddition;
    c.AtLeastDamageVal = AtLeastDamageVal;
    c.RndConstDmgBeforeUse = RndConstDmgBeforeUse;
    c.IsAlwaysValid = IsAlwaysValid;
    c.TagList = TagList;
    return c;
}

bool ActorPropChangePreview::IsValid() const {
    // A range of (0, 5) is enough here, since the high bound decides. The additions list counts by
    // not being empty, even if its entries add zero.
    return ConstVal > 0 || MaxValRelPercentRate > 0 || PercentAddition > 0 || RndConstValBeforeUse.y > 0 ||
           !RuntimePropChngAdditionList.empty();
}

int ActorPropChangePreview::GetRuntimeConst() const {
    return ValueWithAdditions(
        ConstVal, RuntimePropChngAdditionList, [](const RuntimePropChngAdditions& a) { return a.ConstValAddition; },
        [](const RuntimePropChngAdditions& a) { return a.PercentAddition; });
}

bool ActorPropChangePreview::AddOrRefreshRuntimeAddtion(std::shared_ptr<RuntimePropChngAdditions> addition) {
    if (!addition) return false;
    // FindKey never matches a null entry, so a null result can only mean the addition was
    // appended.
    return ReplaceOrAppend(RuntimePropChngAdditionList, std::move(addition)) == nullptr;
}

void ActorPropChangePreview::RemoveRuntimeAddition(const std::string& key) {
    auto it = FindKey(RuntimePropChngAdditionList, key);
    if (it != RuntimePropChngAdditionList.end()) RuntimePropChngAdditionList.erase(it);
}

// Looks at attacks and at BuffDebuffToHold only; a debuff key in AbilityToHold does not count.
bool TriggerAndEffectsOnActor::IsContainDamageEffect() const {
    for (const auto& e : EffList) {
        if (!e) continue;
        if (IsValidAttack(*e)) return true;
        if (e->BuffDebuffToHold && IsDebuffKey(e->BuffDebuffToHold->KeyName)) return true;
    }
    return false;
}

// Valid attacks of Physical, Fire and Ice, in that order, give Fire; invalid attacks are passed
// over whatever their attribute.
EAttackAttribute TriggerAndEffectsOnActor::GetAttackAttribute() const {
    for (const auto& e : EffList)
        if (e && IsValidAttack(*e) && e->AttPreview->AttAttribute != EAttackAttribute::Physical)
            return e->AttPreview->AttAttribute;
    return EAttackAttribute::Physical;
}

std::string TriggerAndEffectsOnActor::GetBuffDebuffName() const {
    for (const auto& e : EffList)
        if (e && e->BuffDebuffToHold && !e->BuffDebuffToHold->KeyName.empty()) return e->BuffDebuffToHold->KeyName;
    return {};
}

std::optional<std::vector<EffectsUtilToActor::ESpecificTriggerContent>>
TriggerAndEffectsOnActor::GetSpTrgrContentsOnHitTarget(
    const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>* groups) {
    // Null or empty groups give nullopt, while groups without special contents give an empty
    // vector, so a caller must allow for both.
    if (!groups || groups->empty()) return std::nullopt;
    std::vector<EffectsUtilToActor::ESpecificTriggerContent> out;
    for (const auto& g : *groups) {
        if (!g) continue;
        // Repeated contents are kept, one for each time an effect lists them.
        for (const auto& e : g->EffList)
            if (e && e->SpTriggerContents && !e->SpTriggerContents->empty())
                out.insert(out.end(), e->SpTriggerContents->begin(), e->SpTriggerContents->end());
    }
    return out;
}

// Each line defines the from_json declared in the header for that record. A new field has to be
// listed here as well to be read from configuration.
CG_RECORD_READ(RuntimeIntAddition, SourceKey, IntVal)
CG_RECORD_READ(RuntimeAttEffAdditions, SourceKey, DmgConstValAddition, DmgPercentAddition)
CG_RECORD_READ(RuntimePropChngAdditions, SourceKey, ConstValAddition, PercentAddition)
CG_RECORD_READ(AttEffPreview, AttAttribute, DamageConstVal, DamageRcvrMaxHPRelRate, DamagePercentAddition,
               AtLeastDamageVal, RndConstDmgBeforeUse, TagList, IsAlwaysValid, RuntimeAdditionList)
CG_RECORD_READ(ActorPropChangePreview, ChangeType, Prop, ConstVal, MaxValRelPercentRate, PercentAddition,
               RndConstValBeforeUse, RuntimePropChngAdditionList)
CG_RECORD_READ(HoldingStatePreview, KeyName, OvCountdownInt, OvEffectVal)
CG_RECORD_READ(XPlayerCardPreview, PutInto, CardKey, Amount, IsUpgraded)
CG_RECORD_READ(EffectsUtilToActor, AttPreview, PropChangePreview, AbilityToHold, BuffDebuffToHold, ActToRun,
               ActSeriesToRun, LogicEffOnActorFirst, LogicEffOnActor, ExtNTFToExecutorBeforeEffRun, ExtNTFToExecutor,
               XPlayerCard, SpTriggerContents)
CG_RECORD_READ(TriggerAndEffectsOnActor, TriggerAt, TriggerForWho, EffectFrom, EffList)
CG_RECORD_READ(DrawCardActPreview, DrawFrom, PickMethod, TypePickMethod, DrawAmt, SpecificPoolName, DealerAfterDraw)
CG_RECORD_READ(DiscardCardActPreview, PickMethod, Amt)
CG_RECORD_READ(DestroyCardActPreview, PickMethod, Amt)
CG_RECORD_READ(UpgradeCardActPreview, PickMethod, Amt)
CG_RECORD_READ(CopyCardActPreview, CopyFrom, Amt, MainTypesCanPick)
CG_RECORD_READ(ExtPickCardActPreview, ClassName, Amt, ParamToParse)
CG_RECORD_READ(AttExeEffect, AttAttribute, AttConstVal, ReceiverMaxHPRelRateVal, AtLeastAttVal)
CG_RECORD_READ(ActorBeHitPropResult, ReduceHPVal, ReduceDefenseVal)

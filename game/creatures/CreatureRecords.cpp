/*
 * Builds effect records, answers questions about them, and reads or adjusts the preview of what a
 * record will do. The factories hand back a record that already holds one non-null group, so
 * callers can fill TriggerAndEffects.front() directly. Most record queries walk the groups and
 * skip null entries, while IsFirstFrom judges the front group alone. The preview functions work on
 * the parts of ToExePreviewOnHit and count an absent part as zero. CalculateWillDie overwrites
 * WillDie with a fresh answer, whereas AddExtraDamageToDamagePreview can only switch it on.
 */
#include "game/creatures/CreatureRecords.h"

#include <algorithm>

#include "game/map/OnFloorThing.h"

std::shared_ptr<CreatureToReceiveActEffect> CreatureToReceiveActEffect::CreateEmptyRec(OnFloorThing* executor) {
    auto rec = std::make_shared<CreatureToReceiveActEffect>();
    rec->Executor = executor;
    if (executor) rec->ExeFromCrdnt = executor->Crdnt;
    rec->TriggerAndEffects.push_back(std::make_shared<TriggerAndEffectsOnActor>());
    return rec;
}

std::shared_ptr<CreatureToReceiveActEffect> CreatureToReceiveActEffect::CreateBornKickRec(Crdnt bornCell) {
    auto rec = CreateEmptyRec(nullptr);
    rec->ExeFromCrdnt = bornCell;
    rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::BornKick;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->AttPreview.emplace();
    eff->AttPreview->DamageConstVal = 10;
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    return rec;
}

// The front group decides the origin of the whole record: with groups Trap, BuffDebuff the record
// counts as a trap's and not as a state's.
bool CreatureToReceiveActEffect::IsFirstFrom(EEffectFrom from) const {
    return !TriggerAndEffects.empty() && TriggerAndEffects.front() && TriggerAndEffects.front()->EffectFrom == from;
}

bool CreatureToReceiveActEffect::IsContainLuopanEff() const {
    return std::any_of(TriggerAndEffects.begin(), TriggerAndEffects.end(),
                       [](const auto& g) { return g && g->EffectFrom == EEffectFrom::Luopan; });
}

bool CreatureToReceiveActEffect::AnyGroupAttribute(EAttackAttribute attr) const {
    return std::any_of(TriggerAndEffects.begin(), TriggerAndEffects.end(),
                       [attr](const auto& g) { return g && g->GetAttackAttribute() == attr; });
}

// The first non-empty name in group order wins; an empty result means that no group names a state.
std::string CreatureToReceiveActEffect::GetBuffDebuffName() const {
    for (const auto& g : TriggerAndEffects)
        if (g)
            if (std::string n = g->GetBuffDebuffName(); !n.empty()) return n;
    return {};
}

namespace {
// pick chooses which conf field of an effect is read, so both notification lists share one walk.
// Invalid confs are dropped here, and order and duplicates are kept.
template <class Pick>
std::vector<CommClassWithStrParamsConf> CollectNTF(const CreatureToReceiveActEffect& rec, Pick pick) {
    std::vector<CommClassWithStrParamsConf> out;
    for (const auto& g : rec.TriggerAndEffects) {
        if (!g) continue;
        for (const auto& e : g->EffList) {
            if (!e) continue;
            const auto& conf = pick(*e);
            if (conf && conf->IsValidConf()) out.push_back(*conf);
        }
    }
    return out;
}

// A gain counts as no loss: 5 to 8 gives 0. An after value below zero counts in full, so 10 to -3
// gives 13.
int Loss(int before, int after) { return before > after ? before - after : 0; }
}  // namespace

std::vector<CommClassWithStrParamsConf> CreatureToReceiveActEffect::GetExtNTFBeforeEffRunList() const {
    return CollectNTF(
        *this, [](const EffectsUtilToActor& e) -> const auto& { return e.ExtNTFToExecutorBeforeEffRun; });
}

std::vector<CommClassWithStrParamsConf> CreatureToReceiveActEffect::GetExtNTFList() const {
    return CollectNTF(
        *this, [](const EffectsUtilToActor& e) -> const auto& { return e.ExtNTFToExecutor; });
}

int CreatureReceiveActEffectPreview::CalculateTotalHPDamage() const {
    const auto& d = ToExePreviewOnHit.DamagePreview;
    return d ? Loss(d->HPBefore, d->HPAfter) : 0;
}

int CreatureReceiveActEffectPreview::CalculateTotalHPRegen() const {
    const auto& r = ToExePreviewOnHit.PrpRegenPreview;
    return r && r->HPRegenVal > 0 ? r->HPRegenVal : 0;
}

int CreatureReceiveActEffectPreview::CalculateTotalDefenseValDamage() const {
    const auto& d = ToExePreviewOnHit.DamagePreview;
    return d ? Loss(d->DefenseValBefore, d->DefenseValAfter) : 0;
}

int CreatureReceiveActEffectPreview::CalculateTotalDefenseValRegen() const {
    const auto& r = ToExePreviewOnHit.PrpRegenPreview;
    return r && r->DefenseValRegenVal > 0 ? r->DefenseValRegenVal : 0;
}

bool CreatureReceiveActEffectPreview::IsDamageIntent() const {
    const auto& d = ToExePreviewOnHit.DamagePreview;
    return d && d->WillBeDamaged();
}

// A hit that costs no HP or defence is still an attack when it would put a debuff on the target.
bool CreatureReceiveActEffectPreview::IsAttackIntent() const {
    if (IsDamageIntent()) return true;
    return std::any_of(ToExePreviewOnHit.ActBuffDebuffList.begin(), ToExePreviewOnHit.ActBuffDebuffList.end(),
                       [](const HoldingStatePreview& s) { return IsDebuffKey(s.KeyName); });
}

// A loss equal to currHP kills. With currHP at 0 the answer is true even without a damage preview,
// since 0 >= 0.
bool CreatureReceiveActEffectPreview::CalculateWillDie(int currHP) {
    WillDie = CalculateTotalHPDamage() >= currHP;
    return WillDie;
}

// With DefenseValAfter 3, HPAfter 5 and dmg 10, defence takes 3 and the remaining 7 bring HP to
// -2, which is stored as 0 with WillDie set. DamageVal is left as it was, and without a damage
// preview nothing happens.
void CreatureReceiveActEffectPreview::AddExtraDamageToDamagePreview(int dmg) {
    auto& d = ToExePreviewOnHit.DamagePreview;
    if (!d) return;
    int rest = dmg;
    if (d->DefenseValAfter > 0) {
        const int taken = std::min(rest, d->DefenseValAfter);
        d->DefenseValAfter -= taken;
        rest -= taken;
    }
    if (rest >= 1 && d->HPAfter > 0) {
        d->HPAfter -= rest;
        if (d->HPAfter <= 0) {
            d->HPAfter = 0;
            WillDie = true;
        }
    }
}

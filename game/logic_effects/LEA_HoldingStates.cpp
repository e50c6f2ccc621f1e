/*
 * Gives, changes, spends and removes creatures' holding states by key, or turns them into damage,
 * healing and defence. Classes with a ParseParam fill their fields there and their RunEffect stops
 * on malformed; the others read strParam anew at each run. A change goes either straight to the
 * manager found by MgrOf or, through lea::Record, as an effect recorded on the creature. Numbers
 * are parsed before any state is touched, so a bad parameter leaves the creatures as they were.
 */
#include "game/logic_effects/LEA_HoldingStates.h"

#include <memory>

#include "engine/services/Localization.h"
#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateDefine.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/map/MapFeedbackHooks.h"

namespace {

using EffectParams::SplitList;

// Null passes through, so the result of lea::Alive can be handed in directly; one null check then
// covers a missing creature and a missing manager.
HoldingStateMgr* MgrOf(Creature* c) { return c ? c->ActBuffDebuffHSMgr.get() : nullptr; }

// Without a stage the list is empty, which lets callers loop without a check of their own.
std::vector<Enemy*> LivingEnemies() {
    StageCtrl* s = lea::Stage();
    return s ? s->GetAllEnemies(true) : std::vector<Enemy*>{};
}

// key;value;countdown items from `from` on: the optional value and countdown (-1 when absent).
struct ValueAndCountdown {
    int value = -1, countdown = -1;
};
// An absent item becomes -1, while an unreadable one gives nullopt and the callers stop. For
// "2;key;5" read from index 2, the value is 5 and the countdown -1.
std::optional<ValueAndCountdown> ReadValueAndCountdown(const std::type_info& cls, const std::string& s,
                                                       const std::vector<std::string>& items, size_t from) {
    auto v = lea::OptionalInt(cls, s, items, from, -1);
    if (!v) return std::nullopt;
    auto cd = lea::OptionalInt(cls, s, items, from + 1, -1);
    if (!cd) return std::nullopt;
    return ValueAndCountdown{*v, *cd};
}

}  // namespace

void LEA_AddEnemyHSInRange::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() < 2) return;
    auto range = lea::Int(typeid(*this), items[0]);
    auto vc = ReadValueAndCountdown(typeid(*this), strParam, items, 2);
    if (!range || !vc) return;
    // The limit is inclusive, and enemies without a manager are passed over.
    for (Enemy* e : LivingEnemies())
        if (GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) <= *range && MgrOf(e))
            MgrOf(e)->AddState(t, items[1], vc->value, vc->countdown);
}

void LEA_AddHSAIfHasHSB::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() < 2 || !MgrOf(t)) return;
    auto vc = ReadValueAndCountdown(typeid(*this), strParam, items, 2);
    // The second item is the condition and the first the state given, the reverse of
    // LEA_AddHSBIfHasHSAAllEnemies.
    if (!vc || !MgrOf(t)->IsHoldingThisState(items[1])) return;
    MgrOf(t)->AddState(FromOFT.Get(), items[0], vc->value, vc->countdown);
}

void LEA_AddHSBIfHasHSAAllEnemies::RunEffect() {
    auto items = SplitList(strParam);
    if (items.size() < 2) return;
    auto vc = ReadValueAndCountdown(typeid(*this), strParam, items, 2);
    if (!vc) return;
    for (Enemy* e : LivingEnemies())
        if (MgrOf(e) && MgrOf(e)->IsHoldingThisState(items[0]))
            MgrOf(e)->AddState(FromOFT.Get(), items[1], vc->value, vc->countdown);
}

void LEA_AddHSCountdownPercent::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() != 2 || !MgrOf(t)) return;
    auto percent = lea::Int(typeid(*this), items[1]);
    if (!percent) return;
    auto hs = MgrOf(t)->GetHSByKey(items[0]);
    if (!hs || *percent <= 0) return;
    // The product is taken in float so that the fraction survives until rounding. A countdown of 5
    // at 50 percent gives 2.5, which rounds half to even to 2; a countdown of 7 gives 3.5 and
    // rounds to 4.
    const float share = static_cast<float>(*percent) * static_cast<float>(hs->GetCountdownInt()) / 100.0f;
    MgrOf(t)->ForceAddHSCountdownInt(items[0], RoundUtil::HalfToEven(share));
}

void LEA_AddHSIfNotHave::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() < 2 || !MgrOf(t)) return;
    // The layout names three items; two is a configuration mistake, not a silent default.
    if (items.size() < 3) {
        EffectParams::MalformedParam(typeid(*this), strParam);
        return;
    }
    // There is a single key here, so value and countdown start at index 1 and not at 2 as in the
    // effects with two leading items.
    auto vc = ReadValueAndCountdown(typeid(*this), strParam, items, 1);
    if (!vc || MgrOf(t)->IsHoldingThisState(items[0])) return;
    MgrOf(t)->AddState(FromOFT.Get(), items[0], vc->value, vc->countdown);
}

void LEA_AddHSToEnemyInRng::ParseParam(const std::string& s) {
    strParam = s;
    auto items = SplitList(s);
    // The results follow the order of the index list, not the item positions: "1;key;3;5" gives
    // rng 1, countdown 3 and value 5.
    auto v = lea::IntsAt(typeid(*this), s, items, {0, 2, 3}, 4);
    malformed = !v;
    if (malformed) return;
    rng = (*v)[0];
    buffP = HoldingStatePreview{items[1], (*v)[1], (*v)[2]};
}

void LEA_AddHSToEnemyInRng::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t) return;
    for (Enemy* e : lea::EnemiesOnCellsAround(t->Crdnt, rng))
        lea::Record(e, e, EEffectFrom::Card, lea::StateEff(buffP.KeyName, buffP.OvCountdownInt, buffP.OvEffectVal));
}

void LEA_AllOthersAngry::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    malformed = !v;
    // Negative amounts become 0, and 0 makes RunEffect return before it records anything.
    if (v) effVal = *v < 0 ? 0 : *v;
}

void LEA_AllOthersAngry::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    StageCtrl* s = lea::Stage();
    if (malformed || !t || effVal == 0 || !s) return;
    for (Creature* c : s->GetAllCreatures(true, true))
        if (c != t) lea::Record(c, t, EEffectFrom::Card, lea::StateEff("hs_actBuff_anger", -1, effVal), t);
}

void LEA_CleanDebuff::RunEffect() {
    HoldingStateMgr* mgr = MgrOf(lea::Alive(TargetC.Get()));
    if (!mgr) return;
    // The keys are copied out first, so no state is removed while the list of negative states is
    // being walked.
    std::vector<std::string> keys;
    for (const auto& hs : mgr->GetAllNegativeHS()) keys.push_back(hs->GetKey());
    for (const auto& k : keys) mgr->RemoveAllHSByKey(k);
}

void LEA_DamageByHSCountdown::ParseParam(const std::string& s) {
    strParam = s;
    auto items = SplitList(s);
    auto v = lea::IntsAt(typeid(*this), s, items, {1, 2}, 3);
    malformed = !v;
    if (malformed) return;
    hsKey = items[0];
    perN = (*v)[0];
    dmg = (*v)[1];
}

void LEA_DamageByHSCountdown::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !MgrOf(t)) return;
    auto hs = MgrOf(t)->GetHSByKey(hsKey);
    if (!hs) return;
    // Integer division counts full groups of perN. With countdown 7, perN 3 and dmg 4 the damage
    // is 2 * 4 = 8; with countdown 2 it is 0 and nothing is recorded. A perN of 0 is caught before
    // it can divide.
    const int damage = (perN == 0 ? 0 : hs->GetCountdownInt() / perN) * dmg;
    if (damage <= 0) return;
    lea::Record(t, FromOFT.Get(), EEffectFrom::Card, lea::ForceDamageEff(damage), FromOFT.Get());
}

void LEA_FillBuffCDTo::ParseParam(const std::string& s) {
    strParam = s;
    auto items = SplitList(s);
    auto v = lea::IntsAt(typeid(*this), s, items, {1, 2}, 3);
    malformed = !v;
    if (malformed) return;
    buffName = items[0];
    n = (*v)[0];
    m = (*v)[1];
}

void LEA_FillBuffCDTo::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || buffName.empty() || !MgrOf(t)) return;
    // The choice depends on whether the state is held before this call: "key;3;1" adds countdown 3
    // the first time and 1 while it is still held. A chosen number of 0 or less adds nothing.
    const int cd = MgrOf(t)->IsHoldingThisState(buffName) ? m : n;
    if (cd > 0) MgrOf(t)->AddState(t, buffName, -1, cd);
}

void LEA_HPRegenAndAddHSToEnemyInRng::ParseParam(const std::string& s) {
    strParam = s;
    auto items = SplitList(s);
    auto v = lea::IntsAt(typeid(*this), s, items, {0, 1, 2, 4, 5}, 6);
    malformed = !v;
    if (malformed) return;
    timesIfDebuff = (*v)[0];
    regenHP = (*v)[1];
    rng = (*v)[2];
    buffP = HoldingStatePreview{items[3], (*v)[3], (*v)[4]};
}

void LEA_HPRegenAndAddHSToEnemyInRng::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t) return;
    // The factor comes from the target's own negative states and is read once, before the healing,
    // so healing and spread use the same one. With times 2, regen 3, countdown 1 and value 2, a
    // debuffed target heals 6 and the enemies get countdown 2 and value 4.
    const int factor = MgrOf(t) && MgrOf(t)->IsAnyNegativeHS() ? timesIfDebuff : 1;
    t->RegenerateHP(factor * regenHP);
    for (Enemy* e : lea::EnemiesOnCellsAround(t->Crdnt, rng))
        lea::Record(e, e, EEffectFrom::Card,
                    lea::StateEff(buffP.KeyName, factor * buffP.OvCountdownInt, factor * buffP.OvEffectVal));
}

void LEA_HSSpreadCDEnemy::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (strParam.empty() || !t || items.size() < 2 || !MgrOf(t)) return;
    auto radius = lea::Int(typeid(*this), items[1]);
    if (!radius) return;
    auto hs = MgrOf(t)->GetHSByKey(items[0]);
    if (!hs) return;
    const bool withText = items.size() > 2 && !items[2].empty();
    for (Enemy* e : lea::EnemiesOnCellsAround(t->Crdnt, *radius)) {
        // The enemies receive the countdown the target's state has now; the target's own state is
        // not shortened here.
        lea::Record(e, nullptr, EEffectFrom::LegendArtifact, lea::StateEff(items[0], hs->RuntimeCountdownInt, -1));
        if (withText) MapFeedbackHooks::TextTip(eng::Localization::Translate(items[2]), e->transform().position());
    }
}

void LEA_ReduceHSEffectVal::RunEffect() {
    HoldingStateMgr* mgr = MgrOf(lea::Alive(TargetC.Get()));
    auto items = SplitList(strParam);
    if (!mgr || items.size() != 2) return;
    if (auto amount = lea::Int(typeid(*this), items[1])) mgr->ForceReduceRuntimeEffectVal(items[0], *amount);
}

void LEA_ReduceRngEnemyHSGetArmor::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() < 3) return;
    auto range = lea::Int(typeid(*this), items[0]);
    // The amount is parsed only after a good range, so the one check below covers both numbers.
    auto amount = range ? lea::Int(typeid(*this), items[2]) : std::nullopt;
    if (!amount) return;
    int sum = 0;
    for (Enemy* e : LivingEnemies())
        if (GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) <= *range && MgrOf(e) &&
            MgrOf(e)->IsHoldingThisState(items[1]))
            sum += *amount;
    // The target adds one more share when it holds the key. With amount 2, three holding enemies
    // and a holding target, the sum is 8, given in a single call.
    if (MgrOf(t) && MgrOf(t)->IsHoldingThisState(items[1])) sum += *amount;
    if (sum > 0) t->AddDefenseVal(sum);
}

void LEA_RmvHS::RunEffect() {
    HoldingStateMgr* mgr = MgrOf(lea::Alive(TargetC.Get()));
    if (strParam.empty() || !mgr) return;
    mgr->RemoveAllHSByKey(strParam);
}

void LEA_RmvHSEffAsHPRegen::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (strParam.empty() || !MgrOf(t)) return;
    auto hs = MgrOf(t)->GetHSByKey(strParam);
    if (!hs) return;
    // The value has to be used before the state goes. A value of 0 or less heals nothing, but the
    // state is still removed.
    if (hs->GetEffectValue() > 0) t->RegenerateHP(hs->GetEffectValue());
    MgrOf(t)->RemoveAllHSByKey(strParam);
}

void LEA_TriggerHSEvent::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    // The act buff/debuff manager must exist even though the trigger goes through the creature
    // itself.
    if (strParam.empty() || !MgrOf(t)) return;
    t->TriggerForHSMgrs(strParam);
}

void LEA_TriggerHSRunEff::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto items = SplitList(strParam);
    if (!t || items.size() != 2 || !MgrOf(t)) return;
    auto count = lea::Int(typeid(*this), items[1]);
    auto hs = MgrOf(t)->GetHSByKey(items[0]);
    if (!count || !hs || !hs->EvntDealer) return;
    // The first trigger fires at once and the rest are registered in the same pass with growing
    // waits: a count of 3 gives 0, 0.15 and 0.3 s. A count of 0 or less triggers nothing.
    for (int i = 0; i < *count; ++i) {
        if (i == 0) {
            hs->EvntDealer->DealHSOnTrigger();
            continue;
        }
        if (!t->ActMgr) return;
        // The wait holds the state, so a trigger after the state ended still finds its dealer.
        t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.15f * static_cast<float>(i)), t, [hs] {
            // Holding the state does not promise that it still has a dealer, so this is checked
            // again after the wait.
            if (hs->EvntDealer) hs->EvntDealer->DealHSOnTrigger();
        });
    }
}

/*
 * Converts marks, poisoning, guts and dodge on creatures into damage, healing, defence,
 * strike-back or drawn cards. Effects that spend a state read its number, pay out and then remove
 * it, in that order, since the payment is worked out from the state. The effects that fire the
 * marks of all enemies share TriggerAllIndMarks, and the number of enemies it returns sets the
 * defence or the cards. Repeated firings wait in the target's action manager and carry an
 * eng::Ref, so each step looks the creature up again.
 */
#include "game/logic_effects/LEA_MarksPoisonGuts.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSActorDebuffDealers.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAHand.h"
#include "game/logic_effects/LEAShared.h"

namespace {

constexpr const char* kStrikeBack = "hs_actBuff_strikeBack";
constexpr const char* kGuts = "hs_actBuff_guts";
constexpr const char* kHitMark = "hs_actDebuff_trapHitMark";
constexpr const char* kPoison = "hs_actDebuff_poisoning";
constexpr const char* kIndMark = "hs_actDebuff_inductiveMarking";

HoldingStateMgr* MgrOf(Creature* c) { return c ? c->ActBuffDebuffHSMgr.get() : nullptr; }

// One record carrying these effects, in this order.
void RecordAll(Creature* on, OnFloorThing* executor, EEffectFrom from,
               std::vector<std::shared_ptr<EffectsUtilToActor>> effs) {
    if (!on) return;
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(executor);
    // This relies on CreateEmptyRec supplying at least one group, since front() on an empty
    // container is undefined.
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = from;
    for (auto& e : effs) g.EffList.push_back(std::move(e));
    on->RecordActEffToRcvThisFrame(rec);
}

// The integer of a parameter read at run; nothing (and no line) for an empty one.
std::optional<int> IntAtRun(const std::type_info& cls, const std::string& s) {
    if (s.empty()) return std::nullopt;
    return lea::Int(cls, s);
}

// The returned pointer belongs to the state, so use it before any call that may end that state.
// Null covers a missing creature, manager, state or dealer, and a dealer of another type.
HSActorDebuffDlr_IndMark* IndMarkDealer(Creature* c) {
    HoldingStateMgr* m = MgrOf(c);
    auto hs = m ? m->GetHSByKey(kIndMark) : nullptr;
    return hs ? dynamic_cast<HSActorDebuffDlr_IndMark*>(hs->EvntDealer.get()) : nullptr;
}

// A temporary without target or parameter is enough here, because TriggerAllIndMarks reads
// neither.
int FiredMarks() { return static_cast<int>(LEA_TriggerAllEnemyIndMark().TriggerAllIndMarks().size()); }

void DrawToHand(int n) {
    // Callers may pass a count of fired marks unchecked; 0 leaves the hand untouched.
    if (n <= 0) return;
    lea::hand::Insert(lea::hand::Draw(n), [] { FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd); });
    lea::hand::BindAllCardsEvents();
}

// The poisoning found at this moment deals its damage and loses one countdown.
void FirePoison(Creature* t) {
    // Creature and poisoning are looked up at each call, so a delayed shot does nothing once
    // either is gone.
    HoldingStateMgr* m = MgrOf(lea::Alive(t));
    auto hs = m ? m->GetHSByKey(kPoison) : nullptr;
    if (!hs || !hs->EvntDealer) return;
    hs->EvntDealer->DealHSOnTrigger();
    m->ForceSomeHSCountdownInt(kPoison);
}

// The mark chain: each wait is registered only after the previous firing.
void MarkWaitStep(eng::Ref<Creature> target, std::shared_ptr<int> times);
// MarkWaitStep and MarkFireStep call each other until the shared count runs out. From 3, the count
// falls to 2, 1 and 0 before the three firings, and the last one registers no further wait. A mark
// that is missing or refuses to trigger ends the chain early.
void MarkFireStep(eng::Ref<Creature> target, std::shared_ptr<int> times) {
    Creature* t = lea::Alive(target.Get());
    HSActorDebuffDlr_IndMark* dealer = IndMarkDealer(t);
    if (!dealer || !dealer->TryToTrigger()) {
        *times = 0;
        return;
    }
    MgrOf(t)->ForceSomeHSCountdownInt(kIndMark);
    // The state is fetched again because lowering the countdown may have ended it; the chain goes
    // on only while some countdown is left.
    auto hs = MgrOf(t)->GetHSByKey(kIndMark);
    if (!hs || hs->GetCountdownInt() <= 0) {
        *times = 0;
        return;
    }
    if (*times >= 1) MarkWaitStep(target, times);
}
void MarkWaitStep(eng::Ref<Creature> target, std::shared_ptr<int> times) {
    Creature* t = lea::Alive(target.Get());
    if (!t || t->HasDead() || !t->ActMgr) return;
    // The count drops before the wait is registered, so the firing step sees how many are still to
    // come.
    --*times;
    t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.2f), nullptr,
                              [target, times] { MarkFireStep(target, times); });
}

}  // namespace

// ---- strike-back and guts ----

void LEA_AddStrikebackBaseOnOffensivePlan::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    StageCtrl* s = lea::Stage();
    if (malformed || !t || !s) return;
    int count = 0;
    for (Enemy* e : s->GetAllEnemies(true))
        if (e->IsOffensivePlan() && GridMapUtils::GetBlockCntDistance(e->Crdnt, t->Crdnt) <= 3) ++count;
    // The sum becomes the strike-back's value, with countdown 1. Three enemies with an offensive
    // plan within 3 cells and a value of 2 give 6.
    const int amount = count * value;
    if (amount > 0 && MgrOf(t)) MgrOf(t)->AddState(t, kStrikeBack, amount, 1);
    eng::Log::Info("根据敌人数尖刺反伤+" + std::to_string(amount));
}

void LEA_AddStrikebackByDodge::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto dodge = MgrOf(t) ? MgrOf(t)->GetHSByKey("hs_actBuff_dodge") : nullptr;
    if (malformed || !dodge) return;
    const int cd = dodge->GetCountdownInt();
    // The dodge countdown turns into strike-back value, so 4 with a factor of 2 gives 8. The dodge
    // itself is kept.
    if (cd != 0) MgrOf(t)->AddState(t, kStrikeBack, cd * value, 1);
}

void LEA_CostGutsForArmor::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto guts = MgrOf(t) ? MgrOf(t)->GetHSByKey(kGuts) : nullptr;
    if (malformed || !guts) return;
    // The defence is worked out before the guts are removed: value 2 and countdown 5 give 10.
    t->AddDefenseVal(value * guts->GetCountdownInt());
    MgrOf(t)->RemoveAllHSByKey(kGuts);
}

void LEA_GutsBurstThings::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    HoldingStateMgr* m = MgrOf(t);
    if (!m) return;
    t->TriggerForHSMgrs("OnGutsBurst");
    // The statistic is tested before it is raised further down. With the order reversed, it would
    // no longer be 0 here and the bonus would not be given.
    if (m->GetStatByKey("GutsBurst") == 0 && RunQueries::HasThisLA("la_c1A_movpOnFirstGutsBurst")) {
        // During the player's step the 3 points can be used now; in another step they are stored
        // for the next turn.
        if (HSDealerSteps::RoundStep() == "FTRoundStepPlayerStep")
            t->AddWalkStepPoint(3);
        else
            t->ExtraWalkStepNextTurn += 3;
    }
    m->AddStatistic("GutsBurst", 1);
    StageCtrl* s = lea::Stage();
    // Without a stage just the visual is skipped; trigger, bonus and statistic are already done.
    if (!s) return;
    if (eng::GameObject* fx = eng::Templates::Instantiate("Prefabs/FXEffectInStage/GutsBurst", s->gameObject())) {
        fx->SetActive(true);
        fx->transform().SetPosition(t->transform().position());
    }
}

// ---- trap hit mark and weakness ----

void LEA_AddWeakAndHitMarkToEnemy::RunEffect() {
    auto* e = dynamic_cast<Enemy*>(lea::Alive(TargetC.Get()));
    auto items = EffectParams::SplitList(strParam);
    if (!e || items.size() < 2) return;
    auto v = lea::IntsAt(typeid(*this), strParam, items, {0, 1}, 2);
    if (!v) return;
    // Both states travel in one record, weakness first. For "3;4" the weakness gets countdown 3,
    // and the hit mark gets countdown 2 and value 4.
    RecordAll(e, nullptr, EEffectFrom::Card,
              {lea::StateEff("hs_actDebuff_weak", (*v)[0], -1), lea::StateEff(kHitMark, 2, (*v)[1])});
}

void LEA_TricksterTrapHitMark::RunEffect() {
    auto* e = dynamic_cast<Enemy*>(lea::Alive(TargetC.Get()));
    if (!e || RunQueries::CharactorCategoryKey() != "Trickster") return;
    auto eff = lea::StateEff(kHitMark, 2, 1);
    eff->AttPreview = AttEffPreview{};
    RecordAll(e, nullptr, EEffectFrom::Trap, {eff});
}

void LEA_ChangeHMToPoison::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto factor = IntAtRun(typeid(*this), strParam);
    // A mark is looked up only when both manager and factor exist, so the null check on it covers
    // all three.
    auto mark = MgrOf(t) && factor ? MgrOf(t)->GetHSByKey(kHitMark) : nullptr;
    if (!mark) return;
    // The mark's value becomes the poisoning's countdown: value 3 with factor 2 gives 6.
    MgrOf(t)->AddState(FromOFT.Get(), kPoison, -1, *factor * mark->GetEffectValue());
    MgrOf(t)->RemoveAllHSByKey(kHitMark);
}

void LEA_CostHitMarkForHP::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Ints(typeid(*this), s, 2);
    malformed = !v;
    if (!v) return;
    // Both rates are at least 1, so "0;-2" counts as "1;1".
    dmgPerMark = std::max((*v)[0], 1);
    hpPerMark = std::max((*v)[1], 1);
}

void LEA_CostHitMarkForHP::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto mark = MgrOf(t) ? MgrOf(t)->GetHSByKey(kHitMark) : nullptr;
    if (malformed || !mark) return;
    // One number feeds both payments. A mark of value 3 with "2;1" heals the player by 3 and deals
    // 6 physical damage to the target.
    const int v = mark->GetEffectValue();
    Player* p = lea::StagePlayer();
    if (p) p->RegenerateHP(v * hpPerMark);
    lea::Record(t, p, EEffectFrom::Card, lea::ForceDamageEff(v * dmgPerMark, EAttackAttribute::Physical));
    MgrOf(t)->RemoveAllHSByKey(kHitMark);
}

// ---- poisoning ----

void LEA_CostPoisonForHP::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    auto poison = MgrOf(t) ? MgrOf(t)->GetHSByKey(kPoison) : nullptr;
    if (malformed || !poison) return;
    // The parameter is a flat bonus, not a factor: value 2 and countdown 5 heal 7.
    if (Player* p = lea::StagePlayer()) p->RegenerateHP(value + poison->GetCountdownInt());
    MgrOf(t)->RemoveAllHSByKey(kPoison);
}

void LEA_PoisonIfIsEnemy::RunEffect() {
    auto* e = dynamic_cast<Enemy*>(lea::Alive(TargetC.Get()));
    if (malformed || !e) return;
    // A value of 0 stands for a countdown of 2.
    const int cd = value == 0 ? 2 : value;
    lea::Record(e, nullptr, EEffectFrom::LegendArtifact, lea::StateEff(kPoison, cd, -1));
}

void LEA_TriggerEnemyPoison::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (malformed || !t || t->HasDead()) return;
    eng::Ref<Creature> target(t);
    for (int i = 0; i < value; ++i) {
        if (i == 0) {
            FirePoison(t);
            continue;
        }
        // The first shot runs inside this loop and may kill the target, so it is checked again
        // before each later wait is registered. A value of 3 gives shots at 0, 0.4 and 0.8 s.
        if (!lea::Alive(target.Get()) || !target->ActMgr) return;
        target->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.4f * static_cast<float>(i)), nullptr,
                                       [target] { FirePoison(target.Get()); });
    }
}

// ---- inductive mark ----

std::vector<Enemy*> LEA_TriggerAllEnemyIndMark::TriggerAllIndMarks() {
    std::vector<Enemy*> fired;
    StageCtrl* s = lea::Stage();
    if (!s) return fired;
    for (Enemy* e : s->GetAllEnemies(true))
        if (HSActorDebuffDlr_IndMark* dealer = IndMarkDealer(e); dealer && dealer->TryToTrigger())
            fired.push_back(e);
    // Countdowns are lowered in a second pass, after all marks have been tried, so a state that
    // ends here cannot affect which enemies are in the list.
    for (Enemy* e : fired)
        if (MgrOf(e)) MgrOf(e)->ForceSomeHSCountdownInt(kIndMark);
    return fired;
}

void LEA_TriggerAllEnemyIndMark::RunEffect() { TriggerAllIndMarks(); }

void LEA_TriggerAllEnemyIndMarkDef::RunEffect() {
    if (malformed) return;
    // The marks fire before the target is looked up, since firing may change whether it is still
    // alive. They fire even when no target is left to be paid.
    const int n = FiredMarks();
    Creature* t = lea::Alive(TargetC.Get());
    if (n > 0 && t && !t->HasDead()) t->AddDefenseVal(n * value);
}

void LEA_TriggerAllEnemyIndMarkDefDraw::RunEffect() {
    if (malformed) return;
    const int n = FiredMarks();
    Creature* t = lea::Alive(TargetC.Get());
    if (n <= 0 || !t || t->HasDead()) return;
    // The defence is flat here and the number of marks sets the cards: 3 marks with value 2 give 2
    // defence and 3 cards, where LEA_TriggerAllEnemyIndMarkDef would give 6 defence.
    t->AddDefenseVal(value);
    DrawToHand(n);
}

void LEA_TriggerAllEnemyIndMarkDraw::RunEffect() { DrawToHand(FiredMarks()); }

void LEA_TriggerEnemyIndMarkTimes::RunEffect() {
    if (malformed) return;
    // The count lives on the heap because the chain outlasts this call; MarkWaitStep deals with a
    // null target.
    MarkWaitStep(eng::Ref<Creature>(TargetC.Get()), std::make_shared<int>(value));
}

// ---- curse ----

void LEA_ReduceCurse::RunEffect() {
    // The target is just a condition; the threat is lowered on the stage's player, and only if
    // that player has a TricksterCtrl.
    if (malformed || strParam.empty() || !lea::Alive(TargetC.Get())) return;
    Player* p = lea::StagePlayer();
    if (p && p->TricksterCtrl) p->TricksterCtrl->AddThreat(-value);
}

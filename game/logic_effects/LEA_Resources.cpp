/*
 * Changes a creature's HP, action points, steps, defence or threat, and the run's money and
 * maximum HP. Most effects read one integer in LEAWithInt::ParseParam, and their RunEffect starts
 * with Ready(), which gives the target only if that parse succeeded and the target passes
 * lea::Alive. Some act on the creature's fields directly, others record an effect through
 * lea::Record. Gains in step points are followed by RefreshPlayerWalk, so that the shown walkable
 * area matches the new number.
 */
#include "game/logic_effects/LEA_Resources.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Template.h"
#include "game/combatants/Player.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"
#include "game/run/GameSessionData.h"

namespace {

// The walk zones, undo point and shown walkable area follow new step points.
void RefreshPlayerWalk(Creature* c) {
    // For a creature that is not the player the cast gives null and nothing is refreshed. Call it
    // after the step points have changed, since the area is detected anew from them.
    if (auto* p = dynamic_cast<Player*>(c)) {
        p->UnregistAndDestroyAllHLZone();
        p->TakeWalkSnapshot();
        p->RedetectWalkableAreaOnCardPlayST();
    }
}

// The amount is parsed when the effect runs, not at Init. Empty text spends nothing and skips the
// parser; cls names the class that asked, so a derived effect is reported under its own name.
void SpendMoney(const std::type_info& cls, const std::string& s) {
    if (s.empty()) return;
    GameSessionData* sess = lea::Session();
    auto amount = lea::Int(cls, s);
    if (amount && sess) sess->CostMoney(*amount);
}

}  // namespace

void LEAWithInt::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    parsed = v.has_value();
    if (!v) return;
    value = *v;
    // The low rules by example: -3 becomes 1 under BelowTwoIsOne, 0 under NegativeIsZero and stays
    // -3 under Keep.
    if (Low() == ELow::BelowTwoIsOne && value < 2) value = 1;
    if (Low() == ELow::NegativeIsZero && value < 0) value = 0;
}

// Null covers both a failed parse and an unusable target, so callers need just one check before
// using value.
Creature* LEAWithInt::Ready() const { return parsed ? lea::Alive(TargetC.Get()) : nullptr; }

void LEA_AddAPForNextTurn::RunEffect() {
    if (Creature* t = Ready()) t->apExtraAddNextTurn += value;
}

void LEA_AddAPIfEmpty::RunEffect() {
    Creature* t = Ready();
    // Only a creature with exactly 0 action points gains any.
    if (!t || t->ActionPointCurr != 0) return;
    lea::Record(t, t, EEffectFrom::Card, lea::RegenEff(EActorProp::AP, value));
}

void LEA_AddHPMax::RunEffect() {
    if (Creature* t = Ready()) t->AddMaxHP(value, false);
}

void LEA_AddHPMaxAndHP::RunEffect() {
    if (Creature* t = Ready()) t->AddMaxHP(value, true);
}

void LEA_AddHPMaxAndHPPercent::RunEffect() {
    Creature* t = Ready();
    if (!t) return;
    // Percent of the current maximum: 80 HP at 15 gives 1200 / 100 = 12. Halves go to the even
    // number, so 50 HP at 5 gives 2.5 and adds 2.
    const int product = t->HPMax * value;
    t->AddMaxHP(RoundUtil::HalfToEven(static_cast<float>(product) / 100.0f), true);
}

void LEA_AddHPMaxAndHPWithSess::RunEffect() {
    Creature* t = Ready();
    if (!t) return;
    // The maximum rises first without healing; the heal follows as its own step, once the larger
    // maximum is in place.
    t->AddMaxHP(value, false);
    // Only the player's gain is the run's: an enemy's larger maximum must not reach the run.
    GameSessionData* sess = lea::Session();
    if (sess && t == lea::StagePlayer()) sess->PlayerMaxHP += value;
    t->RegenerateHP(value);
    HSHand::Get().RefreshHandCards();
}

void LEA_AddMaxMana::RunEffect() {
    Creature* t = Ready();
    Player* p = lea::StagePlayer();
    // Saved action points belong to the player, so the effect does nothing for another target.
    if (!t || t != p) return;
    p->MaxSaveAP += value;
    p->TriggerSomePropChangeEvent();
}

void LEA_AddMOVPForNextTurn::RunEffect() {
    if (Creature* t = Ready()) t->ExtraWalkStepNextTurn += value;
}

void LEA_AddThreatForNextTurn::RunEffect() {
    // Ready() may return null; the cast passes it on, and the check below covers that case along
    // with creatures that are not the player.
    auto* p = dynamic_cast<Player*>(Ready());
    if (p && p->TricksterCtrl) p->TricksterCtrl->NextInitThreatVal += value;
}

void LEA_DoubleDefWithMOVPLoseNext::RunEffect() {
    Creature* t = Ready();
    if (!t) return;
    // Adding the current defence to itself doubles it, 7 to 14. The step loss for next turn
    // applies only for a positive value.
    t->AddDefenseVal(t->DefenseVal);
    if (value > 0) t->ExtraWalkStepNextTurn -= value;
}

void LEA_EveryBodyTakeDamage::RunEffect() {
    Creature* t = Ready();
    StageCtrl* s = lea::Stage();
    if (!t || !s) return;
    // The target is handed over as the source of the damage for each creature hit.
    for (Creature* c : s->GetAllAttackableCreatures(true))
        lea::Record(c, t, EEffectFrom::Card, lea::ForceDamageEff(value), t);
}

void LEA_KillUnderHP::RunEffect() {
    Creature* t = Ready();
    // The limit is inclusive: with value 10 a creature at 10 HP dies and one at 11 is spared.
    // Values below 1 do nothing.
    if (!t || value < 1 || t->IsImmortal || t->HPCurr > value) return;
    t->HPCurr = 0;
    t->Die();
}

void LEA_ReduceHPMax::RunEffect() {
    if (Creature* t = Ready()) t->ReduceMaxHP(value, true);
}

void LEA_RegenStepPoint::RunEffect() {
    Creature* t = Ready();
    if (!t) return;
    t->AddWalkStepPoint(value);
    RefreshPlayerWalk(t);
}

void LEA_CostAllMOVP::RunEffect() {
    if (Creature* t = lea::Alive(TargetC.Get())) t->CostWalkStepPoint(t->walkStepPointRuntime);
}

void LEA_CostMoney::RunEffect() {
    if (lea::Alive(TargetC.Get())) SpendMoney(typeid(*this), strParam);
}

void LEA_Die::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t || strParam.empty() || !t->ActMgr) return;
    char* end = nullptr;
    const float seconds = std::strtof(strParam.c_str(), &end);
    // The whole text must be a number: "1.5" waits one and a half seconds, while "1.5s" stops at
    // the s, is reported and kills nobody.
    if (end != strParam.c_str() + strParam.size()) {
        EffectParams::MalformedParam(typeid(*this), strParam);
        return;
    }
    // The death comes only after the wait, when the creature may be gone; the reference is asked
    // again then, where a raw pointer could dangle.
    eng::Ref<Creature> ref(t);
    t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(seconds), t, [ref] {
        if (Creature* c = ref.Get()) c->Die();
    });
}

void LEA_KeepDefenseVal::RunEffect() {
    if (Creature* t = lea::Alive(TargetC.Get())) t->DoNotCleanDefenseNextTurnStart = true;
}

void LEA_PlayFXOnMe::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    StageCtrl* s = lea::Stage();
    if (!t || fxPath.empty() || !s) return;
    if (eng::GameObject* fx = eng::Templates::Instantiate(fxPath, s->FXRuntimeParent.Get())) {
        fx->SetActive(true);
        fx->transform().SetPosition(t->transform().position());
    }
}

void LEA_RefillStepPoint::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t) return;
    // Adds just the gap to the full number: with 4 full and 1 left, 3 are added.
    t->AddWalkStepPoint(t->WalkStepPoint - t->walkStepPointRuntime);
    RefreshPlayerWalk(t);
}

void LEA_RegenHPThenReduceHPMax::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Ints(typeid(*this), s, 2);
    parsed = v.has_value();
    if (!v) return;
    regen = (*v)[0];
    reduce = (*v)[1];
}

void LEA_RegenHPThenReduceHPMax::RunEffect() {
    Creature* t = parsed ? lea::Alive(TargetC.Get()) : nullptr;
    if (!t) return;
    // The heal is worked out from the maximum before it drops: at 80 HP and regen 25 it heals 20.
    // Lowering the maximum first would shrink it.
    t->RegenerateHP(RoundUtil::HalfToEven(static_cast<float>(t->HPMax) * static_cast<float>(regen) / 100.0f));
    t->ReduceMaxHP(reduce, true);
}

void LEA_SkipEnemyTurn::RunEffect() {
    Creature* t = lea::Alive(TargetC.Get());
    if (!t) return;
    if (HoldingStateMgr* mgr = t->ActBuffDebuffHSMgr.get()) {
        auto combo = mgr->GetHSByKey("hs_actBuff_trickCombo");
        // A combo of 14 drops to 4. Below 10 nothing is taken, and the turn is skipped either way.
        if (combo && combo->GetEffectValue() >= 10) mgr->ForceReduceRuntimeEffectVal("hs_actBuff_trickCombo", 10);
    }
    StageCtrl* s = lea::Stage();
    // A counter, not a flag, so several uses add up to several skipped turns.
    if (s && s->RoundCtrl) s->RoundCtrl->SkipNextEnemyTurnTimes += 1;
}

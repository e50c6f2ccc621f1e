/*
 * Turns a state's end, or a trigger that reaches it, into one effect on the owner, the attacker or
 * the fight's player. Amounts come from the live state through V, and most results go out through
 * the shared step helpers. The dealers keep nothing between calls, so the end dealers rely on the
 * state still having its owner and value while DealHSOnEnd runs.
 */
#include "game/holding_states/HSLgcDealers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/ActorAbHSDealerSteps.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"

using S = HSDealerSteps;
using A = ActorAbHSDealerSteps;

namespace {
// A definition that uses its countdown as the value gives what is left of it, so after running out
// this is 0 or less.
int V(const HoldingState* hs) { return hs ? hs->GetEffectValue() : 0; }
}  // namespace

void HSLgc_AddAP::DealHSOnEnd() {
    eng::Log::Info("HSLgc_AddAP Deal On HS END");
    if (Creature* owner = S::Owner(HS)) owner->RegenerateActionPoint(1);
}

void HSLgc_AddDefenseVal::DealHSOnEnd() {
    eng::Log::Info("HSLgc_AddDefenseVal Deal On HS END");
    Creature* owner = S::Owner(HS);
    S::Send(owner, owner, EEffectFrom::BuffDebuff, S::Regen(EActorProp::DefenseVal, V(HS)));
}

void HSLgc_BeHitGiveIndMark::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    Creature* attacker = S::FindAttacker(owner, S::EFilter::Loose);
    if (!attacker) return;
    S::HitBack(owner, attacker, EEffectFrom::Card,
               S::StateToHold("hs_actDebuff_inductiveMarking", 1, HoldingStatePreview{}.OvEffectVal));
    S::Tip(attacker, "pc_c2B_def_IndMarkToAttacker");
}

void HSLgc_DieOnNextTurn::DealHSOnEnd() {
    Player* player = S::FightPlayer();
    // Acts only if the player still counts as dead when the state ends; one who no longer does is
    // left alone.
    if (player && player->HasDead()) player->Die();
}

// The tile is checked on gain as well, without waiting for the first trigger.
void HSLgc_DizzOnStepableTile::DealHSOnEnable() { DealHSOnTrigger(); }

void HSLgc_DizzOnStepableTile::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    FightContext* stage = FightContext::Current();
    if (!owner) return;
    Map64Ctrl* map = stage ? stage->Board() : nullptr;
    // Another creature on the owner's cell prevents the dizziness; things that are not creatures
    // do not. With no board or no list for the cell, the search is skipped and the dizziness is
    // given.
    if (auto* things = map ? map->GetOnFloorThingsByCrdnt(owner->Crdnt) : nullptr)
        for (OnFloorThing* t : *things)
            if (t != owner && dynamic_cast<Creature*>(t)) {
                eng::Log::Info("not stepable to dizzy");
                return;
            }
    A::Give(owner, S::FightPlayer(), "hs_actDebuff_dizzy", -1, V(HS));
}

void HSLgc_GetTrickComboOnEnd::DealHSOnEnd() { A::Give(S::Owner(HS), nullptr, "hs_actBuff_trickCombo", V(HS), 2); }

void HSLgc_GiveOnFireInDist::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || !ExtParam) return;
    // The definition's IntParam is the radius around the owner's cell; an attacker standing
    // outside the cells found is not chosen.
    const auto ring = GridMapUtils::GetAllGridsRadius(owner->Crdnt, ExtParam->IntParam, true);
    Creature* attacker = S::FindAttacker(owner, S::EFilter::Loose, [&](Creature* c) {
        return std::find(ring.begin(), ring.end(), c->Crdnt) != ring.end();
    });
    if (!attacker) return;
    S::Send(owner, attacker, EEffectFrom::Card,
            S::StateToHold("hs_actDebuff_onFire", 1, HoldingStatePreview{}.OvEffectVal));
    S::Tip(attacker, "pc_c2A_def_fireShield");
}

void HSLgc_NoStarPrdcDrawMore::DealHSOnEnd() {
    auto* player = dynamic_cast<Player*>(S::Owner(HS));
    if (!player || !player->StarshieldCtrl) return;
    // Looks one round back: when the state ends in round 5, it asks about round 4. With no floor
    // things set the answer is false, so the extra draw is granted.
    const bool produced =
        HSFloorThings::Get().StarProducedInRound(player, S::RoundNum() - 1);
    if (!produced) player->SetExtraToDrawCardAmt(player->ExtraToDrawCardAmt() + V(HS));
}

void HSLgc_OnFireIfArmorLeft::DealHSOnTrigger() {
    eng::Log::Info("HSLgc_OnFireIfArmorLeft DealHSOnTrigger");
    Creature* owner = S::Owner(HS);
    // The comparison is strict: with a value of 5, a defence of 5 does nothing and 6 sets the
    // owner on fire.
    if (owner && owner->DefenseVal > V(HS)) A::Give(owner, nullptr, "hs_actDebuff_onFire", -1, 1);
}

void HSLgc_PerfectDefGetSmplAtk::DealHSOnEnd() {
    auto* player = dynamic_cast<Player*>(S::Owner(HS));
    if (!player) return;
    const int round = S::RoundNum() - 1;
    auto lost = player->DefenseValLoseSumDict.find(round);
    // Needs a recorded loss in the previous round and a defence that was not broken in it. A loss
    // of 7 in round 3, with the state ending in round 4, gives a card of 7 damage.
    if (player->DefenseBrokenSet.count(round) || lost == player->DefenseValLoseSumDict.end()) return;
    const int amount = lost->second;
    if (amount <= 0) return;
    auto card = S::PlayerCardCopy("pc_c1A_simpleAtt");
    AttEffPreview* att = card ? S::FirstEffAtt(*card) : nullptr;
    if (!att) return;
    att->DamageConstVal = amount;
    card->Base.DestroyAfterTurnEnd = true;
    card->Base.DestroyAfterUseInStage = true;
    A::PutIntoHand({card}, A::EEnd::Draw);
}

void HSLgc_RandomUpgrade::DealHSOnEnd() {}

void HSLgc_SandDustAfterMyTurn::DealHSOnEnd() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // A dizzy or frozen owner raises no sand dust. An owner without this manager skips the check
    // and goes on.
    if (HoldingStateMgr* m = S::ActMgr(owner))
        if (m->IsHoldingThisState("hs_actDebuff_dizzy") || m->IsHoldingThisState("hs_actDebuff_freeze")) return;
    auto eff = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_SandDustAroundMe");
    if (!eff) return;
    eff->FromOFT = owner;
    eff->Init(owner, "2;40");
    eff->RunEffect();
}

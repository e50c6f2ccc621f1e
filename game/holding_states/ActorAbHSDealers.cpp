/*
 * Each dealer turns its state's effect value into a concrete result: another state, defence,
 * cards, damage or a bonus written onto cards. The value's meaning changes from dealer to dealer,
 * being an amount, a percentage, a countdown or a number of cards. Owner, value and parameters are
 * read afresh from HS and ExtParam on every call, and a missing owner or card ends the call
 * quietly. Enable hooks make the lasting changes and trigger hooks the repeated ones, with a few
 * dealers using both. Only the kill-draw dealer keeps a listener between calls.
 */
#include "game/cards/FightDeck.h"
#include "game/holding_states/ActorAbHSDealers.h"

#include <cmath>

#include "game/cards/CardPoolV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/ActorAbHSDealerSteps.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSDealerSteps.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/FightContext.h"

using S = HSDealerSteps;
using A = ActorAbHSDealerSteps;

namespace {
// A missing state counts as value 0, so callers can pass HS unchecked.
int V(const HoldingState* hs) { return hs ? hs->GetEffectValue() : 0; }
// The result is a reference, so the fallback is static and outlives the call. A dealer without
// ExtParam reads default parameters.
const Param3Types& Ext(const HSEvntDealer& d) {
    static const Param3Types none;
    return d.ExtParam ? *d.ExtParam : none;
}

// A bleed hit of n: damage through armour, counted apart from attacks.
S::EffPtr Bleed(int n) { return S::Att(n, EAttackAttribute::Bleed, {EAttackTag::ArmorIgnore}); }

// The owner's attack cards chosen by keep: every effect of their main hit that takes is given
// (or has refreshed) the addition keyed by the state.
void AddDamageOnCards(const HoldingState& hs, const std::vector<std::shared_ptr<CardV3Define>>& cards,
                      const std::function<bool(const CardV3Define&)>& keep,
                      const std::function<bool(const AttEffPreview&)>& takes, int add) {
    for (auto& card : cards) {
        if (!card || !keep(*card)) continue;
        for (auto& group : card->GetAllTrigerRunOnHitTargetActor())
            for (auto& eff : group->EffectsToActor)
                if (eff && eff->AttPreview && takes(*eff->AttPreview)) {
                    // Every accepted effect gets its own addition object with the full amount, so
                    // a card with two such effects gains it on both.
                    auto addition = std::make_shared<RuntimeAttEffAdditions>();
                    addition->SourceKey = hs.GetKey();
                    addition->DmgConstValAddition = add;
                    eff->AttPreview->AddOrRefreshRuntimeAddtion(addition);
                }
    }
}

// The state's value is used as the burn's countdown, while -1 leaves the burn's strength at its
// default. The distance is inclusive: with dist 2, an enemy exactly 2 blocks away is lit.
void MakeOnFireAround(const HoldingState* hs, int dist, bool skipHiding) {
    Creature* owner = S::Owner(hs);
    FightContext* stage = FightContext::Current();
    if (!S::IsAlive(owner) || !stage) return;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        if (!e || (skipHiding && e->IsHidingSomewhere)) continue;
        if (GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt) <= dist)
            A::Give(e, owner, "hs_actDebuff_onFire", -1, V(hs));
    }
}

// Anger is given without a giver and with a countdown of 1, so an effect meant to last has to give
// it again.
void Anger(Creature* to, int value) { A::Give(to, nullptr, "hs_actBuff_anger", value, 1); }
}  // namespace

void ActorAbHSDlr_AddTrickCombo::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    A::Give(owner, owner, "hs_actBuff_trickCombo", 1, 2);
}

void ActorAbHSDlr_AllStarAddLife::DealHSOnEnable() {
    HSFloorThings::Get().AllStarsStayOneRoundMore();
}

void ActorAbHSDlr_AngerIfNoMdlHandCard::DealHSOnTrigger() {
    if (!FightContext::Current()) return;
    Player* player = S::FightPlayer();
    if (!S::IsAlive(player)) return;
    // An empty hand gives no anger: the player must hold cards, and none of them may pass
    // IsAttMdlCard.
    const auto hand = FightDeck::CurrentHand();
    if (hand.empty()) return;
    for (auto& card : hand)
        if (card && card->IsAttMdlCard()) return;
    Anger(player, V(HS));
}

void ActorAbHSDlr_AngerPerRound::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // The first anger is given on enabling, and DealHSOnTrigger repeats only this part. The extra
    // step and the halved time per tile belong to enabling alone, since repeating them would add
    // up.
    Anger(owner, V(HS));
    owner->ExtraWalkStepNextTurn += 1;
    owner->WalkTileDuration *= 0.5f;
    S::Tip(owner, "stage_stepUpThisTurn");
}

void ActorAbHSDlr_AngerPerRound::DealHSOnTrigger() { Anger(S::Owner(HS), V(HS)); }

void ActorAbHSDlr_ApplyBuffCD::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    // The parameter names the state, and this state's value becomes its countdown: a value of 2
    // gives the named state a countdown of 2 at its default strength.
    A::Give(owner, owner, Ext(*this).StrParam, -1, V(HS));
}

void ActorAbHSDlr_ApplyBuffCDIfAttacked::DealHSOnTrigger() {
    Player* player = S::FightPlayer();
    // The condition looks at the stage's player, who must have an entry for the current round,
    // while the state goes to the owner.
    if (!S::IsAlive(player) || !player->RoundThatAttCardsPlay.count(S::RoundNum())) return;
    Creature* owner = S::Owner(HS);
    A::Give(owner, owner, Ext(*this).StrParam, -1, V(HS));
}

void ActorAbHSDlr_AttModelUpCntDmg::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    auto cards = owner ? owner->GetAllMyCardDefines() : std::nullopt;
    if (!cards || cards->empty()) return;
    int n = 0;
    for (auto& card : *cards)
        if (card && card->IsAttMdlCard()) ++n;
    if (n == 0) return;
    // The value is a percentage per counted card. At 50, five cards give 2.5, which rounds to the
    // even 2, and seven give 3.5, which rounds to 4.
    const int add = RoundUtil::HalfToEven(static_cast<float>(n) * static_cast<float>(V(HS)) / 100.0f);
    AddDamageOnCards(
        *HS, *cards, [](const CardV3Define& c) { return c.IsAttMdlCard(); },
        [](const AttEffPreview& att) { return att.DamageConstVal > 0; }, add);
    S::RefreshCardsOrPlan(owner);
}

void ActorAbHSDlr_AttUp::DealHSOnEnable() {
    Creature* owner = S::Owner(HS);
    auto cards = owner ? owner->GetAllMyCardDefines() : std::nullopt;
    if (!cards) return;
    // Here the value is added as a flat amount. Cards are chosen by main type and effects by
    // IsValidAttEff, so the selection differs from the one in AttModelUpCntDmg.
    AddDamageOnCards(
        *HS, *cards, [](const CardV3Define& c) { return c.Base.MainType == ECardMainType::Attack; },
        [](const AttEffPreview& att) { return att.IsValidAttEff(); }, V(HS));
    S::RefreshCardsOrPlan(owner);
}

void ActorAbHSDlr_BaseDefCardAddStarCombo::DealHSOnTrigger() {
    auto* player = dynamic_cast<Player*>(S::Owner(HS));
    if (!player || !player->StarshieldCtrl) return;
    int n = 0;
    // Only the cards of the last play are counted, by name key. A count of 0 is passed on as well.
    for (auto& card : player->LastPlayedCards)
        if (card && card->Base.LocNameKey == "pc_c1_defenseBase") ++n;
    player->StarshieldCtrl->AddNCombo(n);
}

void ActorAbHSDlr_CreateRandomAttCard::DealHSOnTrigger() {
    CardPoolV3::CardPoolPickParam param;
    // The pool is built from the cards in the stage rather than the backpack and narrowed to
    // attack cards. Both the pool and the pick can come back empty, and then nothing enters the
    // hand.
    param.useInStageCardsInsteadBackpack = true;
    param.UseVaidMainTypeFilter = true;
    param.ValidCardMainTypes = std::vector<ECardMainType>{ECardMainType::Attack};
    auto pool = CardPoolV3::GenPrizePool(&param);
    if (!pool) return;
    auto picked = CardPoolV3::GetPickOptions(&*pool, 1);
    if (!picked || picked->empty() || !picked->front()) return;
    A::PutIntoHand({picked->front()}, A::EEnd::Draw);
}

void ActorAbHSDlr_Def0ToAtt::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    auto card = S::PlayerCardCopy("pc_c1_tr_def0ToAtt");
    AttEffPreview* att = card ? S::FirstEffAtt(*card) : nullptr;
    if (!att) return;
    att->DamageConstVal = V(HS);
    // The card is run from the owner's cell onto the same cell, with the state's value as its
    // damage.
    S::RunCard(card, owner, owner->Crdnt, owner->Crdnt, true);
}

void ActorAbHSDlr_DefByTrickCombo::DealHSOnTrigger() {
    auto* player = dynamic_cast<Player*>(S::Owner(HS));
    if (!player || player->LastPlayedCards.empty()) return;
    // Only the first card of the last play decides, and it must be an attack that is not an item.
    const auto& first = player->LastPlayedCards.front();
    if (!first || first->IsItemCard() || first->Base.MainType != ECardMainType::Attack) return;
    HoldingStateMgr* m = S::ActMgr(player);
    auto combo = m ? m->GetHSByKey("hs_actBuff_trickCombo") : nullptr;
    if (!combo) return;
    // The combo's value is multiplied by this state's: a combo of 3 with a value of 2 gives 6
    // defence. Without a combo state nothing is given.
    const int d = combo->GetEffectValue() * V(HS);
    if (d > 0) player->AddDefenseVal(d);
}

void ActorAbHSDlr_DefOkAddAnger::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || !owner->lastDmgEffPreview) return;
    const auto& p = *owner->lastDmgEffPreview;
    const int lost = p.DefenseValBefore - p.DefenseValAfter;
    // Passes only when defence took the whole hit: there was some before, some was lost and HP did
    // not change. Going from 10 to 4 defence is a loss of 6, which at 50 percent gives 3 anger.
    if (p.DefenseValBefore < 1 || p.DefenseValAfter < 0 || p.HPBefore != p.HPAfter || lost <= 0) return;
    Anger(owner, RoundUtil::HalfToEven(static_cast<float>(lost) * static_cast<float>(V(HS)) / 100.0f));
}

void ActorAbHSDlr_DefOnLoseHP::DealHSOnTrigger() {
    auto* player = dynamic_cast<Player*>(S::Owner(HS));
    if (!player) return;
    // In this round step the defence goes into the player's cached amount instead of the current
    // one. At any other time it is added directly.
    if (S::RoundStep() == "FTRoundStepBeforePlayerStep")
        player->SetCacheDefOnBeforePlayerStep(player->CacheDefOnBeforePlayerStep() + V(HS));
    else
        player->AddDefenseVal(V(HS));
}

void ActorAbHSDlr_DefPerRoundIfNoMPMore::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!S::IsAlive(owner)) return;
    const int v = V(HS);
    int d = v;
    // With no action points left, a percentage of the value is added and rounded up: a value of 5
    // with IntParam 50 gives 5 + 3 = 8.
    if (owner->ActionPointCurr == 0)
        d += static_cast<int>(std::ceil(static_cast<float>(v) * static_cast<float>(Ext(*this).IntParam) / 100.0f));
    owner->AddDefenseVal(d);
}

void ActorAbHSDlr_DrawOnDrawSPCard::DealHSOnTrigger() { A::PutIntoHand(A::DrawFromPile(1), A::EEnd::Own); }

void ActorAbHSDlr_GainDefVal::DealHSOnTrigger() {
    if (Creature* owner = S::Owner(HS)) owner->AddDefenseVal(V(HS));
}

void ActorAbHSDlr_GetStrikeback::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    // Requires that HP is now below what it was before the reduction. The state is then sent as an
    // effect with its default countdown and this state's value as strength.
    if (!owner || owner->HPCurr >= owner->HPBeforeReduce()) return;
    S::Send(owner, owner, EEffectFrom::LegendArtifact,
            S::StateToHold("hs_actBuff_strikeBack", HoldingStatePreview{}.OvCountdownInt, V(HS)));
}

void ActorAbHSDlr_HatredOnLoseHP::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    // Giving a state may settle or add records elsewhere: walk a copy.
    const auto recs = owner->toRcvActEffRecsThisFrame;
    for (auto& rec : recs) {
        // Executors that are not creatures are skipped, and so is the owner, who would otherwise
        // be marked for hurting itself. An attacker with two records this frame is given the mark
        // twice.
        auto* c = rec ? dynamic_cast<Creature*>(rec->Executor.Get()) : nullptr;
        if (c && c != owner) A::Give(c, owner, "hs_actDebuff_hatredMark", V(HS), 1);
    }
}

void ActorAbHSDlr_HPLoseAddAnger::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner || !owner->lastDmgEffPreview) return;
    const auto& p = *owner->lastDmgEffPreview;
    // Only a real loss of HP counts. Falling from 30 to 22 at 50 percent gives 4 anger.
    if (p.HPAfter >= p.HPBefore) return;
    Anger(owner,
          RoundUtil::HalfToEven(static_cast<float>(p.HPBefore - p.HPAfter) * static_cast<float>(V(HS)) / 100.0f));
}

void ActorAbHSDlr_InsertTheCardToHand::DealHSOnTrigger() {
    if (!S::FightPlayer()) return;
    auto card = S::PlayerCardCopy(Ext(*this).StrParam);
    if (!card) return;
    // The value serves as a switch here: anything above 0 upgrades the card before it enters the
    // hand.
    if (V(HS) > 0) card->RunUpgrade();
    A::PutIntoHand({card}, A::EEnd::Own);
}

void ActorAbHSDlr_KillDrawCards::DealHSOnEnable() {
    // The callback captures this dealer, so DealHSOnEnd has to stop the listening. Otherwise
    // deaths would go on drawing cards after the state has ended.
    ListenGlobalEvent("AnyEnemyDie", [this] { OnAnyEnemyDie(); });
}

void ActorAbHSDlr_KillDrawCards::DealHSOnEnd() { StopAllGlobalListening(); }

// Each enemy death draws as many cards as the state's value. With an empty draw result the hand is
// left alone.
void ActorAbHSDlr_KillDrawCards::OnAnyEnemyDie() { A::PutIntoHand(A::DrawFromPile(V(HS)), A::EEnd::Draw); }

void ActorAbHSDlr_LoseHPDrawCard::DealHSOnTrigger() {
    Player* player = S::FightPlayer();
    if (!S::IsAlive(player)) return;
    S::Send(player, player, EEffectFrom::BuffDebuff, Bleed(V(HS)));
    // The extra card is added to the player's draw amount rather than drawn here.
    player->SetExtraToDrawCardAmt(player->ExtraToDrawCardAmt() + 1);
}

void ActorAbHSDlr_LoseHPGetAPAndSlash::DealHSOnTrigger() {
    Player* player = S::FightPlayer();
    if (!S::IsAlive(player)) return;
    // The fixed damage is 0 and the state's value goes into the rate relative to maximum HP, so
    // the loss grows with the player's HP limit.
    auto bleed = Bleed(0);
    bleed->AttPreview->DamageRcvrMaxHPRelRate = V(HS);
    S::Send(player, player, EEffectFrom::BuffDebuff, bleed);
    player->apExtraAddNextTurn += 1;

    // The slash only needs some neighbouring cell to aim at, and the first one serves. Without one
    // the HP loss and the action point still stand.
    const auto around = GridMapUtils::GetNB4Grid(player->Crdnt, false);
    if (around.empty()) return;
    S::RunEnemyCard(
        "nc_crs4_slash", nullptr, player->Crdnt, around.front(),
        [](CardV3Define& card) {
            AttEffPreview* att = S::FirstEffAtt(card);
            if (!att) return false;
            // The slash's damage is fixed at 3 and does not follow the state's value.
            att->DamageConstVal = 3;
            card.OvActContainerAndZones.ActAnimEffectOnTilePrafabName = "Empty";
            return true;
        },
        false);
}

// Enabling runs the trigger at once, so the first exchange does not wait for the next trigger.
void ActorAbHSDlr_LoseHPToDefRound::DealHSOnEnable() { DealHSOnTrigger(); }

void ActorAbHSDlr_LoseHPToDefRound::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    auto eff = Bleed(1);
    // Cost and gain travel in one effect: 1 bleed damage, plus the defence change taken over from
    // a Regen effect. They therefore reach the owner in the same record.
    eff->PropChangePreview = S::Regen(EActorProp::DefenseVal, V(HS))->PropChangePreview;
    S::Send(owner, owner, EEffectFrom::Card, eff);
}

void ActorAbHSDlr_LuopanDouble::DealHSOnEnable() {
    if (auto eff = ObjectMaker::MakeObjectByName<LogicEffectOnActor>("LEA_DoubleLuopan")) eff->RunEffect();
}

void ActorAbHSDlr_MakeLSAroundMe::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    const auto around = GridMapUtils::GetNB4Grid(owner->Crdnt, false);
    // The random pick needs at least one cell, hence the way out before it.
    if (around.empty()) return;
    const ::Crdnt at = RandomUtil::RandomOneFromList(around);
    HSFight::Get().SpawnLightningSpirit(at, V(HS));
    S::Tip(owner, "pc_c2B_ab_LSEveryTurn", 1.5f);
}

// This one also lights enemies in hiding, whereas the version with a configurable distance passes
// them over.
void ActorAbHSDlr_MakeOnFireDist2::DealHSOnTrigger() { MakeOnFireAround(HS, 2, false); }

void ActorAbHSDlr_MakeOnFireDistN::DealHSOnTrigger() { MakeOnFireAround(HS, Ext(*this).IntParam, true); }

void ActorAbHSDlr_PopStar::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    if (!owner) return;
    auto eff = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>("LET_PopStar");
    if (!eff) return;
    // The effect needs its cell and parameters before it runs, so RunEffect comes last.
    eff->crdnt = owner->Crdnt;
    eff->ParseParams(Param3Types{"", 1, 0});
    eff->RunEffect();
}

void ActorAbHSDlr_RegenHP::DealHSOnTrigger() {
    if (Creature* owner = S::Owner(HS)) owner->RegenerateHP(V(HS));
}

void ActorAbHSDlr_RndAttOnAPOvldEvOne::DealHSOnTrigger() {
    Creature* owner = S::Owner(HS);
    FightContext* stage = FightContext::Current();
    if (!owner || !stage) return;
    // Candidates are kept as cells because the card is aimed at a cell. Dead, immortal and hidden
    // enemies are left out, as are those more than 3 blocks away.
    std::vector<::Crdnt> cells;
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e && !e->HasDead() && !e->IsImmortal && !e->IsHidingSomewhere &&
            GridMapUtils::GetBlockCntDistance(e->Crdnt, owner->Crdnt) <= 3)
            cells.push_back(e->Crdnt);
    if (cells.empty()) return;
    const ::Crdnt target = RandomUtil::RandomOneFromList(cells);
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey("ec_lightningChain") : nullptr;
    if (!card) return;
    AttEffPreview* att = S::FirstEffAtt(*card);
    if (!att) return;
    att->DamageConstVal = V(HS);
    // The card starts at the owner's cell but runs without an executor.
    S::RunCard(card, nullptr, owner->Crdnt, target, true);
    S::Tip(owner, "pc_c2B_ab_mpOverloadAttRandom");
}

// The player's side of damage and death: the HP-loss bookkeeping and its artifact triggers, the
// events of defence and healing, the vibration after a hit, the killer, the reactions after its
// own effects landed, the extra cards an effect gives, the lightning immunity of "la_c2B_base"
// and the slow motion of the death.
#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/cards/FightDeck.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/combatants/PlayerHooks.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/core/RumbleMgr.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/StageCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_fight/hand/UICardPlayCtrlV3.h"
#include "game/ui_kit/UIGameCanvas.h"

namespace {
using ETrigger = LegendArtifactInventory::ETrigger;
using Glb = GameStatCollectorGLB;

// Does nothing when the run has no artifact inventory, so callers can raise triggers without
// checking for one.
void NotifyLA(ETrigger at) {
    if (auto* inventory = LegendArtifactInventory::OfRun()) inventory->NTFAndRunEffect(at);
}

void Unlock(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

// Gives null when the canvas is absent, its panel is of another type or the panel has no play
// control, so the caller must test the result.
UICardPlayCtrlV3* FightHand() {
    UIGameCanvas* ui = UIGameCanvas::Existing();
    auto* panel = ui ? dynamic_cast<UIPanelGamePlay*>(ui->PanelGamePlay.Get()) : nullptr;
    return panel ? panel->CardPlayCtrl.Get() : nullptr;
}

// An empty path means that no sprite is known; SetKilledBy relies on this to keep what it stored
// before.
std::string SpritePathOf(const OnFloorThing* oft) {
    return oft && oft->SR && oft->SR->sprite ? oft->SR->sprite->path() : std::string();
}

// An effect of the player on itself, from an artifact, giving anger.
std::shared_ptr<Creature::ToReceiveActEffect> AngerFromArtifact(Player* self, int anger) {
    auto rec = Creature::ToReceiveActEffect::CreateEmptyRec(self);
    // The record needs at least one non-null trigger entry from CreateEmptyRec, since front() is
    // used here and again below without a check.
    rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::LegendArtifact;
    auto eff = std::make_shared<EffectsUtilToActor>();
    eff->BuffDebuffToHold = HoldingStatePreview{"hs_actBuff_anger", -1, anger};
    rec->TriggerAndEffects.front()->EffList.push_back(eff);
    return rec;
}
}  // namespace

void Player::ReduceHP(int reduce) {
    // A settled hit comes capped by "hs_actBuff_noDeath" already; its source is charged with the
    // whole hit, as a direct call is.
    const int asked = std::max(reduce, std::exchange(hpLossAskedByHit, 0));
    // The exchange above comes before this test on purpose: hpLossAskedByHit is zeroed even when
    // the call is refused, so an old amount cannot be charged to a later loss. With reduce 5 and
    // 12 asked by the hit, HP is reduced by 5 while the source is charged with 12.
    if (reduce < 1 || IsImmortal || HasDead()) return;
    const int before = HPCurr;
    Creature::ReduceHP(reduce);
    // Adds the drop in HP that really happened, which can differ from reduce because the base
    // method decides the final value.
    if (before > HPCurr) damageSum += before - HPCurr;
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    // Reset before the death test, so a fatal loss ends the streak too.
    if (sess) sess->InSessStat.NoDmgContinuousFT = 0;
    // A fatal loss stops here: no artifact trigger, no PlayerLoseHP event and no entry for the
    // loss source follow.
    if (HasDead()) return;
    // Raised even when HP stayed the same. The comparison with before comes after it, so a change
    // that an artifact makes to HPCurr during this call counts in hpFell.
    NotifyLA(ETrigger::OnHPReduce);
    const bool hpFell = HPCurr < before;
    if (hpFell) EventManager::TriggerEvent("PlayerLoseHP");
    // A copy, so the records examined below stay the same even if the member list changes in the
    // meantime.
    const RecList recs = toRcvActEffRecsThisFrame;
    // Only the first record of the frame is charged, even when several records share the loss. Its
    // executor's NameKey is used, or the record's KeyTag if there is no executor.
    if (!recs.empty() && recs.front() && sess) {
        const ToReceiveActEffect& first = *recs.front();
        const OnFloorThing* by = first.Executor.Get();
        // The amount asked, not the amount taken, is what the source did.
        const std::string key = by ? by->NameKey : first.KeyTag;
        if (!key.empty()) sess->InSessStat.AddHPLoseSource(asked, key);
    }
    if (!hpFell) return;
    // The flags are gathered over all records first, so each trigger fires at most once per loss,
    // however many enemies took part.
    bool notSelf = false, byEnemyAtt = false;
    for (const auto& rec : recs) {
        if (!rec) continue;
        OnFloorThing* by = rec->Executor.Get();
        // A record without an executor counts as not coming from the player, because null differs
        // from this.
        if (by != this) notSelf = true;
        // Damage from a buff or debuff of an enemy sets notSelf but not byEnemyAtt.
        if (dynamic_cast<Enemy*>(by) && !rec->IsFromBuffDebuff()) byEnemyAtt = true;
    }
    if (notSelf) NotifyLA(ETrigger::OnHPReduceNotSelf);
    if (byEnemyAtt) {
        NotifyLA(ETrigger::OnHPReduceByEnemyAtt);
        AddHPLoseSourceCnt("HPLoseByEnemyAtt");
    }
}

void Player::RegenerateHP(int amt) {
    const int before = HPCurr;
    Creature::RegenerateHP(amt);
    // Healing that leaves HP unchanged raises no event.
    if (HPCurr > before) EventManager::TriggerEvent("PlayerHPRegened");
}

void Player::AddDefenseVal(int add) {
    const int before = DefenseVal;
    Creature::AddDefenseVal(add);
    if (DefenseVal > before) EventManager::TriggerEvent("PlayerDefAdded");
}

void Player::Die() {
    // Keeps the death steps and the slow motion from starting on an object already being
    // destroyed.
    if (isDestroying) return;
    Creature::Die();
    // The time scale is global, so the delayed call below is needed to bring it back to 1.
    eng::Time::SetTimeScale(0.3f);
    Invoke("ResumeTimeScale", 0.35f, [] { ResumeTimeScale(); });
}

void Player::ResumeTimeScale() { eng::Time::SetTimeScale(1); }

void Player::DealAfterTakeDamage(const DamageEffectPreview& damagePreview, const ToReceiveActEffect& orgRcvEff) {
    Creature::DealAfterTakeDamage(damagePreview, orgRcvEff);
    // Fires only when defence goes from above zero to below one, so a hit on a player without
    // defence does not count as a break.
    if (damagePreview.DefenseValBefore > 0 && damagePreview.DefenseValAfter < 1) NotifyLA(ETrigger::ArmorBroken);
    // HP loss takes precedence over blocking: defence 5 to 0 with HP 20 to 17 raises ArmorBroken
    // and plays the hit vibration, not the blocked one.
    if (damagePreview.HPAfter < damagePreview.HPBefore)
        RumbleMgr::RunRumble(HasDead() ? "Player_BeHit_Death" : "Player_BeHit_Normal");
    else if (damagePreview.DefenseValAfter < damagePreview.DefenseValBefore)
        RumbleMgr::RunRumble("Player_Blocked");
}

void Player::SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff) {
    killedBy = oft;
    if (GameSessionData* sess = GameCtrlQueries::Get().Session()) {
        // The record's tags are written first and the killer's own name and sprite then overwrite
        // them. Empty values are skipped, so the tags remain as fallback, and they are the only
        // source when the player killed itself.
        if (orgRecEff) {
            if (!orgRecEff->SpriteTag.empty()) sess->KilledBySprite = orgRecEff->SpriteTag;
            if (!orgRecEff->KeyTag.empty()) sess->KilledByKey = orgRecEff->KeyTag;
        }
        if (oft && oft != this) {
            if (!oft->NameKey.empty()) sess->KilledByKey = oft->NameKey;
            if (std::string sprite = SpritePathOf(oft); !sprite.empty()) sess->KilledBySprite = sprite;
        }
    }
    // The cast of a null oft gives null, so the return below also covers a death without a killer.
    auto* enemy = dynamic_cast<Enemy*>(oft);
    Glb* glb = GameCtrlQueries::Get().StatGLB();
    if (!enemy || !glb) return;
    // Boss is tested first, so an enemy with both flags is counted only as a boss.
    if (enemy->IsBoss) {
        if (auto key = Glb::GetBossStatKey(enemy->NameKey); key && !key->empty())
            glb->AddStatDynmc(Glb::EGlbStatDynKeys::CNT_BOSS_xxx_KILL_PLAYER, *key, 1);
    } else if (enemy->IsElite) {
        if (auto key = Glb::GetEliteStatKey(enemy->NameKey); key && !key->empty())
            glb->AddStatDynmc(Glb::EGlbStatDynKeys::CNT_ELITE_xxx_KILL_PLAYER, *key, 1);
    }
}

void Player::DealAllActEffResult(RecList& recList) {
    if (recList.empty()) return;
    // Either artifact is enough to enable the immunity.
    if (RunQueries::HasThisLA("la_c2B_base") || RunQueries::HasThisLA("la_c2B_baseEX")) {
        const bool lightning = std::any_of(recList.begin(), recList.end(),
                                           [](const auto& r) { return r && r->IsLightningAttAttribute(); });
        if (lightning) {
            // The whole frame goes unsettled, the plain hits with the lightning.
            RunQueries::PlayLAEffectAnim("la_c2B_base");
            return;
        }
    }
    Creature::DealAllActEffResult(recList);
}

void Player::ReceiveNTFAfterActEffOnOtherCreatureSTD(const NTFParamsAfterActEffOnOtherCreature& ntfParams) {
    Creature::ReceiveNTFAfterActEffOnOtherCreatureSTD(ntfParams);
    // FromCreature is the creature the effect landed on, and HPBefore is compared with its current
    // HP.
    Creature* target = ntfParams.FromCreature.Get();
    const bool other = target && target != this;
    if (other && RunQueries::HasThisLA("la_c1C_damageToFury") && RoundThatAttCardsPlay.size() == 1 &&
        target->HPCurr < ntfParams.HPBefore) {
        // A dead target is measured by HPAtDead instead of HPCurr. A loss of 6 gives 3 anger; a
        // loss of 1 gives 0.5, which rounds half to even to 0, so nothing is recorded, yet the
        // marker is still inserted and the chance is spent.
        const int taken = ntfParams.HPBefore - (target->HasDead() ? target->HPAtDead : target->HPCurr);
        const int anger = RoundUtil::HalfToEven(static_cast<float>(taken) * 0.5f);
        if (anger > 0) RecordActEffToRcvThisFrame(AngerFromArtifact(this, anger));
        // The marker ends it for the fight: the set never holds exactly one round again.
        RoundThatAttCardsPlay.insert(999);
    }
    // Looks only at the first of the last played cards.
    const bool attackPlayed = !LastPlayedCards.empty() && LastPlayedCards.front() &&
                              LastPlayedCards.front()->Base.MainType == ECardMainType::Attack;
    if (other && RunQueries::HasThisLA("la_c1C_furyStealing") && target->IsHoldingActBuffDebuff("hs_actBuff_anger") &&
        attackPlayed) {
        // Read before the removal below, which would lose the value. A target holding 3 anger
        // gives the player 6 and keeps none.
        const int v = ValueOf(target->ActBuffDebuffHSMgr.get(), "hs_actBuff_anger");
        if (v > 0) {
            RecordActEffToRcvThisFrame(AngerFromArtifact(this, 2 * v));
            target->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_anger");
            MapFeedbackHooks::TextTip(eng::Localization::Translate("ui_tip_furyRobbing"),
                                      target->transform().position(), eng::Color::White());
            eng::Log::Info("怒气掠夺：" + std::to_string(2 * v));
        }
    }
    const bool killed = target && target->HasDead();
    if (killed && !LastPlayedCards.empty() && AbilityHSMgr)
        if (auto returning = AbilityHSMgr->GetHSByKey("hs_ab_attModelReturnOnKill")) {
            CardPtr card;
            // The loop has no break, so the last matching attack card of subtype Model is the one
            // returned.
            for (const auto& c : LastPlayedCards)
                if (c && c->Base.MainType == ECardMainType::Attack && c->Base.SubType == ECardSubType::Model) card = c;
            if (card)
                if (UICardPlayCtrlV3* hand = FightHand()) hand->LetThisDiscardCardToDrawTop(card);
            // The extra draw does not depend on a card having been found or returned.
            if (returning->GetEffectValue() > 0) extraToDrawCardAmt += returning->GetEffectValue();
        }
    // Requires that exactly one card was played last, so a kill with several cards does not unlock
    // it.
    if (killed && LastPlayedCards.size() == 1 && LastPlayedCards.front() &&
        LastPlayedCards.front()->Base.LocNameKey == "pc_c1_attLight")
        Unlock("ACH_ONLY_ONE_PUNCH");
}

void Player::MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                               const ReceiveActEffectPreview& preview) {
    Creature::MakePreviewEffect(orgRcvEff, preview);
    if (!orgRcvEff) return;
    // If several effects carry a valid extra card, the last one wins; a record therefore gives one
    // kind of card.
    const XPlayerCardPreview* extra = nullptr;
    for (const auto& g : orgRcvEff->TriggerAndEffects) {
        if (!g) continue;
        for (const auto& e : g->EffList)
            if (e && e->XPlayerCard && !e->XPlayerCard->CardKey.empty() && e->XPlayerCard->Amount > 0)
                extra = &*e->XPlayerCard;
    }
    if (!extra) return;
    // Copied by value, so the steps below no longer depend on the effect inside the record.
    const XPlayerCardPreview x = *extra;
    const auto& loader = GameAPPGlobal::CardV3Loader;
    if (!loader) {
        eng::Log::Error("Player: no card index for the extra cards " + x.CardKey);
        return;
    }
    CardList copies;
    // All cards are built before the hand or pile is touched, so a throw for a missing key leaves
    // both without a partial addition.
    for (int i = 0; i < x.Amount; ++i) {
        // A key the index lacks throws here; the settling catches it.
        CardPtr card = loader->GetCardDefineByKey(x.CardKey, true);
        if (x.IsUpgraded && CardBackpackV3::CanUpgrade(card.get())) card->RunUpgrade();
        copies.push_back(card);
    }
    if (x.PutInto == XPlayerCardPreview::EPutInto::HandCards) {
        if (FightDeck* deck = FightDeck::Current())
            deck->InsertCardsToHand(copies, [] {
                FightDeck::NotifyView(&FightDeck::View::OnDrawCardAnimEnd);
            });
        FightDeck::NotifyView(&FightDeck::View::BindAllCardsEvents);
    } else {
        if (FightDeck* deck = FightDeck::Current()) {
            CardList& pile = deck->ToDrawList;
            for (const CardPtr& card : copies) {
                // The size is read anew for each card, so copies already added count for the next
                // position. With an empty pile and three copies, the first two are appended and
                // the third goes in at a random index.
                if (pile.size() < 2)
                    pile.push_back(card);
                else
                    pile.insert(pile.begin() + RandomUtil::RandomIdx(static_cast<int>(pile.size()), false), card);
            }
        }
    }
    // Runs for both destinations, since either may change the displayed stack amounts.
    if (StageCtrl* stage = StageCtrl::Current()) stage->RefreshAllCardStackAmt();
}

/*
 * Turns what a state's dealer decides into effect records, card runs and feedback calls. An effect
 * from one of the builders is wrapped by a sender into a record and queued on the target, to be
 * received this frame, so no damage is applied here directly. Card runs look a definition up, let
 * the caller change it, and pass it to the card actuator as a preview to execute. No state is kept
 * between calls: the fight, its player and the card loader are looked up anew each time.
 */
#include "game/holding_states/HSDealerSteps.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/Creature.h"
#include "game/creatures/RunQueries.h"
#include "game/holding_states/HSFight.h"
#include "game/holding_states/HSHand.h"
#include "game/holding_states/HSDisplays.h"
#include "game/holding_states/HoldingState.h"
#include "game/map/FightContext.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"

Creature* HSDealerSteps::Owner(const HoldingState* hs) { return hs ? dynamic_cast<Creature*>(hs->Owner.Get()) : nullptr; }

HSEvntDealer* HSDealerSteps::HeldDealer(const std::weak_ptr<HoldingState>& weak) {
    // The lock lasts only for this call, so the caller must use the returned raw pointer at once
    // and not store it.
    const auto held = weak.lock();
    return held && held->BelongToMgr ? held->EvntDealer.get() : nullptr;
}

HoldingStateMgr* HSDealerSteps::ActMgr(Creature* c) { return c ? c->ActBuffDebuffHSMgr.get() : nullptr; }
HoldingStateMgr* HSDealerSteps::AbilityMgr(Creature* c) { return c ? c->AbilityHSMgr.get() : nullptr; }
HoldingStateMgr* HSDealerSteps::LogicMgr(Creature* c) { return c ? c->LogicHSMgr.get() : nullptr; }

Player* HSDealerSteps::FightPlayer() {
    FightContext* s = FightContext::Current();
    return s ? dynamic_cast<Player*>(s->PlayerThing()) : nullptr;
}

bool HSDealerSteps::IsAlive(Creature* c) { return c && !c->HasDead(); }

Creature* HSDealerSteps::FindAttacker(Creature* owner, EFilter filter, const std::function<bool(Creature*)>& extra) {
    if (!owner) return nullptr;
    for (auto& rec : owner->toRcvActEffRecsThisFrame) {
        if (!rec) continue;
        if (filter == EFilter::Strict &&
            (rec->IsFromBuffDebuff() || rec->IsFromEnv() || rec->IsFromTrap() || rec->IsFromStrikeBack()))
            continue;
        auto* c = dynamic_cast<Creature*>(rec->Executor.Get());
        // Records without a creature as executor, such as those HitBack makes, are passed over,
        // and so is damage the owner deals to itself. The search then goes on to the next record.
        if (!c || c == owner) continue;
        if (extra && !extra(c)) continue;
        return c;
    }
    return nullptr;
}

HSDealerSteps::EffPtr HSDealerSteps::Att(int dmg) { return Att(dmg, EAttackAttribute::Physical); }

HSDealerSteps::EffPtr HSDealerSteps::Att(int dmg, EAttackAttribute attr, std::vector<EAttackTag> tags) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview.emplace();
    e->AttPreview->AttAttribute = attr;
    e->AttPreview->DamageConstVal = dmg;
    e->AttPreview->TagList = std::move(tags);
    return e;
}

HSDealerSteps::EffPtr HSDealerSteps::Regen(EActorProp prop, int amount) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->PropChangePreview.emplace();
    e->PropChangePreview->ChangeType = EActorPropChangeType::Regeneration;
    e->PropChangePreview->Prop = prop;
    e->PropChangePreview->ConstVal = amount;
    return e;
}

HSDealerSteps::EffPtr HSDealerSteps::StateToHold(const std::string& key, int ovCountdown, int ovEffVal) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->BuffDebuffToHold = HoldingStatePreview{key, ovCountdown, ovEffVal};
    return e;
}

namespace {
HSDealerSteps::RecPtr MakeRec(OnFloorThing* executor, EEffectFrom from, HSDealerSteps::EffPtr eff) {
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(executor);
    auto& group = *rec->TriggerAndEffects.front();
    group.EffectFrom = from;
    group.EffList.push_back(std::move(eff));
    return rec;
}
}  // namespace

void HSDealerSteps::StateHit(const HoldingState& hs, Creature* owner, EffPtr eff) {
    if (!owner) return;
    // With no giver the owner stands in as executor, and FindAttacker then skips the record
    // because it never returns the owner.
    OnFloorThing* exe = hs.OFTGiver.Get() ? hs.OFTGiver.Get() : owner;
    auto rec = MakeRec(exe, EEffectFrom::BuffDebuff, std::move(eff));
    rec->KeyTag = hs.GetKey();
    rec->SpriteTag = hs.GetIconPath();
    owner->RecordActEffToRcvThisFrame(rec);
}

void HSDealerSteps::HitBack(Creature* owner, Creature* target, EEffectFrom from, EffPtr eff) {
    if (!owner || !target) return;
    auto rec = MakeRec(owner, from, std::move(eff));
    // Cleared only after MakeRec has built the record from the owner. With no executor,
    // FindAttacker can't name the owner as the attacker, so a dealer on the target that relies on
    // it doesn't answer this hit with another.
    rec->Executor = nullptr;
    target->RecordActEffToRcvThisFrame(rec);
}

void HSDealerSteps::Send(OnFloorThing* executor, Creature* target, EEffectFrom from, EffPtr eff) {
    if (!target) return;
    target->RecordActEffToRcvThisFrame(MakeRec(executor, from, std::move(eff)));
}

void HSDealerSteps::SelfRec(Creature* owner, EffPtr eff) {
    if (!owner) return;
    owner->RecordActEffToRcvThisFrame(MakeRec(owner, EEffectFrom::BuffDebuff, std::move(eff)));
}

// fn gets the effects by reference, so its changes outlast the call. A dealer that adds something
// on enable has to take the same amount off on end.
void HSDealerSteps::ForEachCardEffect(Creature* owner, const std::function<void(EffectsUtilToActor&)>& fn) {
    if (!owner) return;
    auto cards = owner->GetAllMyCardDefines();
    if (!cards) return;
    for (auto& card : *cards) {
        if (!card) continue;
        for (auto& group : card->GetAllTrigerRunOnHitTargetActor())
            for (auto& eff : group->EffectsToActor)
                if (eff) fn(*eff);
    }
}

void HSDealerSteps::RefreshEnemyPlan(Creature* owner) {
    auto* e = dynamic_cast<Enemy*>(owner);
    if (e) HSFight::Get().RefreshEnemyPlan(e);
}

void HSDealerSteps::RefreshCardsOrPlan(Creature* owner) {
    // Whatever isn't a player goes on to RefreshEnemyPlan, whose own cast drops creatures that
    // aren't enemies either.
    if (dynamic_cast<Player*>(owner)) {
        HSHand::Get().RefreshHandCards();
    } else {
        RefreshEnemyPlan(owner);
    }
}

bool HSDealerSteps::RunEnemyCard(const std::string& key, Creature* user, ::Crdnt start, ::Crdnt place,
                                 const std::function<bool(CardV3Define&)>& set, bool needPlaceable) {
    auto loader = GameAPPGlobal::CardV3Loader;
    auto card = loader ? loader->GetEnemyCardDefineByKey(key) : nullptr;
    if (!card) {
        eng::Log::Warning("holding-state dealer: enemy card not found: " + key);
        return false;
    }
    // Runs before the placeable tiles are worked out, so a change set makes to the card already
    // counts there.
    if (set && !set(*card)) return false;
    return RunCard(card, user, start, place, needPlaceable);
}

bool HSDealerSteps::RunCard(std::shared_ptr<CardV3Define> card, Creature* user, ::Crdnt start, ::Crdnt place,
                            bool needPlaceable) {
    if (!card) return false;
    // The card is moved into the list and the parameter is empty from here on; later steps must go
    // through cards.
    CardV3Actuator::CardList cards{std::move(card)};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(user, start, &cards, nullptr, nullptr);
    // Only an empty result stops the run. Whether place is among the tiles isn't checked here, so
    // the caller has to choose it well.
    if (needPlaceable && tiles.empty()) return false;
    auto preview = CardV3Actuator::GetActReleasePreview(user, start, place, &cards, nullptr, tiles, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(preview);
    return true;
}

std::function<bool(CardV3Define&)> HSDealerSteps::SetFirstAttDamage(int dmg) {
    // dmg is captured by value, so the setter may outlive this call. For a card whose first group
    // holds a regeneration and then an attack, SetFirstAttDamage(12) leaves the first effect alone
    // and writes 12 into the second.
    return [dmg](CardV3Define& card) {
        AttEffPreview* att = FirstAtt(card);
        if (att) att->DamageConstVal = dmg;
        return att != nullptr;
    };
}

std::shared_ptr<CardV3Define> HSDealerSteps::PlayerCardCopy(const std::string& key) {
    auto loader = GameAPPGlobal::CardV3Loader;
    if (!loader) return nullptr;
    try {
        // Only the missing key is caught; another exception from the loader still reaches the
        // caller. A missing loader gives none without a log line.
        return loader->GetCardDefineByKey(key, true);
    } catch (const CardKeyNotFoundError&) {
        eng::Log::Warning("holding-state dealer: card not in the card index: " + key);
        return nullptr;
    }
}

// Stricter than FirstAtt: a first group of regeneration then attack gives none here, while
// FirstAtt returns the attack. Neither looks at later groups. The pointer leads into the card and
// is good only while the card lives.
AttEffPreview* HSDealerSteps::FirstEffAtt(CardV3Define& card) {
    auto& groups = card.TriggerAndRunList;
    if (!groups.empty() && groups.front() && !groups.front()->EffectsToActor.empty()) {
        auto& eff = groups.front()->EffectsToActor.front();
        if (eff && eff->AttPreview) return &*eff->AttPreview;
    }
    eng::Log::Warning("holding-state dealer: card has no first effect to set: " + card.Base.LocNameKey);
    return nullptr;
}

AttEffPreview* HSDealerSteps::FirstAtt(CardV3Define& card) {
    if (!card.TriggerAndRunList.empty() && card.TriggerAndRunList.front())
        for (auto& eff : card.TriggerAndRunList.front()->EffectsToActor)
            if (eff && eff->AttPreview) return &*eff->AttPreview;
    eng::Log::Warning("holding-state dealer: card has no first attack to set: " + card.Base.LocNameKey);
    return nullptr;
}

void HSDealerSteps::Tip(OnFloorThing* at, const std::string& key, float delay) {
    if (!at) return;
    const std::string text = eng::Localization::Translate(key);
    // delay only picks between the two kinds of tip; its value isn't passed on. The default of
    // 0.6f isn't above the limit and shows the plain tip, while 0.8f takes the delayed one.
    if (delay > 0.6f)
        MapFeedbackHooks::DelayedTextTip(text, at->transform().position());
    else
        MapFeedbackHooks::TextTip(text, at->transform().position());
}

void HSDealerSteps::Body(OnFloorThing* on, const std::string& name, bool show, EBodyPos pos) {
    OnBodyDispEffMgr* mgr = on ? on->BodyDispEffMgr.Get() : nullptr;
    if (!mgr) return;
    // Hiding goes by name alone and ignores pos, so it needs the same name that was shown.
    show ? mgr->CreateDispEffect(name, pos) : mgr->DestroyDispEffectByName(name);
}

void HSDealerSteps::Sound(const std::string& path, bool clone) {
    if (clone)
        MapFeedbackHooks::NewSound(path);
    else
        MapFeedbackHooks::SharedSound(path);
}

void HSDealerSteps::Pooled(const std::string& path, ::Crdnt at) {
    HSDisplays::Get().PooledEffect(path, at);
}

void HSDealerSteps::UnlockAchievement(const std::string& key) {
    if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB()) ach->UnlockAchievement(key);
}

void HSDealerSteps::PlayLAEffectAnim(const std::string& key) {
    RunQueries::PlayLAEffectAnim(key);
}

std::string HSDealerSteps::RoundStep() {
    return HSFight::Get().CurrentRoundStep();
}

int HSDealerSteps::RoundNum() {
    FightContext* s = FightContext::Current();
    // 0 stands both for no fight and for a fight without a round number yet.
    return s ? s->RoundNum().value_or(0) : 0;
}

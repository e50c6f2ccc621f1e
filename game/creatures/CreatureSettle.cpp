// Creature: receiving effect records and settling them together in the creature's own tick.
#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/cards/ActAnimEffectOnTile.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureDisplays.h"
#include "game/creatures/RunQueries.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/CardPlugins.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/MakeByName.h"
#include "game/map/FightContext.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/map/OnBodyDispEffMgr.h"
#include "game/persistence/AchievementMgr.h"
#include "game/persistence/GameCtrlQueries.h"

// Settling comes before the tint, so a freeze gained in this tick colours the sprite in the same
// tick. The tint is written again on each update while the state is held.
void Creature::Update() {
    OFTCanBeHit::Update();
    SettleRecordedActEffThisFrame();
    if (SR && IsHoldingActBuffDebuff("hs_actDebuff_freeze")) {
        // Alpha is carried over so that the tint changes the colour without undoing a fade.
        const float a = SR->color.a;
        SR->color = {138.0f / 255.0f, 243.0f / 255.0f, 1.0f, a};
    }
}

// Effects are queued here instead of being applied at once. A record added while this creature is
// settling lands in the very list being walked and is handled in the same pass.
void Creature::RecordActEffToRcvThisFrame(std::shared_ptr<ToReceiveActEffect> record) {
    if (record) toRcvActEffRecsThisFrame.push_back(std::move(record));
}

void Creature::SettleRecordedActEffThisFrame() {
    // A dead creature keeps its records; they go with it.
    if (toRcvActEffRecsThisFrame.empty() || HasDead()) return;
    // The copy lets code that runs during settling look at the current batch through
    // lastRcvActEffRecsThisFrame.
    lastRcvActEffRecsThisFrame = toRcvActEffRecsThisFrame;
    DealAllActEffResult(toRcvActEffRecsThisFrame);
    // Taken a second time because the list may have grown while it was settled. The clear that
    // follows puts the moved-from vector into a known empty state; a dodged batch is discarded by
    // it as well and is not tried again.
    lastRcvActEffRecsThisFrame = std::move(toRcvActEffRecsThisFrame);
    toRcvActEffRecsThisFrame.clear();
}

namespace {
bool IsCardKey(const std::shared_ptr<CardV3Define>& c, const char* key) { return c && c->Base.LocNameKey == key; }
}  // namespace

// Works in three passes: note the throwing knives, decide on a dodge for the whole batch, then
// apply record after record. The dodge pass has to finish before the first effect is applied,
// because a dodge found later could not take back what earlier records had done.
void Creature::DealAllActEffResult(RecList& recList) {
    if (recList.empty()) return;
    for (const auto& rec : recList) {
        if (!rec) continue;
        // Knives are noted before the dodge pass, so a dodged knife is listed too. The comparison
        // is by card object: one card arriving through several records is listed once, while two
        // separate knives both get an entry.
        for (const auto& card : rec->FromCards)
            if (IsCardKey(card, "pc_c1_throwingKnife") &&
                std::find(CardsThatHitMeRecList.begin(), CardsThatHitMeRecList.end(), card) ==
                    CardsThatHitMeRecList.end())
                CardsThatHitMeRecList.push_back(card);
    }

    // One dodged record drops the whole batch, heals and states included.
    const bool holdsDodge = IsHoldingActBuffDebuff("hs_actBuff_dodge");
    for (const auto& rec : recList) {
        if (!rec) continue;
        bool dodged = CalculateToRcvActEffectPreview(*rec).Dodged;
        OnFloorThing* exe = rec->Executor.Get();
        // While the dodge state is held, a record from an enemy or a trap that carries a named
        // buff or debuff counts as dodged even if its preview says otherwise. A null executor
        // fails both casts and so does not qualify.
        if (holdsDodge && (dynamic_cast<Enemy*>(exe) || dynamic_cast<OFTTrap*>(exe)) &&
            !rec->GetBuffDebuffName().empty())
            dodged = true;
        // Effects of held states and effects the creature puts on itself cannot be dodged. Such a
        // record does not stop the batch, but it is still lost when another record in the batch is
        // dodged.
        if (dodged && !rec->IsFromBuffDebuff() && exe != this) {
            Tip("hs_actBuff_dodge");
            TriggerForHSMgrs("OnDodged");
            return;
        }
    }

    bool luopanHit = false;
    // Records handed to this creature meanwhile are appended to the list and applied here too.
    for (size_t i = 0; i < recList.size(); ++i) {
        // An effect may append to recList and make the vector reallocate, hence the walk by index
        // and an owning copy of the pointer. A reference into the list could dangle halfway
        // through the body.
        std::shared_ptr<ToReceiveActEffect> rec = recList[i];
        if (!rec) continue;
        // Calculated anew at the record's own turn, since earlier records may have changed HP,
        // defence or states after the dodge pass. Of two hits in one batch, the second is measured
        // against what the first left.
        const ReceiveActEffectPreview preview = CalculateToRcvActEffectPreview(*rec);
        try {
            // Steps that MakePreviewEffect finished before the exception stay in force, and the
            // loop goes on with this record's hit reaction.
            MakePreviewEffect(rec, preview);
        } catch (const CardKeyNotFoundError& e) {
            // A card key in the record that the index lacks: the rest of the batch still settles.
            eng::Log::Error(gameObject()->name() + " settling: " + e.what());
        }
        // The preview from before the hit is used on purpose: the creature's own HP and defence
        // have already changed by now. A transferred hit gets no reaction here, as it lands on
        // another creature.
        if (!preview.IsDamageTransfered && preview.IsDamageIntent()) {
            const DamageEffectPreview& dmg = *preview.ToExePreviewOnHit.DamagePreview;
            if (ActAnimEffectOnTile* anim = rec->AnimEffectOnTile.Get()) anim->DelayFrameForWhile(0.15f);
            AABeHit::ParamsDefine hit;
            // The previewed HP loss, 0 when only defence was hit: HP 20 to 14 gives 6.
            hit.HPDmg = dmg.HPBefore - dmg.HPAfter;
            // Damage from a held state has no outside direction, so the creature's own cell stands
            // in for the attacker's.
            hit.AttackFromCrdnt = rec->IsFromBuffDebuff() ? Crdnt : rec->ExeFromCrdnt;
            hit.PosMoveDelay = 0.15f;
            // Only hits from outside shake the camera; ticking states and self-inflicted damage do
            // not.
            hit.ShouldShakeCamera = !(rec->IsFromBuffDebuff() || rec->Executor.Get() == this);
            auto context = std::make_shared<ActorActAndSeriesContextUtil>();
            context->DmgEffPreview = dmg;
            if (ActMgr) {
                auto act = std::make_shared<AABeHit>(hit);
                act->ContextUtil = context;
                ActMgr->RegisterAndRun(act, rec->Executor.Get(), nullptr);
            }
            if (!HasDead()) {
                if (BodyDispEffMgr) BodyDispEffMgr->CreateDispEffect(dmg.WillLoseHP() ? "OnHit" : "OnHitDefense", EBodyPos::Body);
                CreatureDisplays::Get().ShowPropsAndDelayHide(this);
            }
        }
        for (const auto& g : rec->TriggerAndEffects) {
            if (!g) continue;
            for (const auto& e : g->EffList)
                if (e && e->AttPreview && e->AttPreview->HasThisTag(EAttackTag::Luopan)) {
                    // The threshold is on the constant damage of the effect, not on the HP lost:
                    // 30 unlocks, 29 does not, whatever the defence absorbed.
                    if (e->AttPreview->DamageConstVal > 29)
                        if (AchievementMgr* ach = GameCtrlQueries::Get().AchGLB())
                            ach->UnlockAchievement("ACH_TRCKSTR_CRILUOPAN");
                    luopanHit = true;
                }
        }
    }
    // Tip and sound play once for the batch, however many of its effects carried the tag.
    if (luopanHit) {
        Tip("FS_LuopanEff");
        MapFeedbackHooks::NewSound("Misc/Luopan/Effect");
    }
}

// Applies one record in a fixed order: notify the executor, first logic effects, damage, property
// losses and gains, acts, states, later logic effects, special card contents, notify again. The
// amounts come from the preview made beforehand, so the first logic effects do not alter the
// numbers of this same record.
void Creature::MakePreviewEffect(const std::shared_ptr<ToReceiveActEffect>& orgRcvEff,
                                 const ReceiveActEffectPreview& preview) {
    if (!orgRcvEff) return;
    const ToReceiveActEffect& rec = *orgRcvEff;
    // Filled before anything is applied, so that dealers running afterwards can compare the old
    // HP, defence and life state with the present ones.
    NTFParamsAfterActEffOnOtherCreature ntf;
    ntf.FromCreature = this;
    ntf.HPBefore = HPCurr;
    ntf.DefenseValBefore = DefenseVal;
    ntf.HasDeadBefore = HasDead();
    const auto& onHit = preview.ToExePreviewOnHit;
    // Overwritten by each record, so a record without damage leaves this empty.
    lastDmgEffPreview = onHit.DamagePreview;
    // The executor is held by reference: an effect below may destroy it.
    eng::Ref<OnFloorThing> executor = rec.Executor;
    eng::Ref<Creature> exeCreature = dynamic_cast<Creature*>(executor.Get());
    if (exeCreature) {
        auto before = rec.GetExtNTFBeforeEffRunList();
        if (!before.empty()) exeCreature->ReceiveNTFBeforeActEffOnOtherCreature(ntf, before);
    }
    auto context = std::make_shared<ActorActAndSeriesContextUtil>();
    context->DmgEffPreview = onHit.DamagePreview;
    // The acts get their own copy of the release preview, which stays as it is even if the
    // executor's next release replaces the original.
    if (exeCreature && exeCreature->lastReleasePosPreview)
        context->ActReleasePreview = std::make_shared<ActReleasePosPreview>(*exeCreature->lastReleasePosPreview);
    DealFirstLogicEffectOnActor(rec);
    const bool hit = TakeDamage(onHit.DamagePreview, rec, preview);
    ReducePropByPreview(onHit.PrpReducePreview);
    RegenPropByPreview(onHit.PrpRegenPreview);
    DealActorActAndSeries(executor.Get(), onHit.ActList, onHit.ActSeriesList, context);
    TakeAbilities(onHit.AbilityList, executor.Get());
    TakeActBuffDebuff(onHit.ActBuffDebuffList, executor.Get(), rec);
    DealLogicEffectOnActor(rec);
    if (auto contents = TriggerAndEffectsOnActor::GetSpTrgrContentsOnHitTarget(&rec.TriggerAndEffects);
        contents && !contents->empty()) {
        if (!exeCreature) {
            // Only cards (played by creatures) carry special contents.
            eng::Log::Warning(gameObject()->name() + " 特殊效果的执行者不是生物，跳过");
        } else {
            // Special contents receive the DamageVal of the preview, not the HP actually lost; a
            // record without damage passes 0.
            const int dmgVal = onHit.DamagePreview ? onHit.DamagePreview->DamageVal : 0;
            for (auto content : *contents)
                CardV3Actuator::RunSpecificTriggerContent(content, exeCreature.Get(), this,
                                                          CardV3Actuator::SpecificTriggerContext{dmgVal});
        }
    }
    // States hear of the hit only after all of its effects are in place. Transferred damage and
    // hits that cost nothing do not get here.
    if (hit) TriggerForHSMgrs("AfterBeHit");
    if (exeCreature) {
        exeCreature->ReceiveNTFAfterActEffOnOtherCreatureSTD(ntf);
        auto after = rec.GetExtNTFList();
        // The reference is tested again because the executor may have gone since the first test.
        if (!after.empty() && exeCreature) exeCreature->ReceiveNTFAfterActEffOnOtherCreature(ntf, after);
    }
    if (HasDead()) SetKilledBy(executor.Get(), &rec);
}

// Returns true only when the preview shows a loss of HP or defence on this creature. The before
// and after values are turned into differences, and those are applied to the current values.
bool Creature::TakeDamage(const std::optional<DamageEffectPreview>& damagePreview, const ToReceiveActEffect& orgRcvEff,
                          const ReceiveActEffectPreview& preview) {
    if (!damagePreview) return false;
    const DamageEffectPreview& d = *damagePreview;
    if (preview.IsDamageTransfered) {
        DealDamageTransfer(d);
        return false;
    }
    OnFloorThing* exe = orgRcvEff.Executor.Get();
    // Defence is read before this hit reduces it, so the burn needs a target that was already
    // without defence. An explosion that breaks the last defence does not set it off.
    if (d.AttackAttribute == EAttackAttribute::Explosion && DefenseVal == 0 &&
        RunQueries::HasThisLA("la_explosionBurn")) {
        auto burn = ToReceiveActEffect::CreateEmptyRec(this);
        burn->TriggerAndEffects.front()->EffectFrom = EEffectFrom::LegendArtifact;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_onFire", 3, -1};
        burn->TriggerAndEffects.front()->EffList.push_back(eff);
        // Queued on the creature itself. During settling the burn joins the running batch and is
        // handled after the records already waiting there.
        RecordActEffToRcvThisFrame(burn);
        RunQueries::PlayLAEffectAnim("la_explosionBurn");
    }
    // Defence goes from 5 to 2, dDef is -3, and ReduceDefenseVal gets 3. A zero or positive
    // difference is not applied here.
    const int dDef = d.DefenseValAfter - d.DefenseValBefore;
    if (dDef < 0) ReduceDefenseVal(-dDef);
    const int dHP = d.HPAfter - d.HPBefore;
    if (dHP < 0) {
        // These counters count occasions, not points, and they nest. A sword hit raises all three,
        // poison held as a state from another giver raises the first two, and self-inflicted
        // damage raises the first alone. A missing executor counts as not by me.
        AddHPLoseSourceCnt("HPLose");
        if (exe != this) {
            AddHPLoseSourceCnt("HPLoseNotByMe");
            if (!orgRcvEff.IsFromBuffDebuff()) AddHPLoseSourceCnt("HPLoseByHit");
        }
        // Holds the uncapped loss only for the duration of ReduceHP, for code that runs inside
        // that call. The reset keeps the figure from leaking into an HP loss that has nothing to
        // do with this hit.
        hpLossAskedByHit = d.HPLossAsked;
        ReduceHP(-dHP);
        hpLossAskedByHit = 0;
    }
    FightContext* stage = Stage();
    FTRoundStepPlayerStep* playerStep =
        stage && exe && exe == stage->PlayerThing() ? FTRoundStepPlayerStep::Current() : nullptr;
    // Credited only when the player's own thing is the executor. HP and defence both count: 7 HP
    // and 3 defence add 10 to the total.
    if (playerStep) {
        if (dHP < 0) playerStep->AddTotalDmgMade(-dHP);
        if (dDef < 0) playerStep->AddTotalDmgMade(-dDef);
    }
    // A hit without any loss still gets its after-damage step, but no damage tip and no hit
    // triggers.
    if (dHP >= 0 && dDef >= 0) {
        DealAfterTakeDamage(d, orgRcvEff);
        return false;
    }
    CreatureDisplays::DamageTip tip;
    const eng::Vec2 body = GetNativePosByBodyPos(EBodyPos::Body);
    const eng::Vec2 me = transform().position();
    tip.BodyCenterPos = {me.x + body.x, me.y + body.y};
    if (Map64Ctrl* map = Map()) {
        const eng::Vec2 from = map->GetPosOnTile(orgRcvEff.ExeFromCrdnt, false);
        // Points from the source's cell towards the body, so the number flies away from where the
        // hit came from.
        tip.FlyToDirection = {tip.BodyCenterPos.x - from.x, tip.BodyCenterPos.y - from.y};
    }
    if (dHP < 0) {
        tip.DamageType = CreatureDisplays::DamageTip::EDamageType::HP;
        // The number shown is negative and taken from the HP really left: HPBefore 12 and HPCurr 5
        // show -7. For a dead creature HPAtDead takes the place of HPCurr.
        tip.DamageVal = (HasDead() ? HPAtDead : HPCurr) - d.HPBefore;
        // A thing without maximum HP has no share of it.
        const int max = GetHPMax();
        tip.DamagePercentOfMax = max > 0 ? static_cast<float>(-dHP) / static_cast<float>(max) : 0.0f;
    } else {
        tip.DamageType = CreatureDisplays::DamageTip::EDamageType::DefenseVal;
        tip.DamageVal = dDef;
        // Defence damage has no maximum to be measured against here, so its tip uses a fixed
        // share.
        tip.DamagePercentOfMax = 0.1f;
    }
    CreatureDisplays::Get().PlayDamageTip(this, tip);
    TriggerForHSMgrs("OnBeHit");
    if (ActBuffDebuffHSMgr && !orgRcvEff.IsFromBuffDebuff())
        if (auto mark = ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_hatredMark");
            mark && exe && mark->OFTGiver.Get() == exe)
            ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actDebuff_hatredMark");
    if (dHP < 0) TriggerForHSMgrs("OnHPReduce");
    DealAfterTakeDamage(d, orgRcvEff);
    return true;
}

// Passes the hit to the nearest enemy that is not hiding. The state is removed whether or not a
// target was found, so one transfer uses it up, and without a target the damage reaches nobody.
void Creature::DealDamageTransfer(const DamageEffectPreview& damagePreview) {
    Enemy* target = nullptr;
    if (FightContext* stage = Stage()) {
        int best = 9999;
        for (Enemy* e : stage->GetAllEnemies(true)) {
            if (e->IsHidingSomewhere) continue;
            const int dist = GridMapUtils::GetBlockCntDistance(Crdnt, e->Crdnt);
            // The strict comparison keeps the first enemy in the list among those at equal
            // distance.
            if (dist < best) {
                best = dist;
                target = e;
            }
        }
    }
    if (target) {
        // The state's value is a percentage added on top: 25 with a DamageVal of 20 gives 5 extra,
        // so 25 is passed on.
        const int v = ValueOf(ActBuffDebuffHSMgr.get(), "hs_actBuff_damageTransfer");
        const int extra =
            v > 0 ? RoundUtil::HalfToEven(static_cast<float>(v) * static_cast<float>(damagePreview.DamageVal) / 100.0f)
                  : 0;
        auto rec = ToReceiveActEffect::CreateEmptyRec(this);
        // Marked as coming from a state, the passed-on damage cannot trigger a dodge in the
        // target's settling, does not shake the camera and is not counted under HPLoseByHit.
        rec->TriggerAndEffects.front()->EffectFrom = EEffectFrom::BuffDebuff;
        rec->SpriteTag = SR && SR->sprite ? SR->sprite->path() : std::string();
        rec->KeyTag = NameKey;
        auto eff = std::make_shared<EffectsUtilToActor>();
        eff->AttPreview.emplace();
        eff->AttPreview->DamageConstVal = damagePreview.DamageVal + extra;
        eff->AttPreview->AttAttribute = damagePreview.AttackAttribute;
        rec->TriggerAndEffects.front()->EffList.push_back(eff);
        // Only queued: the target applies it in its own settling, with a preview made from its own
        // HP and defence.
        target->RecordActEffToRcvThisFrame(rec);
        Tip("hs_actBuff_damageTransfer");
    }
    if (ActBuffDebuffHSMgr) ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_damageTransfer");
}

void Creature::ReducePropByPreview(const std::optional<PropReducePreview>& reducePreview) {
    if (!reducePreview) return;
    if (reducePreview->APReduceVal > 0) CostActionPoint(reducePreview->APReduceVal);
    if (reducePreview->WalkStepPointReduceVal > 0) {
        // Stops at zero: 2 points less 3 leave 0. The field is written directly here, so the
        // change event is raised by hand.
        walkStepPointRuntime = std::max(0, walkStepPointRuntime - reducePreview->WalkStepPointReduceVal);
        TriggerSomePropChangeEvent();
    }
}

// Runs after the damage of the same record, so healing does not soften that hit. The defence gain
// goes through AddDefenseVal and may be turned into another state there.
void Creature::RegenPropByPreview(const std::optional<PropRegenPreview>& regenPreview) {
    if (!regenPreview) return;
    if (regenPreview->HPRegenVal > 0) RegenerateHP(regenPreview->HPRegenVal);
    if (regenPreview->DefenseValRegenVal > 0) AddDefenseVal(regenPreview->DefenseValRegenVal);
    if (regenPreview->APRegenVal > 0) RegenerateActionPoint(regenPreview->APRegenVal);
    if (regenPreview->WalkStepPointRegenVal > 0) AddWalkStepPoint(regenPreview->WalkStepPointRegenVal);
}

void Creature::DealActorActAndSeries(OnFloorThing* executor, const std::vector<CommClassWithStrParamsConf>& actList,
                                     const std::vector<CommClassWithStrParamsConf>& seriesList,
                                     const std::shared_ptr<ActorActAndSeriesContextUtil>& context) {
    // Invalid confs are passed over and the rest run in list order, acts before series. They share
    // one context, which gives them the damage preview of the record.
    for (const auto& a : actList)
        if (a.IsValidConf() && ActMgr) ActMgr->RegisterAndRun(a.ClassName, a.StrParams, executor, nullptr, context);
    for (const auto& s : seriesList)
        if (s.IsValidConf() && ActSeriesMgr)
            ActSeriesMgr->RegisterAndRun(s.ClassName, s.StrParams, executor, nullptr, context);
}

void Creature::TakeAbilities(const std::vector<HoldingStatePreview>& abilityList, OnFloorThing* oftGiver) {
    if (!AbilityHSMgr) return;
    for (const auto& s : abilityList) AbilityHSMgr->AddState(oftGiver, s.KeyName, s.OvEffectVal, s.OvCountdownInt);
}

void Creature::TakeActBuffDebuff(const std::vector<HoldingStatePreview>& actBuffDebuffList, OnFloorThing* oftGiver,
                                 const ToReceiveActEffect& orgRcvEff) {
    // Leaves before either manager is touched, so a creature being destroyed or barred from states
    // takes none of the list.
    if (isDestroying || NoBuffDebuffTake) return;
    if (ActBuffDebuffHSMgr) {
        // Looked up before the loop, so a trap that brings the mark itself gets no bonus from it
        // in the same record.
        auto mark = ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_trapHitMark");
        for (const auto& s : actBuffDebuffList) {
            if (s.KeyName == "hs_actDebuff_onFire" && IsHoldingActBuffDebuff("hs_envDebuff_increaseDmg"))
                StartRoutine(DelayedTip("hs_onFireDestroy", 1.2f));
            ActBuffDebuffHSMgr->AddState(oftGiver, s.KeyName, s.OvEffectVal, s.OvCountdownInt);
            if (mark && orgRcvEff.IsFromTrap()) {
                const int m = mark->GetEffectValue();
                eng::Log::Info("陷阱命中标记，额外增加debuff值，标记eff=" + std::to_string(m));
                if ((s.KeyName == "hs_actDebuff_onFire" || s.KeyName == "hs_actDebuff_poisoning") &&
                    RoundUtil::HalfToEven(static_cast<float>(s.OvCountdownInt) * 0.5f * static_cast<float>(m)) >= 1)
                    ActBuffDebuffHSMgr->AddState(oftGiver, s.KeyName, -1, s.OvCountdownInt);
            }
        }
    }
    // The logic manager takes only the keys of its own list.
    if (LogicHSMgr)
        for (const auto& s : actBuffDebuffList)
            LogicHSMgr->AddState(oftGiver, s.KeyName, s.OvEffectVal, s.OvCountdownInt);
}

namespace {
// field selects the early or the late logic effect of each entry, which lets both phases share
// this walk. Null groups, null effects, invalid confs and names that yield no object are skipped
// without ending the walk.
template <class Field>
void RunLogicEffects(Creature* self, const CreatureToReceiveActEffect& rec, Field field, const char* fieldName) {
    for (const auto& g : rec.TriggerAndEffects) {
        if (!g) continue;
        for (const auto& e : g->EffList) {
            if (!e) continue;
            const auto& conf = (*e).*field;
            if (!conf || !conf->IsValidConf()) continue;
            auto eff = MakeByName::Make<LogicEffectOnActor>(conf->ClassName, "SettleEffect", fieldName);
            if (!eff) continue;
            // Init has to come before RunEffect, as it hands over the creature and the parameters.
            eff->Init(self, conf->StrParams);
            eff->RunEffect();
        }
    }
}

// The confs are not checked for validity here because the lists built by the record's getters hold
// valid ones only. The executor and the notification are set before the parameters are parsed and
// the dealer runs.
void RunNTFDealers(Creature* executor, const CreatureNTFParamsAfterActEffOnOtherCreature& ntf,
                   const std::vector<CommClassWithStrParamsConf>& dealerList) {
    for (const auto& conf : dealerList) {
        auto dealer = MakeByName::Make<CardV3ExtNTFAfterHitDealer>(conf.ClassName, "AfterHitNTF", "ExtNTFToExecutor");
        if (!dealer) continue;
        dealer->Executor = executor;
        dealer->toDealNTF = ntf;
        dealer->ParseStrParam(conf.StrParams);
        dealer->DealNTF();
    }
}
}  // namespace

void Creature::DealFirstLogicEffectOnActor(const ToReceiveActEffect& orgRcvEff) {
    RunLogicEffects(this, orgRcvEff, &EffectsUtilToActor::LogicEffOnActorFirst, "LogicEffOnActorFirst");
}

void Creature::DealLogicEffectOnActor(const ToReceiveActEffect& orgRcvEff) {
    RunLogicEffects(this, orgRcvEff, &EffectsUtilToActor::LogicEffOnActor, "LogicEffOnActor");
}

// Runs on the executor, not on the creature that was hit, and before any effect of the record: the
// values in ntfParams are still the current ones.
void Creature::ReceiveNTFBeforeActEffOnOtherCreature(const NTFParamsAfterActEffOnOtherCreature& ntfParams,
                                                     const std::vector<CommClassWithStrParamsConf>& dealerList) {
    RunNTFDealers(this, ntfParams, dealerList);
}

void Creature::ReceiveNTFAfterActEffOnOtherCreature(const NTFParamsAfterActEffOnOtherCreature& ntfParams,
                                                    const std::vector<CommClassWithStrParamsConf>& dealerList) {
    RunNTFDealers(this, ntfParams, dealerList);
}

void Creature::ReceiveNTFAfterActEffOnOtherCreatureSTD(const NTFParamsAfterActEffOnOtherCreature& ntfParams) {
    (void)ntfParams;
    eng::Log::Info(NameKey + " ReceiveNTFAfterActEffOnOtherCreatureSTD");
}

void Creature::SetKilledBy(OnFloorThing* oft, const ToReceiveActEffect* orgRecEff) {
    (void)orgRecEff;
    killedBy = oft;
}

void Creature::AddHPLoseSourceCnt(const std::string& key) {
    if (!key.empty()) ++hpLoseSourceCnt[key];
}

// Uses find rather than the index operator, which would insert an entry and is not available on a
// const map. A key that was never counted gives 0.
int Creature::GetHPLoseSourceCnt(const std::string& key) const {
    auto it = hpLoseSourceCnt.find(key);
    return it == hpLoseSourceCnt.end() ? 0 : it->second;
}

// A null oftThing matches records without an executor; a null list gives false.
bool Creature::WithTheExecutor(const RecList* rcvEffList, const OnFloorThing* oftThing) {
    if (!rcvEffList) return false;
    return std::any_of(rcvEffList->begin(), rcvEffList->end(),
                       [oftThing](const auto& r) { return r && r->Executor.Get() == oftThing; });
}

// Adds the state at once instead of queueing a record, so there is no preview, dodge or
// notification.
void Creature::AddBuffDebuffWrap(OnFloorThing* oftGiver, const std::string& key, int ovEffVal, int countdownInt) {
    if (ActBuffDebuffHSMgr) ActBuffDebuffHSMgr->AddState(oftGiver, key, ovEffVal, countdownInt);
}

// While hs_actBuff_noDeath is held, a loss above 1 is cut to 1: 30 becomes 1, and the tip appears
// only when something was cut. OnHPLose fires on each call, also for losses outside TakeDamage,
// whereas OnHPReduce belongs to hits.
void Creature::ReduceHP(int reduce) {
    if (IsHoldingActBuffDebuff("hs_actBuff_noDeath") && reduce > 1) {
        Tip("hs_actBuff_noDeath");
        reduce = 1;
    }
    OFTCanBeHit::ReduceHP(reduce);
    TriggerForHSMgrs("OnHPLose");
}

int Creature::ReduceDefenseVal(int reduce) {
    const int before = DefenseVal;
    const int rest = OFTCanBeHit::ReduceDefenseVal(reduce);
    // Fires only on the step from some defence to none; a creature already without defence does
    // not trigger it again.
    if (before > 0 && DefenseVal < 1) TriggerForHSMgrs("OnDefTo0");
    return rest;
}

void Creature::AddDefenseVal(int add) {
    if (IsHoldingActBuffDebuff("hs_actBuff_berserk")) {
        // Under berserk the defence gain becomes anger of the same amount: a gain of 4 adds 4
        // anger and no defence. A gain of zero or less does nothing.
        if (add > 0) ActBuffDebuffHSMgr->AddState(nullptr, "hs_actBuff_anger", add, 1);
        return;
    }
    OFTCanBeHit::AddDefenseVal(add);
}

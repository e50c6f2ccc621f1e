// Creature: what a received record will do, with every damage modifier the creature applies.
// Nothing here changes the creature (the artifacts' filters may change the preview they get).
#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/creatures/CreatureArtifactFilters.h"
#include "game/holding_states/HoldingStateMgr.h"

namespace {
using ETrend = HoldingStateInfo_Base::ETrend;

int HalfEven(float v) { return RoundUtil::HalfToEven(v); }

// Says whether a group of effects lands on this creature when the hit connects. Groups for the
// target count; groups for the executor count when the creature is hitting itself.
bool IsOnHitFor(const TriggerAndEffectsOnActor& g, bool executorIsMe) {
    if (g.EffList.empty() || g.TriggerAt != ETriggersOfActorTarget::OnHitTarget) return false;
    return g.TriggerForWho == ETriggerForWho::TargetActor ||
           (g.TriggerForWho == ETriggerForWho::ExecutorActor && executorIsMe);
}

// Every attack of the record, in order.
template <class F>
void ForEachAttack(const CreatureToReceiveActEffect& rec, F&& f) {
    // Groups, effects and attack parts may each be missing and are passed over. The order matters
    // to callers that let the last tag win.
    for (const auto& g : rec.TriggerAndEffects) {
        if (!g) continue;
        for (const auto& e : g->EffList)
            if (e && e->AttPreview) f(*e->AttPreview);
    }
}
}  // namespace

Creature::ReceiveActEffectPreview Creature::CalculateToRcvActEffectPreview(const ToReceiveActEffect& recEff) {
    ReceiveActEffectPreview out;
    EffList effects;
    const bool exeIsMe = recEff.Executor.Get() == this;
    // Effects of all matching groups go into one list, so their damage is summed and meets the
    // armour once, not group by group.
    for (const auto& g : recEff.TriggerAndEffects)
        if (g && IsOnHitFor(*g, exeIsMe))
            for (const auto& e : g->EffList)
                if (e) effects.push_back(e);
    // With no effect for this creature the damage preview stays empty, which the check further
    // down relies on.
    if (!effects.empty()) {
        auto& p = out.ToExePreviewOnHit;
        p.DamagePreview = GetDamageEffectsPreviewOnMe(effects, &recEff);
        p.PrpReducePreview = GetPropReducePreview(effects);
        // Must follow the damage preview: defence regained by a rate is reckoned from the armour
        // left after the hit.
        p.PrpRegenPreview = GetPropRegenPreview(0, p.DamagePreview->DefenseValAfter, effects);
        for (const auto& e : effects) {
            if (e->BuffDebuffToHold) p.ActBuffDebuffList.push_back(*e->BuffDebuffToHold);
            if (e->AbilityToHold) p.AbilityList.push_back(*e->AbilityToHold);
            if (e->ActToRun) p.ActList.push_back(*e->ActToRun);
            if (e->ActSeriesToRun) p.ActSeriesList.push_back(*e->ActSeriesToRun);
        }
    }
    out.WillDie = out.CalculateTotalHPDamage() >= HPCurr;
    const auto& d = out.ToExePreviewOnHit.DamagePreview;
    // Dodge and transfer matter where there is damage to avoid. They are reported as flags beside
    // the preview, whose damage figures stay as calculated.
    if (d && d->DamageVal > 0) {
        out.Dodged = IsHoldingActBuffDebuff("hs_actBuff_dodge");
        out.IsDamageTransfered = IsHoldingActBuffDebuff("hs_actBuff_damageTransfer");
    }
    return out;
}

// Sums all attacks into one damage figure, filters it, splits it between armour and HP, then lets
// the artifacts and the no-death state adjust the outcome. recEff may be null, in which case the
// modifiers that depend on the record do not apply.
Creature::DamageEffectPreview Creature::GetDamageEffectsPreviewOnMe(const EffList& effUtilList,
                                                                    const ToReceiveActEffect* recEff) {
    DamageEffectPreview preview;
    // A debuff brought by this same list counts as already present, wherever it stands in the
    // list, so an attack can profit from the debuff it delivers.
    bool givesDebuff = false;
    for (const auto& e : effUtilList)
        if (e && e->BuffDebuffToHold && !e->BuffDebuffToHold->KeyName.empty() && ActBuffDebuffHSMgr)
            if (auto def = ActBuffDebuffHSMgr->GetJustHSDefine(e->BuffDebuffToHold->KeyName);
                def && def->InfoBase.Trend == ETrend::Negative)
                givesDebuff = true;
    const bool debuffed = givesDebuff || (ActBuffDebuffHSMgr && ActBuffDebuffHSMgr->IsAnyNegativeHS());
    // Read once before the hit, so every attack in the list sees the armour as it was at the
    // start.
    const bool armored = DefenseVal > 0;

    // C collects constant damage, R percent of maximum HP, and P a percentage on top of both. With
    // C 10, R 20, P 50 and 50 maximum HP: 10 + 10 = 20, then half again gives 30.
    int C = 0, R = 0, P = 0;
    bool ignoreArmor = false, onlyArmor = false;
    for (const auto& e : effUtilList) {
        // A skipped attack loses its tags and attribute too, so it cannot make the hit ignore
        // armour.
        if (!e || !e->AttPreview || !e->AttPreview->IsValidAttEff()) continue;
        const AttEffPreview& a = *e->AttPreview;
        // Tags that scale a part add it once more (Double) or twice more (Triple) on armour.
        auto armourScaled = [&](int v) {
            if (!armored) return v;
            if (a.HasThisTag(EAttackTag::DoubleIfArmored)) return v * 2;
            if (a.HasThisTag(EAttackTag::TripleIfArmored)) return v * 3;
            return v;
        };
        // IsAlwaysValid lets an attack in whose configured constant is 0 but whose runtime
        // constant may not be.
        if (a.DamageConstVal > 0 || a.IsAlwaysValid) {
            const int c = a.GetRuntimeDamageConstVal();
            C += c;
            // Kept as configured: the debuff bonus adds the constant twice more, three times in all.
            if (a.HasThisTag(EAttackTag::DoubleIfDebuff) && debuffed) C += 2 * c;
            // Adds just the surplus, so the armour and debuff bonuses add up rather than multiply.
            // A constant of 4 with the triple tag and the debuff tag gives 4 + 8 + 8 = 20.
            C += armourScaled(c) - c;
        }
        if (a.DamageRcvrMaxHPRelRate > 0) R += armourScaled(a.DamageRcvrMaxHPRelRate);
        if (a.DamagePercentAddition > 0) P += armourScaled(a.DamagePercentAddition);
        // Both flags hold for the whole hit, since the damage is already merged: one tagged attack
        // decides for every other in the list.
        if (a.HasThisTag(EAttackTag::ArmorIgnore)) ignoreArmor = true;
        if (a.HasThisTag(EAttackTag::OnlyDmgArmor)) onlyArmor = true;
        // The last attribute that is not physical wins.
        if (a.AttAttribute != EAttackAttribute::Physical) preview.AttackAttribute = a.AttAttribute;
    }
    // A negative sum is cut to 0 before the percentages, so it cannot eat into the share from
    // maximum HP.
    int damage = C < 0 ? 0 : C;
    if (R >= 1) damage += HalfEven(static_cast<float>(R) / 100.0f * static_cast<float>(GetHPMax()));
    if (P >= 1) damage += HalfEven(static_cast<float>(P) / 100.0f * static_cast<float>(damage));

    const DamageFilterResult filter = FilterDamageVal(damage, recEff);
    preview.DamageVal = filter.FilteredDamageVal;
    preview.HPBefore = HPCurr;
    preview.DefenseValBefore = DefenseVal;
    int hp = HPCurr, def = DefenseVal;
    if (preview.DamageVal > 0) {
        // Armour is out of play here. A hit that harms armour alone then changes nothing, even
        // though DamageVal still shows its figure.
        if (filter.IsIgnoreArmor || ignoreArmor || def < 1) {
            if (!onlyArmor) hp -= preview.DamageVal;
        } else if (def < preview.DamageVal) {
            // Armour takes what it can and HP the rest: damage 8 against 5 armour and 20 HP leaves
            // 0 and 17. HP is not cut off at 0, so an overkill shows as a negative HPAfter.
            if (!onlyArmor) hp -= preview.DamageVal - def;
            def = 0;
        } else {
            def -= preview.DamageVal;
        }
    }
    preview.HPAfter = hp;
    preview.DefenseValAfter = def;
    // The artifacts see the result after the armour split, and what they change flows into the
    // loss asked below.
    CreatureArtifactFilters::Get().FilterDamagePreview(preview, this, recEff);
    // Taken before the no-death cap, so it keeps the loss the hit would have caused. From 20 HP
    // with a loss of 12, no-death gives an HPAfter of 19 while HPLossAsked stays 12.
    preview.HPLossAsked = std::max(preview.HPBefore - preview.HPAfter, 0);
    if (IsHoldingActBuffDebuff("hs_actBuff_noDeath") && preview.HPBefore - preview.HPAfter >= 2)
        preview.HPAfter = preview.HPBefore - 1;
    return preview;
}

// Applies the creature's states to a damage figure. Flat additions go straight into the result,
// while rates gather in r and are applied together at the end. Without a state manager the damage
// comes back unchanged.
Creature::DamageFilterResult Creature::FilterDamageVal(int damageVal, const ToReceiveActEffect* recEff) {
    DamageFilterResult result;
    result.FilteredDamageVal = damageVal;
    HoldingStateMgr* m = ActBuffDebuffHSMgr.get();
    if (!m) return result;
    float r = 0;
    OnFloorThing* exe = recEff ? recEff->Executor.Get() : nullptr;

    // The mark works for the one who gave it; hits from others get nothing from it.
    if (const HoldingState* mark = m->FindHSByKey("hs_actDebuff_hatredMark"); mark && exe && mark->OFTGiver.Get() == exe) {
        float factor = 0.1f;
        if (auto* c = dynamic_cast<Creature*>(exe);
            c && c->AbilityHSMgr && c->AbilityHSMgr->IsHoldingThisState("hs_ab_addMoreHatredEffect"))
            factor += static_cast<float>(ValueOf(c->AbilityHSMgr.get(), "hs_ab_addMoreHatredEffect")) / 100.0f;
        // Each point of the mark is worth 10 percent, plus the ability's value in percent. A mark
        // of 3 and an ability of 5 give 0.15 * 3 = 0.45.
        r = factor * static_cast<float>(mark->GetEffectValue());
    }
    if (m->IsHoldingThisState("hs_actBuff_forceBody") && recEff && recEff->IsFromStrikeBack()) r -= 0.5f;

    const int k1 = ValueOf(m, "hs_actDebuff_returnThrowingKnife");
    const int k2 = ValueOf(m, "hs_actDebuff_returnThrowingKnife2");
    // With 2 of the first knife and 1 of the second the bonus is 12 + 9 = 21. It doubles as the
    // test that a knife is there at all.
    const int bonus = 6 * k1 + 9 * k2;
    if (recEff && bonus > 0) {
        int pull = 0;
        bool knifeThrow = false;
        ForEachAttack(*recEff, [&](const AttEffPreview& a) {
            // The pull value is replaced, not summed, so the last tagged attack decides. Within
            // one attack the plain tag wins over the plus one.
            if (a.HasThisTag(EAttackTag::PullOutKnife))
                pull = 5;
            else if (a.HasThisTag(EAttackTag::PullOutKnifePlus))
                pull = 7;
            if (a.HasThisTag(EAttackTag::ThrowingKnife)) knifeThrow = true;
        });
        // Pulling pays per knife of either kind: 5 * (2 + 1) = 15 for the knives above. A record
        // that both pulls and throws gets both additions.
        if (pull > 0) result.FilteredDamageVal += pull * (k1 + k2);
        if (knifeThrow) {
            eng::Log::Info("插着飞刀额外伤害" + std::to_string(bonus));
            result.FilteredDamageVal += bonus;
        }
    }

    if (const HoldingState* mark = m->FindHSByKey("hs_actDebuff_trapHitMark")) {
        const int mv = mark->GetEffectValue();
        // Each point of the mark adds half the damage again when the hit comes from a trap.
        if (recEff && recEff->IsFromTrap()) r += 0.5f * static_cast<float>(mv);
        if (recEff) {
            int s = 0, extra = 0;
            for (const auto& g : recEff->TriggerAndEffects) {
                if (!g) continue;
                for (const auto& e : g->EffList) {
                    if (!e) continue;
                    if (e->AttPreview) {
                        if (e->AttPreview->HasThisTag(EAttackTag::TrapHitMarkStrike))
                            s = 7;
                        else if (e->AttPreview->HasThisTag(EAttackTag::TrapHitMarkStrikePlus))
                            s = 9;
                    }
                    // Marks that this record is about to add count as well, provided a mark is
                    // already held. An override below 0 is left out.
                    if (e->BuffDebuffToHold && e->BuffDebuffToHold->KeyName == "hs_actDebuff_trapHitMark" &&
                        e->BuffDebuffToHold->OvEffectVal >= 0)
                        extra += e->BuffDebuffToHold->OvEffectVal;
                }
            }
            // A held mark of 2, one more in the record and the plain strike tag add (1 + 2) * 7 =
            // 21.
            if (s > 0) result.FilteredDamageVal += (extra + mv) * s;
        }
    }

    if (recEff && m->IsHoldingThisState("hs_actDebuff_inductiveMarking")) {
        bool ind = false;
        ForEachAttack(*recEff,
                      [&](const AttEffPreview& a) { ind = ind || a.HasThisTag(EAttackTag::ArmorIgnoreIfIndMark); });
        if (ind) {
            result.IsIgnoreArmor = true;
            eng::Log::Info("因感电无视护甲");
        }
    }

    // Rates are summed, not chained: damage 20 with 0.5 added and 0.2 taken off gives a rate of
    // 0.3, so 26.
    r -= static_cast<float>(ValueOf(m, "hs_actBuff_reduceDmg")) / 100.0f;
    r -= static_cast<float>(ValueOf(m, "hs_envBuff_reduceDmg")) / 100.0f;
    r += static_cast<float>(ValueOf(m, "hs_envDebuff_increaseDmg")) / 100.0f;
    // The knife and mark additions come first, so the rate scales them too.
    if (r != 0) result.FilteredDamageVal += HalfEven(r * static_cast<float>(result.FilteredDamageVal));
    return result;
}

// Collects what the effects take from action points and walk steps. Reductions of other properties
// are not reported here.
Creature::PropReducePreview Creature::GetPropReducePreview(const EffList& effUtilList) {
    PropReducePreview out;
    for (const auto& e : effUtilList) {
        if (!e || !e->PropChangePreview || !e->PropChangePreview->IsValid()) continue;
        const ActorPropChangePreview& p = *e->PropChangePreview;
        if (p.ChangeType != EActorPropChangeType::Reduce) continue;
        if (p.Prop == EActorProp::AP) out.APReduceVal += p.ConstVal;
        if (p.Prop == EActorProp::WalkStepPoint) {
            if (p.ConstVal > 0) out.WalkStepPointReduceVal += p.ConstVal;
            // A positive rate takes all the steps still left, whatever its size.
            if (p.MaxValRelPercentRate > 0) out.WalkStepPointReduceVal += walkStepPointRuntime;
        }
    }
    return out;
}

// Collects what the effects give back. Amounts are as asked and are not capped at a maximum.
// defenseVal should be the armour after the hit, as it is the base for the defence rate.
Creature::PropRegenPreview Creature::GetPropRegenPreview(int hp, int defenseVal, const EffList& effUtilList) {
    (void)hp;
    PropRegenPreview out;
    int Ch = 0, Rh = 0, Ph = 0, Cd = 0, Rd = 0, Pd = 0;
    for (const auto& e : effUtilList) {
        if (!e || !e->PropChangePreview || !e->PropChangePreview->IsValid()) continue;
        const ActorPropChangePreview& p = *e->PropChangePreview;
        if (p.ChangeType != EActorPropChangeType::Regeneration) continue;
        switch (p.Prop) {
        case EActorProp::HP:
            Ch += p.GetRuntimeConst();
            Rh += p.MaxValRelPercentRate;
            Ph += p.PercentAddition;
            break;
        case EActorProp::DefenseVal:
            Cd += p.GetRuntimeConst();
            Rd += p.MaxValRelPercentRate;
            Pd += p.PercentAddition;
            break;
        // Action points and walk steps use the plain constant; rates and percentages on them are
        // not read.
        case EActorProp::AP: out.APRegenVal += p.ConstVal; break;
        case EActorProp::WalkStepPoint: out.WalkStepPointRegenVal += p.ConstVal; break;
        }
    }
    // Adds the constant, then a share of the base, then a percentage of that sum. A constant of 6,
    // a rate of 10 on a base of 40 and a percentage of 50 give 6 + 4 = 10, then 15. A negative
    // part counts as 0.
    auto sum = [](int c, int r, int pct, float base) {
        int v = c > 0 ? c : 0;
        if (r > 0) v += HalfEven(static_cast<float>(r) / 100.0f * base);
        if (pct > 0) v += HalfEven(static_cast<float>(pct) / 100.0f * static_cast<float>(v));
        return v;
    };
    out.HPRegenVal = sum(Ch, Rh, Ph, static_cast<float>(GetHPMax()));
    out.DefenseValRegenVal = sum(Cd, Rd, Pd, static_cast<float>(defenseVal));
    return out;
}

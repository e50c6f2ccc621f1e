/*
 * Rewrites a card's definition in place when the card is upgraded. A dealer receives the card and
 * a parameter record with a text, an integer and a float, and usually walks the card's groups and
 * effects through the Each helpers, changing the parts that are present. CUD_Comm treats the text
 * as a keyword and looks up one small change in a table, while the other dealers each make one
 * particular combination of changes. Many changes add to the present value, so upgrading the same
 * card object twice adds twice. Unusable parameters and missing parts are logged and do not throw.
 * The function at the end ties each dealer to the name it is made by.
 */
#include "game/cards/CardUpgradeDealers.h"

#include <charconv>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "game/cards/CardV3Define.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/map/FightContext.h"

namespace {

using Group = CardV3Def_TriggerAndRun;
using Eff = EffectsUtilToActor;

// Null groups and null effects are skipped here, so callbacks can work on plain references. What
// the pointers lead to is not const, so f changes the card itself. Effects on card playing are
// held in another list and need EachCardPlaying.
template <class F>
void EachEffect(CardV3Define& card, F f) {
    for (const auto& g : card.TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToActor)
            if (e) f(*g, *e);
    }
}
// Attacks with a constant damage of 0 are visited too. A dealer that should leave those alone has
// to test DamageConstVal itself, as several below do.
template <class F>
void EachAtt(CardV3Define& card, F f) {
    EachEffect(card, [&](Group&, Eff& e) {
        if (e.AttPreview) f(*e.AttPreview);
    });
}
// States are visited whatever their key or countdown, so any such condition belongs in the
// callback.
template <class F>
void EachBuff(CardV3Define& card, F f) {
    EachEffect(card, [&](Group&, Eff& e) {
        if (e.BuffDebuffToHold) f(*e.BuffDebuffToHold);
    });
}
// Every regeneration of `prop`, or of any property without one.
template <class F>
void EachRegen(CardV3Define& card, std::optional<EActorProp> prop, F f) {
    EachEffect(card, [&](Group&, Eff& e) {
        auto& p = e.PropChangePreview;
        // Changes of type Reduce are not reached this way; ReducenWalkStepCost goes through
        // EachEffect for that reason.
        if (p && p->ChangeType == EActorPropChangeType::Regeneration && (!prop || p->Prop == *prop)) f(*p);
    });
}
// The counterpart of EachEffect for the effects that act on the play of cards, such as drawing and
// picking.
template <class F>
void EachCardPlaying(CardV3Define& card, F f) {
    for (const auto& g : card.TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToCardPlaying)
            if (e) f(*g, *e);
    }
}
// Groups that name no dealer class are passed over, so an upgrade never leaves parameters on a
// group without a dealer.
template <class F>
void EachExtraDealer(CardV3Define& card, F f) {
    for (const auto& g : card.TriggerAndRunList)
        if (g && !g->ExtraDealerConf.ClassName.empty()) f(g->ExtraDealerConf);
}

// The effect at a fixed place, or null after one line naming the dealer and the card.
Eff* EffectAt(CardV3Define& card, size_t group, size_t effect, const char* dealer) {
    auto& groups = card.TriggerAndRunList;
    // The bounds are tested before the element is touched, and the group before its effects, so
    // the order of these conditions matters.
    if (group < groups.size() && groups[group] && effect < groups[group]->EffectsToActor.size() &&
        groups[group]->EffectsToActor[effect])
        return groups[group]->EffectsToActor[effect].get();
    // Positions are counted from 0 in the code and from 1 in the message: a request for (0, 1) is
    // reported as effect 2 in group 1.
    eng::Log::Error(std::string(dealer) + ": card " + card.Base.LocNameKey + " has no effect " +
                    std::to_string(effect + 1) + " in group " + std::to_string(group + 1));
    return nullptr;
}
// Returns a pointer into the card's own optional, so changes through it reach the card, and it
// must not be kept after that optional is reset. An absent part is reported and not created.
template <class T>
T* PartOf(std::optional<T>& part, CardV3Define& card, const char* dealer, const char* what) {
    if (part) return &*part;
    eng::Log::Error(std::string(dealer) + ": card " + card.Base.LocNameKey + " lacks the " + what + " it upgrades");
    return nullptr;
}

// A decimal integer whatever the device's language; 0 and one line when the text is not one.
int ReadInt(const std::string& s, const char* dealer) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // Comparing ptr with the end rejects texts that merely begin with a number: "12a" and "1.5"
    // give 0, while "-3" is read as -3. Spaces, a leading plus sign and values too large for an
    // int give 0 as well. Callers go on with that 0, so a dealer that adds changes nothing and one
    // that assigns sets 0.
    if (ec != std::errc() || ptr != end) {
        eng::Log::Error(std::string(dealer) + ": upgrade parameter \"" + s + "\" is not a whole number");
        return 0;
    }
    return v;
}
// S split at its first ';'.
std::pair<std::string, std::string> Split2(const std::string& s) {
    // Only the first separator splits: "5;a;b" becomes "5" and "a;b", so the second part may hold
    // a list of its own. Without a separator the whole text is the first part.
    const auto at = s.find(';');
    if (at == std::string::npos) return {s, ""};
    return {s.substr(0, at), s.substr(at + 1)};
}

// While a fight with a player runs, the card's refresher starts again from its new parameters.
void RefreshNowInFight(CardV3Define& card) {
    FightContext* stage = FightContext::Current();
    if (!stage) return;
    // Without a player, or with one that is no Creature, the cast gives null and nothing is
    // restarted. The new parameters are in the card's definition by then anyway.
    if (auto* player = dynamic_cast<Creature*>(stage->PlayerThing())) card.ResetAndDealOvCardRefresh(player);
}

// The position in this list is the tag's numeric value, because CUD_AttTagChange casts the index
// to EAttackTag. The names must therefore stand in the order of the enum.
const char* const kAttackTagNames[] = {"Critical",
                                       "ArmorIgnore",
                                       "ArmorBreak",
                                       "OnlyDmgArmor",
                                       "DoubleIfDebuff",
                                       "ThrowingKnife",
                                       "DoubleIfArmored",
                                       "TripleIfArmored",
                                       "Star",
                                       "ArmorIgnoreIfIndMark",
                                       "LightningSpread",
                                       "PullOutKnife",
                                       "PullOutKnifePlus",
                                       "Luopan",
                                       "TrapHitMarkStrike",
                                       "TrapHitMarkStrikePlus"};
// Catches a tag added to the enum or the list alone. Two swapped names would still compile, so the
// order has to be checked by hand.
static_assert(std::size(kAttackTagNames) == CgEnumCount(EAttackTag{}));

using Change = void (*)(CardV3Define&, const Param3Types&);

// The table is built at the first call and shared from then on. Its lambdas capture nothing, which
// lets them be stored as plain function pointers. The keys are compared letter by letter with the
// configured text, so changing a spelling here cuts off the cards that use it.
const std::unordered_map<std::string, Change>& CommKeywords() {
    static const std::unordered_map<std::string, Change> table = {
        {"ReduceAP",
         [](CardV3Define& c, const Param3Types& p) { c.Base.APCostVal = std::max(c.Base.APCostVal - p.IntParam, 0); }},
        {"ReduceThreat",
         [](CardV3Define& c, const Param3Types& p) { c.Base.ThreatVal = std::max(c.Base.ThreatVal - p.IntParam, 0); }},
        {"AddConstDamage",
         [](CardV3Define& c, const Param3Types& p) {
             // Reaches each attack of the card, including those whose constant damage is 0.
             EachAtt(c, [&](AttEffPreview& a) { a.DamageConstVal += p.IntParam; });
         }},
        {"AddConstDamageToTarget",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group& g, Eff& e) {
                 // Limits the bonus to groups aimed at the target, so an attack in a group for
                 // someone else keeps its damage.
                 if (g.TriggerForWho == ETriggerForWho::TargetActor && e.AttPreview)
                     e.AttPreview->DamageConstVal += p.IntParam;
             });
         }},
        {"AddConstDamageIfNot0",
         [](CardV3Define& c, const Param3Types& p) {
             EachAtt(c, [&](AttEffPreview& a) {
                 // An attack at 0 stays at 0, so an effect that deals no constant damage does not
                 // start to: with a parameter of 3, an attack of 6 becomes 9.
                 if (a.DamageConstVal >= 1) a.DamageConstVal += p.IntParam;
             });
         }},
        {"AddConstDamage0",
         [](CardV3Define& c, const Param3Types& p) {
             for (const auto& g : c.TriggerAndRunList) {
                 // Groups without effects on actors do not count as the first one, and the search
                 // moves on past them.
                 if (!g || g->EffectsToActor.empty()) continue;
                 if (const auto& e = g->EffectsToActor.front(); e && e->AttPreview)
                     e->AttPreview->DamageConstVal += p.IntParam;
                 // Ends at the first group that has effects, even when its first effect is no
                 // attack; later groups are then not tried.
                 return;
             }
         }},
        {"AddPercentDamage",
         [](CardV3Define& c, const Param3Types& p) {
             // The percentage is added to the one already there: 20 with a parameter of 10 becomes
             // 30.
             EachAtt(c, [&](AttEffPreview& a) { a.DamagePercentAddition += p.IntParam; });
         }},
        {"AddRegenConstVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachRegen(c, {}, [&](ActorPropChangePreview& r) {
                 // Regenerations at 0 or below keep their value; AddEveryRegenConstVal is the
                 // keyword that raises those too.
                 if (r.ConstVal >= 1) r.ConstVal += p.IntParam;
             });
         }},
        {"AddEveryRegenConstVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachRegen(c, {}, [&](ActorPropChangePreview& r) { r.ConstVal += p.IntParam; });
         }},
        {"AddRegenDefConstVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachRegen(c, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) { r.ConstVal += p.IntParam; });
         }},
        {"AddRegenDefPercent",
         [](CardV3Define& c, const Param3Types& p) {
             // Raises the percentage part of the defence and leaves its constant part alone.
             EachRegen(c, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) { r.PercentAddition += p.IntParam; });
         }},
        {"AddRegenWalkStepConstVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachRegen(c, EActorProp::WalkStepPoint, [&](ActorPropChangePreview& r) { r.ConstVal += p.IntParam; });
         }},
        {"AddRegenHPConstVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachRegen(c, EActorProp::HP, [&](ActorPropChangePreview& r) { r.ConstVal += p.IntParam; });
         }},
        {"ReducenWalkStepCost",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group&, Eff& e) {
                 auto& r = e.PropChangePreview;
                 // The change is of type Reduce, so a smaller constant means fewer walk steps are
                 // taken: 3 with a parameter of 1 becomes 2.
                 if (r && r->ChangeType == EActorPropChangeType::Reduce && r->Prop == EActorProp::WalkStepPoint)
                     r->ConstVal -= p.IntParam;
             });
         }},
        {"BuffDebuffCountdown",
         [](CardV3Define& c, const Param3Types& p) {
             // The parameter is the new countdown and not an increase: a countdown of 2 with a
             // parameter of 3 becomes 3. It applies to each state the card gives.
             EachBuff(c, [&](HoldingStatePreview& h) { h.OvCountdownInt = p.IntParam; });
         }},
        {"BuffDebuffEffectVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachBuff(c, [&](HoldingStatePreview& h) { h.OvEffectVal = p.IntParam; });
         }},
        {"BuffDebuffEffectValIgnoreTrickCombo",
         [](CardV3Define& c, const Param3Types& p) {
             EachBuff(c, [&](HoldingStatePreview& h) {
                 // A card may give this state beside others; its value stays as configured while
                 // the other states take the new one.
                 if (h.KeyName != "hs_actBuff_trickCombo") h.OvEffectVal = p.IntParam;
             });
         }},
        {"BuffDebuffEffectValTarget",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group& g, Eff& e) {
                 // Sets the value for states given to the target, so a state that the same card
                 // gives its executor is unaffected.
                 if (g.TriggerForWho == ETriggerForWho::TargetActor && e.BuffDebuffToHold)
                     e.BuffDebuffToHold->OvEffectVal = p.IntParam;
             });
         }},
        {"AbilityEffectVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group&, Eff& e) {
                 if (e.AbilityToHold) e.AbilityToHold->OvEffectVal = p.IntParam;
             });
         }},
        {"ActSeriesParamIntVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group&, Eff& e) {
                 // These records hold their parameters as text, so the integer is written as
                 // decimal digits.
                 if (e.ActSeriesToRun) e.ActSeriesToRun->StrParams = std::to_string(p.IntParam);
             });
         }},
        {"ExtraDealerParamIntVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachExtraDealer(c, [&](CommClassWithStrParamsConf& d) { d.StrParams = std::to_string(p.IntParam); });
         }},
        {"RefresherValInt",
         [](CardV3Define& c, const Param3Types& p) {
             // The text has a use only for a named refresher, so a card without one is left
             // unchanged.
             if (!c.OvCardPlayMethod.CardRefresherDealer.empty())
                 c.OvCardPlayMethod.CardRefresherDealerStrParam = std::to_string(p.IntParam);
         }},
        {"ExNTFToExecutorParamIntVal",
         [](CardV3Define& c, const Param3Types& p) {
             // Writes to the single record that GetExNTFToExecutor returns, and does nothing when
             // there is none.
             if (auto* ntf = c.GetExNTFToExecutor()) ntf->StrParams = std::to_string(p.IntParam);
         }},
        {"DrawCardActAmt",
         [](CardV3Define& c, const Param3Types& p) {
             EachCardPlaying(c, [&](Group&, EffectsUtilToCardPlaying& e) {
                 // Draws set to 0 are kept at 0. DrawCardActAmtIgnoreZero is the keyword that
                 // changes them.
                 if (e.DrawCardAct && e.DrawCardAct->DrawAmt != 0) e.DrawCardAct->DrawAmt = p.IntParam;
             });
         }},
        {"DrawCardActAmtIgnoreZero",
         [](CardV3Define& c, const Param3Types& p) {
             EachCardPlaying(c, [&](Group& g, EffectsUtilToCardPlaying& e) {
                 // Here the group is chosen by its trigger and receiver instead of by the present
                 // amount, so a draw of 0 in a matching group takes the new value too.
                 if (g.IsCardPlayingGroup(ETriggersOfCardPlay::RunCards, ETriggerForWho::PlayerCardPlaying) &&
                     e.DrawCardAct)
                     e.DrawCardAct->DrawAmt = p.IntParam;
             });
         }},
        {"ExtraPickCardAmount",
         [](CardV3Define& c, const Param3Types& p) {
             // Looks at the first card-playing effect of each group; a pick action further down
             // the list is not changed.
             for (const auto& g : c.TriggerAndRunList)
                 if (g && !g->EffectsToCardPlaying.empty() && g->EffectsToCardPlaying.front() &&
                     g->EffectsToCardPlaying.front()->ExtPickCardAct)
                     g->EffectsToCardPlaying.front()->ExtPickCardAct->Amt = p.IntParam;
         }},
        {"ExtraPickCardDealerIntParam",
         [](CardV3Define& c, const Param3Types& p) {
             // Has the same reach as ExtraPickCardAmount, but changes the parameter passed along
             // with the pick and leaves the number of cards alone.
             for (const auto& g : c.TriggerAndRunList)
                 if (g && !g->EffectsToCardPlaying.empty() && g->EffectsToCardPlaying.front() &&
                     g->EffectsToCardPlaying.front()->ExtPickCardAct)
                     g->EffectsToCardPlaying.front()->ExtPickCardAct->ParamToParse.IntParam = p.IntParam;
         }},
        {"AttMaxRelVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachAtt(c, [&](AttEffPreview& a) {
                 // A rate of 0 marks an attack without such a share, and it stays without one.
                 // Positive rates are replaced, not raised.
                 if (a.DamageRcvrMaxHPRelRate > 0) a.DamageRcvrMaxHPRelRate = p.IntParam;
             });
         }},
        {"PropMaxRelVal",
         [](CardV3Define& c, const Param3Types& p) {
             EachEffect(c, [&](Group&, Eff& e) {
                 // Follows the same rule for property changes: a positive rate is replaced, and
                 // one at 0 is not switched on.
                 if (e.PropChangePreview && e.PropChangePreview->MaxValRelPercentRate > 0)
                     e.PropChangePreview->MaxValRelPercentRate = p.IntParam;
             });
         }},
        {"TriggerEffectOnMapTileIntVal",
         [](CardV3Define& c, const Param3Types& p) {
             if (!c.TriggerEffectOnMapTile.ClassName.empty()) c.TriggerEffectOnMapTile.Param.IntParam = p.IntParam;
         }},
        {"TriggerEffectOnMapTileFloatVal",
         [](CardV3Define& c, const Param3Types& p) {
             // The one keyword in this table that reads the float parameter.
             if (!c.TriggerEffectOnMapTile.ClassName.empty()) c.TriggerEffectOnMapTile.Param.FloatParam = p.FloatParam;
         }},
        {"ExtraPlaceZoneLen",
         [](CardV3Define& c, const Param3Types& p) { c.OvActContainerAndZones.ExtraPlaceZoneLen = p.IntParam; }},
        {"CancelDestroyAfterUse", [](CardV3Define& c, const Param3Types&) { c.Base.DestroyAfterUseInStage = false; }},
    };
    return table;
}

}  // namespace

class CUD_Comm final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const auto& table = CommKeywords();
        auto it = table.find(p.StrParam);
        // An unknown keyword leaves the card entirely unchanged. The message names both keyword
        // and card, which is enough to find the configuration entry.
        if (it == table.end()) {
            eng::Log::Error("CUD_Comm: unknown upgrade keyword \"" + p.StrParam + "\" on card " + card.Base.LocNameKey);
            return;
        }
        it->second(card, p);
    }
};

class CUD_AASStrParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // The text form of the ActSeriesParamIntVal keyword: it replaces the parameters of each
        // action series the card has and adds none.
        EachEffect(card, [&](Group&, Eff& e) {
            if (e.ActSeriesToRun) e.ActSeriesToRun->StrParams = p.StrParam;
        });
    }
};

class CUD_AddAttConstAndBuffCDNotZero final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int dmg = ReadInt(p.StrParam, "CUD_AddAttConstAndBuffCDNotZero");
        EachEffect(card, [&](Group&, Eff& e) {
            // Both increases need a value above 0 to build on. With a text of "2" and an integer
            // of 1, damage 5 becomes 7 while a countdown of 0 stays 0.
            if (e.AttPreview && e.AttPreview->DamageConstVal > 0) e.AttPreview->DamageConstVal += dmg;
            if (e.BuffDebuffToHold && e.BuffDebuffToHold->OvCountdownInt > 0)
                e.BuffDebuffToHold->OvCountdownInt += p.IntParam;
        });
    }
};

class CUD_AddAttConstAndBuffCDVal final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int dmg = ReadInt(p.StrParam, "CUD_AddAttConstAndBuffCDVal");
        EachEffect(card, [&](Group&, Eff& e) {
            // Unlike CUD_AddAttConstAndBuffCDNotZero this has no test for present values, so
            // damage and countdown also rise from 0.
            if (e.AttPreview) e.AttPreview->DamageConstVal += dmg;
            if (e.BuffDebuffToHold) e.BuffDebuffToHold->OvCountdownInt += p.IntParam;
        });
    }
};

class CUD_AsWithContainerStr final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // Replaces the whole parameter text; nothing of the former one is kept.
        card.OvCardPlayMethod.ASWithActContainerToTarget.StrParams = p.StrParam;
    }
};

class CUD_AttConstAndBuffEffVal final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int dmg = ReadInt(p.StrParam, "CUD_AttConstAndBuffEffVal");
        EachEffect(card, [&](Group&, Eff& e) {
            // Assigns the damage to each attack, also to one at 0. CUD_AttConstValidAndBuffEffVal
            // does the same but leaves such attacks out.
            if (e.AttPreview) e.AttPreview->DamageConstVal = dmg;
            if (e.BuffDebuffToHold) e.BuffDebuffToHold->OvEffectVal = p.IntParam;
        });
    }
};

class CUD_AttConstAndDef final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int dmg = ReadInt(p.StrParam, "CUD_AttConstAndDef");
        EachAtt(card, [&](AttEffPreview& a) {
            // The text gives the new damage and the integer below gives the new defence. Both
            // replace values above 0, so parts configured at 0 stay off.
            if (a.DamageConstVal > 0) a.DamageConstVal = dmg;
        });
        EachRegen(card, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) {
            if (r.ConstVal > 0) r.ConstVal = p.IntParam;
        });
    }
};

// Damage up by I where there is damage, and the parameters of one notification record.
template <std::optional<CommClassWithStrParamsConf> Eff::*Ntf>
class AttConstAndNtf : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group&, Eff& e) {
            if (e.AttPreview && e.AttPreview->DamageConstVal > 0) e.AttPreview->DamageConstVal += p.IntParam;
            // The template argument is a pointer to a member and selects the optional to write. An
            // effect without that record gets none, so the upgrade cannot add a notification the
            // card did not have.
            if (e.*Ntf) (e.*Ntf)->StrParams = p.StrParam;
        });
    }
};
// This dealer and the next share their whole behaviour and differ in the record they write.
class CUD_AttConstAndExtNTF final : public AttConstAndNtf<&Eff::ExtNTFToExecutor> {};
class CUD_AttConstAndExtNTFBefore final : public AttConstAndNtf<&Eff::ExtNTFToExecutorBeforeEffRun> {};

class CUD_AttConstAndRefresherStrParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachAtt(card, [&](AttEffPreview& a) {
            if (a.DamageConstVal > 0) a.DamageConstVal += p.IntParam;
        });
        card.OvCardPlayMethod.CardRefresherDealerStrParam = p.StrParam;
        // Comes last because the refresher starts again from what the card holds now; run earlier,
        // it would still see the old damage and the old parameters.
        RefreshNowInFight(card);
    }
};

class CUD_AttConstValidAndBuffEffVal final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int dmg = ReadInt(p.StrParam, "CUD_AttConstValidAndBuffEffVal");
        EachEffect(card, [&](Group&, Eff& e) {
            // An attack at 0 keeps its 0, while the state's effect value below is replaced
            // whatever it was.
            if (e.AttPreview && e.AttPreview->DamageConstVal > 0) e.AttPreview->DamageConstVal = dmg;
            if (e.BuffDebuffToHold) e.BuffDebuffToHold->OvEffectVal = p.IntParam;
        });
    }
};

class CUD_AttTagChange final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        auto tag = EAttackTag::Critical;
        // The comparison is by content, since the wanted name is a std::string. "Star" is found at
        // index 8 and becomes the tag with that value, and a name that is not found falls back to
        // Critical.
        const auto* found = std::find(std::begin(kAttackTagNames), std::end(kAttackTagNames), p.StrParam);
        if (found != std::end(kAttackTagNames))
            tag = static_cast<EAttackTag>(found - std::begin(kAttackTagNames));
        else
            eng::Log::Error("CUD_AttTagChange: unknown attack tag \"" + p.StrParam + "\" on card " +
                            card.Base.LocNameKey + ", Critical given");
        EachAtt(card, [&](AttEffPreview& a) {
            // The new tag replaces the complete list, so tags the attack carried before are gone.
            // Attacks that do not pass IsValidAttEff keep theirs.
            if (a.IsValidAttEff()) a.TagList = {tag};
        });
    }
};

class CUD_DefAndDrawCardAmt final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachCardPlaying(card, [&](Group&, EffectsUtilToCardPlaying& e) {
            // Draws at 0 stay at 0. The defence below follows another rule: each defence
            // regeneration is set, including one at 0.
            if (e.DrawCardAct && e.DrawCardAct->DrawAmt > 0) e.DrawCardAct->DrawAmt = p.IntParam;
        });
        const int def = ReadInt(p.StrParam, "CUD_DefAndDrawCardAmt");
        EachRegen(card, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) { r.ConstVal = def; });
    }
};

class CUD_DefAndHSEffectVal final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        const int def = ReadInt(p.StrParam, "CUD_DefAndHSEffectVal");
        EachRegen(card, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) { r.ConstVal = def; });
        EachBuff(card, [&](HoldingStatePreview& h) {
            // A state without a key keeps its effect value. The defence above is assigned without
            // such a test.
            if (!h.KeyName.empty()) h.OvEffectVal = p.IntParam;
        });
    }
};

class CUD_DefAndStrikeBack final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // With no text there is nothing to split, and leaving here avoids two log lines about
        // unreadable numbers.
        if (p.StrParam.empty()) return;
        auto [defText, backText] = Split2(p.StrParam);
        const int def = ReadInt(defText, "CUD_DefAndStrikeBack");
        const int back = ReadInt(backText, "CUD_DefAndStrikeBack");
        EachEffect(card, [&](Group&, Eff& e) {
            // Every property change rises, whatever its property or type, not just defence. A text
            // of "2;1" adds 2 here and 1 to each state's effect value.
            if (e.PropChangePreview) e.PropChangePreview->ConstVal += def;
            if (e.BuffDebuffToHold) e.BuffDebuffToHold->OvEffectVal += back;
        });
    }
};

class CUD_DefMakeCrossAtt final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // For a text of "8;x;y" the defence becomes 8 and the extra dealers receive "x;y", which
        // is passed on unread.
        auto [defText, dealerParam] = Split2(p.StrParam);
        const int def = ReadInt(defText, "CUD_DefMakeCrossAtt");
        EachRegen(card, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) { r.ConstVal = def; });
        // In C++17 a lambda cannot capture a structured binding by its name, so an init-capture
        // refers to it. The lambda is used up within this call, so the reference stays valid.
        EachExtraDealer(card, [&param = dealerParam](CommClassWithStrParamsConf& d) { d.StrParams = param; });
    }
};

class CUD_ExplosionIfKill final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        if (auto* ntf = card.GetExNTFToExecutor()) ntf->StrParams = p.StrParam;
        // The damage goes to the first effect of the first group alone. If that effect or its
        // attack is absent, a line is logged and the notification text set above remains.
        if (Eff* e = EffectAt(card, 0, 0, "CUD_ExplosionIfKill"))
            if (auto* a = PartOf(e->AttPreview, card, "CUD_ExplosionIfKill", "attack")) a->DamageConstVal += p.IntParam;
    }
};

class CUD_ExtNTFEffParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group&, Eff& e) {
            // Looping over the addresses of the two optionals changes them in place; looping over
            // their values would change copies. A record that names no class is skipped.
            for (auto* ntf : {&e.ExtNTFToExecutorBeforeEffRun, &e.ExtNTFToExecutor})
                if (*ntf && !(*ntf)->ClassName.empty()) (*ntf)->StrParams = p.StrParam;
        });
    }
};

class CUD_ExtPickCardParamStr final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachCardPlaying(card, [&](Group&, EffectsUtilToCardPlaying& e) {
            // Reaches each pick action on the card, where the ExtraPickCardDealerIntParam keyword
            // looks at the first effect of a group.
            if (e.ExtPickCardAct) e.ExtPickCardAct->ParamToParse.StrParam = p.StrParam;
        });
    }
};

class CUD_ExtraDealerClass final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // Exchanges the dealer's class and keeps its parameter text, so the new class has to
        // understand the text the card already carries.
        EachExtraDealer(card, [&](CommClassWithStrParamsConf& d) { d.ClassName = p.StrParam; });
    }
};

class CUD_ExtraDealerStrParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // The reverse of CUD_ExtraDealerClass: the class stays and its parameters are replaced.
        EachExtraDealer(card, [&](CommClassWithStrParamsConf& d) { d.StrParams = p.StrParam; });
    }
};

class CUD_KickAndGoBack final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group& g, Eff& e) {
            // An action series in a group for any other receiver keeps its parameters.
            const bool forActor =
                g.TriggerForWho == ETriggerForWho::ExecutorActor || g.TriggerForWho == ETriggerForWho::TargetActor;
            if (forActor && e.ActSeriesToRun) e.ActSeriesToRun->StrParams = p.StrParam;
        });
    }
};

// The parameters of one logic-effect record, where it has some already.
template <std::optional<CommClassWithStrParamsConf> Eff::*Logic>
class LogicEffStrParam : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group&, Eff& e) {
            if (e.*Logic && !(e.*Logic)->StrParams.empty()) (e.*Logic)->StrParams = p.StrParam;
        });
    }
};
// This dealer and the next differ in which of the effect's two logic records they write.
class CUD_LogicEffForActorFirstStrParam final : public LogicEffStrParam<&Eff::LogicEffOnActorFirst> {};
class CUD_LogicEffForActorStrParam final : public LogicEffStrParam<&Eff::LogicEffOnActor> {};

class CUD_LogicEffForActorStrParamAndProp final : public LogicEffStrParam<&Eff::LogicEffOnActor> {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group&, Eff& e) {
            // Assigns the integer to each valid property change, whatever property it concerns.
            if (e.PropChangePreview && e.PropChangePreview->IsValid()) e.PropChangePreview->ConstVal = p.IntParam;
        });
        // This override hides the inherited one, so the base class has to be called by name to
        // have the logic-effect text written as well.
        LogicEffStrParam::UpgradeCard(card, p);
    }
};

// The tile effects take a copy of the upgrade's record: sharing it would let a later change of
// the card's tile-effect parameters rewrite its own upgrade configuration.
class CUD_LogicEffOnTileParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override { card.TriggerEffectOnMapTile.Param = p; }
};

class CUD_OvAnimEffLETParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // The same record is given to both outcomes, so the failure and the success animation
        // cannot be given separate parameters by this dealer.
        card.OvActContainerAndZones.OvAnimEffFailLET.Param = p;
        card.OvActContainerAndZones.OvAnimEffOKLET.Param = p;
    }
};

class CUD_RefresherStrParam final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        card.OvCardPlayMethod.CardRefresherDealerStrParam = p.StrParam;
        // Has to follow the assignment, because the restart reads the parameter text from the
        // card.
        RefreshNowInFight(card);
    }
};

class CUD_Sequin final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types&) override {
        // The two steps look at fixed places and are checked apart, so a missing first effect does
        // not stop the second from being upgraded. The amounts are fixed and the parameters are
        // not used.
        if (Eff* e = EffectAt(card, 0, 0, "CUD_Sequin"))
            if (auto* h = PartOf(e->BuffDebuffToHold, card, "CUD_Sequin", "state")) h->OvEffectVal += 1;
        if (Eff* e = EffectAt(card, 0, 1, "CUD_Sequin"))
            if (auto* h = PartOf(e->BuffDebuffToHold, card, "CUD_Sequin", "state")) h->OvCountdownInt += 1;
    }
};

class CUD_SetWalkStepReduce final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachRegen(card, EActorProp::DefenseVal, [&](ActorPropChangePreview& r) {
            // Fills in defence regenerations that stand at 0; those with another value keep it.
            if (r.ConstVal == 0) r.ConstVal = p.IntParam;
        });
    }
};

class CUD_SmokeGrenade final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types&) override {
        // Touches one effect in each of the first two groups: the state in group 1 gets a longer
        // countdown and the property change in group 2 a higher constant. Each place is checked by
        // itself.
        if (Eff* e = EffectAt(card, 0, 0, "CUD_SmokeGrenade"))
            if (auto* h = PartOf(e->BuffDebuffToHold, card, "CUD_SmokeGrenade", "state")) h->OvCountdownInt += 1;
        if (Eff* e = EffectAt(card, 1, 0, "CUD_SmokeGrenade"))
            if (auto* r = PartOf(e->PropChangePreview, card, "CUD_SmokeGrenade", "property change")) r->ConstVal += 1;
    }
};

class CUD_StaffHit final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types&) override {
        // Each regeneration rises by 1 whatever its property, and from 0 as well, while the damage
        // below rises by 2 only where it is already above 0.
        EachRegen(card, {}, [](ActorPropChangePreview& r) { r.ConstVal += 1; });
        EachAtt(card, [](AttEffPreview& a) {
            if (a.DamageConstVal > 0) a.DamageConstVal += 2;
        });
    }
};

class CUD_StrikesFirstX final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        // A text of "3;x" raises positive damage by 3 and makes "x" the refresher's parameter
        // text.
        auto [dmgText, refresherParam] = Split2(p.StrParam);
        const int dmg = ReadInt(dmgText, "CUD_StrikesFirstX");
        EachAtt(card, [&](AttEffPreview& a) {
            if (a.DamageConstVal > 0) a.DamageConstVal += dmg;
        });
        // A card that names no refresher gets the damage alone.
        if (!card.OvCardPlayMethod.CardRefresherDealer.empty())
            card.OvCardPlayMethod.CardRefresherDealerStrParam = refresherParam;
    }
};

class CUD_ThrowingKnife final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        if (Eff* e = EffectAt(card, 0, 0, "CUD_ThrowingKnife"))
            if (auto* h = PartOf(e->BuffDebuffToHold, card, "CUD_ThrowingKnife", "state")) {
                // Swaps the state for another one and fixes its effect value at 1, so a value
                // configured for the former state does not carry over.
                h->KeyName = "hs_actDebuff_returnThrowingKnife2";
                h->OvEffectVal = 1;
            }
        // Runs whether or not the state was found, so a card lacking it still gains the damage.
        EachAtt(card, [&](AttEffPreview& a) {
            if (a.DamageConstVal > 0) a.DamageConstVal += p.IntParam;
        });
    }
};

// The parameter text of one of the card's play dealers.
template <CommClassWithStrParamsConf CardV3Define::*Dealer>
class PlayDealerStrParam : public CardUpgradeDealer {
public:
    // The chosen member is a plain record and not an optional, so its text is written without a
    // test for presence.
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override { (card.*Dealer).StrParams = p.StrParam; }
};
class CUD_TriggerEffectBeforeCardFlyStrParam final
    : public PlayDealerStrParam<&CardV3Define::TriggerEffectBeforeCardFly> {};
class CUD_TriggerEffectOnExhaustedStrParam final : public PlayDealerStrParam<&CardV3Define::TriggerEffectOnExhausted> {
};
class CUD_TriggerEffectOnPlayerCoreActEndDoStrParam final
    : public PlayDealerStrParam<&CardV3Define::TriggerEffectOnPlayerCoreActEndDo> {};

class CUD_XPlayerCard final : public CardUpgradeDealer {
public:
    void UpgradeCard(CardV3Define& card, const Param3Types& p) override {
        EachEffect(card, [&](Group&, Eff& e) {
            // The return leaves the callback for this one effect, and the walk goes on with the
            // next.
            if (!e.XPlayerCard || e.XPlayerCard->CardKey.empty()) return;
            e.XPlayerCard->CardKey = p.StrParam;
            e.XPlayerCard->Amount = p.IntParam;
            // The float serves as a yes or no: 1 gives upgraded cards and 0 gives plain ones, and
            // exactly 0.5 still counts as no.
            e.XPlayerCard->IsUpgraded = p.FloatParam > 0.5f;
        });
    }
};

// The strings are what a dealer is asked for by, and the compiler does not compare them with the
// class names. When a class is added or renamed, check both halves of its line.
void RegisterCardUpgradeDealers() {
    using B = CardUpgradeDealer;
    ObjectMaker::Register<B, CUD_Comm>("CUD_Comm");
    ObjectMaker::Register<B, CUD_AASStrParam>("CUD_AASStrParam");
    ObjectMaker::Register<B, CUD_AddAttConstAndBuffCDNotZero>("CUD_AddAttConstAndBuffCDNotZero");
    ObjectMaker::Register<B, CUD_AddAttConstAndBuffCDVal>("CUD_AddAttConstAndBuffCDVal");
    ObjectMaker::Register<B, CUD_AsWithContainerStr>("CUD_AsWithContainerStr");
    ObjectMaker::Register<B, CUD_AttConstAndBuffEffVal>("CUD_AttConstAndBuffEffVal");
    ObjectMaker::Register<B, CUD_AttConstAndDef>("CUD_AttConstAndDef");
    ObjectMaker::Register<B, CUD_AttConstAndExtNTF>("CUD_AttConstAndExtNTF");
    ObjectMaker::Register<B, CUD_AttConstAndExtNTFBefore>("CUD_AttConstAndExtNTFBefore");
    ObjectMaker::Register<B, CUD_AttConstAndRefresherStrParam>("CUD_AttConstAndRefresherStrParam");
    ObjectMaker::Register<B, CUD_AttConstValidAndBuffEffVal>("CUD_AttConstValidAndBuffEffVal");
    ObjectMaker::Register<B, CUD_AttTagChange>("CUD_AttTagChange");
    ObjectMaker::Register<B, CUD_DefAndDrawCardAmt>("CUD_DefAndDrawCardAmt");
    ObjectMaker::Register<B, CUD_DefAndHSEffectVal>("CUD_DefAndHSEffectVal");
    ObjectMaker::Register<B, CUD_DefAndStrikeBack>("CUD_DefAndStrikeBack");
    ObjectMaker::Register<B, CUD_DefMakeCrossAtt>("CUD_DefMakeCrossAtt");
    ObjectMaker::Register<B, CUD_ExplosionIfKill>("CUD_ExplosionIfKill");
    ObjectMaker::Register<B, CUD_ExtNTFEffParam>("CUD_ExtNTFEffParam");
    ObjectMaker::Register<B, CUD_ExtPickCardParamStr>("CUD_ExtPickCardParamStr");
    ObjectMaker::Register<B, CUD_ExtraDealerClass>("CUD_ExtraDealerClass");
    ObjectMaker::Register<B, CUD_ExtraDealerStrParam>("CUD_ExtraDealerStrParam");
    ObjectMaker::Register<B, CUD_KickAndGoBack>("CUD_KickAndGoBack");
    ObjectMaker::Register<B, CUD_LogicEffForActorFirstStrParam>("CUD_LogicEffForActorFirstStrParam");
    ObjectMaker::Register<B, CUD_LogicEffForActorStrParam>("CUD_LogicEffForActorStrParam");
    ObjectMaker::Register<B, CUD_LogicEffForActorStrParamAndProp>("CUD_LogicEffForActorStrParamAndProp");
    ObjectMaker::Register<B, CUD_LogicEffOnTileParam>("CUD_LogicEffOnTileParam");
    ObjectMaker::Register<B, CUD_OvAnimEffLETParam>("CUD_OvAnimEffLETParam");
    ObjectMaker::Register<B, CUD_RefresherStrParam>("CUD_RefresherStrParam");
    ObjectMaker::Register<B, CUD_Sequin>("CUD_Sequin");
    ObjectMaker::Register<B, CUD_SetWalkStepReduce>("CUD_SetWalkStepReduce");
    ObjectMaker::Register<B, CUD_SmokeGrenade>("CUD_SmokeGrenade");
    ObjectMaker::Register<B, CUD_StaffHit>("CUD_StaffHit");
    ObjectMaker::Register<B, CUD_StrikesFirstX>("CUD_StrikesFirstX");
    ObjectMaker::Register<B, CUD_ThrowingKnife>("CUD_ThrowingKnife");
    ObjectMaker::Register<B, CUD_TriggerEffectBeforeCardFlyStrParam>("CUD_TriggerEffectBeforeCardFlyStrParam");
    ObjectMaker::Register<B, CUD_TriggerEffectOnExhaustedStrParam>("CUD_TriggerEffectOnExhaustedStrParam");
    ObjectMaker::Register<B, CUD_TriggerEffectOnPlayerCoreActEndDoStrParam>(
        "CUD_TriggerEffectOnPlayerCoreActEndDoStrParam");
    ObjectMaker::Register<B, CUD_XPlayerCard>("CUD_XPlayerCard");
}

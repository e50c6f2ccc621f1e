/*
 * Holds the behaviour of a single card: costs, the figures read from its effects, and the changes
 * made to it when it is refreshed, used or upgraded. Most queries walk TriggerAndRunList, pick
 * groups by their trigger and target, and then sum over the effects or take the first that fits.
 * Runtime state lies beside the configured data: action point additions in RuntimeThings, damage
 * additions inside the attack previews, and a refresh dealer that is built on demand.
 * DealBeforeUseCard, RunChangeRecordEffects and RunUpgrade write to the card itself, so they
 * belong on a clone and not on the shared asset.
 */
#include "game/cards/CardV3Define.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/cards/CardUpgradeDealers.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/Player.h"
#include "game/core/JsonRecords.h"
#include "game/core/ObjectMaker.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/Creature.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

namespace {

const char* const kMagePrjctlAddition = "MagePrjctlAddition";

using Group = CardV3Def_TriggerAndRun;

// The preview is optional, so its presence is tested before its content; callers may dereference
// it once this returns true.
bool ValidAtt(const EffectsUtilToActor& e) { return e.AttPreview && e.AttPreview->IsValidAttEff(); }
bool ValidProp(const EffectsUtilToActor& e) { return e.PropChangePreview && e.PropChangePreview->IsValid(); }
// Does not ask IsValid, unlike the sums made by SumValidPropRegen.
bool IsRegenOf(const EffectsUtilToActor& e, EActorProp prop) {
    return e.PropChangePreview && e.PropChangePreview->ChangeType == EActorPropChangeType::Regeneration &&
           e.PropChangePreview->Prop == prop;
}

// Calls f(group, effect) for every effect of the groups that pass `keep`, in order.
template <class Keep, class F>
void ForEffects(const SharedRecordList<Group>& groups, Keep keep, F f) {
    // Groups and effects may be null and are skipped, so callbacks get references that need no
    // check. The walk cannot be stopped early: a caller that wants the first match has to remember
    // that it has one.
    for (const auto& g : groups) {
        if (!g || !keep(*g)) continue;
        for (const auto& e : g->EffectsToActor)
            if (e) f(*g, *e);
    }
}
bool AllGroups(const Group&) { return true; }
bool OnHitGroups(const Group& g) { return g.IsOnHitTargetGroup(); }

// The first valid attack preview of the on-hit groups, or null.
AttEffPreview* FirstOnHitAtt(const SharedRecordList<Group>& groups) {
    // The result points into the card's own effect, so it is good only as long as that effect
    // lives, and writing through it changes the card.
    for (const auto& g : groups) {
        if (!g || !g->IsOnHitTargetGroup()) continue;
        for (const auto& e : g->EffectsToActor)
            if (e && ValidAtt(*e)) return &*e->AttPreview;
    }
    return nullptr;
}

// An empty `prop` counts every property. With regenerations of 5 HP and 2 AP, asking for HP gives
// 5 and asking with no property gives 7. Reductions and other change types are left out, not
// subtracted.
int SumValidPropRegen(const SharedRecordList<Group>& groups, bool (*keep)(const Group&),
                      std::optional<EActorProp> prop) {
    int sum = 0;
    ForEffects(groups, keep, [&](const Group&, const EffectsUtilToActor& e) {
        if (!ValidProp(e) || e.PropChangePreview->ChangeType != EActorPropChangeType::Regeneration) return;
        if (prop && e.PropChangePreview->Prop != *prop) return;
        sum += e.PropChangePreview->GetRuntimeConst();
    });
    return sum;
}

}  // namespace

// All three fields have to agree. An on-hit group whose effect goes to someone other than the
// target is not counted here, and so is absent from the damage figures built on this test.
bool CardV3Def_TriggerAndRun::IsOnHitTargetGroup() const {
    return TriggerCategory == ETriggerCategory::TargetActor &&
           TriggersOfActorTarget == ETriggersOfActorTarget::OnHitTarget && TriggerForWho == ETriggerForWho::TargetActor;
}

bool CardV3Def_TriggerAndRun::IsCardPlayingGroup(ETriggersOfCardPlay trigger, ETriggerForWho who) const {
    return TriggerCategory == ETriggerCategory::PlayerCardPlaying && TriggersOfCardPlay == trigger &&
           TriggerForWho == who;
}

int CardV3Define::RuntimeThingsDefines::GetTotalAPChangeAddition() const {
    int sum = 0;
    for (const auto& a : APChangeAdditions) sum += a.IntVal;
    return sum;
}

// Keeps at most one entry per source key by removing the old one first: 2 and then -1 under the
// same key leave a total of -1, not 1. An addition of 0 or an empty key returns before that, so an
// existing entry stays; RemoveAPAdditionByKey is the way to take it out.
void CardV3Define::RuntimeThingsDefines::AddOrRefreshAPAddition(const std::string& key, int addition) {
    if (addition == 0 || key.empty()) return;
    RemoveAPAdditionByKey(key);
    APChangeAdditions.push_back({key, addition});
}

void CardV3Define::RuntimeThingsDefines::RemoveAPAdditionByKey(const std::string& key) {
    std::erase_if(APChangeAdditions, [&](const RuntimeIntAddition& a) { return a.SourceKey == key; });
}

// Copies field by field, so a field added to this record reaches the clone only if it is added
// here too.
std::shared_ptr<CardV3Define::RuntimeThingsDefines> CardV3Define::RuntimeThingsDefines::CloneMe() const {
    auto c = std::make_shared<RuntimeThingsDefines>();
    c->Owner = Owner;
    c->UpgradeLv = UpgradeLv;
    c->APChangeAdditions = APChangeAdditions;
    return c;
}

// A new card starts with both records present, but RuntimeThings may be null in a copy of a card
// that had none, which is why its readers test it.
CardV3Define::CardV3Define()
    : RuntimeThings(std::make_shared<RuntimeThingsDefines>()),
      TurnRuntimeThings(std::make_shared<TurnRuntimeThingsDefines>()) {}

// The copy gets its own RuntimeThings, so later cost additions or upgrades do not reach the
// source, and it starts with fresh turn data. The refresh dealer is not carried over; the copy
// builds its own at its first DealOvCardRefresh. A new member has to be added to this list, or
// copies silently get its default.
CardV3Define::CardV3Define(const CardV3Define& o)
    : Name(o.Name),
      Base(o.Base),
      Audiovisual(o.Audiovisual),
      TriggerAndRunList(o.TriggerAndRunList),
      TriggerEffectOnMapTile(o.TriggerEffectOnMapTile),
      TriggerEffectBeforeCardFly(o.TriggerEffectBeforeCardFly),
      TriggerEffectOnPlayerCoreActEndDo(o.TriggerEffectOnPlayerCoreActEndDo),
      MultiCardPlayDealerBeforeRun(o.MultiCardPlayDealerBeforeRun),
      TriggerEffectOnExhausted(o.TriggerEffectOnExhausted),
      OvActContainerAndZones(o.OvActContainerAndZones),
      OvCardUsable(o.OvCardUsable),
      OvCardPlayMethod(o.OvCardPlayMethod),
      CardUIOptions(o.CardUIOptions),
      CardPoolConf(o.CardPoolConf),
      UpgradeAndUnlock(o.UpgradeAndUnlock),
      AIOptions(o.AIOptions),
      InSessUseDealer(o.InSessUseDealer),
      RuntimeThings(o.RuntimeThings ? std::make_shared<RuntimeThingsDefines>(*o.RuntimeThings) : nullptr),
      TurnRuntimeThings(std::make_shared<TurnRuntimeThingsDefines>()) {}

CardV3Define& CardV3Define::operator=(const CardV3Define& o) {
    if (this != &o) {
        // The copy is finished before this card is touched, so a failure while copying leaves it
        // as it was. The next line depends on the class having a move assignment: without one it
        // would pick this same operator again and recurse without end.
        CardV3Define copy(o);
        *this = std::move(copy);
    }
    return *this;
}

CardV3Define::~CardV3Define() = default;

// Name follows from the key, so it has to be refreshed after the key or the language changes.
void CardV3Define::RefreshNameDisp() { Name = eng::Localization::Translate(Base.LocNameKey); }

bool CardV3Define::IsItemCard() const { return Base.LocNameKey.starts_with("item_"); }

bool CardV3Define::IsAttMdlCard() const {
    return Base.MainType == ECardMainType::Attack && Base.SubType == ECardSubType::Model;
}

int CardV3Define::TotalAPAddition() const { return RuntimeThings ? RuntimeThings->GetTotalAPChangeAddition() : 0; }

// A constant card starts from APCostVal, a BurnX card from all of `leftAP`, any other type from 0.
// Additions may be negative, and the result stops at 0: a constant 2 with additions of -3 costs 0,
// and BurnX with 3 points left and an addition of -1 costs 2.
int CardV3Define::GetAPCostRuntime(int leftAP) const {
    int base = 0;
    if (Base.APCostType == CardV3Def_Base::EAPCostType::Constant) base = Base.APCostVal;
    if (Base.APCostType == CardV3Def_Base::EAPCostType::BurnX) base = leftAP;
    return std::max(base + TotalAPAddition(), 0);
}

// What remains for the BurnX cards of a selection once the others are paid. With 5 points and two
// constant cards costing 2 and 1, 2 remain; if the others cost more than there is, the result is
// 0. Cards paid with threat take no action points and are left out.
int CardV3Define::BurnXLeftAP(const std::vector<std::shared_ptr<CardV3Define>>& selection, int leftAP) {
    int fixed = 0;
    for (const auto& c : selection)
        if (c && !c->Base.IsUseThreat && c->Base.APCostType != CardV3Def_Base::EAPCostType::BurnX)
            fixed += c->GetAPCostRuntime(leftAP);
    return std::max(leftAP - fixed, 0);
}

// For the types other than BurnX the argument 0 has no effect, since only BurnX reads `leftAP`.
int CardV3Define::GetLeastAPCostRuntime() const {
    // A BurnX card needs one point (before additions) to be playable.
    return Base.APCostType == CardV3Def_Base::EAPCostType::BurnX ? std::max(1 + TotalAPAddition(), 0)
                                                                 : GetAPCostRuntime(0);
}

// Takes the first positive reduction of walk steps and does not add up further ones. It reads the
// plain ConstVal, without runtime additions, and other main types, attacks included, give 0.
int CardV3Define::GetStepPointCostConstVal() const {
    if (Base.MainType != ECardMainType::Tactics && Base.MainType != ECardMainType::DefRegenImprove) return 0;
    for (const auto& g : TriggerAndRunList) {
        if (!g) continue;
        for (const auto& e : g->EffectsToActor) {
            if (!e || !ValidProp(*e)) continue;
            const auto& p = *e->PropChangePreview;
            if (p.ChangeType == EActorPropChangeType::Reduce && p.Prop == EActorProp::WalkStepPoint && p.ConstVal > 0)
                return p.ConstVal;
        }
    }
    return 0;
}

// The groups are shared with the card, so changing one changes the card; GetDeepCopiedTRList gives
// independent copies.
std::vector<std::shared_ptr<CardV3Def_TriggerAndRun>> CardV3Define::GetAllTrigerRunOnHitTargetActor() const {
    std::vector<std::shared_ptr<CardV3Def_TriggerAndRun>> out;
    for (const auto& g : TriggerAndRunList)
        if (g && g->IsOnHitTargetGroup()) out.push_back(g);
    return out;
}

// Sums DamageConstVal without runtime additions. The value is not always the asset's:
// DealBeforeUseCard and RunChangeRecordEffects overwrite or raise that same field.
int CardV3Define::GetOrgConstAttDamageToTargetActor() const {
    int sum = 0;
    ForEffects(TriggerAndRunList, OnHitGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (ValidAtt(e)) sum += e.AttPreview->DamageConstVal;
    });
    return sum;
}

// Same walk as GetOrgConstAttDamageToTargetActor, but through the runtime getter, so that
// additions such as the one from DealMageCardRefresh can show.
int CardV3Define::GetRuntimeConstAttDamageToTargetActor() const {
    int sum = 0;
    ForEffects(TriggerAndRunList, OnHitGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (ValidAtt(e)) sum += e.AttPreview->GetRuntimeDamageConstVal();
    });
    return sum;
}

// Selects by receiver alone, so self-damage counts whatever triggers it, at the end of a turn as
// well as on play.
int CardV3Define::GetRuntimeConstAttDamageToExecutorActor() const {
    int sum = 0;
    ForEffects(
        TriggerAndRunList, [](const Group& g) { return g.TriggerForWho == ETriggerForWho::ExecutorActor; },
        [&](const Group&, const EffectsUtilToActor& e) {
            if (ValidAtt(e)) sum += e.AttPreview->GetRuntimeDamageConstVal();
        });
    return sum;
}

// The first attribute other than Physical wins, even behind physical effects; Physical is returned
// only when no valid on-hit attack has another one.
EAttackAttribute CardV3Define::GetAttAttackAttribute() const {
    std::optional<EAttackAttribute> found;
    ForEffects(TriggerAndRunList, OnHitGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (!found && ValidAtt(e) && e.AttPreview->AttAttribute != EAttackAttribute::Physical)
            found = e.AttPreview->AttAttribute;
    });
    return found.value_or(EAttackAttribute::Physical);
}

// Gives the two ends of the damage range of the first valid on-hit attack only. A pair of zeros
// stands both for no such attack and for one without a range.
std::pair<int, int> CardV3Define::GetRuntimeRndAttDamageBeforeUse() const {
    const AttEffPreview* att = FirstOnHitAtt(TriggerAndRunList);
    return att ? std::pair{att->RndConstDmgBeforeUse.x, att->RndConstDmgBeforeUse.y} : std::pair{0, 0};
}

int CardV3Define::GetAttDamageAddPercentUse() const {
    const AttEffPreview* att = FirstOnHitAtt(TriggerAndRunList);
    return att ? att->DamagePercentAddition : 0;
}

// Looks through all groups, whoever they are for, and takes the first defense regeneration even
// when its preview does not pass IsValid.
std::pair<int, int> CardV3Define::GetRuntimeRndDefenseBeforeUse() const {
    std::optional<std::pair<int, int>> found;
    ForEffects(TriggerAndRunList, AllGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (!found && IsRegenOf(e, EActorProp::DefenseVal))
            found = std::pair{e.PropChangePreview->RndConstValBeforeUse.x, e.PropChangePreview->RndConstValBeforeUse.y};
    });
    return found.value_or(std::pair{0, 0});
}

int CardV3Define::GetBaseDispDefenseValToTargetActor() const {
    return SumValidPropRegen(TriggerAndRunList, OnHitGroups, EActorProp::DefenseVal);
}

// Counts only what the executor gains when the card is run; defense given for holding the card at
// the end of a turn is left out.
int CardV3Define::GetBaseDispDefenseValToSelf() const {
    return SumValidPropRegen(
        TriggerAndRunList,
        [](const Group& g) {
            return g.IsCardPlayingGroup(ETriggersOfCardPlay::RunCards, ETriggerForWho::ExecutorActor);
        },
        EActorProp::DefenseVal);
}

// This and the three sums after it take every group, so regeneration meant for a target is counted
// as well as the executor's own.
int CardV3Define::GetHPRegenValToSelf() const {
    return SumValidPropRegen(TriggerAndRunList, AllGroups, EActorProp::HP);
}
int CardV3Define::GetPropAPRegenValToSelf() const {
    return SumValidPropRegen(TriggerAndRunList, AllGroups, EActorProp::AP);
}
int CardV3Define::GetPropWalkStepRegenValToSelf() const {
    return SumValidPropRegen(TriggerAndRunList, AllGroups, EActorProp::WalkStepPoint);
}
int CardV3Define::GetPropRegenValToSelf() const { return SumValidPropRegen(TriggerAndRunList, AllGroups, {}); }

// Returns copies, so changing them does not affect the card. An entry with an empty KeyName counts
// as no state.
std::vector<HoldingStatePreview> CardV3Define::GetHoldingStates() const {
    std::vector<HoldingStatePreview> out;
    ForEffects(TriggerAndRunList, AllGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (e.BuffDebuffToHold && !e.BuffDebuffToHold->KeyName.empty()) out.push_back(*e.BuffDebuffToHold);
    });
    return out;
}

std::vector<HoldingStatePreview> CardV3Define::GetAbilityHoldingStates() const {
    std::vector<HoldingStatePreview> out;
    ForEffects(TriggerAndRunList, AllGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (e.AbilityToHold && !e.AbilityToHold->KeyName.empty()) out.push_back(*e.AbilityToHold);
    });
    return out;
}

// A countdown below 1 counts as 1, so a state held twice with countdowns 3 and 0 gives 4. A key
// the card does not hold gives 0.
int CardV3Define::GetSumCountdownOfHS(const std::string& hsKey) const {
    int sum = 0;
    for (const auto& hs : GetHoldingStates())
        if (hs.KeyName == hsKey) sum += hs.OvCountdownInt >= 1 ? hs.OvCountdownInt : 1;
    return sum;
}

// An entry without a class name is passed over, so a later effect can still supply the result. The
// caller gets a copy.
std::optional<CommClassWithStrParamsConf> CardV3Define::GetLogicEffectOnActor() const {
    std::optional<CommClassWithStrParamsConf> found;
    ForEffects(TriggerAndRunList, AllGroups, [&](const Group&, const EffectsUtilToActor& e) {
        if (!found && e.LogicEffOnActor && !e.LogicEffOnActor->ClassName.empty()) found = *e.LogicEffOnActor;
    });
    return found;
}

std::string CardV3Define::GetLogicToActorParam() const {
    auto conf = GetLogicEffectOnActor();
    return conf ? conf->StrParams : std::string();
}

// Unlike GetLogicEffectOnActor this returns a pointer into the card, looks at on-hit groups only,
// and does not require a class name.
CommClassWithStrParamsConf* CardV3Define::GetExNTFToExecutor() const {
    for (const auto& g : TriggerAndRunList) {
        if (!g || !g->IsOnHitTargetGroup()) continue;
        for (const auto& e : g->EffectsToActor)
            if (e && e->ExtNTFToExecutor) return &*e->ExtNTFToExecutor;
    }
    return nullptr;
}

std::optional<CommClassWithStrParamsConf> CardV3Define::GetExtraDealer() const {
    for (const auto& g : TriggerAndRunList)
        if (g && !g->ExtraDealerConf.ClassName.empty()) return g->ExtraDealerConf;
    return std::nullopt;
}

bool CardV3Define::IsHoldOnEndTurnCard() const {
    return std::any_of(TriggerAndRunList.begin(), TriggerAndRunList.end(), [](const auto& g) {
        return g && g->TriggerCategory == Group::ETriggerCategory::PlayerCardPlaying &&
               g->TriggersOfCardPlay == ETriggersOfCardPlay::HoldOnEndTurn;
    });
}

// The effects come from the first matching group that has any and are not merged with those of
// later groups. The pointers are shared with the card.
std::vector<std::shared_ptr<EffectsUtilToActor>> CardV3Define::GetEffToTargetActorOnHoldAtTrunEnd() const {
    for (const auto& g : TriggerAndRunList)
        if (g && g->IsCardPlayingGroup(ETriggersOfCardPlay::HoldOnEndTurn, ETriggerForWho::ExecutorActor) &&
            !g->EffectsToActor.empty())
            return {g->EffectsToActor.begin(), g->EffectsToActor.end()};
    return {};
}

// Only the first matching group is considered, and its list may be empty; null means that there is
// no such group.
const SharedRecordList<EffectsUtilToCardPlaying>* CardV3Define::GetEffectsOnCardPlayingAct(
    ETriggersOfCardPlay trigger) const {
    for (const auto& g : TriggerAndRunList)
        if (g && g->IsCardPlayingGroup(trigger, ETriggerForWho::PlayerCardPlaying)) return &g->EffectsToCardPlaying;
    return nullptr;
}

// Takes the first positive amount and does not add up several draws. Amounts of 0 or less are
// skipped, so the result is never negative.
int CardV3Define::GetCardAmtToDraw() const {
    const auto* effects = GetEffectsOnCardPlayingAct(ETriggersOfCardPlay::RunCards);
    if (!effects) return 0;
    for (const auto& e : *effects)
        if (e && e->DrawCardAct && e->DrawCardAct->DrawAmt > 0) return e->DrawCardAct->DrawAmt;
    return 0;
}

SharedRecordList<CardV3Def_TriggerAndRun> CardV3Define::GetDeepCopiedTRList() const {
    return TriggerAndRunList;  // the list's copy copies every group
}

// Fixes the random values for one use by writing them into ConstVal and DamageConstVal, which the
// later reads then use. It has to run before those reads, and a second call rolls again and
// replaces the first result.
void CardV3Define::DealBeforeUseCard() {
    for (const auto& g : TriggerAndRunList) {
        if (!g || !g->IsOnHitTargetGroup()) continue;
        for (const auto& e : g->EffectsToActor) {
            if (!e) continue;
            if (e->AttPreview) {
                const Crdnt r = e->AttPreview->RndConstDmgBeforeUse;
                // Both ends have to be above 0, otherwise the configured damage stays. A range of
                // 3 to 6 can give any of 3, 4, 5 and 6.
                if (r.x > 0 && r.y > 0) e->AttPreview->DamageConstVal = RandomUtil::RangeInclude(r.x, r.y);
            }
            if (e->PropChangePreview) {
                const Crdnt r = e->PropChangePreview->RndConstValBeforeUse;
                if (r.x > 0 && r.y > 0) e->PropChangePreview->ConstVal = RandomUtil::RangeInclude(r.x, r.y);
            }
        }
    }
}

// For cards that replace movement, the owner is charged all its remaining walk steps at once.
// Without an owner or without steps nothing is charged.
void CardV3Define::DealBeforeAIRun() {
    if (!RuntimeThings || !AIOptions.IsRepaceMovement) return;
    Creature* owner = RuntimeThings->Owner.Get();
    if (owner && owner->walkStepPointRuntime > 0) owner->CostWalkStepPoint(owner->walkStepPointRuntime);
}

// Adds to the card's own values, so applying a record twice counts it twice.
void CardV3Define::RunChangeRecordEffects(const CardPropValChangeRecord& rec) {
    // GetAPCostRuntime reads APCostVal only for constant costs, so this has no effect on what a
    // BurnX card costs.
    if (rec.APAddition != 0) Base.APCostVal += rec.APAddition;
    if (rec.OnHitConstAttDmgAddition == 0) return;
    for (const auto& g : TriggerAndRunList) {
        if (!g || !g->IsOnHitTargetGroup()) continue;
        // Every on-hit attack preview gets the full addition: +2 on a card with two of them raises
        // the total by 4.
        for (const auto& e : g->EffectsToActor)
            if (e && e->AttPreview) e->AttPreview->DamageConstVal += rec.OnHitConstAttDmgAddition;
    }
}

// Builds the dealer at the first call and keeps it, so it can carry state from one refresh to the
// next; later calls do not look at the configuration again. Returns false when the card has no
// override, no dealer name, or a name that no object can be made for.
bool CardV3Define::DealOvCardRefresh(Creature* owner) {
    if (!runtimeRefreshDealer) {
        if (!OvCardPlayMethod.IsOverrideCardPlayMethod || OvCardPlayMethod.CardRefresherDealer.empty()) return false;
        runtimeRefreshDealer =
            ObjectMaker::MakeObjectByName<ICardV3RefreshDealer>(OvCardPlayMethod.CardRefresherDealer);
        if (!runtimeRefreshDealer) return false;
        if (!OvCardPlayMethod.CardRefresherDealerStrParam.empty())
            runtimeRefreshDealer->ParseStrParam(OvCardPlayMethod.CardRefresherDealerStrParam);
    }
    runtimeRefreshDealer->DealRefreshCard(this, owner);
    return true;
}

// The withdrawal has to precede the reset, because afterwards the dealer that made the
// contribution is gone; with no dealer the cast gives null and is skipped. The mage refresh comes
// last because it derives its bonus from the runtime damage, which the new dealer may just have
// changed.
void CardV3Define::ResetAndDealOvCardRefresh(Creature* owner) {
    if (auto* w = dynamic_cast<ICardV3DlrWithdrawOnReset*>(runtimeRefreshDealer.get())) w->WithdrawContribution(this);
    runtimeRefreshDealer.reset();
    DealOvCardRefresh(owner);
    DealMageCardRefresh(owner);
}

// Does not build a dealer, so a card that was never refreshed through DealOvCardRefresh ignores
// being drawn; the same holds for discarding.
void CardV3Define::DealOvCardRefreshOnDrawMe(Creature* owner) {
    if (runtimeRefreshDealer) runtimeRefreshDealer->RefreshOnDrawMe(this, owner);
}

void CardV3Define::DealOvCardRefreshOnDiscardMe(Creature* owner) {
    if (runtimeRefreshDealer) runtimeRefreshDealer->RefreshOnDiscardMe(this, owner);
}

// Gives a wizard's attack card a damage bonus of a fifth of its on-hit damage outside grid-target
// mode. True means the card was handled, even if no bonus resulted; false means the rule does not
// apply to it. The bonus is worked out anew on each call, so it has to be called again after the
// mode or the damage changes.
bool CardV3Define::DealMageCardRefresh(Creature* owner) {
    using Mode = MagePlayerCtrl::EMageOffensiveMode;
    if (Base.MainType != ECardMainType::Attack) return false;
    auto* player = dynamic_cast<Player*>(owner);
    const GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!player || !sess || !sess->IsWizard() || !player->MageCtrl) return false;
    if (Base.IsMageOffensiveModeLimited && Base.VallidMageOffensiveMode == Mode::Projectile) return false;

    int sum = 0;
    AttEffPreview* first = nullptr;
    ForEffects(TriggerAndRunList, OnHitGroups, [&](const Group&, EffectsUtilToActor& e) {
        if (!ValidAtt(e)) return;
        // The old bonus goes before the damage is summed. Otherwise it would be part of its own
        // base and grow with each refresh: 10 would give 2, then 12 would be the base.
        e.AttPreview->RemoveRuntimeAddition(kMagePrjctlAddition);
        sum += e.AttPreview->GetRuntimeDamageConstVal();
        if (!first) first = &*e.AttPreview;
    });
    // In this mode the loop above has already taken the bonus off, and nothing is added.
    if (player->MageCtrl->mageOffensiveMode == Mode::GridTarget) return true;
    // The bonus comes from the sum of all on-hit attacks but is put on the first one only: attacks
    // of 10 and 5 give 3, all on the first. A sum of 2 gives 0.4, which rounds to 0 and adds
    // nothing.
    int d = RoundUtil::HalfToEven(static_cast<float>(sum) * 0.2f);
    if (Base.IsMageOffensiveModeLimited && Base.VallidMageOffensiveMode == Mode::GridTarget) d = 0;
    if (d < 1 || Base.IsMageDmgIgnoreMode || !first) return true;
    auto addition = std::make_shared<RuntimeAttEffAdditions>();
    addition->SourceKey = kMagePrjctlAddition;
    addition->DmgConstValAddition = d;
    first->AddOrRefreshRuntimeAddtion(std::move(addition));
    return true;
}

// Returns the flat damage stored by DealMageCardRefresh, not a percentage: for a card with 15
// on-hit damage that is 3. Without a bonus it is 0.
int CardV3Define::GetMagePrjctlAdditionPercent() const {
    for (const auto& g : TriggerAndRunList) {
        if (!g || !g->IsOnHitTargetGroup()) continue;
        for (const auto& e : g->EffectsToActor)
            if (e && ValidAtt(*e))
                if (auto a = e->AttPreview->GetRuntimeAddition(kMagePrjctlAddition)) return a->DmgConstValAddition;
    }
    return 0;
}

int CardV3Define::CalculatePriceInShop() const {
    switch (Base.Quality) {
    case ECardQuality::Advanced: return 95;
    case ECardQuality::Legend: return 166;
    default: return 60;
    }
}

// A missing dealer name or an unknown class logs an error and leaves the card unchanged, level
// included.
void CardV3Define::RunUpgrade() {
    const CommClassWith3TypesParamConf& conf = UpgradeAndUnlock.UpgradeDealer;
    if (conf.ClassName.empty()) {
        eng::Log::Error("卡牌未配置升级处理对象:" + Base.LocNameKey);
        return;
    }
    auto dealer = ObjectMaker::MakeObjectByName<CardUpgradeDealer>(conf.ClassName);
    if (!dealer) {
        eng::Log::Error("卡牌升级类未定义:" + Base.LocNameKey);
        return;
    }
    if (!RuntimeThings) RuntimeThings = std::make_shared<RuntimeThingsDefines>();
    // Raised before the dealer runs, so UpgradeCard sees the new level, 1 on the first upgrade.
    ++RuntimeThings->UpgradeLv;
    dealer->UpgradeCard(*this, conf.Param);
    // A live dealer parsed its parameter when it was built, and the upgrade may have changed that
    // string, so it is parsed again. If there is no dealer yet, DealOvCardRefresh will read the
    // new string when it builds one.
    if (runtimeRefreshDealer) runtimeRefreshDealer->ParseStrParam(OvCardPlayMethod.CardRefresherDealerStrParam);
}

// These lists name the fields of each record. RuntimeThings, TurnRuntimeThings and the refresh
// dealer are absent from the one for CardV3Define, since they hold the state of a running game.
CG_RECORD_READ(StCardKeyTip, Key, Desc, OvEffectValStr)
CG_RECORD_READ(RelCardInfo, Key, IsUpgraded, IsDestroyAfterUse, IsDestroyAfterTurnEnd)
CG_RECORD_READ(CardV3Def_Base, LocNameKey, OvLocNameKey, IconName, Quality, MainType, SubType, CardMagicSeries,
               CardAsAmt, CanPlayThisSPCard, CanUseOnSelf, CanUseOnOpponent, CanUseOnTeammate, IgnoreRlsDetect,
               RlsAsJumpSlashLike, IsMageOffensiveModeLimited, VallidMageOffensiveMode, IsMageDmgIgnoreMode, APCostType,
               APCostVal, IsUseThreat, ThreatVal, ExecuteTimes, UseAsCloneOne, MissRate, SpreadAvoidMultiSame,
               DestroyAfterUseInStage, AddAPCostAfterUseInStage, DestroyAfterTurnEnd, HoldInHand, NotRemovable, KeyTips,
               OvUpKeyTips, RelCardsInfo, OvUpRelCardsInfo)
CG_RECORD_READ(CardV3Def_CardAudiovisual, DelayDuration, SoundOnExe, HeadImageOnExe, HeadImageSound,
               ShouldFacingPlacePos, DoNotPlayDefaultAct, ExecutorFX, ExecutorFXPos, ExecutorPopTxtKeys, TxtTipKeys,
               RumbleNameKey)
CG_RECORD_READ(EffectsUtilToCardPlaying, DrawCardAct, DiscardCardAct, DistroyCardAct, UpgradeCardAct, CopyCardAct,
               ExtPickCardAct)
CG_RECORD_READ(CardV3Def_TriggerAndRun, TriggerCategory, TriggersOfActorTarget, TriggersOfCardPlay, TriggerForWho,
               EffectsToActor, EffectsToCardPlaying, ExtraDealerConf)
CG_RECORD_READ(PlaceZoneParamsDefine, ZoneStyle, Offset, Length, IgnoreExecutorPos, IgnoreNotMovablePos)
CG_RECORD_READ(ReleaseZoneParamsDefine, Priority, ReleaseZoneMethod, IndependentPosStyle, ReleasePosOffset,
               ReleasePosLength, PlacePosRelStyle, UseIndepStyleAsRlsStyle, IgnoreExecutor)
CG_RECORD_READ(CardV3Def_OvActContainerAndZones, IsOverrideActEffectContainer, ActionEffectContainerType,
               ContainerPrafabName, ProjectileFlyLenth, CanContainerHitTeammate, HitTeammatePercent,
               IsOverrideActAnimEffectOnTile, ActAnimEffectOnTilePrafabName, IsOvAnimEffLogicEffectTile, OvAnimEffOKLET,
               OvAnimEffFailLET, ExtraPlaceZoneLen, IsOverridePlaceZone, PlaceZoneParams, IsOverrideReleaseZone,
               ReleaseZoneParams, IsOverrideHLTiles, PlacableZoneHLTileName, ReleaseZoneHLTileName,
               IsOverridePreviewZone, PreviewHLZoneDealer, ParamForPreviewHLZoneDealer, PreviewHLTileName)
CG_RECORD_READ(CardV3Def_OvCardUsable, IsOverrideCardUsableRules, CardUsableFilter, IsWithAnyMapMoveForSelf,
               CanTacticEffectToContainer, IsTacticMustUseToCreature, OtherCanEffThingClasses, CanAlwaysRClickAutoPlay)
CG_RECORD_READ(CardV3Def_OvCardPlayMethod, IsOverrideCardPlayMethod, ASWithActContainerToTarget, CardRefresherDealer,
               CardRefresherDealerStrParam, IsRefreshValidInNoneStage)
CG_RECORD_READ(CardV3Def_CardUIOptions, DispQuality, NotShowDmgVal, ShowDmgValOfNoneAttCard, HideDmgValIfZero,
               DmgValDisp, DefenseValDisp, IsOverrideDispPlan, PlanSpriteName, PlanTipTxt, ShowInEnemyActList,
               ActAreaAnimName, ShouldShowZoneTip, ExtraZoneTips)
CG_RECORD_READ(CardV3Def_CardPoolConf, AmtInPool, CleanIfTaken, ShowInLibIfAmt0, LeastChapter, LeastClassPlayedTimes,
               LeastCharPlayedTimes, NoSelling)
CG_RECORD_READ(CardV3Def_UpgradeAndUnlock, UnlockActorGlbLv, UnlockPrice, MaxUpgradeLv, UpgradeDealer)
CG_RECORD_READ(CardV3Def_AIOptions, WT_ActEffFromStandPosToTargetDist, IsRankCrossD2,
               ShouldChargeStepPointByDistToTarget, IsForPushImpact, IsAllSameScoreIfCanAtt, IsRepaceMovement,
               IsKeyCardForAI)
CG_RECORD_READ(CardV3Def_CardInSessUseDealer, DealerAfterStageEnd)
CG_RECORD_READ(CardV3Define, Name, Base, Audiovisual, TriggerAndRunList, TriggerEffectOnMapTile,
               TriggerEffectBeforeCardFly, TriggerEffectOnPlayerCoreActEndDo, MultiCardPlayDealerBeforeRun,
               TriggerEffectOnExhausted, OvActContainerAndZones, OvCardUsable, OvCardPlayMethod, CardUIOptions,
               CardPoolConf, UpgradeAndUnlock, AIOptions, InSessUseDealer)

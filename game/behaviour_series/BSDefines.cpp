/*
 * Reads the attack, move and support definition rows from JSON and builds runnable acts from them.
 * A factory's Make takes its asset from GameAPPGlobal, looks the key up in the equipment list and
 * then in the plain list, turns the row into a parameter object and constructs the act around it
 * with the given executor. It also reports the row's card kind through cardType, which the
 * enemy-card wrappers store beside the act. The name refresh is separate upkeep that rewrites the
 * rows' comments from the translations.
 */
#include "game/behaviour_series/BSDefines.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/ConfListUtil.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/JsonRecords.h"
#include "game/map/OnFloorThing.h"

// The field lists must keep step with the structs: a member added to a row but not to its list
// here is not filled from the JSON. The two attack rows share one list for the members of their
// common base and add their own after it, so a new base member goes into the shared list once.
CG_RECORD_READ(PlaceRangeDefine, Range, RngOffset, RngLen)
CG_RECORD_READ(ExeRangeDefine, Range, RngOffset, RngLen)
CG_RECORD_READ(BuffDebuffExeParamDefine, ClassName, InitCountdown, EffectVal)
CG_RECORD_READ(BehaviorExeParamDefine, BehaviorClassName, BehaviorParam, RuntimeDir)
CG_RECORD_READ(SupRegenPropParamsDefine, RegenValProp, RegenVal, IsPercentVal)
CG_RECORD_READ(LogicEffectRunParam, LEClassName, ParamsStr)

#define CG_ATT_ROW_FIELDS                                                                                           \
    CmtNameDesc, DefaultGenWeight, LocNameKey, IconName, BSCardType, SellPrice, CostAP, WillBurnOutAP, PlaceRange,  \
        ExeRange, OnExeJustWaitDuration, OnExeTxtTip, OnExeSound, OnExeFXOnExecutor, OnExeFXOnExecutorPos, Att,     \
        IsSkipShield, BuffDebuff, BuffDebuffTriggerPercent, BuffDebuffOnHPLose, BuffDebuffOnHPLoseTriggerPercent,    \
        BehaviorExeParam, SelfRunBehaviorParam, CDRound, IsHoldReleaseType, HoldAnimName, HoldWithRefreshView
CG_RECORD_READ(AttackBSTargetPosDefineRow, CG_ATT_ROW_FIELDS, ShouldShowAllPlaceable, TAAttackStyle, IsMeleeAttack,
               MustExeOnHitableThing)
CG_RECORD_READ(AttackBSProjectileDefineRow, CG_ATT_ROW_FIELDS, ProjectileAttStyle)
#undef CG_ATT_ROW_FIELDS
CG_RECORD_READ(AttackBSDefineSO, AttEQPDefines, AttPrjtlEQPDefines, TargetPosAttDefines, ProjectileAttDefines)
CG_RECORD_READ(MoveBSDefineRowBase, CmtNameDesc, DefaultGenWeight, LocNameKey, IconName, BSCardType, SellPrice,
               StepAnimStyle, MoveType, TP_CostAP, TP_RangeRadius)
CG_RECORD_READ(MoveBSDefineSO, MoveEQPDefines, MoveBSDefines)

void from_json(const nlohmann::json& j, SupBSDefine& c) {
    // Written out field by field because RegenProps and BuffDebuffs are pointers to const vectors,
    // which have to be read into plain vectors first. When j is not a record the row is left as it
    // was, so in a default row both pointers stay null.
    static constexpr const char* r = "SupBSDefine";
    if (!eng::fields::IsRecord(j, r)) return;
    eng::ReadField(j, r, "CmtNameDesc", c.CmtNameDesc);
    eng::ReadField(j, r, "DefaultGenWeight", c.DefaultGenWeight);
    eng::ReadField(j, r, "LocNameKey", c.LocNameKey);
    eng::ReadField(j, r, "IconName", c.IconName);
    eng::ReadField(j, r, "BSCardType", c.BSCardType);
    eng::ReadField(j, r, "SellPrice", c.SellPrice);
    eng::ReadField(j, r, "CostAP", c.CostAP);
    eng::ReadField(j, r, "SupReceiver", c.SupReceiver);
    eng::ReadField(j, r, "RngVal", c.RngVal);
    std::vector<SupRegenPropParamsDefine> regen;
    eng::ReadField(j, r, "RegenProps", regen);
    // The vector is moved into its const holder only after reading, as it can't be changed
    // afterwards. After a record is read the pointer is set even if the list is empty, so an empty
    // list and a null pointer are different states.
    c.RegenProps = std::make_shared<const std::vector<SupRegenPropParamsDefine>>(std::move(regen));
    std::vector<BuffDebuffExeParamDefine> buffs;
    eng::ReadField(j, r, "BuffDebuffs", buffs);
    c.BuffDebuffs = std::make_shared<const std::vector<BuffDebuffExeParamDefine>>(std::move(buffs));
    eng::ReadField(j, r, "LogicEffectToRun", c.LogicEffectToRun);
}
CG_RECORD_READ(SupBSDefineSO, SupEQPList, DefineList)

namespace {
// The second list is searched only when the first lacks the key, so a key present in both hides
// the row in b.
template <class Row>
const Row* FirstOf(const std::vector<Row>& a, const std::vector<Row>& b, const std::string& key) {
    if (auto* r = ConfListUtil::FirstWith(a, &Row::LocNameKey, key)) return r;
    return ConfListUtil::FirstWith(b, &Row::LocNameKey, key);
}

template <class... Lists>
void RefreshComments(Lists&... lists) {
    // A generic lambda, since the lists passed together may hold different row types; the fold
    // runs it once for each list.
    auto one = [](auto& list) {
        for (auto& row : list) row.CmtNameDesc = eng::Localization::Translate(row.LocNameKey);
    };
    (one(lists), ...);
}

// The enemy rows of a plain attack list: the translated name marked as an enemy's.
template <class Row>
void MarkEnemyRows(std::vector<Row>& list) {
    // Expects the comments to have just been refreshed, as it puts the mark in front of whatever
    // text is there. A key such as "att_e_bite" contains "_e_" and is marked if it has a
    // translation; without one its comment stays unmarked.
    for (auto& row : list) {
        const std::string& k = row.LocNameKey;
        const bool enemy = k.find("_e_") != std::string::npos || k.find("_claw_") != std::string::npos;
        if (enemy && eng::Localization::HasTranslation(k)) row.CmtNameDesc = "[敌] " + row.CmtNameDesc;
    }
}

// The description key is derived from the name key: "bs_mov_plyr_standard" gives
// "bs_mov_plyr_standard_desc". A row's LocNameKey is thus its lookup key, its name text and the
// stem of its description text at once.
template <class Row>
std::shared_ptr<BehaviorSeries::InfoParamsDefine> InfoOf(const Row& row) {
    return std::make_shared<BehaviorSeries::InfoParamsDefine>(row.LocNameKey, row.LocNameKey + "_desc", row.IconName);
}

// A row holds its buff by value, so an empty ClassName is how it says there is none; that becomes
// null here. Otherwise the act gets its own copy, independent of the row.
std::shared_ptr<BuffDebuffExeParamDefine> BuffOf(const BuffDebuffExeParamDefine& b) {
    return b.ClassName.empty() ? nullptr : std::make_shared<BuffDebuffExeParamDefine>(b);
}

// The same convention for behaviours: an empty BehaviorClassName becomes an empty optional.
std::optional<BehaviorExeParamDefine> BehaviourOf(const BehaviorExeParamDefine& b) {
    return b.BehaviorClassName.empty() ? std::nullopt : std::optional<BehaviorExeParamDefine>(b);
}

// Copies the settings that both attack kinds take after construction. The AP cost is not among
// them because it goes through the constructors, and HoldAnimName is set by Make on the
// target-position act.
void CopyRunFields(const AttackBSDefineRowBase& row, BSAttackAct& act, OnFloorThing* executor) {
    act.Executor = executor;
    act.WillBurnOutAP = row.WillBurnOutAP;
    act.SellPrice = row.SellPrice;
    act.CDRound = row.CDRound;
    act.IsHoldReleaseType = row.IsHoldReleaseType;
    act.HoldWithRefreshView = row.HoldWithRefreshView;
    act.OnExeJustWaitDuration = row.OnExeJustWaitDuration;
    act.OnExeTxtTip = row.OnExeTxtTip;
    act.OnExeSound = row.OnExeSound;
    act.OnExeFXOnExecutor = row.OnExeFXOnExecutor;
    act.OnExeFXOnExecutorPos = row.OnExeFXOnExecutorPos;
}

template <class Factory>
std::shared_ptr<EnemyBSCard> EnemyCard(const std::string& key, OnFloorThing* e) {
    // Needs a starting value because AttackBSFactory::Make returns without writing the kind when
    // its asset is missing. A card is made even if Make answers null, so whoever takes the card
    // must test its BS before running it.
    E_BSCardType kind = E_BSCardType::ItemRegular;
    std::shared_ptr<BSActorAct> act = Factory::Make(key, e, kind);
    return std::make_shared<EnemyBSCard>(std::move(act), kind);
}
}  // namespace

const AttackBSTargetPosDefineRow* AttackBSDefineSO::GetTargetPosAttByKey(const std::string& key) const {
    return FirstOf(AttEQPDefines, TargetPosAttDefines, key);
}

const AttackBSProjectileDefineRow* AttackBSDefineSO::GetProjectileAttByKey(const std::string& key) const {
    return FirstOf(AttPrjtlEQPDefines, ProjectileAttDefines, key);
}

void AttackBSDefineSO::CheckAndRefreshAllLocalName() {
    // Has to come before the marking: it rebuilds each comment from the translation, which would
    // wipe the marks if done later. For the same reason repeated refreshes don't pile up prefixes.
    // The equipment lists are translated but not marked.
    RefreshComments(AttEQPDefines, AttPrjtlEQPDefines, TargetPosAttDefines, ProjectileAttDefines);
    MarkEnemyRows(TargetPosAttDefines);
    MarkEnemyRows(ProjectileAttDefines);
}

void MoveBSDefineSO::CheckAndRefreshAllLocalName() { RefreshComments(MoveEQPDefines, MoveBSDefines); }

void SupBSDefineSO::CheckAndRefreshAllLocalName() { RefreshComments(SupEQPList, DefineList); }

const MoveBSDefineRowBase* MoveBSDefineSO::GetMoveBSDefineByKey(const std::string& key) const {
    return FirstOf(MoveEQPDefines, MoveBSDefines, key);
}

const SupBSDefine* SupBSDefineSO::GetSupBSByKey(const std::string& key) const {
    return FirstOf(SupEQPList, DefineList, key);
}

std::shared_ptr<BSAttackAct> AttackBSFactory::Make(const std::string& defineKey, OnFloorThing* executor,
                                                   E_BSCardType& cardType) {
    const auto& conf = GameAPPGlobal::Conf_AttBS;
    // This exit leaves cardType untouched, unlike the bad-key exit below, so the caller must have
    // initialised it.
    if (!conf) return nullptr;  // the missing asset was reported once, at start-up
    const AttackBSTargetPosDefineRow* pos = conf->GetTargetPosAttByKey(defineKey);
    const AttackBSProjectileDefineRow* prj = conf->GetProjectileAttByKey(defineKey);
    if (!pos && !prj) {
        eng::Log::Error("Bad Key:" + defineKey);
        cardType = E_BSCardType::ItemRegular;
        eng::Log::Error("Bad Attack BS Key : " + defineKey);
        return nullptr;
    }
    const AttackBSDefineRowBase& info = prj ? static_cast<const AttackBSDefineRowBase&>(*prj) : *pos;
    // The hit part is common to both kinds: attack value, shield skipping, and the optional
    // behaviours taken from BehaviorExeParam and SelfRunBehaviorParam.
    ParamAttExeDefine hit(info.Att, info.IsSkipShield);
    hit.BehaviorExeParam = BehaviourOf(info.BehaviorExeParam);
    hit.SelfBehaviorParam = BehaviourOf(info.SelfRunBehaviorParam);
    std::shared_ptr<BSAttackAct> act;
    if (pos) {
        BSAttParamsDefineStandard p(hit, BuffOf(info.BuffDebuff), pos->BuffDebuffTriggerPercent);
        p.ToTriggerOnHPLoseBuffDebuff = BuffOf(info.BuffDebuffOnHPLose);
        p.BuffDebuffOnHPLoseTriggerPercent = info.BuffDebuffOnHPLoseTriggerPercent;
        // The ranges are copied into objects of their own, so the act doesn't point back into the
        // definition row.
        p.SetOtherParams(pos->IsMeleeAttack, pos->ShouldShowAllPlaceable,
                         std::make_shared<PlaceRangeDefine>(pos->PlaceRange),
                         std::make_shared<ExeRangeDefine>(pos->ExeRange), pos->TAAttackStyle);
        p.MustExeOnHitableThing = pos->MustExeOnHitableThing;
        auto made = std::make_shared<BSAttStandardBase>(std::move(p), pos->CostAP, executor, InfoOf(info));
        made->HoldAnimName = pos->HoldAnimName;
        CopyRunFields(*pos, *made, executor);
        cardType = pos->BSCardType;
        act = made;
    } else {
        BSAttParamsDefinePrjtlSingle p(hit, BuffOf(prj->BuffDebuff), prj->BuffDebuffTriggerPercent);
        p.ToTriggerOnHPLoseBuffDebuff = BuffOf(prj->BuffDebuffOnHPLose);
        p.BuffDebuffOnHPLoseTriggerPercent = prj->BuffDebuffOnHPLoseTriggerPercent;
        // A projectile takes just the offset and length of its PlaceRange; the range's other field
        // and ExeRange are not passed on.
        p.SetOtherParams(prj->PlaceRange.RngOffset, prj->PlaceRange.RngLen, prj->ProjectileAttStyle);
        auto single = std::make_shared<BSAttProjectileSingle>(std::move(p), prj->CostAP, executor, InfoOf(info));
        CopyRunFields(*prj, *single, executor);
        cardType = prj->BSCardType;
        act = single;
    }
    return act;
}

std::shared_ptr<EnemyBSCard> AttackBSFactory::MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e) {
    return EnemyCard<AttackBSFactory>(defineKey, e);
}

std::shared_ptr<BSMoveAct> MoveBSFactory::Make(const std::string& key, OnFloorThing* executor, E_BSCardType& cardType) {
    // A missing asset and an unknown key end the same way, with null and the kind Tactic, and
    // neither is logged here.
    const auto& conf = GameAPPGlobal::Conf_MoveBS;
    const MoveBSDefineRowBase* row = conf ? conf->GetMoveBSDefineByKey(key) : nullptr;
    if (!row) {
        cardType = E_BSCardType::Tactic;
        return nullptr;
    }
    cardType = row->BSCardType;
    std::shared_ptr<BSMoveAct> act;
    // Only Transport takes its AP cost and radius from the row: with the default values it gets
    // cost 1 and radius 3. For the two walking kinds TP_CostAP and TP_RangeRadius have no effect,
    // and only the step animation style is handed over.
    switch (row->MoveType) {
    case MoveBSDefineRowBase::EMoveType::Transport:
        act = std::make_shared<BSMovTransport>(
            BSMovTransport::ParamDefine{row->TP_CostAP, row->TP_RangeRadius, row->StepAnimStyle}, executor, InfoOf(*row));
        break;
    case MoveBSDefineRowBase::EMoveType::EnemyOneStep:
        act = std::make_shared<BSMovWalkToNb1Step>(BSMovWalkToNb1Step::ParamsDefine{row->StepAnimStyle, std::nullopt},
                                                   executor, InfoOf(*row));
        break;
    case MoveBSDefineRowBase::EMoveType::PlayerMultiStep:
        act = std::make_shared<BSMovWalkMultiSteps>(BSMovWalkMultiSteps::ParamDefine{row->StepAnimStyle}, executor,
                                                    InfoOf(*row));
        break;
    // Reached when MoveType holds a number outside the three kinds. cardType already carries the
    // row's kind by then, so it is set back to match the answer for an unknown key.
    default: cardType = E_BSCardType::Tactic; return nullptr;
    }
    // Done once after the switch, since each case that gets here has made an act.
    act->SellPrice = row->SellPrice;
    return act;
}

std::shared_ptr<EnemyBSCard> MoveBSFactory::MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e) {
    return EnemyCard<MoveBSFactory>(defineKey, e);
}

std::shared_ptr<BSSupAct> SupBSFactory::Make(const std::string& key, OnFloorThing* executor, E_BSCardType& cardType) {
    const auto& conf = GameAPPGlobal::Conf_SupBS;
    const SupBSDefine* row = conf ? conf->GetSupBSByKey(key) : nullptr;
    if (!row) {
        cardType = E_BSCardType::ItemRegular;
        return nullptr;
    }
    // The two lists are passed as shared pointers to const data, so acts made from one row can use
    // the same vectors without copying them, and the vectors outlive the row while an act holds
    // them. The remaining values are taken from the row for each act.
    BSSupAct::ParamsDefine p(row->SupReceiver, row->RngVal, row->RegenProps, row->BuffDebuffs);
    p.LogicEffectRun = row->LogicEffectToRun;
    cardType = row->BSCardType;
    auto act = std::make_shared<BSSupAct>(std::move(p), row->CostAP, executor, InfoOf(*row));
    act->SellPrice = row->SellPrice;
    return act;
}

std::shared_ptr<EnemyBSCard> SupBSFactory::MakeAsEnemyCard(const std::string& defineKey, OnFloorThing* e) {
    return EnemyCard<SupBSFactory>(defineKey, e);
}

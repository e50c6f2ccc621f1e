/*
 * Decides whether the creature in a cell may be supported, then charges the user and hands the
 * regeneration to the target's own behaviour controller. CanRunAt is the common gate: the
 * highlight, the filtered cell list and RunSeriesAt all ask it, so what is shown as executable
 * agrees with what runs. The target is looked up from the cell on each call and not stored, so the
 * answers follow the map as it stands.
 */
#include "game/behaviour_series/BSSupAct.h"

#include "engine/core/Log.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/creatures/Creature.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

BSSupAct::BSSupAct(ParamsDefine p, int costAp, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams)
    : BSActorAct(executor, std::move(infoParams)), Param(std::move(p)) {
    CostAP = costAp;
}

// The last argument is the inner edge of the ring and decides whether the user's own cell belongs.
// With RngVal 2, Teammate covers distances 1 to 2 and SelfNTeammate 0 to 2. The white and black
// lists are not used.
std::optional<HLInfoList> BSSupAct::GetPlaceablePosList(Crdnt start, const CrdntList*, const CrdntList*) {
    switch (Param.Receiver) {
    case ESupReceiver::Self: return BSHelper::GetSingleCrdntHightlight(start, "Usable");
    case ESupReceiver::Teammate: return BSHelper::GetStepDistanceHighlight(start, "Usable", Param.RngVal, 1);
    case ESupReceiver::SelfNTeammate: return BSHelper::GetStepDistanceHighlight(start, "Usable", Param.RngVal, 0);
    }
    return std::nullopt;
}

std::optional<HLInfoList> BSSupAct::GetExecutablePosList(Crdnt start, Crdnt exe, const CrdntList*, const CrdntList*) {
    // The cell is returned in both cases; only the slice name tells the caller whether the support
    // would run.
    return BSHelper::GetSingleCrdntHightlight(exe, CanRunAt(start, exe) ? "Executable" : "Inoperable");
}

Creature* BSSupAct::GetTargetCreatureInExePos(Crdnt exe) const {
    Map64Ctrl* map = StageCtrl::CurrentMap();
    return map ? map->GetOnFloorThingTypeHere<Creature>(exe) : nullptr;
}

// Works in two stages: the receiver rule settles who may be helped, then the target must have
// something to gain. Distance is not tested, so exe should come from GetPlaceablePosList.
bool BSSupAct::CanRunAt(Crdnt, Crdnt exe) {
    Creature* target = GetTargetCreatureInExePos(exe);
    if (!target) return false;
    OnFloorThing* user = Executor.Get();
    const bool ownCell = user && user->Crdnt == exe;
    const bool userIsPlayer = dynamic_cast<Player*>(user) != nullptr;
    const bool userIsEnemy = dynamic_cast<Enemy*>(user) != nullptr;
    switch (Param.Receiver) {
    case ESupReceiver::Self:
        if (!ownCell) return false;
        break;
    case ESupReceiver::Teammate:
        if (userIsPlayer) return false;
        if (userIsEnemy && (ownCell || !dynamic_cast<Enemy*>(target))) return false;
        break;
    // A player may help players and stage NPCs, an enemy only enemies; a user that is neither
    // passes with any creature as target.
    case ESupReceiver::SelfNTeammate:
        if (userIsPlayer && !dynamic_cast<Player*>(target) && !dynamic_cast<NPCInStage*>(target)) return false;
        if (userIsEnemy && !dynamic_cast<Enemy*>(target)) return false;
        break;
    }
    // One unmet need is enough. A target with full hit points and 1 of 3 action points passes if
    // an AP entry is listed, but not on an HP entry alone.
    if (Param.RegenProps)
        for (const auto& r : *Param.RegenProps) {
            if (r.RegenValProp == SupRegenPropParamsDefine::ERegenValProp::HP && target->HPCurr < target->GetHPMax())
                return true;
            if (r.RegenValProp == SupRegenPropParamsDefine::ERegenValProp::AP &&
                target->ActionPointCurr < target->ActionPointMax)
                return true;
        }
    // Reached when no listed property is short, so a target with nothing to regenerate is accepted
    // only if buffs are listed.
    return Param.BuffDebuffs && !Param.BuffDebuffs->empty();
}

bool BSSupAct::RunSeriesAt(Crdnt start, Crdnt exe, std::function<void()> seriesEndDo) {
    if (!CanRunAt(start, exe)) {
        eng::Log::Error(std::string(ClassName()) + " can not exe sup at:" + CrdntText(exe));
        return false;
    }
    auto* user = dynamic_cast<Creature*>(Executor.Get());
    // Short of points, the support refuses rather than help for free.
    if (!ExecutorCanPay(CostAP)) {
        eng::Log::Warning(std::string(ClassName()) + " can not exe sup at:" + CrdntText(exe) +
                          " (not enough action points)");
        return false;
    }
    // The session opens before the charge, so a refused session costs the user nothing.
    if (!CreateBSSession(std::move(seriesEndDo))) return false;
    if (user && CostAP > 0) user->CostActionPoint(CostAP);
    Creature* target = GetTargetCreatureInExePos(exe);
    // Each entry becomes its own addition on the target's controller, not the user's, with the
    // executor passed along. A target without a controller receives none, though the act still
    // runs.
    if (Param.RegenProps && target && target->BehaviorCtrlr)
        for (const auto& r : *Param.RegenProps)
            target->BehaviorCtrlr->AddAddition(
                std::make_shared<ABARegenProp>(5.0f, nullptr, "", ABARegenProp::ParamsDefine{Executor, r}));
    // An empty class name means that no logic effect was configured.
    if (!Param.LogicEffectRun.LEClassName.empty()) LogicEffect::RunByParam(Param.LogicEffectRun);
    ShowExeTxtTip();
    PlayOnExeFXOnExecutor();
    PlayExeSound();
    return true;
}

CrdntList BSSupAct::GetAllExectablePosInPlacablePosList(Crdnt start, const CrdntList* whtPosList,
                                                        const CrdntList* blkPosList) {
    CrdntList out;
    // When there is no placeable list at all, the result is simply empty.
    if (auto list = GetPlaceablePosList(start, whtPosList, blkPosList))
        for (const auto& i : *list)
            if (CanRunAt(start, i.Crdnt)) out.push_back(i.Crdnt);
    return out;
}

std::vector<std::pair<Crdnt, CrdntList>> BSSupAct::GetAllSupableCrdntDict(Crdnt start, const CrdntList* whtList,
                                                                          const CrdntList* blkList,
                                                                          const CrdntList* exeWhtList,
                                                                          const CrdntList* exeBlkList) {
    return AimsByAffectedCell(start, whtList, blkList, exeWhtList, exeBlkList);
}

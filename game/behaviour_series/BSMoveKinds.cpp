/*
 * Turns a chosen cell into walk steps queued on the executor's behaviour controller. The highlight
 * queries search the map and change nothing, while RunSeriesAt does the move. In each kind it
 * tests the right to move, the target or path and the points, then opens the session, and only
 * after that charges or queues, so a refusal returns false with nothing spent. The transport pays
 * one fixed price up front, whereas the walks queue steps flagged to pay by floor.
 */
#include "game/behaviour_series/BSMoveKinds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"

namespace {
Map64Ctrl* Board() { return StageCtrl::CurrentMap(); }

bool Holds(const CrdntList* list, Crdnt c) { return list && std::find(list->begin(), list->end(), c) != list->end(); }

// A cell without a floor, or a stage without a map, costs 0 and so adds nothing to a path total.
int FloorCost(Crdnt c) {
    Map64Ctrl* map = Board();
    FloorTile* f = map ? map->GetFloorGOByCrdnt(c) : nullptr;
    return f ? f->StepCost : 0;
}

void QueueStep(OnFloorThing* exe, Crdnt to, bool costAPByFloor, ABWalkStep::EWalkStepAnimStyle style) {
    if (exe && exe->BehaviorCtrlr)
        exe->BehaviorCtrlr->AddAction(
            std::make_shared<ABWalkStep>(5.0f, nullptr, "Walk", ABWalkStep::ParamsDefine{to, costAPByFloor, style}));
}
}  // namespace

BSMoveAct::BSMoveAct(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams)
    : BSActorAct(executor, std::move(infoParams)) {
    // The walks keep this 0 because their price depends on the floors crossed; the transport
    // overwrites it with its own price.
    CostAP = 0;
}

std::optional<HLInfoList> BSMoveAct::GetAllMoveablePos(int, Crdnt, Crdnt, const CrdntList*, const CrdntList*) {
    return std::nullopt;
}

// Null when the executor is missing or is not a creature. MayMove then allows the move, and the
// walks skip their check of the points.
Creature* BSMoveAct::ExecutorCreature() const { return dynamic_cast<Creature*>(Executor.Get()); }

bool BSMoveAct::MayMove() const {
    Creature* c = ExecutorCreature();
    return !c || c->CanDoMove;
}

BSMovTransport::BSMovTransport(ParamDefine p, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams)
    : BSMoveAct(executor, std::move(infoParams)), Param(p) {
    CostAP = p.CostAP;
}

std::optional<HLInfoList> BSMovTransport::GetPlaceablePosList(Crdnt start, const CrdntList* whtPosList,
                                                              const CrdntList*) {
    // The ring starts at distance 1, so the start cell is not offered.
    HLInfoList out = BSHelper::GetRadiusHighlight(start, "Walkable", Param.RangeRadius, 1);
    Map64Ctrl* map = Board();
    // Runs from the back because erase shifts the later entries down; going forward would skip the
    // cell after each erased one. A white-listed cell stays even if it can't be entered, and
    // without a map nothing is removed.
    for (size_t i = out.size(); i-- > 0;)
        if (!Holds(whtPosList, out[i].Crdnt) && map && !map->CanStepInto(out[i].Crdnt))
            out.erase(out.begin() + static_cast<long>(i));
    return out;
}

std::optional<HLInfoList> BSMovTransport::GetExecutablePosList(Crdnt, Crdnt exe, const CrdntList*, const CrdntList*) {
    return BSHelper::GetSingleCrdntHightlight(exe, "Executable");
}

std::optional<HLInfoList> BSMovTransport::GetAllMoveablePos(int usableAP, Crdnt start, Crdnt target,
                                                            const CrdntList* whtPosList, const CrdntList* blkPosList) {
    // The points act only as a gate: below 1 the sole choice is to stay, and from 1 up the whole
    // ring is returned whatever the number.
    if (usableAP < 1) return HLInfoList{HighlightTileInfo("", start)};
    HLInfoList out = GetPlaceablePosList(start, whtPosList, blkPosList).value_or(HLInfoList{});
    // ParamInt is the distance left to the target, so a smaller number is a better cell.
    // BSMovWalkToNb1Step puts the walking cost there instead, so the two kinds' numbers can't be
    // compared.
    for (auto& i : out) i.ParamInt = GridMapUtils::GetBlockCntDistance(i.Crdnt, target);
    return out;
}

// Precondition: exe is a cell from GetPlaceablePosList, since the radius and CanStepInto are
// tested there and not here.
bool BSMovTransport::RunSeriesAt(Crdnt start, Crdnt exe, std::function<void()> seriesEndDo) {
    if (!MayMove() || exe == start) return false;
    // Short of points, the jump refuses rather than go for free.
    if (!ExecutorCanPay(CostAP > 0 ? Param.CostAP : 0)) {
        eng::Log::Warning(std::string(ClassName()) + " can not move to:" + CrdntText(exe) + " (not enough action points)");
        return false;
    }
    if (!CreateBSSession(std::move(seriesEndDo))) return false;
    // CostAP works as a switch and Param.CostAP as the amount: with CostAP set to 0 the jump is
    // free, with any positive value the full Param.CostAP is taken.
    if (Creature* c = ExecutorCreature(); c && CostAP > 0) c->CostActionPoint(Param.CostAP);
    // The step is told not to charge by floor, as the jump has just been paid for.
    QueueStep(Executor.Get(), exe, false, Param.WalkStepAnimStyle);
    return true;
}

BSMovWalkMultiSteps::BSMovWalkMultiSteps(ParamDefine p, OnFloorThing* executor,
                                         std::shared_ptr<InfoParamsDefine> infoParams)
    : BSMoveAct(executor, std::move(infoParams)), Param(p) {}

CrdntList BSMovWalkMultiSteps::GetPath(Crdnt start, Crdnt toGo) {
    if (start == toGo) return {};
    MapActorWalkPathfinder finder(ExecutorCreature());
    CrdntList path = AStarPathfindUtil::StartFinding(finder, start, toGo);
    // The start is dropped so that its floor is not charged and no step is queued onto the cell
    // already occupied: A, B, C becomes B, C.
    if (!path.empty() && path.front() == start) path.erase(path.begin());
    return path;
}

int BSMovWalkMultiSteps::GetTotalCostOfPath(const CrdntList& pathNodes) const {
    int sum = 0;
    for (Crdnt c : pathNodes) sum += FloorCost(c);
    return sum;
}

std::vector<HighlightTilePathInfo> BSMovWalkMultiSteps::GetPlaceablePathList(Crdnt start) {
    std::vector<HighlightTilePathInfo> out;
    Creature* c = ExecutorCreature();
    const int ap = c ? c->ActionPointCurr : 0;
    // The radius allows one cell per point, and the cost test below trims it further. A path
    // search runs for each candidate, so the work grows quickly with the points.
    for (Crdnt cell : GridMapUtils::GetAllGridsRadius(start, ap, false)) {
        if (cell == start) continue;
        CrdntList path = GetPath(start, cell);
        if (path.empty()) continue;
        const int cost = GetTotalCostOfPath(path);
        if (cost > ap) continue;
        // With 4 points, a walk costing 3 is marked "Step", one costing 4 "StepNoAct", and one
        // costing 5 has already been skipped. The reference is filled at once because the next
        // emplace_back may move the elements.
        HighlightTilePathInfo& i = out.emplace_back(cost < ap ? "Step" : "StepNoAct", cell);
        i.PathSteps = std::move(path);
        i.TotalCost = cost;
        i.TxtDisp = std::to_string(cost);
    }
    return out;
}

std::optional<HLInfoList> BSMovWalkMultiSteps::GetPlaceablePosList(Crdnt start, const CrdntList*, const CrdntList*) {
    HLInfoList out;
    // Copying into the base type cuts off PathSteps and TotalCost; a caller that needs them must
    // use GetPlaceablePathList.
    for (auto& i : GetPlaceablePathList(start)) out.push_back(i);
    return out;
}

std::optional<HLInfoList> BSMovWalkMultiSteps::GetExecutablePosList(Crdnt start, Crdnt exe, const CrdntList*,
                                                                    const CrdntList*) {
    // Uses the same GetPath as RunSeriesAt, so the highlighted route is the one that will be
    // walked while the map stays unchanged.
    return BSHelper::FillAllCrdntToSame(GetPath(start, exe), "StepPath");
}

bool BSMovWalkMultiSteps::RunSeriesAt(Crdnt start, Crdnt exe, std::function<void()> seriesEndDo) {
    if (!MayMove()) return false;
    const CrdntList path = GetPath(start, exe);
    if (path.empty()) return false;
    // The whole path must be affordable, and there is no partial walk: 3 points against a cost of
    // 4 queue nothing.
    if (Creature* c = ExecutorCreature(); c && c->ActionPointCurr < GetTotalCostOfPath(path)) return false;
    if (!CreateBSSession(std::move(seriesEndDo))) return false;
    // One action per cell in path order, each flagged to charge its own floor, so no sum is taken
    // here.
    for (Crdnt cell : path) QueueStep(Executor.Get(), cell, true, Param.WalkStepAnimStyle);
    return true;
}

BSMovWalkToNb1Step::BSMovWalkToNb1Step(ParamsDefine p, OnFloorThing* executor,
                                       std::shared_ptr<InfoParamsDefine> infoParams)
    : BSMoveAct(executor, std::move(infoParams)), Params(std::move(p)) {}

std::optional<HLInfoList> BSMovWalkToNb1Step::GetAllMoveablePos(int usableAP, Crdnt start, Crdnt,
                                                                const CrdntList* whtPosList,
                                                                const CrdntList* blkPosList) {
    // The start comes first in the list, so staying put remains a choice even when no other cell
    // can be reached.
    HLInfoList out{HighlightTileInfo("", start)};
    if (usableAP < 1) return out;
    Creature* c = ExecutorCreature();
    const bool floating = Executor && Executor->IsFloating;
    Map64Ctrl* map = Board();
    // The search reaches as far as the maximum points, and the comparison with usableAP does the
    // narrowing. An executor that is not a creature gets radius 0.
    const int radius = c ? c->ActionPointMax : 0;
    for (Crdnt cell : GridMapUtils::GetAllGridsRadius(start, radius, false)) {
        if (cell == start) continue;
        MapActorWalkPathfinder finder(whtPosList ? std::optional<CrdntList>(*whtPosList) : std::nullopt,
                                      blkPosList ? std::optional<CrdntList>(*blkPosList) : std::nullopt, c);
        CrdntList path = AStarPathfindUtil::StartFinding(finder, start, cell);
        if (!path.empty() && path.front() == start) path.erase(path.begin());
        if (path.empty()) continue;
        // A floating executor pays 1 per floor whatever its StepCost: floors of 1, 3 and 1 cost it
        // 3, a walker 5. Cells without a floor add nothing.
        int cost = 0;
        for (Crdnt p : path)
            if (FloorTile* f = map ? map->GetFloorGOByCrdnt(p) : nullptr) cost += floating ? 1 : f->StepCost;
        if (cost > usableAP) continue;
        out.emplace_back("", cell).ParamInt = cost;
    }
    return out;
}

bool BSMovWalkToNb1Step::RunSeriesAt(Crdnt start, Crdnt exe, std::function<void()> seriesEndDo) {
    if (!MayMove()) return false;
    CrdntList white{exe};
    if (Params.OutWhtList) white.insert(white.end(), Params.OutWhtList->begin(), Params.OutWhtList->end());
    Creature* c = ExecutorCreature();
    MapActorWalkPathfinder finder(white, std::nullopt, c);
    finder.TrapAttention = false;
    CrdntList path = AStarPathfindUtil::StartFinding(finder, start, exe);
    if (path.empty()) return false;
    // The first node is taken to be the start. A path holding nothing else leaves no step to make,
    // hence the second empty test.
    path.erase(path.begin());
    if (path.empty()) return false;
    // Only this node is used and the rest of the path is discarded, so each run finds its route
    // afresh.
    const Crdnt next = path.front();
    Map64Ctrl* map = Board();
    FloorTile* floor = map ? map->GetFloorGOByCrdnt(next) : nullptr;
    if (!floor) return false;
    if (c) {
        // The white list gives no exception here. When the target is adjacent, next is the
        // target's own cell, and the move is refused if that cell can't be entered.
        if (!map->CanStepInto(next)) return false;
        if (c->ActionPointCurr < (c->IsFloating ? 1 : floor->StepCost)) return false;
    }
    if (!CreateBSSession(std::move(seriesEndDo))) return false;
    QueueStep(Executor.Get(), c ? next : start, true, Params.WalkStepAnimStyle);
    return true;
}

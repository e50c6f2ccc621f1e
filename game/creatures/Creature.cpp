/*
 * Implements a creature's point accounting and its walking rules. Step costs come from the floor
 * being entered, unless EveryStepCostsOne makes them all 1. GetAllWalkablePos first bounds the
 * cost of each board cell, then asks GetWalkStepPath for real paths only where the bound fits the
 * points. Both share one finder, whose cell memory is valid only while the board holds still, so
 * each restores the memory setting it found. DoWalkToCrdnt picks a path and hands it to the path
 * series to be walked.
 */
#include "game/creatures/Creature.h"

#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/FiniteStateMachine.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FightContext.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/OnBodyDispEffMgr.h"

Creature::Creature() = default;
Creature::~Creature() = default;

bool Creature::IsHoldingActBuffDebuff(std::string_view key) const {
    // The managers exist only once the fight has started; before that the answer is false.
    return ActBuffDebuffHSMgr && ActBuffDebuffHSMgr->IsHoldingThisState(key);
}

bool Creature::CostWalkStepPoint(int cost) {
    // The comparison is made before the points are taken. With 2 points and a cost of 3 the result
    // is false, yet the points still drop to 0, so a caller can't retry with the same points.
    const bool enough = walkStepPointRuntime >= cost;
    walkStepPointRuntime -= cost;
    if (walkStepPointRuntime < 0) walkStepPointRuntime = 0;
    TriggerSomePropChangeEvent();
    return enough;
}

void Creature::AddWalkStepPoint(int add) {
    // Nothing caps the sum at WalkStepPoint, so a bonus may lift the points above the normal
    // amount.
    walkStepPointRuntime += add;
    if (BodyDispEffMgr) BodyDispEffMgr->MakePropRegenEff(EActorProp::WalkStepPoint);
    TriggerSomePropChangeEvent();
}

void Creature::AddAPMax(int add) {
    ActionPointMax += add;
    TriggerSomePropChangeEvent();
}

void Creature::CostActionPoint(int cost) {
    if (cost == 0) return;
    // With 2 points, a cost of 2 leaves 0, while a cost of 3 leaves 2. The change event goes out
    // in both cases; only a zero cost returns without it.
    if (ActionPointCurr >= cost) {
        ActionPointCurr -= cost;
        if (ActionPointCurr < 0) ActionPointCurr = 0;
    } else if (ActionPointCurr < 0) {
        ActionPointCurr = 0;
    }
    TriggerSomePropChangeEvent();
}

void Creature::RegenerateActionPoint(int amt) {
    ActionPointCurr += amt;
    TriggerSomePropChangeEvent();
}

void Creature::CostActionPointOnStandCrdnt() {
    // A floating creature pays a flat 1 whatever the floor, and nothing when it has no points
    // left. Others pay the floor's step cost from their action points, under the full-payment rule
    // of CostActionPoint.
    if (IsFloating) {
        if (ActionPointCurr > 0) --ActionPointCurr;
        TriggerSomePropChangeEvent();
        return;
    }
    Map64Ctrl* map = Map();
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(Crdnt) : nullptr;
    CostActionPoint(ft ? ft->StepCost : 0);
    TriggerSomePropChangeEvent();
}

namespace {
int FloorStepCost(Map64Ctrl* map, ::Crdnt crdnt) {
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(crdnt) : nullptr;
    return ft ? ft->StepCost : 0;
}

// The least step points of reaching each cell of the 8 by 8 board (x * 8 + y) over the finder's
// moves, settled up to stepPoint (Dijkstra): any path the A* search returns costs at least
// this. None when a move leaves the board or a step costs less than nothing.
std::optional<std::array<int, 64>> LeastStepCosts(Creature& walker, Map64Ctrl* map, MapActorWalkPathfinder& finder,
                                                  Crdnt startCrdnt, int stepPoint) {
    // Marks a cell not reached yet. Such a cell is never picked below, so no step is ever added to
    // this maximum and the sum can't overflow from it.
    constexpr int kNone = std::numeric_limits<int>::max();
    auto onBoard = [](Crdnt c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; };
    // Cell (3, 5) becomes 3 * 8 + 5 = 29, and the pick is turned back by 29 / 8 = 3 and 29 % 8 =
    // 5. Both directions must agree.
    auto at = [](Crdnt c) { return static_cast<size_t>(c.x * 8 + c.y); };
    if (!onBoard(startCrdnt)) return std::nullopt;
    std::array<int, 64> least;
    least.fill(kNone);
    std::array<bool, 64> done{};
    least[at(startCrdnt)] = 0;
    // GetStepCostIntoThisTile with the walker's state asked once: nothing changes meanwhile.
    const bool everyStepOne = walker.EveryStepCostsOne();
    std::vector<Crdnt> next;  // one buffer for every cell's neighbours
    while (true) {
        int pick = -1;
        for (int i = 0; i < 64; ++i)
            if (!done[i] && least[i] != kNone && (pick < 0 || least[i] < least[pick])) pick = i;
        // The pick is the cheapest open cell, so once it exceeds the points all other open cells
        // do too. Their unsettled values are still above stepPoint, which is all the caller
        // compares.
        if (pick < 0 || least[pick] > stepPoint) break;
        done[pick] = true;
        finder.GetWalkableNeighbors({pick / 8, pick % 8}, next);
        for (Crdnt n : next) {
            if (!onBoard(n)) return std::nullopt;
            const int step = everyStepOne ? 1 : FloorStepCost(map, n);
            // Settling the cheapest cell is final only if no later step can lower a cost, which a
            // negative step would break. With no result the caller searches each cell instead.
            if (step < 0) return std::nullopt;
            // From a cell reached for 2, a neighbour whose floor costs 3 is offered 5 and keeps
            // any smaller value it already has.
            if (least[pick] + step < least[at(n)]) least[at(n)] = least[pick] + step;
        }
    }
    return least;
}

// A finder's white or black list set to a copy of list (none for none), reusing the list it
// holds: the AI sets them for every one of its searches.
void SetCellList(std::optional<Creature::CrdntList>& to, const Creature::CrdntList* list) {
    // When the list is the finder's own, it is left alone: assigning a vector from its own range
    // is not allowed.
    if (!list)
        to.reset();
    else if (to && &*to == list)
        return;
    else if (to)
        to->assign(list->begin(), list->end());
    else
        to.emplace(*list);
}

std::optional<std::string> TranslatedPick(const std::vector<std::string>& words) {
    // An empty list has no index to draw, so it answers none before the random pick.
    if (words.empty()) return std::nullopt;
    return eng::Localization::Translate(words[RandomUtil::RandomIdx(static_cast<int>(words.size()), false)]);
}
}  // namespace

std::optional<std::string> Creature::GetTranslatedTalkWords() const { return TranslatedPick(TalkWords); }
std::optional<std::string> Creature::GetRandomBornTipWords() const { return TranslatedPick(BornTipWords); }

std::unique_ptr<MapActorWalkPathfinder> Creature::GetWalkStepPathFinder(const CrdntList* whtPosList,
                                                                        const CrdntList* blkPosList) {
    // The finder gets copies of the lists, so the caller's vectors need not outlive it. The
    // creature itself is passed as the walker.
    auto finder = std::make_unique<MapActorWalkPathfinder>(
        whtPosList ? std::optional<CrdntList>(*whtPosList) : std::nullopt,
        blkPosList ? std::optional<CrdntList>(*blkPosList) : std::nullopt, this);
    if (IsFloating) finder->SkipStepCost = true;
    return finder;
}

Creature::CrdntList Creature::GetWalkStepPath(::Crdnt startCrdnt, ::Crdnt toGoCrdnt, const CrdntList* whtPosList,
                                              const CrdntList* blkPosList, MapActorWalkPathfinder* replcFinder) {
    // An empty result can mean either that the walker is already there or that no path was found.
    if (startCrdnt == toGoCrdnt) return {};
    std::unique_ptr<MapActorWalkPathfinder> own;
    MapActorWalkPathfinder* finder = replcFinder;
    // A finder passed in has both lists replaced, and a null list clears the one it held. Its
    // other settings, such as TrapAttention, stay as the caller chose them.
    if (finder) {
        SetCellList(finder->WhtPosList, whtPosList);
        SetCellList(finder->BlkPosList, blkPosList);
    } else {
        own = GetWalkStepPathFinder(whtPosList, blkPosList);
        finder = own.get();
    }
    // The board holds still for one search: the model may remember each cell meanwhile.
    const bool remembered = finder->RemembersCells();
    finder->RememberCells(true);
    CrdntList path = finder->FindPath(startCrdnt, toGoCrdnt);
    // Putting the old setting back, rather than switching it off, lets GetAllWalkablePos keep the
    // memory from one search to the next.
    finder->RememberCells(remembered);
    // The start cell is dropped because the walker already stands on it: left in, its floor would
    // be charged as a step.
    if (!path.empty() && path.front() == startCrdnt) path.erase(path.begin());
    return path;
}

bool Creature::EveryStepCostsOne() const {
    return IsFloating || IsHoldingActBuffDebuff("hs_actBuff_darkKing");
}

int Creature::GetStepCostIntoThisTile(::Crdnt crdnt) { return EveryStepCostsOne() ? 1 : FloorStepCost(Map(), crdnt); }

std::array<int, 64> Creature::StepCostsOfBoard() {
    std::array<int, 64> out;
    if (EveryStepCostsOne()) {
        out.fill(1);
        return out;
    }
    Map64Ctrl* map = Map();
    // The index runs in the same x * 8 + y order as the cost table above, so index 10 is cell (1,
    // 2).
    for (int i = 0; i < 64; ++i) out[static_cast<size_t>(i)] = FloorStepCost(map, {i / 8, i % 8});
    return out;
}

int Creature::GetTotalStepPointCostOfPath(const CrdntList* pathNodes) {
    if (!pathNodes) return 0;
    // The walker's state holds for the whole path: asked once, not per cell.
    if (EveryStepCostsOne()) return static_cast<int>(pathNodes->size());
    Map64Ctrl* map = Map();
    int sum = 0;
    // Floors costing 1, 2 and 1 add up to 4; a walker whose steps all cost 1 would pay 3 for the
    // same cells.
    for (::Crdnt c : *pathNodes) sum += FloorStepCost(map, c);
    return sum;
}

Creature::CrdntList Creature::CropPathNodesByStepPoint(const CrdntList& pathNodes, int stepPointCanUse) {
    CrdntList out;
    int sum = 0;
    for (::Crdnt c : pathNodes) {
        sum += GetStepCostIntoThisTile(c);
        // With 3 points and steps costing 1, 2 and 1 the sums are 1, 3 and 4, so the first two
        // cells are kept. The cut is at the first cell too dear, since later ones can't be reached
        // without it.
        if (sum > stepPointCanUse) break;
        out.push_back(c);
    }
    return out;
}

std::vector<Creature::MoveTargetPosInfo> Creature::GetAllWalkablePos(::Crdnt startCrdnt, int stepPoint,
                                                                     const CrdntList* whtPosList,
                                                                     const CrdntList* blkPosList,
                                                                     MapActorWalkPathfinder* replcFinder) {
    std::vector<MoveTargetPosInfo> out;
    if (stepPoint <= 0) return out;
    // One cost model for every cell of the radius: the board holds still between the searches,
    // so the model may remember what it learnt of each cell.
    std::unique_ptr<MapActorWalkPathfinder> own;
    if (!replcFinder) {
        own = GetWalkStepPathFinder(whtPosList, blkPosList);
        replcFinder = own.get();
    }
    const bool remembered = replcFinder->RemembersCells();
    replcFinder->RememberCells(true);
    // The lists must be in place before the costs are computed, because LeastStepCosts asks this
    // finder which neighbours are walkable.
    SetCellList(replcFinder->WhtPosList, whtPosList);
    SetCellList(replcFinder->BlkPosList, blkPosList);
    const auto least = LeastStepCosts(*this, Map(), *replcFinder, startCrdnt, stepPoint);
    for (::Crdnt cell : GridMapUtils::GetAllGridsRadius(startCrdnt, stepPoint, true)) {
        // A cell the moves never reach, or reach only for more than the points, has no path the
        // search would keep.
        if (least && (*least)[static_cast<size_t>(cell.x * 8 + cell.y)] > stepPoint) continue;
        CrdntList path = GetWalkStepPath(startCrdnt, cell, whtPosList, blkPosList, replcFinder);
        if (path.empty()) continue;
        // The bound is only a minimum: the path actually found may cost more, so its own cost
        // decides and is the one reported.
        const int cost = GetTotalStepPointCostOfPath(&path);
        if (cost <= stepPoint) out.push_back({cell, cost, std::move(path)});
    }
    replcFinder->RememberCells(remembered);
    return out;
}

std::vector<Creature::MoveTargetPosInfo> Creature::GetAllTeleportablePos(::Crdnt startCrdnt, int radius,
                                                                         const CrdntList* whtPosList,
                                                                         const CrdntList* blkPosList) {
    (void)blkPosList;  // a teleport passes over everything
    std::vector<MoveTargetPosInfo> out;
    Map64Ctrl* map = Map();
    for (::Crdnt cell : GridMapUtils::GetAllGridsRadius(startCrdnt, radius, true)) {
        // A white-listed cell is accepted without asking the map whether it can be stepped into.
        // Each target costs a flat 1 and carries no path.
        const bool white = whtPosList && std::find(whtPosList->begin(), whtPosList->end(), cell) != whtPosList->end();
        if (white || (map && map->CanStepInto(cell))) out.push_back({cell, 1, std::nullopt});
    }
    return out;
}

std::optional<std::vector<Creature::MoveTargetPosInfo>> Creature::GetAllMoveReachablePos(::Crdnt startCrdnt,
                                                                                         int walkStepPoint,
                                                                                         const CrdntList* whtPosList,
                                                                                         const CrdntList* blkPosList) {
    // Teleporting reaches as far as TeleportRadius, so walkStepPoint matters only for walking. A
    // value outside the two methods gives none.
    switch (MoveMethod) {
    case EMoveMethod::Teleport: return GetAllTeleportablePos(startCrdnt, TeleportRadius, nullptr, blkPosList);
    case EMoveMethod::Walk: return GetAllWalkablePos(startCrdnt, walkStepPoint, whtPosList, blkPosList, nullptr);
    }
    return std::nullopt;
}

void Creature::DoWalkToCrdnt(std::function<void()> onEndDo) {
    // The end call must run on the early exits as well, or whoever waits for the walk would wait
    // forever.
    CrdntList path = GetWalkStepPath(Crdnt, walkToCrdnt, nullptr, nullptr, nullptr);
    if (path.empty()) {
        if (onEndDo) onEndDo();
        return;
    }
    if (GetTotalStepPointCostOfPath(&path) > walkStepPointRuntime) {
        // Too dear around the traps: the straight way, walked without a second cost check (the
        // path series refuses each step the points can't pay).
        auto finder = GetWalkStepPathFinder(nullptr, nullptr);
        // Only the trap setting differs from the first search. Passing this finder in makes
        // GetWalkStepPath use it instead of building a default one.
        finder->TrapAttention = false;
        path = GetWalkStepPath(Crdnt, walkToCrdnt, nullptr, nullptr, finder.get());
        if (path.empty()) {
            if (onEndDo) onEndDo();
            return;
        }
    }
    // The phase act is opened before the series is handed over. With a monitor, the end call is
    // moved into it and must not be used here again; without one, it runs at once, before the walk
    // begins.
    FightContext* stage = FightContext::Current();
    ActionPhaseActMonitor* monitor = stage ? stage->PhaseMonitor() : nullptr;
    if (monitor)
        monitor->StartNewActionPhaseAct(this, name() + "_WalkAlongPath", std::move(onEndDo));
    else if (onEndDo)
        onEndDo();  // no stage to wait on: nothing may be left waiting
    auto param = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    // The path is moved into a shared record, which stays alive for as long as the series holds it
    // after this method returns.
    param->PathNodes = std::move(path);
    param->OneTileMoveDuration = WalkTileDuration;
    if (ActSeriesMgr) ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MoveAlongPath>(param), this, nullptr);
}

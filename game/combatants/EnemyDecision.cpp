// The enemy AI's decision cycle, its stand-cell tables and scores, and the turn-end searches.
// Everything is recomputed each cycle from the grid as it stands; the enemy walks one cell per
// cycle.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/AIActionCMD.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/EnemyAI.h"
#include "game/combatants/EnemyDisplays.h"
#include "game/combatants/Player.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/core/RoundUtil.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/MapActorWalkPathfinder.h"

namespace {
void AI(const std::string& text) { eng::Log::Info("【AI】" + text); }

bool InList(const std::vector<Crdnt>& list, Crdnt c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// Returns a reference, so the null case needs a string that outlives the call; the function-local
// static serves as that empty key.
const std::string& KeyOf(const Enemy::CardPtr& c) {
    static const std::string none;
    return c ? c->Base.LocNameKey : none;
}

constexpr Crdnt kCross[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// Nothing on the board moves while a turn-end search weighs its cells, so one cost model that
// remembers what it learnt of each cell serves every path of that search.
std::unique_ptr<MapActorWalkPathfinder> StillBoardFinder(Enemy& e) {
    // Made without white or black list; the callers set those for the goal they are asking about.
    // The remembered cells hold only while the board stands still, so the finder is created inside
    // one search and dropped when that search returns.
    auto finder = e.GetWalkStepPathFinder(nullptr, nullptr);
    finder->RememberCells(true);
    return finder;
}

// A caller asking of more cells than it can count in advance.
constexpr size_t kManyCells = 64;

// Creature::StepCostsOfBoard, once per decision cycle.
const std::array<int, 64>& StepCostsOf(Enemy& e);

// The step points of the walker's paths from many cells to one goal, as GetWalkStepPath with the
// goal's white list and GetTotalStepPointCostOfPath give them: from one search outward from the
// goal when enough cells will ask, and a search per cell where that one can't tell which path
// the per-cell search would take (see MapActorWalkPathfinder::PathsToGoal). The outward search
// costs about four searches to a goal nearby, so fewer cells than that each run their own.
class PointsToGoal {
public:
    PointsToGoal(Enemy& e, MapActorWalkPathfinder& finder, Crdnt goal, std::vector<Crdnt> white, size_t cellsToAsk)
        : e(e), finder(finder), goal(goal), white(std::move(white)), outwardPays(cellsToAsk >= kOutwardFrom) {}
    // The path's step points; nothing when there is no path (from the goal itself neither).
    std::optional<int> From(Crdnt c) {
        if (c == goal) return std::nullopt;
        // With fewer than kOutwardFrom cells announced, the outward search is skipped and each
        // cell runs its own: three cells mean three searches, four or more mean one outward pass.
        // Cells off the 8x8 board have no slot in paths.g, so they too go to the per-cell search
        // below.
        if (outwardPays && Searched() && GridMapUtils::IsInMap(c)) {
            if (paths.g[static_cast<size_t>(c.x * 8 + c.y)] == MapActorWalkPathfinder::PathsToGoal::kUnreached)
                return std::nullopt;
            // The outward search can know that a cell is reached and still not know which of
            // several equal paths the per-cell search would pick. PointsOfFindPath then holds no
            // value and control falls through to the single search, so both ways give the same
            // points.
            if (const auto known = paths.PointsOfFindPath(c)) return *known;
        }
        const std::vector<Crdnt> path = e.GetWalkStepPath(c, goal, &white, nullptr, &finder);
        if (path.empty()) return std::nullopt;
        return e.GetTotalStepPointCostOfPath(&path);
    }
    // The same less the goal's own step points: the path stopping next to the goal.
    int ToBeside(Crdnt c) {
        // The walker stops before entering the goal, so the points for stepping into the goal come
        // off the total. A path of 5 points into a goal tile costing 2 gives 3. Where From has
        // nothing to say, the answer is 0, just as it is for a cell already beside the goal.
        const auto p = From(c);
        return p ? *p - e.GetStepCostIntoThisTile(goal) : 0;
    }
    // One of the cheapest paths from c (left out) to the goal (included); empty for none.
    void PathFrom(Crdnt c, std::vector<Crdnt>& out) {
        // Asks for the outward search whatever outwardPays says, since the path itself is wanted
        // here and not just its points. Of several cheapest paths it may return another than
        // GetWalkStepPath would.
        if (Searched())
            paths.PathFrom(c, out);
        else
            out = e.GetWalkStepPath(c, goal, &white, nullptr, &finder);
    }

private:
    // Whether the outward search has run (it runs at the first question) and serves.
    bool Searched() {
        if (state == State::Unasked) {
            // One finder is shared by several PointsToGoal objects with different white lists, so
            // the lists are put in place right before the search and any black list is cleared.
            // The outcome is kept in state, which makes the outward search run at most once per
            // object.
            finder.WhtPosList = white;
            finder.BlkPosList.reset();
            state = finder.FindPathsTo(goal, paths, &StepCostsOf(e)) ? State::Outward : State::PerCell;
        }
        return state == State::Outward;
    }
    static constexpr size_t kOutwardFrom = 4;
    Enemy& e;
    // Held by reference, like the enemy: both must outlive this object. The searches here keep the
    // finder in a local declared before the objects that use it.
    MapActorWalkPathfinder& finder;
    Crdnt goal;
    std::vector<Crdnt> white;
    const bool outwardPays;
    MapActorWalkPathfinder::PathsToGoal paths;
    enum class State { Unasked, Outward, PerCell } state = State::Unasked;
};

// The cells of GetAllMoveReachablePos that a table holds, through that cost model. A walker's
// other cells are never searched: the walk range's rule per cell, for the table's cells only.
Enemy::MoveList ReachableAmong(Enemy& e, MapActorWalkPathfinder* finder, Crdnt start, int steps,
                               const std::vector<Crdnt>* whtPosList, const AIStandTable& among) {
    Enemy::MoveList out;
    if (e.MoveMethod != Creature::EMoveMethod::Walk) {
        if (auto got = e.GetAllMoveReachablePos(start, steps, whtPosList, nullptr))
            for (auto& m : *got)
                if (among.Contains(m.Crdnt)) out.push_back(std::move(m));
        return out;
    }
    if (steps <= 0) return out;
    // The radius bounds which cells are worth a search, but a path can wind around obstacles or
    // cross dear tiles, so its real cost is checked again. With 3 steps, a cell 2 blocks away
    // whose path costs 4 is searched and then dropped.
    for (Crdnt cell : GridMapUtils::GetAllGridsRadius(start, steps, true)) {
        if (!among.Contains(cell)) continue;
        std::vector<Crdnt> path = e.GetWalkStepPath(start, cell, whtPosList, nullptr, finder);
        if (path.empty()) continue;
        const int cost = e.GetTotalStepPointCostOfPath(&path);
        if (cost <= steps) out.push_back({cell, cost, std::move(path)});
    }
    return out;
}
// What one decision cycle of one enemy computes once: nothing on the board moves from the start
// of RunAICycleV4 until it leaves a command or ends the turn (ending runs the turn-end effects,
// so it forgets first). The stand tables are kept as built, before any search adds to them.
struct CycleMemo {
    const Enemy* who = nullptr;
    struct Table {
        // Compared by address only, which works because a memo lives no longer than one decision
        // cycle. The flag beside it is part of the key, since the same card gives a different
        // table with teammate cells left out.
        const CardV3Define* card = nullptr;
        bool mustRealReachable = false;
        AIStandTable asBuilt;
    };
    std::vector<Table> tables;
    std::optional<std::vector<Crdnt>> enemyCells, creatureCells;
    // Who stands on each board cell (x * 8 + y), looked up once per cycle: the stand tables ask
    // about every release cell of every placement.
    struct Holders {
        bool known = false, enemy = false, opponent = false;
    };
    std::array<Holders, 64> holders{};
    std::optional<std::array<int, 64>> stepCosts;
};
// Points into the CycleScope on the stack of the running cycle, or is null when no cycle runs or
// its turn has been ended. Read it through CycleOf, which also checks the owner, so one enemy
// never gets another's memo.
CycleMemo* activeCycle = nullptr;

CycleMemo* CycleOf(const Enemy* e) { return activeCycle && activeCycle->who == e ? activeCycle : nullptr; }

// Publishes its own memo for the length of a scope and puts the former one back at the end, so a
// cycle started within another leaves the outer one's memo intact. Copying is forbidden because
// activeCycle holds the address of this very object's memo.
struct CycleScope {
    CycleMemo memo;
    CycleMemo* outer;
    explicit CycleScope(const Enemy* e) : outer(activeCycle) {
        memo.who = e;
        activeCycle = &memo;
    }
    ~CycleScope() { activeCycle = outer; }
    CycleScope(const CycleScope&) = delete;
    CycleScope& operator=(const CycleScope&) = delete;
};

const std::array<int, 64>& StepCostsOf(Enemy& e) {
    CycleMemo* cycle = CycleOf(&e);
    if (cycle) {
        // Filled at the first question and then handed out by reference, so the result stays valid
        // as long as the cycle's memo does. The result in the branch below is overwritten by the
        // next call outside a cycle.
        if (!cycle->stepCosts) cycle->stepCosts = e.StepCostsOfBoard();
        return *cycle->stepCosts;
    }
    // Outside a cycle (a search called on its own) asked afresh; read before the next call.
    static std::array<int, 64> outside;
    outside = e.StepCostsOfBoard();
    return outside;
}

CycleMemo::Holders LookHolders(Map64Ctrl& map, Crdnt c) {
    CycleMemo::Holders h;
    h.known = true;
    h.enemy = map.GetOnFloorThingTypeHere<Enemy>(c) != nullptr;
    h.opponent =
        map.GetOnFloorThingTypeHere<Player>(c) != nullptr || map.GetOnFloorThingTypeHere<NPCInStage>(c) != nullptr;
    return h;
}

// Whether a live enemy, and whether a live player or NPC, stands on the cell: through the
// cycle's memo when there is one (the stand tables ask of every release cell of every placement).
CycleMemo::Holders HoldersIn(CycleMemo* cycle, Map64Ctrl& map, Crdnt c) {
    // Off-board cells have no slot in the 64-entry array, and without the check an x of 8 would
    // index past its end, so they are looked up directly. On the board, cell (2,5) uses slot 2 * 8
    // + 5 = 21.
    if (!cycle || c.x < 0 || c.x >= 8 || c.y < 0 || c.y >= 8) return LookHolders(map, c);
    CycleMemo::Holders& h = cycle->holders[static_cast<size_t>(c.x * 8 + c.y)];
    if (!h.known) h = LookHolders(map, c);
    return h;
}

CycleMemo::Holders HoldersOf(const Enemy* who, Map64Ctrl& map, Crdnt c) { return HoldersIn(CycleOf(who), map, c); }

// The turn's end runs effects that may move things: nothing remembered of the cycle holds.
void EndTurnOfCycle(Enemy& e) {
    // Only the pointer is dropped; the memo itself stays in the CycleScope, whose destructor still
    // restores the outer cycle. This has to precede EndMyTurn, or code run by the turn's end could
    // be answered from the board as it was before.
    if (CycleOf(&e)) activeCycle = nullptr;
    e.EndMyTurn();
}

// Fresh records with the same contents, in the same order.
AIStandTable CopyOfTable(const AIStandTable& t) {
    AIStandTable out;
    for (const auto& r : t.Records()) out.Add(std::make_shared<AIInfo_ActStandPos>(*r));
    return out;
}
}  // namespace

// ---- records ----

int AIInfo_ActStandPos::GetBestScoreOfPlacePos() const {
    int best = -999;
    bool any = false;
    for (const auto& p : PlacePosList)
        if (!any || p.ScoreForCardPlayEff > best) {
            best = p.ScoreForCardPlayEff;
            any = true;
        }
    return best;
}

std::vector<AIInfo_ActPlacePos> AIInfo_ActStandPos::GetPlacePosListOfScore(int s) const {
    std::vector<AIInfo_ActPlacePos> out;
    for (const auto& p : PlacePosList)
        if (p.ScoreForCardPlayEff == s) out.push_back(p);
    return out;
}

AIInfo_ActStandPos::List AIInfo_ActStandPos::GetStandPosListWithBestScorePlacePos(const List* list) {
    List out;
    if (!list || list->empty()) return out;
    std::int64_t best = -9999;
    for (const auto& r : *list)
        if (r && r->IsValidStandPos() && r->GetScore() > best) best = r->GetScore();
    // Ties are kept in the order of the input list. Callers rely on that order when they take the
    // front or apply a stable sort, so for a stand table equal records stay sorted by x, then by
    // y.
    for (const auto& r : *list)
        if (r && r->GetScore() == best) out.push_back(r);
    return out;
}

void AIStandTable::Add(Ptr rec) {
    if (!rec) return;
    const Crdnt c = rec->StandPos;
    const bool onGrid = c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8;
    // A second record for the same cell takes over the first one's place in the list, so each
    // board cell has one record and the order doesn't change. For cell (2,3) the slot is 19, and
    // index there holds the record's position in records, negative while the cell has none.
    if (onGrid && index[c.x * 8 + c.y] >= 0) {
        records[index[c.x * 8 + c.y]] = std::move(rec);
        return;
    }
    if (onGrid) index[c.x * 8 + c.y] = static_cast<int>(records.size());
    records.push_back(std::move(rec));
}

AIStandTable::Ptr AIStandTable::Find(Crdnt c) const {
    if (c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8) {
        const int i = index[c.x * 8 + c.y];
        return i >= 0 ? records[i] : nullptr;
    }
    // Cells outside the board are never indexed, so they are found by walking the list; the first
    // one added wins.
    for (const auto& r : records)
        if (r->StandPos == c) return r;
    return nullptr;
}

// ---- cell lists ----

std::vector<::Crdnt> Enemy::EnemyCellsForAI() const {
    // Returned by value, so a caller may change its list without touching the memo. Star walls are
    // listed along with the enemies. When there is no stage the empty answer is not remembered.
    CycleMemo* cycle = CycleOf(this);
    if (cycle && cycle->enemyCells) return *cycle->enemyCells;
    std::vector<::Crdnt> out;
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return out;
    for (Enemy* e : stage->GetAllEnemies(true)) out.push_back(e->Crdnt);
    for (OFTStarWall* w : stage->GetAllOFTByType<OFTStarWall>()) out.push_back(w->Crdnt);
    if (cycle) cycle->enemyCells = out;
    return out;
}

std::vector<::Crdnt> Enemy::CreatureCellsForAI() const {
    CycleMemo* cycle = CycleOf(this);
    if (cycle && cycle->creatureCells) return *cycle->creatureCells;
    std::vector<::Crdnt> out;
    StageCtrl* stage = StageCtrl::Current();
    if (!stage) return out;
    for (Creature* c : stage->GetAllCreatures(true, true)) out.push_back(c->Crdnt);
    for (OFTStarWall* w : stage->GetAllOFTByType<OFTStarWall>()) out.push_back(w->Crdnt);
    if (cycle) cycle->creatureCells = out;
    return out;
}

Enemy::MoveList Enemy::ReachableWithOwnCell(int stepPoint, const CrdntList* whtPosList) {
    MoveList out;
    if (auto got = GetAllMoveReachablePos(Crdnt, stepPoint, whtPosList, nullptr)) out = std::move(*got);
    // The own cell goes in last, at cost 0 and without a path, so the list is never empty and
    // staying put is always among the choices, even when nothing else can be reached.
    out.push_back({Crdnt, 0, std::nullopt});
    return out;
}

// ---- the cycle ----

void Enemy::SetCoreActHasRunThisTurn() {
    // From here on RunAICycleV4 takes the branch that only looks for a place to end the turn,
    // which is what keeps the core action to one per turn.
    hasRunCoreActThisTurn = true;
    EnemyDisplays::Get().HideEnemyPlan(this);
}

// Names the next cell, not the final destination. The command replaces whatever toRunActionCMD
// held, so there is one pending action at a time.
void Enemy::LeaveWalkCMD(::Crdnt to) {
    auto cmd = std::make_shared<AIActionCMD_WalkStep>(this);
    cmd->SetParams(to);
    toRunActionCMD = std::move(cmd);
}

void Enemy::LeaveUseCardCMD(const CardPtr& card, ::Crdnt standAt, ::Crdnt placeAt) {
    auto cmd = std::make_shared<AIActionCMD_UseCard>(this);
    cmd->SetParams(card, standAt, placeAt);
    toRunActionCMD = std::move(cmd);
}

// Each way through a cycle either leaves one command in toRunActionCMD or ends the turn. The scope
// must be opened before any table or cell list is asked for, because those look for the active
// memo.
void Enemy::RunAICycleV4() {
    CycleScope cycle(this);
    AI("------------- " + gameObject()->name() + "@" + AICellText(Crdnt) + " -------------");
    if (!CanDoCoreAct || hasRunCoreActThisTurn)
        TryAICycleCanNotDoCoreAct();
    else
        TryAICycleCanDoCoreAct();
}

void Enemy::TryAICycleCanDoCoreAct() {
    AI("-- 可能执行核心行动 --");
    if (!ToRunCard || !MyAI) {
        // No plan (no AI cards): nothing to play or to walk for.
        AI("没有计划，结束回合");
        EndTurnOfCycle(*this);
        return;
    }
    if (!EnemyAI::IsKeyActCard(ToRunCard)) {
        AI("本回合行动非KeyCard，直接先原地用卡再移动");
        // Stand and placement are both the enemy's own cell. No stand cells are weighed for such a
        // card; any walking is decided by later cycles, once the core action counts as run.
        LeaveUseCardCMD(ToRunCard, Crdnt, Crdnt);
        return;
    }
    // The table with teammate cells kept; this turn's is it without them. An enemy whose next
    // key card is this very card reuses it for the look-ahead (the searches only add to records).
    AIStandTable fullTable = GetStandPosInfoByKeyCard(ToRunCard, false);
    AIStandTable table;
    for (const auto& rec : fullTable.Records())
        if (!rec->IsStandPosOccByTmt) table.Add(rec);
    AI("本回合KeyCard：" + KeyOf(ToRunCard) + "有" + std::to_string(table.size()) + "个站位点");
    // Passes as soon as one cell free of teammates is left; walking distance plays no part yet.
    // Whether this turn's points suffice is settled below by matching the records against reach.
    if (!IsAnyOfStandPosReachable(&table)) {
        AI("本回合KeyCard所有站位点全都无效（无法抵达）");
        TryAICycleCanNotDoCoreAct();
        return;
    }
    MoveList reach;
    if (CanDoMove)
        if (auto got = GetAllMoveReachablePos(Crdnt, walkStepPointRuntime, nullptr, nullptr)) reach = std::move(*got);
    // Added even when the enemy can't move, so a card that works from where it stands can still be
    // played.
    reach.push_back({Crdnt, 0, std::nullopt});
    AI("当前可移动范围地块个数：" + std::to_string(reach.size()));

    AIInfo_ActStandPos::List reachable;
    for (const auto& rec : table.Records())
        for (const auto& r : reach)
            if (r.Crdnt == rec->StandPos) {
                rec->WalkPathNodesToStandPos = r.PathSteps.value_or(CrdntList{});
                rec->MoveCostToStandPos = r.StepCost;
                reachable.push_back(rec);
            }
    if (reachable.empty()) {
        AI("本回合KeyCard所有站位点全都当前无法抵达");
        TryAICycleCanNotDoCoreAct();
        return;
    }
    AIInfo_ActStandPos::List best = AIInfo_ActStandPos::GetStandPosListWithBestScorePlacePos(&reachable);
    AI("本回合KeyCard可抵达并执行的站位个数：" + std::to_string(reachable.size()) +
       "，效果最佳得分是:" + std::to_string(best.empty() ? 0 : best.front()->GetScore()) +
       "，其中最佳效果得分站位个数:" + std::to_string(best.size()));
    if (best.empty()) {
        TryAICycleCanNotDoCoreAct();
        return;
    }

    CardPtr nextKey = MyAI->EstimateNextKeyActCard();
    AIStandTable nextTable;
    if (nextKey) {
        // Moving fullTable is allowed because it isn't read again in this function; table keeps
        // its own pointers to the shared records. Any other card gets a table of its own.
        nextTable = nextKey == ToRunCard ? std::move(fullTable) : GetStandPosInfoByKeyCard(nextKey, false);
        AI("下个KeyCard是" + KeyOf(nextKey) + "，可能的执行站位点个数 " + std::to_string(nextTable.size()));
    }

    std::shared_ptr<AIInfo_ActStandPos> chosen;
    switch (MyAI->GetMoveLocStyle()) {
    case EnemyAI::EMoveLocStyle::Warrior_CloseAtt: {
        AI("按照 战士 - 贴身型 寻找回合结束时的站位");
        // Works backwards: first the best cell to end the turn on is found over all the best
        // stands, then a stand from which that cell can still be reached after acting.
        auto end = FindEndTurnStandPosOfCloseAttWarrior(best, true, nextKey, nextKey ? &nextTable : nullptr);
        for (const auto& rec : best) {
            if (!end) break;
            const auto& list = rec->possibleCloseAttTurnEndPosList;
            if (std::none_of(list.begin(), list.end(), [&](const auto& c) { return c->StandPos == end->StandPos; }))
                continue;
            // Later matches overwrite earlier ones, so the last suitable stand in the list wins,
            // unless the current cell is suitable, which ends the loop and saves a walk. With no
            // match at all the first best stand is taken.
            chosen = rec;
            if (rec->StandPos == Crdnt) break;
        }
        if (!chosen) chosen = best.front();
        break;
    }
    case EnemyAI::EMoveLocStyle::Warrior_LongRng: {
        AIInfo_ActStandPos::List sorted = best;
        // All of these stands share the best score, so the cheapest walk decides; the stable sort
        // leaves equal costs in table order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->MoveCostToStandPos < b->MoveCostToStandPos; });
        chosen = sorted.front();
        break;
    }
    case EnemyAI::EMoveLocStyle::Assist_Global: {
        // Here the stand is chosen from the whole walk range, not from the best list: an assisting
        // enemy goes where its end-of-turn search sends it and plays from there. The single
        // placement added below is the stand cell itself with score 0, so the card is placed where
        // the enemy stands.
        auto end = FindEndTurnStandPosOfAssistGlobal(reach);
        chosen = std::make_shared<AIInfo_ActStandPos>();
        chosen->StandPos = end->StandPos;
        chosen->TargetPos = GetActTargetPos(ToRunCard);
        chosen->WalkPathNodesToStandPos = end->PathNodesToStandPos;
        chosen->PlacePosList.push_back(AIInfo_ActPlacePos{end->StandPos, 0, 0, 0});
        break;
    }
    default:
        eng::Log::Error("异常，无法探测出核心动作的站位！");
        EndTurnOfCycle(*this);
        return;
    }
    AI("最佳执行点站位是：" + AICellText(chosen->StandPos));
    if (chosen->StandPos == Crdnt) {
        // Several placements may share the best score; the first one found is used. The own cell
        // is the fallback for an empty list, since front() on it would be undefined.
        const auto places = chosen->GetPlacePosListOfScore(chosen->GetBestScoreOfPlacePos());
        LeaveUseCardCMD(ToRunCard, Crdnt, places.empty() ? Crdnt : places.front().PlaceAtPos);
        return;
    }
    if (chosen->WalkPathNodesToStandPos.empty()) {
        // A mover whose reachable cells carry no path (a teleport) has no first step to walk.
        eng::Log::Warning("【AI】" + gameObject()->name() + "的站位" + AICellText(chosen->StandPos) +
                          "没有行走路径，结束回合");
        EndTurnOfCycle(*this);
        return;
    }
    AI("准备移动到" + AICellText(chosen->WalkPathNodesToStandPos.front()) + "，前往最佳站位" +
       AICellText(chosen->StandPos));
    // Just the first node is walked. The next cycle builds everything again and may settle on
    // another stand if the board has changed.
    LeaveWalkCMD(chosen->WalkPathNodesToStandPos.front());
}

void Enemy::TryAICycleCanNotDoCoreAct() {
    AI("-- 不能或已执行核心行动 --");
    // Checked before any table is built, since without movement no end cell could be reached and
    // the work would be wasted.
    if (!CanDoMove || walkStepPointRuntime <= 0) {
        AI("已无法移动了，结束回合");
        EndTurnOfCycle(*this);
        return;
    }
    CardPtr nextKey = MyAI ? MyAI->EstimateNextKeyActCard() : nullptr;
    if (!nextKey) {
        // An enemy without key cards is normal content.
        eng::Log::Warning("没有下一个Keycard可用！");
        EndTurnOfCycle(*this);
        return;
    }
    AIStandTable table = GetStandPosInfoByKeyCard(nextKey, false);
    AI("下个KeyCard是" + KeyOf(nextKey) + "，可能的执行站位点个数 " + std::to_string(table.size()));

    ::Crdnt endCell = Crdnt;
    switch (MyAI->GetMoveLocStyle()) {
    case EnemyAI::EMoveLocStyle::Warrior_CloseAtt: {
        AI("按照 战士 - 贴身型 寻找回合结束时的站位");
        // The close-combat search expects stand records to start from. With the core action out of
        // the picture there is one start, the current cell at cost 0, so all remaining points go
        // into the end cell.
        auto here = std::make_shared<AIInfo_ActStandPos>();
        here->StandPos = Crdnt;
        here->MoveCostToStandPos = 0;
        auto end = FindEndTurnStandPosOfCloseAttWarrior({here}, false, nextKey, &table);
        if (end) endCell = end->StandPos;
        break;
    }
    case EnemyAI::EMoveLocStyle::Warrior_LongRng: {
        AI("按照 战士 - 远程型 寻找回合结束时的站位");
        // The range covers what is left of this turn plus one full turn's allowance: with 2 points
        // left and a WalkStepPoint of 3 it reaches 5. The search tells the two apart by comparing
        // each cell's cost with walkStepPointRuntime.
        MoveList reach = ReachableWithOwnCell(walkStepPointRuntime + WalkStepPoint, nullptr);
        auto end = FindEndTurnStandPosOfLongRngAttWarriorV2(reach, table, GetActTargetPos(nextKey),
                                                            MyAI->TeammateBlockLongRng);
        if (end) endCell = end->StandPos;
        break;
    }
    case EnemyAI::EMoveLocStyle::Assist_Global: {
        MoveList reach = ReachableWithOwnCell(walkStepPointRuntime, nullptr);
        AI("可移动范围地块个数：" + std::to_string(reach.size()));
        endCell = FindEndTurnStandPosOfAssistGlobal(reach)->StandPos;
        break;
    }
    default:
        eng::Log::Error("异常，无法探测出核心动作的站位！");
        EndTurnOfCycle(*this);
        return;
    }
    AI("准备移动到的站位是：" + AICellText(endCell));
    const CrdntList path = GetWalkStepPath(Crdnt, endCell, nullptr, nullptr, nullptr);
    // An empty path also results when the end cell is the one the enemy already stands on, so this
    // is the normal way for a walk to finish, not just the answer to a blocked route.
    if (path.empty()) {
        AI("找不到抵达最佳回合终的站位，结束回合");
        EndTurnOfCycle(*this);
        return;
    }
    AI("准备移动到" + AICellText(path.front()) + "，前往回合终的最佳站位" + AICellText(endCell));
    // Tiles can cost more than one point, so having points left is not enough: with 1 point and a
    // next tile costing 2 the turn ends here.
    if (walkStepPointRuntime >= GetStepCostIntoThisTile(path.front())) {
        LeaveWalkCMD(path.front());
        return;
    }
    AI("不够移动点，结束回合");
    EndTurnOfCycle(*this);
}

// ---- stand cells ----

Crdnt Enemy::GetBestToAttackCrdnt() {
    // Falls back to the enemy's own cell when there is no stage or no player, so callers always
    // get a cell and need no check.
    StageCtrl* stage = StageCtrl::Current();
    OnFloorThing* p = stage ? stage->PlayerRuntime.Get() : nullptr;
    return p ? p->Crdnt : Crdnt;
}

Crdnt Enemy::GetActTargetPos(const CardPtr& card) {
    // Attack cards aim at the player's cell; other cards, and a null card, aim at the enemy's own
    // current cell, whichever stand cell is being weighed.
    return card && card->Base.MainType == ECardMainType::Attack ? GetBestToAttackCrdnt() : Crdnt;
}

namespace {
// Enemy::DetectStandPosInfo with the one-card list, its release rule and its target made once
// for many cells, into rec: its cell, target, teammate flag and placements (cleared first) are
// set, nothing else of it is touched, so one record serves a table's every cell.
void DetectStand(Enemy& e, AIInfo_ActStandPos& rec, ::Crdnt cell, const Enemy::CardPtr& card,
                 const CardV3Actuator::CardList& cards, const CardV3Actuator::ReleaseRule& release, ::Crdnt target,
                 Map64Ctrl* map) {
    rec.StandPos = cell;
    rec.TargetPos = target;
    rec.PlacePosList.clear();
    CycleMemo* cycle = CycleOf(&e);
    rec.IsStandPosOccByTmt = map && HoldersIn(cycle, *map, cell).enemy;
    if (!card || !map) return;
    const bool swooping = card->OvActContainerAndZones.IsOverridePlaceZone &&
                          card->OvActContainerAndZones.PlaceZoneParams.ZoneStyle ==
                              PlaceZoneParamsDefine::EZoneStyle::ProjectileLinesSwooping;
    // One placement from the cells it releases on, in the preview's order; only a placement
    // whose release reaches the target is kept, so only its cells are counted.
    auto weigh = [&](::Crdnt placeAt, const std::vector<::Crdnt>& released, bool anyRealSlice) {
        // The target must be among the released cells or the placement is dropped, so a card that
        // would hit other opponents but miss the target never yields a stand. For the swooping
        // style a release made up of nothing but the empty slice is dropped as well.
        if (std::find(released.begin(), released.end(), rec.TargetPos) == released.end()) return;
        if (swooping && !anyRealSlice) return;
        AIInfo_ActPlacePos place;
        place.PlaceAtPos = placeAt;
        for (::Crdnt c : released) {
            const CycleMemo::Holders h = HoldersIn(cycle, *map, c);
            if (h.enemy)
                ++place.InReleaseZoneTeammateAmt;
            else if (h.opponent)
                ++place.InReleaseZoneOpponentAmt;
        }
        e.ScoreThePlacePos(place, card);
        rec.PlacePosList.push_back(place);
    };
    // The lists' storage serves call after call: a table asks of every board cell.
    static std::vector<::Crdnt> released, placeCells;
    // A release independent of the placement reads no placement records, only their cells.
    if (release.Rule.ReleaseZoneMethod == ReleaseZoneParamsDefine::EReleaseZoneMethod::Independent) {
        CardV3Actuator::GetPlaceableCells(&e, cell, &cards, nullptr, placeCells);
        const bool realSlice = release.Slice != std::string_view("EmptyPath");
        // A placement whose release can't reach the target is dropped unweighed.
        const int reach = CardV3Actuator::GetIndependentReleaseReach(release.Rule);
        for (::Crdnt placeAt : placeCells) {
            if (GridMapUtils::GetBlockCntDistance(placeAt, target) > reach) continue;
            CardV3Actuator::GetIndependentReleaseCells(&e, placeAt, release.Rule, released);
            weigh(placeAt, released, realSlice && !released.empty());
        }
        return;
    }
    const CardV3Actuator::HLList tiles = CardV3Actuator::GetPlaceableHLTilesUtil(&e, cell, &cards, nullptr, nullptr);
    for (const auto& tile : tiles) {
        // The release cells alone: the rest of a preview (copies of the tiles and cards) is not read.
        const bool anyRealSlice = CardV3Actuator::GetActReleaseCells(&e, cell, tile.Crdnt, release, tiles, released);
        weigh(tile.Crdnt, released, anyRealSlice);
    }
}
}  // namespace

std::shared_ptr<AIInfo_ActStandPos> Enemy::DetectStandPosInfo(::Crdnt cell, const CardPtr& card) {
    const CardV3Actuator::CardList cards{card};
    auto rec = std::make_shared<AIInfo_ActStandPos>();
    DetectStand(*this, *rec, cell, card, cards, CardV3Actuator::GetReleaseRule(this, &cards), GetActTargetPos(card),
                StageCtrl::CurrentMap());
    return rec;
}

void Enemy::ScoreThePlacePos(AIInfo_ActPlacePos& place, const CardPtr& card) const {
    if (!card || card->Base.MainType != ECardMainType::Attack) {
        place.ScoreForCardPlayEff = 0;
        return;
    }
    // A weighted sum of who would be hit. With weights of 10 per opponent and -4 per teammate,
    // hitting one opponent and two teammates gives 10 - 8 = 2. Cards other than attacks score 0
    // for every placement, so their stands are not told apart by this number.
    const float v = EnemyAIConfV4.ScoreWtAttDmgOpponentAmt * static_cast<float>(place.InReleaseZoneOpponentAmt) +
                    EnemyAIConfV4.ScoreWtAttDmgTmtAmt * static_cast<float>(place.InReleaseZoneTeammateAmt);
    place.ScoreForCardPlayEff = RoundUtil::HalfToEven(v);
}

AIStandTable Enemy::GetStandPosInfoByKeyCard(const CardPtr& card, bool mustRealReachable) {
    AIStandTable table;
    Map64Ctrl* map = StageCtrl::CurrentMap();
    if (!map || !card) return table;
    CycleMemo* cycle = CycleOf(this);
    if (cycle)
        for (const auto& t : cycle->tables)
            if (t.card == card.get() && t.mustRealReachable == mustRealReachable) return CopyOfTable(t.asBuilt);
    const int dw = card->AIOptions.WT_ActEffFromStandPosToTargetDist;
    // The one-card list and its release rule serve every cell.
    const CardV3Actuator::CardList cards{card};
    const CardV3Actuator::ReleaseRule release = CardV3Actuator::GetReleaseRule(this, &cards);
    const ::Crdnt target = GetActTargetPos(card);
    // Most cells give no placement: their records are never made, one probe weighs every cell.
    AIInfo_ActStandPos probe;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const ::Crdnt cell{x, y};
            // Considers cells that can be entered, cells held by another enemy, which might be
            // free by the time they matter, and the current cell, which counts as occupied by the
            // enemy itself. The loop order, x and then y, becomes the record order on which later
            // ties depend.
            if (!map->CanStepInto(cell) && !HoldersOf(this, *map, cell).enemy && !(cell == Crdnt)) continue;
            DetectStand(*this, probe, cell, card, cards, release, target, map);
            if (!probe.IsValidStandPos()) continue;
            auto rec = std::make_shared<AIInfo_ActStandPos>(probe);
            // The occupancy lookup finds this very enemy on its own cell and would flag it as
            // taken by a teammate. Without the reset, TryAICycleCanDoCoreAct would drop the
            // current cell from its table.
            if (cell == Crdnt) rec->IsStandPosOccByTmt = false;
            rec->SetScore(rec->GetBestScoreOfPlacePos());
            // Distance times the card's weight: at 3 blocks and a weight of 5 this is 15, so a
            // positive weight favours distant stands and a negative one close stands.
            rec->ScoreOfActEffOnStandHere = GridMapUtils::GetBlockCntDistance(cell, rec->TargetPos) * dw;
            rec->ScoreOfActEffOnStandHere2 = 0;
            if (card->AIOptions.IsRankCrossD2 && GridMapUtils::IsInRelCrossLine(cell, rec->TargetPos, true))
                rec->ScoreOfActEffOnStandHere2 += 1000;
            if (mustRealReachable && rec->IsStandPosOccByTmt) continue;
            table.Add(std::move(rec));
        }
    if (cycle) cycle->tables.push_back({card.get(), mustRealReachable, CopyOfTable(table)});
    return table;
}

// Looks only at the teammate flag. Neither path nor step points are examined, so true means that
// some cell is unoccupied, not that the enemy can get there now.
bool Enemy::IsAnyOfStandPosReachable(const AIStandTable* table) {
    if (!table) return false;
    for (const auto& r : table->Records())
        if (!r->IsStandPosOccByTmt) return true;
    return false;
}

// ---- turn-end searches ----

std::shared_ptr<AIInfo_CloseAttTurnEndStandPos> Enemy::FindEndTurnStandPosOfCloseAttWarrior(
    const AIInfo_ActStandPos::List& toCheck, bool isForRunCoreCard, const CardPtr& nextKeyCard,
    const AIStandTable* nextTable) {
    const ::Crdnt target = GetActTargetPos(ToRunCard);
    const ::Crdnt playerCell = GetBestToAttackCrdnt();
    const bool nextIsNextTurn = MyAI && nextKeyCard && MyAI->EstimateCardForNextTurn() == nextKeyCard;
    const CrdntList enemyCells = EnemyCellsForAI();
    const CrdntList creatureCells = CreatureCellsForAI();
    Map64Ctrl* map = StageCtrl::CurrentMap();
    const auto finder = StillBoardFinder(*this);

    std::vector<std::shared_ptr<AIInfo_CloseAttTurnEndStandPos>> cands;
    auto findCand = [&cands](::Crdnt c) -> std::shared_ptr<AIInfo_CloseAttTurnEndStandPos> {
        for (const auto& k : cands)
            if (k->StandPos == c) return k;
        return nullptr;
    };
    // Every candidate's way to the target from one search outward from it.
    PointsToGoal toTarget(*this, *finder, playerCell, creatureCells, kManyCells);
    int lowest = 9999;
    MoveList cells;  // each record's cells, in one list reused
    for (const auto& rec : toCheck) {
        if (!rec) continue;
        int points = walkStepPointRuntime - rec->MoveCostToStandPos;
        // Cards with this option grant extra points by distance, one less than the blocks to the
        // player because the player's own cell is not entered. With 3 points left, a stand costing
        // 1 and the player 4 blocks away: 3 - 1 + 3 = 5.
        if (isForRunCoreCard && ToRunCard && ToRunCard->AIOptions.ShouldChargeStepPointByDistToTarget)
            points += std::max(0, GridMapUtils::GetBlockCntDistance(rec->StandPos, playerCell) - 1);
        cells = GetAllWalkablePos(rec->StandPos, points, nullptr, nullptr, finder.get());
        cells.push_back({rec->StandPos, 0, std::nullopt});
        for (const auto& m : cells) {
            // Ranges of neighbouring stands overlap. A cell already met is shared between the
            // records instead of being searched again, so a candidate belongs to several lists
            // while its cost is worked out once.
            auto cand = findCand(m.Crdnt);
            if (!cand) {
                cand = std::make_shared<AIInfo_CloseAttTurnEndStandPos>();
                cand->StandPos = m.Crdnt;
                toTarget.PathFrom(m.Crdnt, cand->PathNodesToTarget);
                cand->CostStepPointToTarget = toTarget.From(m.Crdnt).value_or(0);
                lowest = std::min(lowest, cand->CostStepPointToTarget);
                cands.push_back(cand);
            }
            rec->possibleCloseAttTurnEndPosList.push_back(cand);
        }
    }
    const CardPtr& deciding = isForRunCoreCard ? ToRunCard : nextKeyCard;
    // Lifts every cell of the next table up to the lowest cost, so being able to attack from there
    // counts as much as being nearest. With costs 2, 5 and 7 and just the last cell in the table,
    // the cells with 2 and 7 go on to the scoring.
    if (nextTable && deciding && deciding->AIOptions.IsAllSameScoreIfCanAtt)
        for (auto& c : cands)
            if (nextTable->Contains(c->StandPos)) c->CostStepPointToTarget = lowest;

    std::vector<std::shared_ptr<AIInfo_CloseAttTurnEndStandPos>> best;
    for (const auto& c : cands)
        if (c->CostStepPointToTarget == lowest) best.push_back(c);
    AI("最佳回合结束点的最低消耗是： " + std::to_string(lowest) + ", 可能最佳的回合结束站位个数：" +
       std::to_string(best.size()) + " / " + std::to_string(cands.size()));
    if (best.empty()) return nullptr;

    std::vector<Enemy*> closeMates;
    if (StageCtrl* stage = StageCtrl::Current())
        for (Enemy* e : stage->GetAllEnemiesExceptThis(this))
            if (e && !e->HasDead() && e->MyAI && e->MyAI->GetMoveLocStyle() == EnemyAI::EMoveLocStyle::Warrior_CloseAtt)
                closeMates.push_back(e);

    const bool push = isForRunCoreCard && ToRunCard && ToRunCard->AIOptions.IsForPushImpact;
    std::vector<PointsToGoal> toMates;
    // The own current cell is on the white list next to the mate's because the enemy still stands
    // there, while the paths measured start from the cells it might move to.
    for (Enemy* m : closeMates) toMates.emplace_back(*this, *finder, m->Crdnt, CrdntList{m->Crdnt, Crdnt}, best.size());
    for (auto& c : best) {
        if (nextTable && !nextTable->empty()) {
            // One turn's walk if the next key card is the one expected next turn, otherwise two,
            // as there is at least another turn to get into position.
            const int steps = nextIsNextTurn ? WalkStepPoint : 2 * WalkStepPoint;
            // Only the next table's cells of the walk range count below.
            const MoveList reach = ReachableAmong(*this, finder.get(), c->StandPos, steps, &enemyCells, *nextTable);
            std::int64_t high = -999;
            bool matched = false, anyFree = false;
            for (const auto& rec : nextTable->Records())
                for (const auto& r : reach)
                    if (r.Crdnt == rec->StandPos) {
                        matched = true;
                        high = std::max(high, rec->GetScore());
                        if (!rec->IsStandPosOccByTmt) anyFree = true;
                    }
            if (matched) {
                // A reachable stand free of teammates dominates everything else: with a best score
                // of 7 this gives (100000 + 70) * 100 = 10007000, against 7000 if all matching
                // stands are taken. The outer max turns a negative sum into 0, so having matches
                // never counts below having none.
                std::int64_t s = (anyFree ? 100000 : 0) + 10 * high;
                c->ScoreOfNextKCStandPos = std::max<std::int64_t>(0, s) * 100;
            }
        }
        std::int64_t mates = 0;
        for (PointsToGoal& toMate : toMates) mates += toMate.From(c->StandPos).value_or(0);
        // Counts in favour of the cell, so among otherwise equal cells the one farther from
        // close-combat teammates wins and the group spreads out. A mate without a path adds 0.
        c->ScoreOfDistToTmt = 10 * mates;
        if (push) {
            for (::Crdnt d : kCross) {
                if (!(c->StandPos + d == target)) continue;
                // The cell straight behind the target as seen from the candidate. From (3,4) with
                // the target at (4,4) the direction is (1,0) and the cell is (5,4). The bonus is
                // given if that cell is on the board and can't be entered; the board's edge
                // doesn't count.
                const ::Crdnt behind = target + d;
                if (GridMapUtils::IsInMap(behind) && map && !map->CanStepInto(behind))
                    c->ScoreOfNextKCStandPos += 100000;
            }
        }
        c->SetScore(c->ScoreOfNextKCStandPos + c->ScoreOfCoverTmt + c->ScoreOfDistToTmt);
    }
    // Sorting by cell makes the result independent of the order in which the stands were passed.
    // The strict comparison below then lets the smallest x, then y, win a tie, and the last loop
    // gives the current cell precedence over all equals.
    std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) {
        return a->StandPos.x != b->StandPos.x ? a->StandPos.x < b->StandPos.x : a->StandPos.y < b->StandPos.y;
    });
    std::shared_ptr<AIInfo_CloseAttTurnEndStandPos> choice;
    std::int64_t high = -999999;
    for (const auto& c : best)
        if (c->score > high) {
            high = c->score;
            choice = c;
        }
    for (const auto& c : best)
        if (c->score == high && c->StandPos == Crdnt) choice = c;
    std::string all = "可能最佳回合终站位情况：";
    for (const auto& c : best) all += AICellText(c->StandPos) + " = " + std::to_string(c->score) + ", ";
    AI(all);
    AI("最佳回合终站位是：" + AICellText(choice->StandPos) + "，得分是:" + std::to_string(choice->score) + " (" +
       std::to_string(choice->ScoreOfNextKCStandPos) + "+" + std::to_string(choice->ScoreOfCoverTmt) + "+" +
       std::to_string(choice->ScoreOfDistToTmt) + ")");
    return choice;
}

// Never returns null: with no suitable cell the answer is the current one without a path, which is
// why callers use the result unchecked.
std::shared_ptr<AIInfo_AssistGlobalTurnEndStandPos> Enemy::FindEndTurnStandPosOfAssistGlobal(const MoveList& cells) {
    std::vector<Enemy*> others;
    if (StageCtrl* stage = StageCtrl::Current())
        for (Enemy* e : stage->GetAllEnemiesExceptThis(this))
            if (e && !e->HasDead() && e->HPCurr >= 1) others.push_back(e);
    auto make = [](const ::Crdnt c, const std::optional<CrdntList>& path) {
        auto a = std::make_shared<AIInfo_AssistGlobalTurnEndStandPos>();
        a->StandPos = c;
        a->PathNodesToStandPos = path.value_or(CrdntList{});
        return a;
    };
    if (others.empty()) {
        if (cells.empty()) return make(Crdnt, std::nullopt);
        // Without living companions there is nobody to keep a distance from, so any cell will do.
        const auto& m = cells[RandomUtil::RandomIdx(static_cast<int>(cells.size()), false)];
        return make(m.Crdnt, m.PathSteps);
    }
    // Cells directly beside another living enemy are ruled out, the current cell included if it is
    // one. Should this rule out all of them, the enemy stays where it is.
    CrdntList forbidden;
    for (Enemy* e : others)
        for (::Crdnt d : kCross)
            if (GridMapUtils::IsInMap(e->Crdnt + d)) forbidden.push_back(e->Crdnt + d);
    const ::Crdnt playerCell = GetBestToAttackCrdnt();
    const auto finder = StillBoardFinder(*this);
    PointsToGoal toPlayer(*this, *finder, playerCell, CrdntList{playerCell}, cells.size());
    std::shared_ptr<AIInfo_AssistGlobalTurnEndStandPos> winner;
    int best = -9999;
    for (const auto& m : cells) {
        if (InList(forbidden, m.Crdnt)) continue;
        auto a = make(m.Crdnt, m.PathSteps);
        a->CostToOthers = 0;
        for (Enemy* e : others) a->CostToOthers += GridMapUtils::GetBlockCntDistance(m.Crdnt, e->Crdnt);
        a->CostToPlayer = toPlayer.From(m.Crdnt).value_or(0);
        const int s = a->GetCostScore();
        // The first cell wins a tie, except that the current cell replaces an equal one found
        // earlier, which avoids pointless walking.
        if (!winner || s > best || (s == best && m.Crdnt == Crdnt)) {
            winner = a;
            best = s;
        }
    }
    return winner ? winner : make(Crdnt, std::nullopt);
}

// Tries in turn: a stand within this turn's points; the best stand of the whole table if a path
// leads there; the reachable cell from which that stand is cheapest to approach. Changes costs and
// scores in the table's records, so it must be given a copy and not the memo's own records.
std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos> Enemy::FindEndTurnStandPosOfLongRngAttWarriorV2(
    const MoveList& reach, AIStandTable& table, ::Crdnt target, bool teammateBlockMe) {
    const CrdntList enemyCells = EnemyCellsForAI();
    const CrdntList creatureCells = CreatureCellsForAI();
    const auto finder = StillBoardFinder(*this);
    PointsToGoal toTarget(*this, *finder, target, creatureCells, reach.size());
    AIInfo_ActStandPos::List twoTurn, thisTurn;
    for (const auto& m : reach) {
        auto rec = table.Find(m.Crdnt);
        if (!rec) continue;
        rec->MoveCostToStandPos = m.StepCost;
        if (rec->IsStandPosOccByTmt) continue;
        const int c = toTarget.ToBeside(rec->StandPos);
        // Rewards distance, but only up to one turn's walk: with a WalkStepPoint of 3, a stand 3
        // points from the target's side gains 3, one 2 points away gains 2, and one 5 points away
        // gains nothing.
        if (c <= WalkStepPoint) rec->AddScore(c);
        twoTurn.push_back(rec);
        if (m.StepCost <= walkStepPointRuntime) thisTurn.push_back(rec);
    }
    auto make = [](::Crdnt c) {
        auto a = std::make_shared<AIInfo_LongRngAttTurnEndStandPos>();
        a->StandPos = c;
        return a;
    };
    if (!thisTurn.empty()) {
        auto best = AIInfo_ActStandPos::GetStandPosListWithBestScorePlacePos(&thisTurn);
        if (!best.empty()) {
            // Equal scores are settled by the cheaper walk, and equal walks by the order of reach.
            std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) {
                return a->MoveCostToStandPos < b->MoveCostToStandPos;
            });
            auto res = make(best.front()->StandPos);
            res->CostStepPointToCurrStandPost = best.front()->MoveCostToStandPos;
            AI("有在下回合可能抵达的执行站位：" + AICellText(res->StandPos));
            return res;
        }
    }
    std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos> result;
    if (!table.empty()) {
        const auto& all = table.Records();
        auto best = AIInfo_ActStandPos::GetStandPosListWithBestScorePlacePos(&all);
        std::vector<std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos>> cands;
        std::int64_t high = -99999;
        Map64Ctrl* map = StageCtrl::CurrentMap();
        for (const auto& rec : best) {
            auto a = make(rec->StandPos);
            // The white list lets the path run through teammates; with teammateBlockMe it is
            // withheld and they stand in the way like any obstacle.
            a->PathNodesToCurrStandPos =
                GetWalkStepPath(Crdnt, rec->StandPos, teammateBlockMe ? nullptr : &enemyCells, nullptr, finder.get());
            // 999 stands for no path, which puts such a stand behind those with a real one without
            // removing it, so a result exists even if all are cut off.
            a->CostStepPointToCurrStandPost =
                a->PathNodesToCurrStandPos.empty() ? 999 : GetTotalStepPointCostOfPath(&a->PathNodesToCurrStandPos);
            int e = 0;
            // Each enemy standing on the way counts as 3 more points. A path of 6 points through
            // one teammate scores -10 * 9 = -90 and loses to an open one of 8 points with -80.
            for (::Crdnt n : a->PathNodesToCurrStandPos)
                if (!(n == Crdnt) && map && map->GetOnFloorThingTypeHere<Enemy>(n)) e += 3;
            a->SetScore(-10 * static_cast<std::int64_t>(a->CostStepPointToCurrStandPost + e));
            if (!result || a->score > high) {
                high = a->score;
                result = a;
            }
            cands.push_back(a);
        }
        if (result) {
            std::vector<std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos>> tied;
            for (const auto& a : cands)
                if (a->score == high) tied.push_back(a);
            AI("有多个最高得分的站位：" + std::to_string(tied.size()) + ", 得分" + std::to_string(result->score));
            std::vector<Enemy*> longMates;
            if (StageCtrl* stage = StageCtrl::Current())
                for (Enemy* o : stage->GetAllEnemiesExceptThis(this))
                    if (o && !o->HasDead() && o->MyAI &&
                        o->MyAI->DefualtMoveLocStyle == EnemyAI::EMoveLocStyle::Warrior_LongRng)
                        longMates.push_back(o);
            if (!longMates.empty()) {
                std::int64_t h = -99999;
                std::shared_ptr<AIInfo_LongRngAttTurnEndStandPos> pick;
                std::vector<PointsToGoal> toMates;
                for (Enemy* o : longMates)
                    toMates.emplace_back(*this, *finder, o->Crdnt, CrdntList{o->Crdnt}, tied.size());
                for (auto& a : tied) {
                    // The points to each long-range teammate are subtracted, so among tied stands
                    // the one closest to them wins, the reverse of the close-combat search. The
                    // first of equal stands is kept.
                    for (PointsToGoal& toMate : toMates) a->AddScore(-toMate.ToBeside(a->StandPos));
                    if (!pick || a->score > h) {
                        h = a->score;
                        pick = a;
                    }
                }
                if (pick) result = pick;
            }
        }
    }
    if (!result) result = make(Crdnt);
    AI("没有在下回合可能抵达的执行站位，设定目标点位：" + AICellText(result->StandPos) + ", 得分" +
       std::to_string(result->score));
    // Asked without a white list, so this time teammates do block. The path found above may have
    // led through them, and the caller walks with the same strict rule.
    if (!GetWalkStepPath(Crdnt, result->StandPos, nullptr, nullptr, finder.get()).empty()) {
        AI("可寻路抵达，准备直接寻路去往");
        return result;
    }
    int lowest = 9999;
    std::vector<int> costs(reach.size(), -1);
    PointsToGoal toStand(*this, *finder, result->StandPos, enemyCells, reach.size());
    for (size_t i = 0; i < reach.size(); ++i) {
        // The block distance serves as a lower bound on the step points, so a cell farther away
        // than the best cost so far can't improve on it. This holds as long as no step costs less
        // than one point. Skipped cells keep -1 and can't match lowest below.
        if (GridMapUtils::GetBlockCntDistance(reach[i].Crdnt, result->StandPos) > lowest) continue;
        const int c = toStand.From(reach[i].Crdnt).value_or(0);
        costs[i] = c;
        lowest = std::min(lowest, c);
    }
    const MoveTargetPosInfo* pick = nullptr;
    for (size_t i = 0; i < reach.size(); ++i)
        if (costs[i] == lowest) {
            pick = &reach[i];
            // Among equal cells the last one is taken, unless the current cell is one of them;
            // then the enemy stays.
            if (reach[i].Crdnt == Crdnt) break;
        }
    if (!pick) return result;
    auto res = make(pick->Crdnt);
    res->PathNodesToCurrStandPos = pick->PathSteps.value_or(CrdntList{});
    res->CostStepPointToCurrStandPost = pick->StepCost;
    AI("无法寻路抵达，重新确定终点位置是：" + AICellText(res->StandPos));
    return res;
}

// ---- the walk range of the next act ----

int Enemy::GetWalkStepsForNextAct() {
    // Settled before anything is added, so neither extra steps nor the card's regeneration can
    // lift a movement ban. The lesser debuff takes one point at the end: 3 + 1 + 1 - 1 = 4, and
    // the result never drops below 0.
    if (IsHoldingActBuffDebuff("hs_actDebuff_noMove")) return 0;
    int steps = WalkStepPoint + ExtraWalkStepNextTurn;
    if (ToRunCard) steps += ToRunCard->GetPropWalkStepRegenValToSelf();
    if (IsHoldingActBuffDebuff("hs_actDebuff_lessMove")) steps -= 1;
    return std::max(0, steps);
}

Enemy::MoveList Enemy::GetAllWalkableForNextAct(int steps) {
    // Occupied cells that are not to block this forecast: the player's, those of living enemies
    // listed before this one that are able to walk, and those of three kinds of container. Enemies
    // with no step points stay obstacles, as they won't leave their cell by walking.
    CrdntList white;
    if (StageCtrl* stage = StageCtrl::Current()) {
        if (OnFloorThing* p = stage->PlayerRuntime.Get()) white.push_back(p->Crdnt);
        for (Enemy* e : stage->GetAllEnemiesBeforeThis(this))
            if (e && !e->HasDead() && e->WalkStepPoint > 0) white.push_back(e->Crdnt);
        for (OFTContainer* c : stage->GetAllOFTByType<OFTContainer>())
            if (c->NameKey == "e_032_iceCore" || c->NameKey == "e_026_fireCore" || c->NameKey == "e_015_boomerCore")
                white.push_back(c->Crdnt);
    }
    MoveList out = GetAllWalkablePos(Crdnt, steps, &white, nullptr, nullptr);
    out.push_back({Crdnt, 0, std::nullopt});
    return out;
}

std::vector<HighlightTileInfo> Enemy::GetAllPossibleExeHighlightInfo() {
    std::vector<HighlightTileInfo> out;
    for (::Crdnt c : GetAllPossibleAttackCrdnts()) {
        HighlightTileInfo h;
        h.SliceName = "AttackWarning";
        h.Crdnt = c;
        out.push_back(h);
    }
    return out;
}

/*
 * Decides which neighbouring cells a mover may step into and what entering each one costs, and
 * hands both to the A* search. A search first names its target, which also drops remembered
 * answers made under other settings, then asks for neighbours and costs cell by cell. The walking
 * model answers either through its virtual methods or, on the 8 by 8 board, through a small
 * adapter that reads lists as bits and remembered cells directly. A second search runs outward
 * from one goal and stores every cell's way to it. The remaining models swap in their own rules
 * for entry and cost.
 */
#include "game/map/MapActorWalkPathfinder.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/Creature.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FightContext.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"

namespace {
// Act state key that lowers a floor's step cost to 1, as floating does; both models that look it
// up go through MapWalkerQueries.
const std::string kDarkKing = "hs_actBuff_darkKing";
Map64Ctrl* CurrentGrid() {
    FightContext* stage = FightContext::Current();
    return stage ? stage->Board() : nullptr;
}
// An absent list holds nothing, the same as an empty one.
bool Holds(const std::optional<std::vector<Crdnt>>& list, Crdnt c) {
    return list && std::find(list->begin(), list->end(), c) != list->end();
}
// A white or black list read once per expansion rather than once per neighbour: the 8 by 8
// board's cells as bits, any other cell by the list itself.
class ListCells {
public:
    // Keeps a reference to the list, so the list must outlive this object. Board cells become bit
    // x * 8 + y: cell (1, 2) sets bit 10. A duplicate sets the same bit again, and a cell off the
    // board sets none, since its shift could leave the 64 bits.
    explicit ListCells(const std::optional<std::vector<Crdnt>>& list) : list(list) {
        if (list)
            for (Crdnt c : *list)
                if (OnBoard(c)) bits |= uint64_t{1} << (c.x * 8 + c.y);
    }
    bool Has(Crdnt c) const { return OnBoard(c) ? (bits >> (c.x * 8 + c.y)) & 1 : Holds(list, c); }
    // Leaves out the list's cells off the board, so it suits callers that ask about board cells
    // alone.
    uint64_t BoardBits() const { return bits; }

private:
    static bool OnBoard(Crdnt c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; }
    const std::optional<std::vector<Crdnt>>& list;
    uint64_t bits = 0;
};
}  // namespace

// Counts step points, not search cost: a floor of StepCost 2 adds 2 here but 200 in EntryCost. A
// missing grid or floor counts 1 per cell, and an empty path costs 0.
int MapWalkerQueries::StepPointCostOfPath(const Creature* c, const std::vector<Crdnt>& path, Map64Ctrl* grid) {
    int total = 0;
    for (Crdnt cell : path) {
        FloorTile* ft = grid ? grid->GetFloorGOByCrdnt(cell) : nullptr;
        total += (!ft || (c && c->IsFloating)) ? 1 : ft->StepCost;
    }
    return total;
}

// An explicitly set Grid wins over the walker's own, and the current fight's board comes last. The
// result can be null when there is no fight, so callers check it.
Map64Ctrl* MapActorWalkPathfinder::Map() const {
    if (Grid) return Grid;
    if (creature && creature->OnGrid) return creature->OnGrid.Get();
    return CurrentGrid();
}

// Left unscaled on purpose of the units: neighbouring cells are 1 apart while a plain step costs
// 100, so the estimate stays far below the real cost and mainly sorts cells of equal cost.
int MapActorWalkPathfinder::GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) {
    return GridMapUtils::GetBlockCntDistance(fromCrdnt, toCrdnt);
}

// Turning it on while already on keeps what is remembered; turning it off and on again starts
// afresh. Board changes made in between are not noticed, so a caller must do that itself after
// moving things or changing floors.
void MapActorWalkPathfinder::RememberCells(bool on) {
    if (on && !memoOn) {
        memo.cells = {};
        memo.madeUnder = {Map(), creature, SkipStepCost, TrapAttention, WithFloorExtraCost};
    }
    memoOn = on;
}

// Has to run before a search reads any remembered cell. The white and black lists are not among
// the compared settings because Enterable and EntryCost don't read them, so changing a list
// between searches leaves the remembered answers valid.
void MapActorWalkPathfinder::SetTargetCrdnt(Crdnt target) {
    CurrentTargetCrdnt = target;
    if (!memoOn) return;
    // A changed setting or grid makes every remembered answer stale.
    const Memo::Settings now{Map(), creature, SkipStepCost, TrapAttention, WithFloorExtraCost};
    if (!(memo.madeUnder == now)) {
        memo.cells = {};
        memo.madeUnder = now;
    }
}

// Null means "work it out each time": either remembering is off or the cell lies outside the 8 by
// 8 table, as on a larger grid.
MapActorWalkPathfinder::Memo::Cell* MapActorWalkPathfinder::MemoOf(Crdnt c) {
    if (!memoOn || c.x < 0 || c.x >= Memo::kSide || c.y < 0 || c.y >= Memo::kSide) return nullptr;
    return &memo.cells[static_cast<size_t>(c.x * Memo::kSide + c.y)];
}

// The known flag is needed because a null creature equals the initial value of the pointer. With
// no creature both casts give null, so the walker is neither enemy nor player.
const MapActorWalkPathfinder::WalkerKind& MapActorWalkPathfinder::KindOfWalker() const {
    if (!walkerKind.known || walkerKind.of != creature) {
        walkerKind.of = creature;
        walkerKind.known = true;
        walkerKind.enemy = dynamic_cast<const Enemy*>(creature) != nullptr;
        walkerKind.player = dynamic_cast<const Player*>(creature) != nullptr;
    }
    return walkerKind;
}

// Needs a non-null map. An enemy with TrapAttention off is barred from a cell whose trap is
// MustAttention; with TrapAttention on the same cell may be entered, and EntryCost makes it dear
// instead. The lists are left to the callers, so the remembered answer holds whatever they
// contain.
bool MapActorWalkPathfinder::Enterable(Map64Ctrl* map, Crdnt n) {
    Memo::Cell* m = MemoOf(n);
    if (m && m->enterable >= 0) return m->enterable == 1;
    bool ok = true;
    const bool carefulEnemy = creature && KindOfWalker().enemy && !TrapAttention;
    if (carefulEnemy)
        if (auto* trap = map->GetOnFloorThingTypeHere<OFTTrap>(n);
            trap && trap->AttentionLv == OFTTrap::EAttentionLv::MustAttention)
            ok = false;
    if (ok) ok = map->CanStepInto(n);
    if (m) m->enterable = ok ? 1 : 0;
    return ok;
}

// The qualified call bypasses virtual dispatch, so an override of GetWalkableNeighbors that
// forwards to this method can't send the two calling each other forever.
std::vector<Crdnt> MapActorWalkPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    MapActorWalkPathfinder::GetWalkableNeighbors(crdnt, out);
    return out;
}

// The white list is asked first and overrules both the black list and the floor: a cell on both
// lists is walkable, even one CanStepInto would refuse. The output is cleared before the map
// check, so without a map the caller gets an empty list rather than the previous cell's
// neighbours.
void MapActorWalkPathfinder::GetWalkableNeighbors(Crdnt crdnt, std::vector<Crdnt>& out) {
    out.clear();
    Map64Ctrl* map = Map();
    if (!map) return;
    const ListCells white(WhtPosList), black(BlkPosList);
    auto consider = [&](Crdnt n) {
        if (white.Has(n)) {
            out.push_back(n);
            return;
        }
        if (black.Has(n)) return;
        if (Enterable(map, n)) out.push_back(n);
    };
    Crdnt cross[4];
    const int n = GridMapUtils::GetCrossNeighbours(crdnt, cross);
    for (int i = 0; i < n; ++i) consider(cross[i]);
}

// Remembers the entry cost alone, never the sum: a cell costing 200 gives 500 when reached at 300
// and 900 when reached at 700.
int MapActorWalkPathfinder::WalkCost(Crdnt c, int g) {
    // The entry cost of a cell does not depend on the cost so far.
    Memo::Cell* m = MemoOf(c);
    if (m && m->hasCost) return g + m->cost;
    const int cost = EntryCost(c);
    if (m) {
        m->cost = cost;
        m->hasCost = true;
    }
    return g + cost;
}

// Builds the cost in hundreds from the floor, then adds surcharges. With TrapAttention on, an ice
// floor of StepCost 2 costs 201, and 1201 once it holds one trap that is not Ignore.
int MapActorWalkPathfinder::EntryCost(Crdnt c) const {
    Map64Ctrl* map = Map();
    int step = 100;
    if (FloorTile* ft = map ? map->GetFloorGOByCrdnt(c) : nullptr) {
        int s = ft->StepCost;
        // Floating or the state replaces the step cost before the multiplication, so the floor's
        // extra cost and the trap surcharges still apply to such a walker.
        if (creature && creature->IsFloating) s = 1;
        if (creature && MapWalkerQueries::HoldsActState(creature, kDarkKing)) s = 1;
        step = s * 100;
        if (WithFloorExtraCost) step += ft->PathFindExtraCost;
        if (TrapAttention && eng::detail::CachedCast<IceTile>(ft)) step += 1;
    }
    if (map) {
        const auto traps = map->GetAllOnFloorThingTypeHere<OFTTrap>(c);
        if (!traps.empty()) {
            // The first trap alone decides the 1000 surcharge; further traps add just their count,
            // so two traps led by one that is not Ignore add 1002.
            const OFTTrap* first = traps.front();
            if (TrapAttention) {
                if (first->AttentionLv != OFTTrap::EAttentionLv::Ignore) step += 1000;
                if (traps.size() >= 2) step += static_cast<int>(traps.size());
            } else if (first->AttentionLv == OFTTrap::EAttentionLv::MustAttention) {
                step += 1000;
            }
        }
        if (TrapAttention && map->GetOnFloorThingTypeHere<OFTC_FakeEnemy>(c)) step += 1;
    }
    int playerExtra = 0;
    // Charged to player walkers whatever TrapAttention says. Values of 0 or below are skipped, so
    // a thing can't make its cell cheaper.
    if (map && creature && KindOfWalker().player)
        if (auto* list = map->GetOnFloorThingsByCrdnt(c))
            for (OnFloorThing* o : *list)
                if (o && o->ExtraPlayerPathFindingG > 0) playerExtra += o->ExtraPlayerPathFindingG;
    // Overrides everything gathered above, traps and player extras included, so the search then
    // looks for the fewest cells.
    if (SkipStepCost) return 100;
    return step + playerExtra;
}

int MapActorWalkPathfinder::GetGVal(Crdnt crdnt, int costSoFar) { return WalkCost(crdnt, costSoFar); }

// The walking model as AStarPathfindUtil::FindOnBoard reads it: GetWalkableNeighbors and
// GetGVal for board cells, the lists read once per search.
class MapActorWalkPathfinder::OnBoard {
public:
    // The temporary ListCells are read within the initialisers and just their bits are kept. Later
    // changes to the lists are not seen, so a new object is needed per search.
    OnBoard(MapActorWalkPathfinder& m, Map64Ctrl* map)
        : m(m), map(map), white(ListCells(m.WhtPosList).BoardBits()), black(ListCells(m.BlkPosList).BoardBits()) {}
    // The caller's array needs room for four cells. The order of the four tests can decide which
    // of several equally cheap paths a search returns, so it should not be rearranged.
    int Neighbours(Crdnt c, Crdnt* out) {
        int n = 0;
        auto consider = [&](Crdnt to) {
            if (Passable(to)) out[n++] = to;
        };
        // GetCrossLines(c, 1, 1)'s order.
        if (c.x < 7) consider({c.x + 1, c.y});
        if (c.x > 0) consider({c.x - 1, c.y});
        if (c.y < 7) consider({c.x, c.y + 1});
        if (c.y > 0) consider({c.x, c.y - 1});
        return n;
    }
    // What the model remembers is read here; the rest is asked of the model.
    int GVal(Crdnt c, int costSoFar) {
        if (m.memoOn)
            if (const Memo::Cell& cell = m.memo.cells[At(c)]; cell.hasCost) return costSoFar + cell.cost;
        return m.WalkCost(c, costSoFar);
    }
    // At most 7 + 7 = 14 on this board, less than one plain step of 100.
    static int HVal(Crdnt c, Crdnt end) { return GridMapUtils::GetBlockCntDistance(c, end); }
    // Whether a step may enter the cell (Neighbours' test for one cell).
    bool Enters(Crdnt c) { return Passable(c); }

private:
    // Unchecked index shared by the list bits and the remembered cells; it holds for cells with
    // both coordinates from 0 to 7.
    static size_t At(Crdnt c) { return static_cast<size_t>(c.x * Memo::kSide + c.y); }
    // Same precedence as GetWalkableNeighbors: white, then black, then the floor, with a
    // remembered answer sparing the call.
    bool Passable(Crdnt to) {
        const uint64_t bit = uint64_t{1} << At(to);
        if (white & bit) return true;
        if (black & bit) return false;
        if (m.memoOn)
            if (const signed char e = m.memo.cells[At(to)].enterable; e >= 0) return e == 1;
        return m.Enterable(map, to);
    }
    MapActorWalkPathfinder& m;
    Map64Ctrl* map;
    const uint64_t white, black;
};

// The type test is exact because the adapter calls WalkCost and Enterable directly, which would
// bypass a derived model's overrides. Such models, larger grids and cells off the board take the
// general search.
std::vector<Crdnt> MapActorWalkPathfinder::FindPath(Crdnt start, Crdnt end) {
    auto onBoard = [](Crdnt c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; };
    const bool boardGrid = GridMapUtils::mapInnerX == Crdnt{0, 7} && GridMapUtils::mapInnerY == Crdnt{0, 7};
    Map64Ctrl* map = Map();
    if (typeid(*this) != typeid(MapActorWalkPathfinder) || !boardGrid || !map || !onBoard(start) || !onBoard(end))
        return AStarPathfindUtil::StartFinding(*this, start, end);
    // Comes before the adapter is built and used, as stale remembered cells are dropped here.
    SetTargetCrdnt(end);
    OnBoard model(*this, map);
    return AStarPathfindUtil::FindOnBoard(model, start, end);
}

// Follows the next links from cell to cell. With the goal at (0, 0) and a straight way from (0,
// 2), index 2 leads to 1 and then 0, giving (0, 1), (0, 0). The guard bounds the walk to the
// board's 64 cells.
void MapActorWalkPathfinder::PathsToGoal::PathFrom(Crdnt c, std::vector<Crdnt>& out) const {
    out.clear();
    if (c.x < 0 || c.x >= 8 || c.y < 0 || c.y >= 8 || c == goal) return;
    int at = c.x * 8 + c.y;
    if (g[static_cast<size_t>(at)] == kUnreached) return;
    for (int guard = 0; guard < 64 && !(Crdnt{at / 8, at % 8} == goal); ++guard) {
        at = next[static_cast<size_t>(at)];
        out.push_back({at / 8, at % 8});
    }
}

// A value of 0 covers the goal itself, a cell off the board and a cell with no path. Otherwise an
// answer needs least and most points to agree: cheapest paths of 3 and 4 points give nothing, and
// the caller has to run FindPath.
std::optional<int> MapActorWalkPathfinder::PathsToGoal::PointsOfFindPath(Crdnt c) const {
    if (c.x < 0 || c.x >= 8 || c.y < 0 || c.y >= 8 || c == goal) return 0;
    const size_t at = static_cast<size_t>(c.x * 8 + c.y);
    // FindPath searches every cell it can reach before it gives up.
    if (g[at] == kUnreached) return 0;
    if (!pointsGiven || !cheapestAsFindPath || leastPoints[at] != mostPoints[at]) return std::nullopt;
    return leastPoints[at];
}

// Doesn't depend on step points having been given, since routes are counted either way. An
// unreached cell counts as true because both paths are empty.
bool MapActorWalkPathfinder::PathsToGoal::PathIsFindPaths(Crdnt c) const {
    if (c.x < 0 || c.x >= 8 || c.y < 0 || c.y >= 8 || c == goal) return true;
    const size_t at = static_cast<size_t>(c.x * 8 + c.y);
    return g[at] == kUnreached || (cheapestAsFindPath && routes[at] == 1);
}

// Dijkstra's search run backwards from the goal. leastPoints, mostPoints and routes are not reset
// for cells it fails to reach, so a reused result must have g checked against kUnreached before
// they are read.
bool MapActorWalkPathfinder::FindPathsTo(Crdnt goal, PathsToGoal& out, const std::array<int, 64>* stepPoints) {
    auto onBoard = [](Crdnt c) { return c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8; };
    const bool boardGrid = GridMapUtils::mapInnerX == Crdnt{0, 7} && GridMapUtils::mapInnerY == Crdnt{0, 7};
    Map64Ctrl* map = Map();
    if (typeid(*this) != typeid(MapActorWalkPathfinder) || !boardGrid || !map || !onBoard(goal)) return false;
    SetTargetCrdnt(goal);
    OnBoard model(*this, map);
    out.goal = goal;
    out.g.fill(PathsToGoal::kUnreached);
    out.next.fill(-1);
    out.pointsGiven = stepPoints != nullptr;
    out.cheapestAsFindPath = true;
    std::array<bool, 64> done{};
    const int end = goal.x * 8 + goal.y;
    out.g[static_cast<size_t>(end)] = 0;
    out.leastPoints[static_cast<size_t>(end)] = out.mostPoints[static_cast<size_t>(end)] = 0;
    out.routes[static_cast<size_t>(end)] = 1;
    uint64_t open = uint64_t{1} << end;  // reached, not yet settled
    // A step from a cell into `into` costs entering `into`, whatever the cell: so the cost of a
    // cell's path is the cost of entering the cell after it plus that cell's own cost.
    while (open) {
        int into = -1;
        // Visits the set bits of open, clearing the lowest each round, and picks the cheapest
        // cell. The strict comparison gives ties to the lowest index, which keeps the chosen paths
        // the same from run to run.
        for (uint64_t rest = open; rest; rest &= rest - 1) {
            const int i = __builtin_ctzll(rest);
            if (into < 0 || out.g[static_cast<size_t>(i)] < out.g[static_cast<size_t>(into)]) into = i;
        }
        open &= ~(uint64_t{1} << into);
        done[static_cast<size_t>(into)] = true;
        const Crdnt intoCell{into / 8, into % 8};
        std::array<Crdnt, 4> around;
        int n = 0;
        if (intoCell.x < 7) around[static_cast<size_t>(n++)] = {intoCell.x + 1, intoCell.y};
        if (intoCell.x > 0) around[static_cast<size_t>(n++)] = {intoCell.x - 1, intoCell.y};
        if (intoCell.y < 7) around[static_cast<size_t>(n++)] = {intoCell.x, intoCell.y + 1};
        if (intoCell.y > 0) around[static_cast<size_t>(n++)] = {intoCell.x, intoCell.y - 1};
        // Tested after the cell was given its own cost and next link: a walker may stand on a cell
        // nobody can enter and still walk away from it. A goal that can't be entered leaves every
        // other cell unreached.
        if (!model.Enters(intoCell)) continue;  // no step enters it, so no path goes through it
        const size_t i = static_cast<size_t>(into);
        // With an entry cost of 100 for the goal and 200 for the cell beside it, that neighbour
        // gets 100 and the cell behind it 300.
        const int cost = model.GVal(intoCell, out.g[i]);
        const int entry = cost - out.g[i];
        // One ice cell at 101 is enough to withdraw the promise for the whole result, whereas a
        // trap's 1000 keeps it.
        if (entry <= 0 || entry % 100 != 0) out.cheapestAsFindPath = false;
        // Without step points these stay 0, and pointsGiven stops PointsOfFindPath from handing
        // them out.
        const int points = stepPoints ? (*stepPoints)[i] : 0;
        for (int k = 0; k < n; ++k) {
            const Crdnt from = around[static_cast<size_t>(k)];
            const size_t f = static_cast<size_t>(from.x * 8 + from.y);
            if (done[f]) continue;
            // A first or cheaper way replaces the points and route count outright, as those of the
            // dearer way no longer belong to a cheapest path.
            if (out.g[f] == PathsToGoal::kUnreached || cost < out.g[f]) {
                out.g[f] = cost;
                out.next[f] = static_cast<signed char>(into);
                out.leastPoints[f] = out.leastPoints[i] + points;
                out.mostPoints[f] = out.mostPoints[i] + points;
                out.routes[f] = out.routes[i];
                open |= uint64_t{1} << f;
            } else if (cost == out.g[f]) {
                // Another cheapest way on: entries above 0 settle every cell after the cells
                // its cheapest paths step into.
                out.leastPoints[f] = std::min(out.leastPoints[f], out.leastPoints[i] + points);
                out.mostPoints[f] = std::max(out.mostPoints[f], out.mostPoints[i] + points);
                // Stops at 2, meaning "more than one", so the count can't overflow its byte
                // however many routes join. The next link keeps the way found first.
                out.routes[f] = static_cast<unsigned char>(std::min(2, out.routes[f] + out.routes[i]));
            }
        }
    }
    return true;
}

// Ignores the white and black lists. One thing that can be hit opens a cell CanStepInto refuses,
// and the break keeps that cell from being added once per such thing.
std::vector<Crdnt> MapActorMagicPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = Map();
    if (!map) return out;
    for (Crdnt n : GridMapUtils::GetCrossLines(crdnt, 1, 1)) {
        if (map->CanStepInto(n)) {
            out.push_back(n);
            continue;
        }
        if (auto* list = map->GetOnFloorThingsByCrdnt(n))
            for (OnFloorThing* o : *list)
                if (dynamic_cast<OFTCanBeHit*>(o)) {
                    out.push_back(n);
                    break;
                }
    }
    return out;
}

// Floor cost alone: floating, traps and the walking switches don't count, and a cell without a
// floor costs 100.
int MapActorMagicPathfinder::GetGVal(Crdnt crdnt, int costSoFar) {
    Map64Ctrl* map = Map();
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(crdnt) : nullptr;
    return costSoFar + (ft ? ft->StepCost * 100 : 100);
}

// The player is looked up in the current fight even when another Grid is set. The cell costs are
// inherited from the walking model.
std::vector<Crdnt> MapEnemyAIDetectPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = Map();
    if (!map) return out;
    FightContext* stage = FightContext::Current();
    OnFloorThing* player = stage ? stage->PlayerThing() : nullptr;
    for (Crdnt n : GridMapUtils::GetCrossLines(crdnt, 1, 1))
        if (map->CanStepInto(n) || (player && player->Crdnt == n)) out.push_back(n);
    return out;
}

namespace {
// Same order of preference as MapActorWalkPathfinder::Map, for a model that does not derive from
// it.
Map64Ctrl* GridOf(Map64Ctrl* grid, Creature* c) {
    if (grid) return grid;
    if (c && c->OnGrid) return c->OnGrid.Get();
    return CurrentGrid();
}
}  // namespace

// The target is accepted even if something stands on it, so SetTargetCrdnt must come before the
// search. Without a grid the target is the one cell that can be entered.
std::vector<Crdnt> MapEnemyAIWalkAttackPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    Map64Ctrl* map = GridOf(Grid, creature);
    for (Crdnt n : GridMapUtils::GetCrossLines(crdnt, 1, 1))
        if (n == CurrentTargetCrdnt || (map && map->CanStepInto(n))) out.push_back(n);
    return out;
}

// A missing floor returns 100 before the creature is looked at; otherwise floating or the state
// brings any step cost down to 100.
int MapEnemyAIWalkAttackPathfinder::GetGVal(Crdnt crdnt, int costSoFar) {
    Map64Ctrl* map = GridOf(Grid, creature);
    FloorTile* ft = map ? map->GetFloorGOByCrdnt(crdnt) : nullptr;
    if (!ft) return costSoFar + 100;
    int s = ft->StepCost;
    if (creature && creature->IsFloating) s = 1;
    if (MapWalkerQueries::HoldsActState(creature, kDarkKing)) s = 1;
    return costSoFar + s * 100;
}

int MapEnemyAIWalkAttackPathfinder::GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) {
    return GridMapUtils::GetBlockCntDistance(fromCrdnt, toCrdnt);
}

// Reads no map, so obstacles don't matter. As every cell off the black list is open anyway, the
// white list has an effect just for cells on both lists.
std::vector<Crdnt> MapGhostPathfinder::GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) {
    std::vector<Crdnt> out;
    for (Crdnt n : GridMapUtils::GetCrossLines(crdnt, 1, 1)) {
        if (Holds(WhtPosList, n)) {
            out.push_back(n);
            continue;
        }
        if (!Holds(BlkPosList, n)) out.push_back(n);
    }
    return out;
}

int MapGhostPathfinder::GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) {
    return GridMapUtils::GetBlockCntDistance(fromCrdnt, toCrdnt);
}

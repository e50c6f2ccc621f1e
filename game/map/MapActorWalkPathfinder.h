#pragma once
// The grid's cost models for the A* search. A plain step costs 100, so floor step costs count in
// hundreds; traps add a heavy surcharge and ice, fake enemies and stacked traps small ones that
// steer paths around them. The walking model is tuned per walker by three switches and optional
// white and black lists of cells. The models read the walker's grid, else the current fight's.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/IAStarMapPathfinder.h"
#include "game/core/WiredInterface.h"

class Creature;
class Map64Ctrl;

// What the cost models ask of the creatures built later: creatures implement it and game/boot
// sets it; with none set no creature holds a state and a path costs its floors' step costs.
class MapWalkerQueries : public WiredInterface<MapWalkerQueries> {
public:
    virtual ~MapWalkerQueries() = default;
    // Whether the creature's act buffs and debuffs hold the state of that key.
    virtual bool IsHoldingActState(const Creature*, const std::string& /*key*/) { return false; }
    // The creature's step points to walk the cells in order (Creature::GetTotalStepPointCostOfPath);
    // by default the floor step cost of each cell of the grid, 1 for a floating walker or no floor.
    virtual int StepPointCostOfPath(const Creature* c, const std::vector<Crdnt>& path, Map64Ctrl* grid);

    static bool HoldsActState(const Creature* c, const std::string& key) {
        return c && Get().IsHoldingActState(c, key);
    }
    static int PathCost(const Creature* c, const std::vector<Crdnt>& path, Map64Ctrl* grid) {
        return Get().StepPointCostOfPath(c, path, grid);
    }
};

class MapActorWalkPathfinder : public IAStarMapPathfinder {
public:
    Crdnt CurrentTargetCrdnt{0, 0};
    std::optional<std::vector<Crdnt>> WhtPosList;
    std::optional<std::vector<Crdnt>> BlkPosList;
    bool SkipStepCost = false;
    bool TrapAttention = true;
    bool WithFloorExtraCost = false;
    Creature* creature = nullptr;

    MapActorWalkPathfinder() = default;
    explicit MapActorWalkPathfinder(Creature* e) : creature(e) {}
    MapActorWalkPathfinder(std::optional<std::vector<Crdnt>> whtPosList, std::optional<std::vector<Crdnt>> blkPosList,
                           Creature* e)
        : WhtPosList(std::move(whtPosList)), BlkPosList(std::move(blkPosList)), creature(e) {}

    // The grid searched; set it to search another than the walker's or the current fight's.
    Map64Ctrl* Grid = nullptr;

    void SetTargetCrdnt(Crdnt target) override;
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    void GetWalkableNeighbors(Crdnt crdnt, std::vector<Crdnt>& out) override;
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
    int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;

    // Remembers, across searches, whether each cell can be entered and what entering it costs:
    // for a caller running many searches on a board that holds still (all the cells of a walk
    // range). Off by default, as a finder kept over frames must see the board change; turning
    // it off forgets. A changed setting or grid forgets as well (checked as each search starts).
    void RememberCells(bool on);
    bool RemembersCells() const { return memoOn; }

    // AStarPathfindUtil::StartFinding(*this, start, end): this very model on the 8 by 8 board
    // runs the search's board form, any other (a derived model, a larger grid) the search itself.
    std::vector<Crdnt> FindPath(Crdnt start, Crdnt end);

    // Every board cell's cheapest path to one goal under this model and its lists, from one
    // search outward from the goal: for a caller that needs the paths of many cells to the same
    // cell (on 64 cells it costs about one search). Of equally cheap paths it keeps the same one
    // every time, not necessarily the one FindPath returns; it also tells, cell by cell, when
    // FindPath's path or its step points are known without running FindPath.
    //
    // Why it can tell: when entering every cell costs a positive multiple of 100 (every walk on
    // the shipped floors but a cost model minding ice, fake enemies or stacked traps), FindPath's
    // estimate of at most 14 never outweighs a step, so no cost it has given is ever lowered and
    // the path it returns is one of the cheapest. Which of them depends on its order among ties,
    // which one search from the goal can't replay; but a cell with one cheapest path has FindPath's,
    // and a cell whose cheapest paths all cost the same step points has FindPath's step points.
    struct PathsToGoal {
        static constexpr int kUnreached = -1;
        Crdnt goal{0, 0};
        std::array<int, 64> g{};             // cost from the cell to the goal; kUnreached when none
        std::array<signed char, 64> next{};  // the cell after it on its path
        // Over the cell's cheapest paths: the fewest and the most step points, and how many such
        // paths there are (2 meaning more than one). Filled when step points were given.
        std::array<int, 64> leastPoints{}, mostPoints{};
        std::array<unsigned char, 64> routes{};
        bool pointsGiven = false;
        bool cheapestAsFindPath = false;  // every entry cost a positive multiple of 100
        // The path from c (left out) to the goal (included), as FindPath's less its first cell:
        // empty when c is the goal or never reaches it. Written into out, which is cleared first.
        void PathFrom(Crdnt c, std::vector<Crdnt>& out) const;
        // The step points of FindPath(c, goal) less its first cell (0 when that is empty), when
        // this search knows them; nothing when only FindPath can tell.
        std::optional<int> PointsOfFindPath(Crdnt c) const;
        // Whether PathFrom(c) is FindPath's path less its first cell.
        bool PathIsFindPaths(Crdnt c) const;
    };
    // False, with nothing filled, unless this very model searches the 8 by 8 board (a derived
    // model or a larger grid: ask FindPath per cell). stepPoints, when given, holds the walker's
    // step points for entering each board cell (x * 8 + y), as its path costs count them.
    bool FindPathsTo(Crdnt goal, PathsToGoal& out, const std::array<int, 64>* stepPoints = nullptr);

protected:
    Map64Ctrl* Map() const;
    // costSoFar plus the cost of entering crdnt.
    int WalkCost(Crdnt crdnt, int costSoFar);
    // The cost of entering crdnt for the walker with the given trap attention.
    int EntryCost(Crdnt crdnt) const;
    // Not in the lists' terms: the floor, the things on it and, for an enemy not minding traps,
    // no trap it must mind.
    bool Enterable(Map64Ctrl* map, Crdnt crdnt);

private:
    class OnBoard;
    // The walker's kind, looked up once per walker rather than on every cell.
    struct WalkerKind {
        const Creature* of = nullptr;
        bool known = false, enemy = false, player = false;
    };
    const WalkerKind& KindOfWalker() const;
    mutable WalkerKind walkerKind;

    struct Memo {
        static constexpr int kSide = 8;
        struct Cell {
            signed char enterable = -1;  // -1: not known yet
            bool hasCost = false;
            int cost = 0;
        };
        struct Settings {
            Map64Ctrl* grid = nullptr;
            Creature* creature = nullptr;
            bool skipStepCost = false, trapAttention = true, withFloorExtraCost = false;
            bool operator==(const Settings&) const = default;
        };
        std::array<Cell, kSide * kSide> cells{};
        Settings madeUnder;
    };
    Memo::Cell* MemoOf(Crdnt crdnt);
    bool memoOn = false;
    Memo memo;
};

// Passes through cells held by things that can be hit.
class MapActorMagicPathfinder : public MapActorWalkPathfinder {
public:
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    void GetWalkableNeighbors(Crdnt crdnt, std::vector<Crdnt>& out) override {
        out = GetAllWalkableNeighborNodesCrdnt(crdnt);
    }
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
};

// Enters the player's cell as well; costs as walking without a creature.
class MapEnemyAIDetectPathfinder : public MapActorWalkPathfinder {
public:
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    void GetWalkableNeighbors(Crdnt crdnt, std::vector<Crdnt>& out) override {
        out = GetAllWalkableNeighborNodesCrdnt(crdnt);
    }
};

// Enters its target's cell; floors only, no surcharges.
class MapEnemyAIWalkAttackPathfinder : public IAStarMapPathfinder {
public:
    Crdnt CurrentTargetCrdnt{0, 0};
    Creature* creature = nullptr;
    Map64Ctrl* Grid = nullptr;
    explicit MapEnemyAIWalkAttackPathfinder(Creature* e) : creature(e) {}
    void SetTargetCrdnt(Crdnt target) override { CurrentTargetCrdnt = target; }
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
    int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;
};

// Goes everywhere but its black list; every step 100.
class MapGhostPathfinder : public IAStarMapPathfinder {
public:
    Crdnt CurrentTargetCrdnt{0, 0};
    std::optional<std::vector<Crdnt>> WhtPosList;
    std::optional<std::vector<Crdnt>> BlkPosList;
    MapGhostPathfinder() = default;
    MapGhostPathfinder(std::optional<std::vector<Crdnt>> whtPosList, std::optional<std::vector<Crdnt>> blkPosList)
        : WhtPosList(std::move(whtPosList)), BlkPosList(std::move(blkPosList)) {}
    void SetTargetCrdnt(Crdnt target) override { CurrentTargetCrdnt = target; }
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    int GetGVal(Crdnt, int costSoFar) override { return costSoFar + 100; }
    using IAStarMapPathfinder::GetGVal;
    int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;
};

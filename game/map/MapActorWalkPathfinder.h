#pragma once
// The grid's cost models for the A* search. A plain step costs 100, so floor step costs count in
// hundreds; traps add a heavy surcharge and ice, fake enemies and stacked traps small ones that
// steer paths around them. The walking model is tuned per walker by three switches and optional
// white and black lists of cells. The models read the walker's grid, else the current fight's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/IAStarMapPathfinder.h"

class Creature;
class Map64Ctrl;

// What the cost models need of the creatures built later. Unset hooks answer "no" and "plain".
class MapPathHooks {
public:
    MapPathHooks() = delete;
    // Whether the creature's act buffs and debuffs hold the state of that key.
    static inline std::function<bool(const Creature*, const std::string&)> IsHoldingActState;
    // The creature's step points to walk the cells in order (Creature::GetTotalStepPointCostOfPath).
    static inline std::function<int(const Creature*, const std::vector<Crdnt>&)> StepPointCostOfPath;

    static bool HoldsActState(const Creature* c, const std::string& key) {
        return c && IsHoldingActState && IsHoldingActState(c, key);
    }
    // Without the hook: the floor step cost of each cell, 1 for a floating walker or no floor.
    static int PathCost(const Creature* c, const std::vector<Crdnt>& path, Map64Ctrl* grid);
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

    void SetTargetCrdnt(Crdnt target) override { CurrentTargetCrdnt = target; }
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
    int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;

protected:
    Map64Ctrl* Map() const;
    // The walking cost without a creature and with the given trap attention.
    int WalkCost(Crdnt crdnt, int costSoFar) const;
};

// Passes through cells held by things that can be hit.
class MapActorMagicPathfinder : public MapActorWalkPathfinder {
public:
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
};

// Enters the player's cell as well; costs as walking without a creature.
class MapEnemyAIDetectPathfinder : public MapActorWalkPathfinder {
public:
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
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

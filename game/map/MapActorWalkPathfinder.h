#pragma once
// The walking cost model of the grid's path search: floors count in hundreds, traps add a heavy
// surcharge and ice a small one, tuned per walker by three switches and an optional white and
// black list of cells. It reads the current fight's grid; outside a fight it must not be asked.
#include <optional>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/IAStarMapPathfinder.h"

class Creature;

class MapActorWalkPathfinder : public IAStarMapPathfinder {
public:
    MapActorWalkPathfinder() = default;
    explicit MapActorWalkPathfinder(Creature* e) : creature(e) {}
    MapActorWalkPathfinder(std::optional<std::vector<Crdnt>> whtPosList, std::optional<std::vector<Crdnt>> blkPosList,
                           Creature* e)
        : WhtPosList(std::move(whtPosList)), BlkPosList(std::move(blkPosList)), creature(e) {}

    Crdnt CurrentTargetCrdnt{0, 0};
    std::optional<std::vector<Crdnt>> WhtPosList;  // always enterable (wins over the black list)
    std::optional<std::vector<Crdnt>> BlkPosList;  // never entered
    bool SkipStepCost = false;                     // every step costs exactly 100
    bool TrapAttention = true;
    bool WithFloorExtraCost = false;
    Creature* creature = nullptr;

    void SetTargetCrdnt(Crdnt target) override { CurrentTargetCrdnt = target; }
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) override;
    int GetGVal(Crdnt crdnt, int costSoFar) override;
    using IAStarMapPathfinder::GetGVal;
    int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) override;
};

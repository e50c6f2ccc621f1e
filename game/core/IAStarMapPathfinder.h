#pragma once
// The cost model a caller of the A* search supplies.
#include <vector>

#include "game/core/Crdnt.h"

struct IAStarMapPathfinder {
    virtual ~IAStarMapPathfinder() = default;

    // Told the goal once at the start of each search.
    virtual void SetTargetCrdnt(Crdnt target) = 0;
    // The cells enterable from crdnt, in the order the search tries them; that order breaks ties.
    // An empty list means no neighbours.
    virtual std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt crdnt) = 0;
    // The same list written into out (cleared first): the search keeps one buffer for all its
    // expansions. Models that can fill it without a list of their own override this.
    virtual void GetWalkableNeighbors(Crdnt crdnt, std::vector<Crdnt>& out) {
        out = GetAllWalkableNeighborNodesCrdnt(crdnt);
    }
    // costSoFar plus the cost of entering crdnt.
    virtual int GetGVal(Crdnt crdnt, int costSoFar) = 0;
    // The same for a step coming from crdntParent. Models whose step cost ignores the parent
    // keep this default (derived classes overriding only the two-argument form should add
    // `using IAStarMapPathfinder::GetGVal;` to call this one on the derived type).
    virtual int GetGVal(Crdnt crdnt, int costSoFar, Crdnt crdntParent) {
        (void)crdntParent;
        return GetGVal(crdnt, costSoFar);
    }
    // Estimate from a cell to the goal.
    virtual int GetHVal(Crdnt fromCrdnt, Crdnt toCrdnt) = 0;
};

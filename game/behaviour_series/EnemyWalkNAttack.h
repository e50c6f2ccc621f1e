#pragma once
// An enemy of the older walk-and-attack AI, as far as the live game reaches it: the grid finds
// it by type, reads its action points and floating flag and asks for the move card it walks
// with. Its turn logic is still a STAND-IN (the creature's base turn).
#include <vector>

#include "game/creatures/Creature.h"

class EnemyWalkNAttack : public Creature {
public:
    // A move card: a transport move jumps RangeRadius cells per action point.
    struct EnemyBSCard {
        bool IsTransportMove = false;
        int RangeRadius = 0;
    };
    std::vector<EnemyBSCard> MoveActionList;
    // The first move card; null for an enemy without move cards, which then has nothing to walk with.
    virtual const EnemyBSCard* GetToUseMove() const {
        return MoveActionList.empty() ? nullptr : &MoveActionList.front();
    }
};

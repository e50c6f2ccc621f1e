#pragma once
// STAND-IN for an enemy of the older walk-and-attack AI: the grid finds it by type, reads its
// action points and floating flag and asks for the move card it will use next. The
// behaviour-series subsystem replaces it.
#include "game/creatures/Creature.h"

class EnemyWalkNAttack : public Creature {
public:
    // The next move card: a transport move jumps RangeRadius cells per action point.
    struct EnemyBSCard {
        bool IsTransportMove = false;
        int RangeRadius = 0;
    };
    EnemyBSCard ToUseMove;
    virtual const EnemyBSCard* GetToUseMove() const { return &ToUseMove; }
};

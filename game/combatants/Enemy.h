#pragma once
// STAND-IN for the combatants' enemy: the grid tests for the type and reads or sets these. The
// combatants subsystem replaces it.
#include "game/creatures/Creature.h"

class Enemy : public Creature {
public:
    bool IsHidingSomewhere = false;
    bool IsBornOnFighting = false;
    virtual void DecideToUseCard() {}
};

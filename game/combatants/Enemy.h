#pragma once
// STAND-IN for the combatants' enemy: the grid tests for the type and reads or sets these, and
// the enemy picker reads the fight value and the kind from the template. The combatants
// subsystem replaces it.
#include "game/creatures/Creature.h"

class Enemy : public Creature {
public:
    // The enemy's fight value, counted against the fight-value budgets.
    int FTVal = 0;
    bool IsElite = false;
    bool IsBoss = false;
    bool IsHidingSomewhere = false;
    bool IsBornOnFighting = false;
    virtual void DecideToUseCard() {}
};

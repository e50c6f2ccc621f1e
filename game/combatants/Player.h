#pragma once
// STAND-IN for the combatants' player actor: the grid and the walking cost models only test for
// the type. The combatants subsystem replaces it.
#include "game/creatures/Creature.h"

class Player : public Creature {};

#pragma once
// A creature on the grid that takes no side: every base behaviour of Creature, nothing more.
#include "game/creatures/Creature.h"

class NeutralCreature : public Creature {};

#pragma once
// STAND-IN for the non-player creature the player protects on some stages: the grid only finds
// it by type and uses its cell and its walk path search. The creatures subsystem replaces it.
#include "game/creatures/Creature.h"

class NPCInStage : public Creature {};

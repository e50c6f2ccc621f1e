#pragma once
// The stage's non-player characters: creatures whose fight start is the base one. The stage
// lists them, enemies count them as opponents, and the round loop lets a living one talk.
#include "game/creatures/Creature.h"

class NPCInStage : public Creature {};

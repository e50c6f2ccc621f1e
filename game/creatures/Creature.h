#pragma once
// STAND-IN for the creatures layer's fighting actor: the grid only tests for the type and reads
// these fields. The creatures subsystem replaces it.
#include "game/map/OFTCanBeHit.h"

class Creature : public OFTCanBeHit {
public:
    int WalkStepPoint = 0;
    int ActionPointMax = 0;
};

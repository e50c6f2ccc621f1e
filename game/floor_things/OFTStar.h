#pragma once
// STAND-IN for the floor things' star: a thing the player may end its turn on; an ultra star
// gives more. The floor-things subsystem replaces it with the real star.
#include "game/map/OnFloorThing.h"

class OFTStar : public OnFloorThing {
public:
    bool IsUltra = false;
    OFTStar() { CanStepIn = true; }
};

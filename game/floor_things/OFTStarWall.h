#pragma once
// STAND-IN for the floor things' star wall: what an impact reads of it. The floor-things
// subsystem replaces it with the real wall.
#include "game/map/OnFloorThing.h"

class OFTStarWall : public OnFloorThing {
public:
    int ExtraImpactDmgToEnemy = 0;
    OFTStarWall() { CanStepIn = false; }
};

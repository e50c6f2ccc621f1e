#pragma once
// STAND-IN for the floor things one can tap to use (dialogs, chests, skulls): whether the player
// may use it now, and its action. The floor-things subsystem replaces it.
#include "game/map/OnFloorThing.h"

class OFTInteractiveThing : public OnFloorThing {
public:
    virtual bool IsCanDoInteractiveHere() { return false; }
    virtual void DoInteractive() {}
};

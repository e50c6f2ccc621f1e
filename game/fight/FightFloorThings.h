#pragma once
// What the fight asks of the floor things, built later: whether a drop still flies to the player
// (the end-of-fight check waits for it). The floor things implement it and game/boot sets it;
// with none set no drop is flying.
#include "game/core/WiredInterface.h"

class StageCtrl;

class FightFloorThings : public WiredInterface<FightFloorThings> {
public:
    virtual ~FightFloorThings() = default;
    // A drop still flies to the player on that stage (DropThingOnStage).
    virtual bool IsAnyDropFlying(StageCtrl&) { return false; }
};

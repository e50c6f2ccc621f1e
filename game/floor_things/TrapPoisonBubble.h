#pragma once
// STAND-IN for the poison bubble: a trap that card plays may aim at (an attack on it is a
// valid play, and the blow-away card counts it as a target); the fight reads only its kind. Its
// template ("Prefabs/OnMapThings/Comm/Traps/Trap_PoisonBubble") is what the creature effect pops;
// it counts its life down in the environment steps and goes, but it neither drifts nor poisons.
#include "game/floor_things/OFTTrap.h"

class TrapPoisonBubble : public OFTTrap {
public:
    // It does not drift in the environment step (a servitor's bubbles).
    bool SkipMove = false;
    int LifeTime = 2;
    int runtimeLifeTime = 2;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
    void RefreshOnMyTurnStart() override {
        OFTTrap::RefreshOnMyTurnStart();
        CountDownLifeTime(this, runtimeLifeTime);
    }
};

#pragma once
// STAND-IN for the poison bubble: a trap that card plays may aim at (an attack on it is a
// valid play, and the blow-away card counts it as a target); the fight reads only its kind. It
// carries SkipMove and a life time, but it neither drifts, poisons nor counts its life down; it
// has no template and nothing makes one.
#include "game/floor_things/OFTTrap.h"

class TrapPoisonBubble : public OFTTrap {
public:
    // It does not drift in the environment step (a servitor's bubbles).
    bool SkipMove = false;
    int LifeTime = 3;
    int runtimeLifeTime = 3;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
};

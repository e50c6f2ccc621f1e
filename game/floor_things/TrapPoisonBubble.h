#pragma once
// STAND-IN for the poison bubble: a trap that card plays may aim at (an attack on it is a
// valid play, and the blow-away card counts it as a target). Issue 56 brings its drift towards
// the player, its poison, its life time and its template; until then only the two fields the
// fight reads exist, and nothing spawns one.
#include "game/floor_things/OFTTrap.h"

class TrapPoisonBubble : public OFTTrap {
public:
    // It does not drift in the environment step (a servitor's bubbles).
    bool SkipMove = false;
    int LifeTime = 3;
    int runtimeLifeTime = 3;

    void ResetLifeTime() { runtimeLifeTime = LifeTime; }
};

#pragma once
// STAND-IN for the floor things' trap bases: the grid tests for these types and reads these
// fields. The floor-things subsystem replaces them with the real traps.
#include "game/map/OnFloorThing.h"

class OFTTrap : public OnFloorThing {
public:
    enum class EAttentionLv { Normal = 0, MustAttention = 1, Ignore = 2 };
    bool ShouldDoubleCheck = false;
    EAttentionLv AttentionLv = EAttentionLv::Normal;
};

// The trigger cell of a pop-up trap: a thing that does not block arrivals.
class TrapPopTrigger : public OFTTrap {};

// A pop-up trap: hidden until triggered, then ready, then fired.
class TrapPop : public OFTTrap {
public:
    enum class EState { Hide = 0, Ready = 1, Fired = 2 };
    EState state = EState::Hide;
};

#pragma once
// Creature effects on stars at a creature's cell and the enemy lightning cards run from enemies'
// cells: lightning striking every marked enemy, or chaining from the target to an enemy near it.
#include <string>

#include "game/logic_effects/LogicEffect.h"

// amt (at least 1): stars pop from the target's cell to free cells around it.
class LEA_PopStarFromMe : public LEAOneInt {
public:
    LEA_PopStarFromMe() : LEAOneInt(1, 1) {}
    void RunEffect() override;

protected:
    // The first search radius handed to the pop; empty keeps the pop's own.
    virtual const char* FirstRadius() const { return ""; }
};

// The same, the search starting at the target's own cell.
class LEA_PopStarFromMeLocal : public LEA_PopStarFromMe {
protected:
    const char* FirstRadius() const override { return "0"; }
};

// The star lying on the target's cell is destroyed.
class LEA_DestroyStarFromMe : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// dmg split (half to even) over the marked, visible, mortal enemies, each struck by "ec_lightningLand".
class LEA_LightningAttraction : public LEAOneInt {
public:
    LEA_LightningAttraction() : LEAOneInt(0, kAnyInt) {}
    void RunEffect() override;
};

// "ec_lightningChain" of dmg from the target to a random other enemy within 3.
class LEA_LightningChainAtt : public LEAOneInt {
public:
    LEA_LightningChainAtt() : LEAOneInt(0, kAnyInt) {}
    void RunEffect() override;
};

#pragma once
// Creature effects on lightning spirits and charging posts: spirits planted around a creature
// or on its cross neighbours, every spirit strengthened and sent moving, and every post whose
// range holds the player run at once.
#include <string>

#include "game/logic_effects/LogicEffect.h"

// amt (at least 1) spirits on distinct cells around the target, nearest rings first, up to radius 8.
class LEA_PlantLightningSpiritAround : public LEAOneInt {
public:
    LEA_PlantLightningSpiritAround() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};

// A spirit on each cross neighbour of the target, extraDmg stronger when above 0.
class LEA_PlantLightningSpiritNB4 : public LEAOneInt {
public:
    LEA_PlantLightningSpiritNB4() : LEAOneInt(0, kAnyInt) {}
    void RunEffect() override;
};

// "addDmg;moveSteps": every spirit gains addDmg and takes moveSteps single steps now.
class LEA_AllLSAddDmgAndMove : public LogicEffectOnActor {
public:
    int addDmg = 1;
    int moveSteps = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

// Every post whose range reaches the player acts now (collected first, then run).
class LEA_TriggerAllCPInRange : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

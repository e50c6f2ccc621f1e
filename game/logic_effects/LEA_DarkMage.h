#pragma once
// The dark mage fight's effects.
//
// LEA_DarkMageNTFGoPhase2: in a fight run by the dark mage's script, the fly-and-summon phase at
// the script's next round step; elsewhere nothing. The target is not used.
// LEA_DarkMageP1Summon: two demon wolves on cells 2 or 3 from the player that are at most 3 steps
// of his walk from him, then a bone dragon on one 3 or 4 away, at most 3 steps for a wizard and 4
// for the others; fewer than two wolf cells summon nothing at all. A missing template logs one
// error and that summon is skipped.
// LEA_DarkMageStyleBPowUp: on the dark mage, its full-map card's random damage range +5 on both
// bounds, its meteor's and card drop's +4; each run adds again.
#include "game/logic_effects/LogicEffect.h"

class LEA_DarkMageNTFGoPhase2 : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

class LEA_DarkMageP1Summon : public LogicEffectOnActor {
public:
    static constexpr const char* kWolfTemplate = "Prefabs/Enemies/Enemy_Servitor_DemonWolf";
    static constexpr const char* kDragonTemplate = "Prefabs/Enemies/Enemy_Servitor_BoneDragon";
    void RunEffect() override;
};

class LEA_DarkMageStyleBPowUp : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

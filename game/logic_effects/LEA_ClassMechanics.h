#pragma once
// Creature effects on the class mechanics: the starshield's star combo and the trickster's
// compass. They act through the player's class controllers and do nothing for a player of
// another class.
#include <memory>
#include <optional>
#include <string>

#include "game/core/Crdnt.h"
#include "game/logic_effects/LogicEffect.h"

class AAJustHold;

// The target player's combo rises by 1, capped at its maximum.
class LEA_AddStarCombo : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// cost (below 2 becomes 1; required): the target player's combo falls by cost, not below 0,
// when it is above 0.
class LEA_CostStarCombo : public LEAOneInt {
public:
    LEA_CostStarCombo() : LEAOneInt(1, 1) {}
    void RunEffect() override;
};

// The stage's player's combo becomes its maximum.
class LEA_StarComboMax : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// Every compass dealer of the stage's player doubles its value, whatever the target.
class LEA_DoubleLuopan : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

// The direction picker opens at the target, held until it answers; a chosen direction turns
// every compass dealer that way (and back, with "la_c3A_backPointer").
class LEA_LuopanRedirect : public LogicEffectOnActor {
public:
    void ParseParam(const std::string&) override {}
    void RunEffect() override;
    // The picker's answer; none when it closed without a direction (the hold ends all the same).
    void DealTheDir(std::optional<EAxisDirection> dir);

private:
    std::shared_ptr<AAJustHold> hold;
};

// The stage's player's compass becomes ready, whatever the target.
class LEA_RefreshLuopanCD : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

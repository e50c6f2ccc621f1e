#pragma once
// The run effects items and encounters use inside a fight: on the hand and its piles, on the
// player actor, on every thing on the grid, or on the fight itself. Outside a fight they do
// nothing. The pick effects live on until their picker answers.
#include <string>

#include "game/logic_effects/LogicEffect.h"

// The whole hand to the discard pile, then as many cards drawn (the discard pile reshuffled in
// when the draw pile runs out).
class LE_DiscardAllAndDraw : public LogicEffect {
public:
    void RunEffect() override;
};

// One card of the draw pile, picked from a list, into the hand.
class LE_DrawPileToHand : public LogicEffect {
public:
    void RunEffect() override;
};

// advancePercent (required): the chance of an Advanced card over a Normal one; the card is free
// (0 action points, 0 threat) and stays out of the run deck.
class LE_GetFreeHandCard : public LogicEffect {
public:
    int advancePercent = 10;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};

// amt (empty keeps 1): up to amt picked hand cards go to the destroyed pile.
class LE_PickAndDestroyHandCards : public LogicEffect {
public:
    int amt = 1;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;

protected:
    bool malformed = false;
    // After the picked cards were destroyed.
    virtual void OnDestroyed(int /*count*/) {}
};

// cardAmt;defPerCard (both required): the same, and defPerCard defence per destroyed card.
class LE_PickAndDestroyHandCardsForDef : public LE_PickAndDestroyHandCards {
public:
    int defPerCard = 5;
    void ParseParamsStr(const std::string& s) override;

protected:
    void OnDestroyed(int count) override;
};

// The player heals 25 percent over 5 s and every other thing on the grid becomes an unknown
// little man.
class LE_EatUnknownMushroom : public LogicEffect {
public:
    void RunEffect() override;
};

// The fight ends as an escape at its next win-or-lose check.
class LE_EscapeFighting : public LogicEffect {
public:
    void RunEffect() override;
};

// Every buff or debuff of that key leaves the player actor.
class LE_HSRemove : public LogicEffect {
public:
    std::string rmvKey;
    void ParseParamsStr(const std::string& s) override { rmvKey = s; }
    void RunEffect() override;
};

void RegisterFightHandEffects();

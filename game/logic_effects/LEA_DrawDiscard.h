#pragma once
// Creature effects that move cards between the fight's piles and the hand, or change how many
// cards the player draws next.
#include <string>

#include "game/logic_effects/LogicEffect.h"

// One unlocked hand card, at random, flies to the discard pile.
class LEA_DiscardRndmHandCard : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// The discard pile shuffled back under the draw pile, then drawAmt cards drawn.
class LEA_DiscardToDrawAndDraw : public LogicEffectOnActor {
public:
    int drawAmt = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool parsed = false;
};
// Every assassination card of the draw pile into the hand.
class LEA_DrawAssCardsDrawPile : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// One random attack of the draw pile into the hand, costing 1 AP less this turn.
class LEA_DrawAttCardRdcAP : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// Cards drawn when a fire burns next to the target.
class LEA_DrawCardAdjacentFlame : public LogicEffectOnActor {
public:
    void RunEffect() override;
};
// draw;steps more for the player's next turn.
class LEA_DrawCardMOVPNextTurn : public LogicEffectOnActor {
public:
    int amtDraw = 1;
    int amtMOVP = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool malformed = false;
};
class LEA_DrawCardNextTurn : public LogicEffectOnActor {
public:
    int amt = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

protected:
    bool parsed = false;
};
class LEA_DrawMoreCardNextTurn : public LEA_DrawCardNextTurn {
public:
    void RunEffect() override;
};
// Three cards drawn at a low share of AP, two otherwise.
class LEA_PlayerDrawIfLowMPMore : public LogicEffectOnActor {
public:
    int lowPercent = 30;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool parsed = false;
};
class LEA_PlayerLessDraw : public LogicEffectOnActor {
public:
    int reduce = 1;
    void ParseParam(const std::string& s) override;
    void RunEffect() override;

private:
    bool parsed = false;
};
// The throwing knives that hit the target come back from the destroyed pile into the hand.
class LEA_PullOutKniviesToHands : public LogicEffectOnActor {
public:
    void RunEffect() override;
};

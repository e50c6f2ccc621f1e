#pragma once
// What the holding-state dealers and the logic effects ask of the fight's hand widget: every card
// widget redrawn, one defence or auxiliary card drawn from the draw pile into the hand, and every
// vine-entangled card widget freed. The fight screen implements it and game/boot sets it; with
// none set each call does nothing, so a dealer still changes its state and its owner.
#include "game/core/WiredInterface.h"

class HSHand : public WiredInterface<HSHand> {
public:
    virtual ~HSHand() = default;
    virtual void RefreshHandCards() {}
    virtual void DrawDefAuxCard() {}
    virtual void FreeVineEntangledCards() {}
};

#pragma once
// What the holding-state dealers and the logic effects ask of the fight's hand widget: every card
// widget redrawn, one defence or auxiliary card drawn from the draw pile into the hand, every
// vine-entangled card widget freed, and new draw-pile cards shown flying from a cell to the pile. The fight screen implements it and game/boot sets it; with
// none set each call does nothing, so a dealer still changes its state and its owner.
#include <memory>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"

class CardV3Define;

class HSHand : public WiredInterface<HSHand> {
public:
    virtual ~HSHand() = default;
    virtual void RefreshHandCards() {}
    virtual void DrawDefAuxCard() {}
    virtual void FreeVineEntangledCards() {}
    // The cards (already in the draw pile) rise from the cell and fly to the table's draw pile.
    virtual void ShowCardsFlyToDrawPile(const std::vector<std::shared_ptr<CardV3Define>>&, ::Crdnt) {}
};

#pragma once
// What the player's preview of a card play shows on the fight screen: a creature's HUD asked to
// show its properties (or the request withdrawn), its HP change, defence change and death tip,
// its previews hidden; the action-point bar's cost; the threat display's threat with whether it
// takes effect, and the previewed change with whether the threat would then take effect; the
// total-effect preview hidden. The fight screen implements it and game/boot sets it; with none
// set each call does nothing, so a fight runs without a screen and tests record what they need.
#include "game/core/WiredInterface.h"

class Creature;

class PlayPreviews : public WiredInterface<PlayPreviews> {
public:
    virtual ~PlayPreviews() = default;
    virtual void RequestHUDProps(Creature*, bool /*show*/) {}
    virtual void ShowPropPreview(Creature*, int /*hpChange*/, int /*defenseChange*/, bool /*willDie*/) {}
    virtual void HidePropPreview(Creature*) {}
    virtual void PreviewAPCost(int /*cost*/) {}
    virtual void PreviewThreat(int /*threat*/, bool /*takesEffect*/, int /*change*/, bool /*changeTakesEffect*/) {}
    virtual void HideTotalEffectPreview() {}
};

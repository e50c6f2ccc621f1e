#pragma once
// What a hittable thing on the grid asks of the fight screen for its own displays: its head
// display (HUD) and the body effects shown on its sprite. The fight screen implements it and
// game/boot sets it; with none set no display is made and no body effect shows.
#include <string>

#include "game/core/WiredInterface.h"

class ActorHUDCtrl;
class OFTCanBeHit;

class ThingDisplays : public WiredInterface<ThingDisplays> {
public:
    virtual ~ThingDisplays() = default;
    // A new head display for the thing (UIStageActorHUDCtrl::CreateHUDForActor); none: nullptr.
    virtual ActorHUDCtrl* CreateHUD(OFTCanBeHit&) { return nullptr; }
    // A body effect by name on the thing's sprite ("OnHit", "Resurrection", "RegenPop:...").
    virtual void BodyDispEffect(OFTCanBeHit&, const std::string& /*what*/) {}
};

#pragma once
// What a hittable thing on the grid asks of the fight screen for its own displays: its head
// display (HUD). The fight screen implements it and game/boot sets it; with none set no display
// is made. (Body effects play through the thing's own OnBodyDispEffMgr.)
#include <string>

#include "game/core/WiredInterface.h"

class ActorHUDCtrl;
class OFTCanBeHit;

class ThingDisplays : public WiredInterface<ThingDisplays> {
public:
    virtual ~ThingDisplays() = default;
    // A new head display for the thing (UIStageActorHUDCtrl::CreateHUDForActor); none: nullptr.
    virtual ActorHUDCtrl* CreateHUD(OFTCanBeHit&) { return nullptr; }
};

#pragma once
// What the holding-state dealers show on the fight screen: the player's top bar redrawing its
// state list, a pooled effect placed at a cell's tile position, and every living enemy's HUD hiding (true) or showing (false) its
// plan. The fight screen implements it and game/boot sets it; with none set each call does nothing.
#include <string>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"

class OFTCanBeHit;

class HSDisplays : public WiredInterface<HSDisplays> {
public:
    virtual ~HSDisplays() = default;
    virtual void RefreshPlayerHSList() {}
    virtual void PooledEffect(const std::string& /*path*/, ::Crdnt /*at*/) {}
    virtual void HideEnemyPlans(bool /*hide*/) {}
};

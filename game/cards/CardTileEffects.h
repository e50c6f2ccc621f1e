#pragma once
// The effect library's tile effects as a card play, a holding state or a star runs them at a
// cell (LogicEffectOnMapTile): logic_effects implements it and game/boot sets it; with none set
// no name makes an effect.
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"

class OnFloorThing;

class CardTileEffects : public WiredInterface<CardTileEffects> {
public:
    virtual ~CardTileEffects() = default;
    // Makes the tile effect of conf by class name with that executor and cell, parses its
    // parameters and runs it; false when the name makes nothing.
    virtual bool RunTileEffect(const CommClassWith3TypesParamConf&, OnFloorThing* /*executor*/, ::Crdnt) {
        return false;
    }
};

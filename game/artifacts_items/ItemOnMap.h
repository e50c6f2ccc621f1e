#pragma once
// An item lying on the fight grid. Nothing creates one (pick-ups on the grid are a floor thing
// of their own) and its effect does nothing; only the declaration is kept.
#include <string>

#include "game/map/OnFloorThing.h"

class ItemOnMap : public OnFloorThing {
public:
    struct EffectParamsStruct {
        std::string EffectName;
        int IntParam = 0;
        float FloatParam = 0;
        std::string StrParam;
    };

    EffectParamsStruct EffectParams;

    void RunEffect() {}
};

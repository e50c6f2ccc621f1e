#pragma once
// Plants on cells creatures can walk into. Bushes give a creature inside damage reduction for a
// round (leaving one removes every such reduction the creature holds); the snowy bush and the ice
// plant chill (the ice plant not what floats over it); thorns hurt on the way in and out and give
// strike-back while inside; the snowy tree drops its snow on its cross neighbours once when shaken.
// None is a trap: they act in the trample hooks, so the trap rules do not apply.
#include <string>
#include <vector>

#include "game/map/OnFloorThing.h"

class Creature;

class OFTShrub : public OnFloorThing {
public:
    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
};

class OFTShrubSnow : public OnFloorThing {
public:
    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
};

class OFTIcePlant : public OnFloorThing {
public:
    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
};

class OFTThorns : public OnFloorThing {
public:
    int Damage = 3;
    int BuffVal = 4;

    void OnBeTrampled(OnFloorThing* oft) override;
    void OnBeTrampledLeave(OnFloorThing* oft) override;
};

class OFTSnowyTree : public OnFloorThing {
public:
    static constexpr const char* kTreeFX = "Prefabs/FXEffectInStage/TreeSnowDrop";
    static constexpr const char* kCellFX = "Prefabs/FXEffectInStage/SnowDrop";

    std::string AfterSnowDownSprite;
    std::string AfterSnowDownOccSprite;
    float SRChangeDelay = 0.2f;
    float EffectDelay = 0.4f;
    bool hasSnowDown = false;

    void ShakeSnowDown(bool withDelay);
    std::vector<::Crdnt> CanSnowDownNBs() const;
    void ChangeSRToSnowDown();
    void DetectAndMakeSnowDownEffects();
    void ImpactDestroy() override;
};

#pragma once
// Components a template puts beside an ordinary thing to make attacks break it: counted hits,
// destruction by fire, and destruction by fire with an explosion card from its cell.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/creatures/EffectRecords.h"
#include "game/creatures/IOFTExtraActEffRcver.h"

class OnFloorThing;

// The attribute of an attack for the receivers: that of the last entry whose attribute is not
// Physical, else Physical.
EAttackAttribute ReceivedAttackAttribute(const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& list);

class OFTEAER_Base : public eng::Component, public IOFTExtraActEffRcver {
public:
    using EffList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;
    virtual bool IsValidAttAttribute(EAttackAttribute a) const = 0;

protected:
    OnFloorThing* Thing() const;
};

class OFTEAER_BeHitTimesDestroy : public OFTEAER_Base {
public:
    int CanBeHitTimes = 3;
    std::string OnBeHitEffTemplatePath;
    std::string OnBeHitSound;
    float DestroyDelay = 0;
    bool hasRunDestroy = false;

    bool IsValidAttAttribute(EAttackAttribute a) const override;
    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt, const EffList& list) override;
};

class OFTEAER_FireDestory : public OFTEAER_Base {
public:
    bool IsValidAttAttribute(EAttackAttribute a) const override;
    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt, const EffList& list) override;
};

class OFTEAER_FireExlposion : public OFTEAER_FireDestory {
public:
    static constexpr const char* kBoomCard = "nc_barrel_boom";
    void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt, const EffList& list) override;
};

// Reads the hits it receives and changes nothing: no template names it.
class OFTEAER_BeHitAtLeastDmgDestroy : public OFTEAER_Base {
public:
    int AtLeastDmg = 10;
    bool IsValidAttAttribute(EAttackAttribute) const override { return true; }
    void ReceiveActEff(OnFloorThing*, ::Crdnt, const EffList&) override {}
};

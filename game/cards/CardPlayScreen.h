#pragma once
// What a card play asks of folders built later: the fight screen's word pops and miss numbers, the floor things' containers, and the forest weathers' flash.
// The fight screen implements it and game/boot sets it; with none set each call does nothing,
// except a container hit, which reaches the container's own hit (tests record the calls).
#include <memory>
#include <string>
#include <vector>

#include "game/core/Crdnt.h"
#include "game/core/WiredInterface.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/BodyPos.h"

class OnFloorThing;

class CardPlayScreen : public WiredInterface<CardPlayScreen> {
public:
    using GroupList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;
    virtual ~CardPlayScreen() = default;
    // A speech pop over a thing for some seconds.
    virtual void ShowTalkWord(OnFloorThing*, const std::string& /*word*/, float /*seconds*/) {}
    // The miss number over a thing.
    virtual void PlayMissTip(OnFloorThing*) {}
    // A breakable container hit: reduction, attribute, attacker, from-cell; by default the
    // container's HitByAtt without a tag.
    virtual void HitContainer(OnFloorThing* box, int reduce, EAttackAttribute attr, OnFloorThing* by, ::Crdnt from);
    // The forest weathers' flash and shake after a weather lightning landed.
    virtual void WeatherLightningLanded() {}
};

#pragma once
// What a card play asks of folders built later: the fight screen's word pops and miss numbers, the floor things' containers, and the forest weathers' flash.
// The fight screen implements it and game/boot sets it; with none set each call does nothing and
// no container is hit (tests record the calls).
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
    // A breakable container hit: reduction, attribute, attacker, from-cell.
    virtual void HitContainer(OnFloorThing*, int /*reduce*/, EAttackAttribute, OnFloorThing* /*by*/, ::Crdnt) {}
    // The forest weathers' flash and shake after a weather lightning landed.
    virtual void WeatherLightningLanded() {}
};

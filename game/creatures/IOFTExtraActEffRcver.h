#pragma once
// How a thing that is neither a creature nor a container reacts to an effect landing on its cell:
// a component implementing this on the thing's object is told by the tile effect, once per
// reached thing, after the effect's own spreading.
#include <memory>
#include <vector>

#include "game/core/Crdnt.h"

class OnFloorThing;
class TriggerAndEffectsOnActor;

class IOFTExtraActEffRcver {
public:
    virtual ~IOFTExtraActEffRcver() = default;
    virtual void ReceiveActEff(OnFloorThing* executor, ::Crdnt crdnt,
                               const std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>& triggerAndEffects) = 0;
};

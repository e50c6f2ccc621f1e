#pragma once
// How an act or series releases the effect carrier it held back (ActorActAndSeriesContextUtil).
#include "engine/core/GameObject.h"
#include "game/core/WiredInterface.h"

// A carrier an act or series can hold back: the effect carriers of the card folder.
class HeldEffectCarrier {
public:
    virtual ~HeldEffectCarrier() = default;
    // Sends the held carrier on its way.
    virtual void ReleaseFromHold() = 0;
};

// How a held carrier is released: the form in use by default releases it (a component that is
// no HeldEffectCarrier only leaves the context); a test puts its own in use to see the real
// carriers a play holds back.
class CarrierRelease : public WiredInterface<CarrierRelease> {
public:
    virtual ~CarrierRelease() = default;
    virtual void Release(eng::Component* carrier) {
        if (auto* held = dynamic_cast<HeldEffectCarrier*>(carrier)) held->ReleaseFromHold();
    }
};

#pragma once
// Beside a thing on the floor whose destroy dealer should read another parameter in a
// trickster's fight: each time it is enabled while the fight's player has a trickster
// controller, a non-empty OvOFTDealerParamOnDestroyMe replaces the thing's
// DealerParamOnDestroyMe. For any other class it does nothing.
#include <string>

#include "engine/core/GameObject.h"

class OnFloorThing;

class TricksterCompatibility : public eng::Component {
public:
    // The thing it belongs to, found on first use.
    eng::Ref<OnFloorThing> oft;
    std::string OvOFTDealerParamOnDestroyMe;

    void OnEnable() override;
};

#pragma once
// A counter over a thing that counts down at one round step and destroys (or kills) the thing
// at zero.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

namespace eng {
class TextMesh;
}
class OnFloorThing;

class OFTCountdownDestroy : public eng::Component {
public:
    eng::Ref<OnFloorThing> OFT;
    int CountdownInt = 1;
    Crdnt CountdownRandomRng{-1, -1};
    std::string CountdownTriggerAt;
    eng::Ref<eng::GameObject> GOCountdownKillSelf;
    eng::Ref<eng::TextMesh> TxtCountdownKillSelf;
    float TipScaleBig = 3;
    float TipDuration = 0.3f;
    // Template paths of the display and its number below this object.
    std::string GOCountdownKillSelfPath, TxtCountdownKillSelfPath;

    void Awake() override;
    void OnDestroy() override;
    void RefreshCountdownKillSelf();
    void RunCountdown();
};

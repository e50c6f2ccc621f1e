#pragma once
// STAND-IN for the fight screen's direction marker until the fight screen brings it: a marker
// over a thing that points along one axis and turns to a random one.
#include "engine/core/GameObject.h"
#include "game/core/Crdnt.h"

class PlayerDirTip : public eng::Component {
public:
    EAxisDirection Dir = EAxisDirection::X_Positive;
    void RandomDirection();
};

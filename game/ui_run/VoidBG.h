#pragma once
// The dark backdrop behind the ending spaces, one per scene, kept across scene loads.
#include "game/core/SceneSingleton.h"

class VoidBG : public SceneSingleton<VoidBG> {
public:
    void Awake() override;
};

#pragma once
// The support counterpart of the tile attacks: no part of the game spawns one, and it does
// nothing (its regenerations and buffs are carried, not given).
#include <vector>

#include "engine/core/GameObject.h"
#include "game/behaviour_series/ActorBehaviors.h"

namespace eng {
class SpriteRenderer;
}
class Simple2DAnimator;

class TileSup : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    std::vector<ABARegenProp::SupRegenPropParamsDefine> RegenProps;
    std::vector<BuffDebuffExeParamDefine> BuffDebuffs;
    eng::Ref<OnFloorThing> SupExecutor;
    Crdnt CurrCrdnt{0, 0};

    void Awake() override;
    virtual void PlayAtCrdnt(Crdnt, OnFloorThing*, const std::vector<ABARegenProp::SupRegenPropParamsDefine>&,
                             const std::vector<BuffDebuffExeParamDefine>&) {}
    virtual bool DoSupEffect();
    void DestoryMe();
};


#pragma once
// Pooled behaviours that send their object back: after a delay, after a particle effect, or
// when asked (an animation's end, a delayed call).
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class ParticleSystem;
}
class Simple2DAnimator;

class AutoDelayRecyler : public eng::Component {
public:
    float DelayTime = 1;
    void StartDelayRecycle();
    void RecycleNow();
};

// A one-shot effect from the pool factory: spawned active under parent, its particles started again,
// and sent back to its pool when its AutoDelayRecyler's time is up (one is given to a template
// without it, so no effect outlives its fight). Nothing when the template cannot be loaded.
eng::GameObject* SpawnTimedEffect(const std::string& path, eng::GameObject* parent);

class SimpleSpriteAnimPoolItem : public eng::Component {
public:
    eng::Ref<Simple2DAnimator> Anim;
    void Awake() override;
    void PlayAnim();
    void Recycle();
};

class SimplePSPoolItem : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> PS;
    float AddtionDelay = 0;
    void Awake() override;
    void OnDisable() override;
    void PlayParticle();
    void Recycle();
};

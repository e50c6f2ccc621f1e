#pragma once
// A short effect shown for a behaviour (a regeneration's sparkle): it plays its animation, or
// scales and fades in, and keeps its executor busy meanwhile with a wait it ends itself; then it
// destroys its object.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
}
class SimpleGlobal2DAnimator;
class OnFloorThing;
class ABAddition;

namespace eng {
class SpriteRenderer;
}

// The sprite starts at scaleStart and fadeStart and grows and fades to the end values over
// duration; onDone runs when the growth ends.
void PlayScaleAndFade(eng::SpriteRenderer* sr, float scaleStart, float scaleEnd, float fadeStart, float fadeEnd,
                      float duration, std::function<void()> onDone);

class BehaviorFX : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<SimpleGlobal2DAnimator> SAnim;
    bool UseTween = false;
    float TweenDuration = 1;
    float TweenEndDelay = 0.2f;
    float TweenScaleStart = 2;
    float TweenScaleEnd = 1;
    float TweenFadeStart = 0.1f;
    float TweenFadeEnd = 1;

    void StartPlay(OnFloorThing* executor, OnFloorThing* exeTo);
    void DelayEndBehavior();
    void EndBehavior();
    static void RegisterComponent();

private:
    void KeepBusy(OnFloorThing* executor, float secs);
    std::shared_ptr<ABAddition> behavior;
};

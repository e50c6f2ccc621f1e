#pragma once
// Small reusable pieces of the screens: a one-shot sprite animation with a callback, a random
// pick among child objects, a move-and-fade entrance, the hit sounds by attack kind, a camera
// shake for trying shakes out, the device's plain vibration, an ordering of value-index pairs and
// two empty manager components.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace eng {
class SpriteRenderer;
class Camera;
}  // namespace eng
class Simple2DAnimator;
class OFTCanBeHit;
enum class EAttackAttribute;

class SpriteAnimEffect : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    std::function<void()> OnFinishDo;
    bool isDestroyWhenFinish = false;
    // Shows the object and restarts the animator's start animation.
    void PlayEffect(std::function<void()> onFinishDo, bool isDestroyWhenFinish);
    // Called at the animation's end: the callback, then destroyed or hidden.
    void FinishDo();
};

// At creation, keeps one child entry active, drawn by weight; nothing for an empty list.
class RandomActiveGOPicker : public eng::Component {
public:
    struct GOWeightConf {
        eng::Ref<eng::GameObject> GO;
        int Weight = 0;
        int GetWeight() const { return Weight; }
    };
    std::vector<GOWeightConf> GOConfList;
    // The entries' object paths below this one, as a template names them (resolved at creation).
    std::vector<std::string> GOConfPaths;
    void Awake() override;
};

// When enabled: from LocalYInit and FadeInit, the local y tweens to LocalYTo and, after FadeDelay,
// the sprite's alpha to FadeTo, on the game clock.
class TweenLocalYAndFade : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    float LocalYInit = 0, LocalYTo = 0, LocalMoveDuration = 0;
    float FadeInit = 1, FadeDelay = 0, FadeTo = 1, FadeDuration = 0;
    void OnEnable() override;
};

class SoundFXHelper {
public:
    // Physical: "AttHitSounds/MeleeHitBody" on a creature only; fire, burn, ice and force their
    // own; every other kind nothing. A pooled copy on the in-stage channel.
    static void PlaySoundOnHit(EAttackAttribute attackType, OFTCanBeHit* target);
    // The path PlaySoundOnHit plays, or empty.
    static std::string SoundOnHit(EAttackAttribute attackType, OFTCanBeHit* target);
};

class CameraShakeTester : public eng::Component {
public:
    eng::Ref<eng::Camera> TheCamera;  // defaults to the camera on the same object
    eng::Vec2 orgPos{};
    float Duration = 1, Strength = 3;
    int Vibrato = 10;
    float Randomness = 90;
    bool FadeOut = true;
    void Awake() override;
    void DoTestShake();
    void ResetCameraPos();
};

class MobileVibrationMgr : public Singleton<MobileVibrationMgr> {
public:
    void VibrationOnPlayerLoseHP();
};

struct ValueIdx {
    float Value = 0;
    int Idx = 0;
    float ReserveValue = 0;
};
// Ascending by Value: -1 when x's is below y's, else 1.
struct ValueIdxSortComparer {
    static int Compare(const ValueIdx& x, const ValueIdx& y) { return x.Value < y.Value ? -1 : 1; }
    bool operator()(const ValueIdx& x, const ValueIdx& y) const { return Compare(x, y) < 0; }
};
// Sorts ascending by Value through a stable sort: equal values keep their order.
void SortValueIdx(std::vector<ValueIdx>& list);

class MobileMgr : public eng::Component {};
class EngineServiceMgr : public eng::Component {};

void RegisterSmallComponents();

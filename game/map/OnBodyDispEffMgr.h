#pragma once
// The small effects played over a thing's body: regeneration pops, fade-outs of a property that
// goes down, and marks that stay until taken away by name. Each thing on the grid gets one
// manager at play start; it plays its queue one effect at a time, at most one per playInterval,
// so that effects asked for in the same frame show as a short cascade.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ActorProp.h"
#include "game/map/BodyPos.h"

namespace eng {
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng
class OnFloorThing;
class Simple2DAnimator;
class SimpleGlobal2DAnimator;
class TweenUtilAnim;

class OnBodyDispEffMgr : public eng::Component {
public:
    struct ToRunDispEffInfo {
        EBodyPos BodyPos = EBodyPos::Body;
        std::string Name;          // given to the copy
        std::string TemplatePath;  // resource path of the template
        std::string SpritePath;    // may be empty: a sprite given to the copy
    };

    eng::Ref<OnFloorThing> Owner;  // found on the same object when not set
    std::vector<ToRunDispEffInfo> ToRunInfoList;  // oldest first
    float lastRunAt = -1;
    float playInterval = 0.16f;
    const std::string& DirBase() const { return dirBase; }

    // Nothing for an empty name.
    void CreateDispEffect(const std::string& effName, EBodyPos bodyPos);
    // HP: "HPRestore"; walk steps and defence: the scale-in pop with their icon; AP: nothing.
    void MakePropRegenEff(EActorProp prop);
    void MakeFadeOut(const std::string& name, const std::string& spritePath);
    void MakeFlyFadeOutDown(const std::string& name, const std::string& spritePath);
    // Takes the queued entries of that name away and destroys the shown effects of that name.
    void DestroyDispEffectByName(const std::string& name);

    void Awake() override;
    void Update() override;

private:
    void Enqueue(EBodyPos pos, const std::string& name, const std::string& templ, const std::string& sprite);
    void PlayFirst();
    eng::GameObject* EffectParent() const;
    std::string dirBase = "Prefabs/OnBodyDispEffects/";
};

// On each effect template: restarts its animation when shown and destroys itself after
// DelayDuration (DelayTime) or when taken away from outside (OutTrigger).
class OnBodyDispEffect : public eng::Component {
public:
    enum class EDestoryMethod { DelayTime = 0, OutTrigger = 1 };

    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    eng::Ref<SimpleGlobal2DAnimator> SGloabalAnim;
    eng::Ref<eng::ParticleSystem> PS;
    eng::Ref<TweenUtilAnim> twutilAnim;
    EDestoryMethod DestoryMethod = EDestoryMethod::DelayTime;
    float DelayDuration = 5;

    virtual void ReuseReset() {}
    void DestroyMe();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void EnableStep();
    bool started = false;
};

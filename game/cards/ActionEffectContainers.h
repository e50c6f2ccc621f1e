#pragma once
// The kinds of effect carrier: how each travels between Execute and its release, and when it
// releases. Every kind runs the base Execute first and releases through the base Release; the
// cell of a release is the play's release cell unless a kind says otherwise.
#include <vector>

#include "game/cards/ActionEffectContainer.h"

class HSV3ZoneCtrl;
class OFTCanBeHit;
class Simple2DAnimator;
class SimpleGlobal2DAnimator;
namespace eng {
class ParticleSystem;
}

// Waits for a round step (the round loop calls ReleaseMe), showing a warning zone on its release
// cells and keeping copies of the play's cards and extra effects as they were at the play.
class ActionEffectContainerWithHLAndRoundWt : public ActionEffectContainer {
public:
    enum class ERunAtRoundStep { ENV = 0, BeforePlayerStep = 1 };
    friend constexpr int CgEnumCount(ERunAtRoundStep) { return 2; }

    ERunAtRoundStep RunAtRoundStep = ERunAtRoundStep::ENV;
    std::string HLSliceName = "AttRelease";
    bool ReleaseOnce = false;
    eng::Ref<HSV3ZoneCtrl> noticeZone;
    CardV3Actuator::CardList copyCards;
    CardV3Actuator::EffList copyExtraToTargetEffects;

    void Execute() override;
    virtual void ReleaseMe();
    // The round loop's release: every waiting carrier under the stage's highlight parent whose
    // step is `step`, in the order of the scene hierarchy.
    static void ReleaseAllWaitingAt(ERunAtRoundStep step);

protected:
    void ReleaseWith(::Crdnt at);
    void DropZone();
};

// A waiting carrier whose zone and release cell follow the thing that stood on the release cell.
class ActionEffectContainerWithHLAndRoundWtFollow : public ActionEffectContainerWithHLAndRoundWt {
public:
    eng::Ref<OFTCanBeHit> ToFollow;
    ::Crdnt releaseAt{0, 0};

    void Execute() override;
    void Update() override;
    void ReleaseMe() override;
};

class ActionEffectContainerDirectRls : public ActionEffectContainer {
public:
    void Execute() override;
};

class ActionEffectContainerDelayRelease : public ActionEffectContainer {
public:
    bool IsPosAtRls = false;
    float Delay = 1.0f;
    void Execute() override;
    void ReleaseNow();
};

// Ends only through its animation's frame events (bounded by MaxWaitDuration).
class ActionEffectContainerAnim : public ActionEffectContainer {
public:
    eng::Ref<SimpleGlobal2DAnimator> SGlobalAnim;
    std::string SGlobalAnimPath;
    void Awake() override;
    void Execute() override;
};

// The kinds that release from a frame event of their animation ("Call": "ReleaseNow").
class ActionEffectContainerFrameReleased : public ActionEffectContainer {
public:
    eng::Ref<Simple2DAnimator> SAnim;
    std::string SAnimPath;
    void Awake() override;
    virtual void ReleaseNow();

protected:
    void PlayTheAnim();
};

class ActionEffectContainerAnim2 : public ActionEffectContainerFrameReleased {
public:
    bool PosAtRls = false;
    void Execute() override;
};

class ActionEffectContainerStandStillAnim : public ActionEffectContainerFrameReleased {
public:
    void Execute() override;
};

class ActionEffectContainerStandStillStabbing : public ActionEffectContainerFrameReleased {
public:
    bool ShouldChangeTransDir = true;
    eng::Vec2 Offset{0, 0.3f};
    void Execute() override;
};

class ActionEffectContainerWeatherLightning : public ActionEffectContainerFrameReleased {
public:
    void Execute() override;
    void ReleaseNow() override;
};

class ActionEffectContainerStandStillPS : public ActionEffectContainer {
public:
    eng::Ref<eng::ParticleSystem> PS;
    std::string PSPath;
    float ReleaseDelay = 0.5f;
    float DestroyDelay = 0.5f;
    bool UseRedExecutorPosCrdnt = false;
    void Awake() override;
    void Execute() override;
    void ReleaseNow();
};

class ActionEffectContainerProjectile : public ActionEffectContainer {
public:
    float MoveDurationPerDistance = 0.1f;
    ::Crdnt StartAtCrdnt{-1, -1};
    void Execute() override;
    void ReleaseAtRlsCrdnt();
};

class ActionEffectContainerHighShot : public ActionEffectContainer {
public:
    eng::Ref<eng::GameObject> TransToGoHigh;
    std::string TransToGoHighPath;
    float FlyLocalY = 1;
    bool FixLocalY = false;
    float DurationPerUnit = 0.2f;
    bool ConstUnit1 = false;
    void Awake() override;
    void Execute() override;
    void ReleaseAtEndCrdnt();
};

class ActionEffectContainerHighShotArrow : public ActionEffectContainer {
public:
    eng::Ref<eng::GameObject> TransToGoHigh;
    std::string TransToGoHighPath;
    float FlyLocalY = 1;
    float DurationPerUnit = 0.2f;
    void Awake() override;
    void Execute() override;
    void ReleaseAtEndCrdnt();
};

class ActionEffectContainerHighDrop : public ActionEffectContainer {
public:
    float Hight = 1;
    float FadeInDuration = 0.3f;
    float DropDuration = 1;
    bool PosAtRls = false;
    void Execute() override;
    void ReleaseNow();
};

// Flies from the start cell to the play's release cell along its row or column.
class ActionEffectContainerPenetrate : public ActionEffectContainer {
public:
    float MoveDurationPerDistance = 0.1f;
    std::vector<::Crdnt> targetCrdnts;
    ::Crdnt nextCrdnt{0, 0};
    void Execute() override;
    void ReleaseAtRlsCrdnt();
};

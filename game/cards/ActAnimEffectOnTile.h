#pragma once
// The effect of a release on one cell: a short-lived object that shows the hit, finds what
// stands on its cell at the moment its start mode (or its animation's frame event) says, and
// hands the release's effects to each of them: a creature gets a record it settles in its next
// tick, a container is hit, a thing with an extra receiver is told. It asks the grid to spread
// lightning and explosions, and runs a success or failure tile effect once when it ends.
//
// Promises: it ends by MaxDuration at the latest (a PlayAnimation template whose animation never
// detected warns, naming the object); the end tile effect runs at most once and never after the
// stage has ended. It lives in the card folder because it keeps a copy of the release preview.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/cards/CardV3Actuator.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/FrameAnimDefs.h"
#include "game/map/OnFloorThing.h"

namespace eng {
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng
class Simple2DAnimator;
class SimpleGlobal2DAnimator;

class ActAnimEffectOnTile : public eng::Component {
public:
    enum class EStartEffectDo { PlayAnimation = 0, DetectRunAndDestroy = 1, DelayDetect = 2 };
    friend constexpr int CgEnumCount(EStartEffectDo) { return 3; }
    enum class EEffLogicStartPos { CurrCrdnt = 0, ExecutorCrdnt = 1 };
    friend constexpr int CgEnumCount(EEffLogicStartPos) { return 2; }
    using GroupList = std::vector<std::shared_ptr<TriggerAndEffectsOnActor>>;

    // Template fields; the references are read as paths below the object and found in Awake.
    eng::Ref<eng::GameObject> DispGOParent;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    eng::Ref<SimpleGlobal2DAnimator> SGlobalAnim;
    eng::Ref<eng::ParticleSystem> PS;
    std::string DispGOParentPath, SRPath, SAnimPath, SGlobalAnimPath, PSPath;
    EStartEffectDo StartEffectDo = EStartEffectDo::PlayAnimation;
    float DelayDetectDuration = 0.5f;
    eng::Vec2 DispOffset{0, 0.6f};
    float DefaultPauseDurationWhenHit = 0;
    float MaxDuration = 9;
    bool IfPauseAWhileWhenHit = true;
    std::string SoundOnExe;
    bool IsUseDispGOFacing = false;
    OnFloorThing::EFacing DispGOFacingOrg = OnFloorThing::EFacing::Left;
    EEffLogicStartPos EffLogicStartPos = EEffLogicStartPos::CurrCrdnt;
    CommClassWith3TypesParamConf LETOnDetectOKRun;
    CommClassWith3TypesParamConf LETOnDetectFailRun;
    bool IsOvAttAttribute = false;
    EAttackAttribute OvAttAttribute = EAttackAttribute::Physical;
    bool ShouldLightningSpread = true;
    bool ShouldExplosionSpread = true;
    bool IsNotAttSelf = false;

    // Run-time fields.
    eng::Ref<OnFloorThing> executor;
    ::Crdnt crdnt{0, 0};
    GroupList triggerAndEffects;
    CardV3Actuator::ActReleasePosPreview releasePosPreview;
    bool IsMissAtt = false;
    bool detectResult = false;
    bool hasRunLogicEffectOnMapTile = false;

    OnFloorThing* Executor() const { return executor.Get(); }
    ::Crdnt Crdnt() const { return crdnt; }

    void Awake() override;
    void SetParams(OnFloorThing* exe, ::Crdnt at, GroupList groups, CardV3Actuator::ActReleasePosPreview preview);

    virtual void StartEffect();
    virtual void PlayAnim();
    virtual void DelayFrameForWhile(float duration);
    virtual void PauseForFrames(int frameAmt);
    virtual void DetectAndRunEffect();

    ::Crdnt GetEffLogicStartPos() const;
    bool IsFireAttInMe() const { return HasAttribute(EAttackAttribute::Fire); }
    bool IsExplosionAttInMe() const { return HasAttribute(EAttackAttribute::Explosion); }
    bool IsLightningAttInMe() const { return HasAttribute(EAttackAttribute::Lightning); }
    bool IsContainsOnFireBuffAttInMe() const;
    void DealOnDetectFinish(bool detectOK);
    void ResumePSPlay();
    void RefreshDispLayer();
    void DestroyMe();

    bool HasDetected() const { return hasDetected; }

protected:
    // Binds the frame events whose "Call" names an operation of this kind.
    virtual void BindFrameEvent(FrameAnimEvent& e);
    // The things on the cell in order, or nothing when the grid keeps no list for it.
    std::optional<std::vector<OnFloorThing*>> ThingsOnCell() const;

private:
    bool HasAttribute(EAttackAttribute attr) const;
    void DetectAndSpread();
    void OnMaxDuration();
    bool hasDetected = false;
};

// Fires only when a weak creature stands on its cell: the threshold is the number in the
// creature effect of "Conf_Items/RelCards/item_att_killWeak".
class AAEOT_KillWeak : public ActAnimEffectOnTile {
public:
    void DetectDeathAndRunEff();
    // The threshold read now; 0 (nobody is weak) with one error line when the asset or its
    // number is missing.
    static int ReadKillWeakThreshold();

protected:
    void BindFrameEvent(FrameAnimEvent& e) override;
};

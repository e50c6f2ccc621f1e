#pragma once
// The base of everything that stands on a cell of the fight grid: its cell, facing, sprite and
// anchors, the flags the grid, path search and generator consult, what happens when it is
// destroyed, and its three per-thing runners.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/core/Crdnt.h"
#include "game/map/BodyPos.h"

namespace eng {
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng
class SimpleGlobal2DAnimator;
class ActorActMgr;
class ActorActSeriesMgr;
class ActorBehaviorCtrlr;
class ActorBehavior;
class FightContext;
class Map64Ctrl;
class OnBodyDispEffMgr;

class OnFloorThing : public eng::Component {
public:
    enum class EFacing { Left = 0, Right = 1 };
    enum class EHeight { Short = 0, Middle = 1, High = 2 };
    enum class EAcidCoexistType { Coexist = 0, DestroyByAcid = 1, DestroyAcid = 2 };
    using EBodyPos = ::EBodyPos;

    struct OcclusionConfClass {
        bool ShouldNotBeObscured = false;
        std::vector<Crdnt> OcclusionRelCrdnts;
        std::vector<Crdnt> SoftOcclusionRelCrdnts;
        bool IsSoftOccWithHL = false;
    };

    using OnSomePropChangeHandler = std::function<void()>;

    OnFloorThing();
    ~OnFloorThing() override;

    std::string NameKey;
    std::string DescKey;
    ::Crdnt Crdnt{0, 0};
    // The grid whose cell lists hold this thing (set by the grid), so destruction can leave it
    // even when no fight is current.
    eng::Ref<Map64Ctrl> OnGrid;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<SimpleGlobal2DAnimator> SAnim;
    eng::Ref<eng::ParticleSystem> DispPS;
    bool IsFixedGenPos = false;
    std::vector<eng::Ref<eng::Tween>> RunningTweenSeqIDSet;
    std::string PrefabFrom;
    bool ShouldSaveInInterrupt = true;
    EFacing Facing = EFacing::Left;
    bool ShouldChangeFacingWhenMove = false;
    int facingRightXScale = 1;
    bool IsBindOnFloor = false;
    std::unique_ptr<ActorBehaviorCtrlr> BehaviorCtrlr;
    std::unique_ptr<ActorActMgr> ActMgr;
    std::unique_ptr<ActorActSeriesMgr> ActSeriesMgr;
    bool IsInMovingAct = false;
    ::Crdnt MovingTo{0, 0};
    bool IsSkipWalkStepIntoEffThisTime = false;
    bool CanStepIn = true;
    int ExtraPlayerPathFindingG = 0;
    bool ShouldKillFloorAttachment = false;
    bool CanCreatureHideOut = false;
    bool CanPutTrapInMe = false;
    EHeight Height = EHeight::Short;
    bool IsFloating = false;
    bool IsMovable = false;
    bool CanBeBlownThroughVal = false;
    std::optional<OcclusionConfClass> OcclusionConf;
    eng::Vec2 DispPutOffset{};
    eng::Ref<eng::SpriteRenderer> OnOccShowSR;
    bool CanBeOnFire = false;
    int OnFireHP = 1;
    int LightFireHP = 1;
    bool isOnFire = false;
    EAcidCoexistType AcidCoexistType = EAcidCoexistType::Coexist;
    std::string SoundOnMove;
    std::string SoundOnBeTrampled;
    std::string SoundOnBeTrampledLeave;
    eng::Ref<eng::GameObject> BodyHeadPos;
    eng::Ref<eng::GameObject> BodyCenterPos;
    eng::Ref<eng::GameObject> DispEffectParent;
    // The queue of small body effects, added at play start.
    eng::Ref<OnBodyDispEffMgr> BodyDispEffMgr;
    int DmgFromMyImpact = 0;
    int DmgToImpactor = 0;
    bool IsDestroySelfAfterJump = false;
    bool IsNeedToWaitMeEndStage = false;
    std::string DealerOnDestroyMe;
    std::string DealerParamOnDestroyMe;
    std::string FXOnDestroyMe;
    std::string SoundOnDestroyMe;
    std::string TxtKeyOnDestroyMe;
    bool SkipSRFadeOnDestroy = false;
    bool WillDropWater = false;

    // Child objects a template names by path below the thing ("." is the thing's own object),
    // resolved when the thing awakes.
    struct TemplateRefs {
        std::string SR, SAnim, DispPS, BodyHeadPos, BodyCenterPos, OnOccShowSR;
    } templateRefs;

    // Virtual operations, in the order kinds override them.
    virtual std::string GetLocalizedName();
    virtual std::string GetLocalizedDesc();
    virtual std::string GetLocalizedDescDynmc();
    virtual int GetDispIntVal1() { return 0; }
    virtual int GetDispIntVal2() { return 0; }
    virtual void RefreshOnRotateChangeCrdnt(bool isClockwise, const std::unordered_map<::Crdnt, ::Crdnt>& crdntMap,
                                            ::Crdnt from, ::Crdnt to);
    virtual bool CanDoThisToMe(ActorBehavior*) { return true; }
    virtual bool CanStepInto() { return CanStepIn; }
    virtual bool CanHideOut() { return CanCreatureHideOut; }
    virtual bool IsMovableReal() { return IsMovable; }
    virtual bool CanBeBlownThrough() { return CanBeBlownThroughVal; }
    virtual void DestroyMe();
    virtual void ImpactDestroy() { DestroyMe(); }
    virtual void RefreshOnPlayStart();
    virtual void RunDropIntoWater();
    virtual void RefreshOnMyTurnStart();
    virtual void RefreshOnMyTurnEnd() {}
    virtual void DoActionInMyTurn() { isInMyTurn = true; }
    virtual void DoActionAfterMyTurn() { isInMyTurn = false; }
    virtual bool HasActionDoneInMyTurn() { return true; }
    virtual void SetAllActionDoneInMyTurn() {}
    virtual void OnHoverDo() {}
    virtual void OnHoverLeaveDo() {}
    virtual void OnStandPosChanged(::Crdnt from) { lastStandingCrdnt = from; }
    virtual void PlayLandStepSound();
    virtual void PlayMoveSound();
    virtual void OnBeTrampled(OnFloorThing* thing);
    virtual void OnBeTrampledLeave(OnFloorThing* thing);
    // Nothing: no warning area.
    virtual std::optional<std::vector<::Crdnt>> WarningAreaForPlayer() { return std::nullopt; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetMeAsSpawnedHere(::Crdnt spawnAt);
    int AddOnSomePropChanged(OnSomePropChangeHandler handler);
    void RemoveOnSomePropChanged(int id);
    void TriggerSomePropChangeEvent();
    bool IsAnyActOrSeriesRunning() const;
    void StopAllMoveAboutSeries();
    void StopAllAttSeries();
    bool IsDestroying() const { return isDestroying; }
    bool HasInitOnPlayStart() const { return hasInitOnPlayStart; }
    bool IsInMyTurn() const { return isInMyTurn; }
    void CheckDropWater();
    ::Crdnt LastStandingCrdnt() const { return lastStandingCrdnt; }
    void SetLastStandingCrdnt(::Crdnt c) { lastStandingCrdnt = c; }
    ::Crdnt ToGoCrdnt() const { return toGoCrdnt; }
    void SetToGoCrdnt(::Crdnt c) { toGoCrdnt = c; }
    void RefreshDispLayer();
    void RefreshDispLayerAsAt(::Crdnt crdnt);
    void RefreshDispLayerAsAtLine(int line);

    // Facing, anchors, display effects, sprite copies and fire.
    void ChangeFacing(EFacing facing);
    void FaceToTransformPos(eng::Vec2 pos);
    void FaceToCrdnt(::Crdnt posCrdnt);
    void ReverseFacingRightXScale() { facingRightXScale = -facingRightXScale; }
    eng::GameObject* GetTransByBodyPos(EBodyPos pos);
    eng::Vec2 GetNativePosByBodyPos(EBodyPos pos);
    void AddDispEffect(const std::string& effectName, EBodyPos pos);
    void RemoveDispEffect(const std::string& effectName);
    eng::SpriteRenderer* CopyCleanSRGO();
    bool IsOnFire() const { return isOnFire; }
    void SetOnFire();
    void BeLightFire();
    void TakeFireDamage();

    // The node above the sprite (the sprite's parent), which acts move and punch.
    eng::GameObject* SpriteNode() const;

protected:
    // The running stage and its grid, or nothing outside a fight.
    static FightContext* Stage();
    static Map64Ctrl* Map();
    std::string ReplaceDispVals(std::string text);

    bool isDestroying = false;
    bool hasInitOnPlayStart = false;
    bool isInMyTurn = false;
    ::Crdnt lastStandingCrdnt{0, 0};
    ::Crdnt toGoCrdnt{0, 0};

private:
    std::map<int, OnSomePropChangeHandler> propChangeHandlers_;
    int nextHandlerId_ = 1;
};

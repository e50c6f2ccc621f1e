#pragma once
// The effect carrier of one card play: a scene object that takes the play's effect from its user
// to the release cells and releases it there. Release rolls the cards' miss chance once, spawns
// one tile animation per release cell (never on "EmptyPath" cells), runs the carrier's tile
// effect at the release cell, plays its sound and vibration and destroys the carrier. Each kind
// (ActionEffectContainers.h) decides how it travels and when it releases.
//
// Promises: carriers are destroyed, never returned to their pool; every kind that waits on a
// tween, a timer or a frame event releases by MaxWaitDuration at the latest (with a warning);
// an enemy's carrier allowed to hit teammates hits at most one, the first living other enemy
// whose cell it crosses. Lives in the card folder because it keeps the release preview.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/cards/CardV3Actuator.h"
#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/creatures/CarrierRelease.h"
#include "game/map/OnFloorThing.h"

namespace eng {
class SpriteRenderer;
}
class Enemy;

class ActionEffectContainer : public eng::Component, public HeldEffectCarrier {
public:
    struct ParamsDefine {
        CardV3Actuator::ActReleasePosPreview ReleasePosPreview;
        std::string ActAnimEffectOnTilePath;
        bool IsOvAnimEffLET = false;
        CommClassWith3TypesParamConf OvAnimEffOKLET;
        CommClassWith3TypesParamConf OvAnimEffFailLET;
        EActionEffectContainerType ContainerRunType = EActionEffectContainerType::TargetPos;
        bool CanHitTeammate = false;
        int HitTeammatePercent = 0;
    };

    // Template fields.
    eng::Ref<eng::SpriteRenderer> SR;
    std::string SRPath;
    std::string FTCameraEffectKeyOnExecute;
    std::string SoundOnRelease;
    bool IsDestroyAfterRelease = true;
    bool UseSRFacing = false;
    OnFloorThing::EFacing SRFacing = OnFloorThing::EFacing::Left;
    CommClassWith3TypesParamConf TriggerEffectOnReleasePos;
    bool IsOvAttAttribute = false;
    EAttackAttribute OvAttAttribute = EAttackAttribute::Physical;
    std::string RumbleNameKeyOnRelease;
    // Seconds after Execute by which a kind that waits for its own travel, timer or animation
    // has released (warned and released then); waiting kinds never use it.
    float MaxWaitDuration = 10.0f;

    // Run-time fields.
    eng::Ref<eng::Tween> twr;
    eng::Ref<eng::Tween> seq;
    bool shouldHitTeammate = false;
    ParamsDefine param;

    void Awake() override;
    void SetParam(ParamsDefine p);
    ParamsDefine GetParam() const { return param; }

    virtual void Execute();
    // An act or series that held the carrier back releases it by executing it.
    void ReleaseFromHold() override { Execute(); }
    virtual void Release(::Crdnt releaseAt);
    // The per-frame step: the teammate hit check.
    void Update() override;

    void ReleaseAtTeammate(Enemy* e);
    bool IsFireAttContainer() const { return CarriesAttribute(EAttackAttribute::Fire); }
    bool IsLightningAttContainer() const { return CarriesAttribute(EAttackAttribute::Lightning); }
    bool IsAirAttContainer() const { return CarriesAttribute(EAttackAttribute::Air); }
    void DestroyMe();

    int ReleaseCount() const { return releaseCount; }
    // The miss rate of the cards in thousandths: the last positive one.
    static int GetMissRate(const CardV3Actuator::CardList& cards);

protected:
    // The world position of a cell (without the air height); the origin without a grid.
    static eng::Vec2 PosOf(::Crdnt c);
    void MoveTo(::Crdnt c);
    // Arms the bound of a kind that waits on its own travel or animation.
    void ArmWaitBound();
    void KeepSeq(eng::Sequence* s);
    // The release at the end of the carrier's sequence, which then leaves the stage's set.
    void ReleaseAtSeqEnd();
    void DropSeq();
    bool hasReleased = false;

private:
    bool CarriesAttribute(EAttackAttribute attr) const;
    int releaseCount = 0;
};

#pragma once
// The earlier layer's tile attacks: short-lived objects that carry one attack to the grid. A
// target-position attack sits on one cell, plays and hits what stands there at its hit frame; a
// projectile flies cell by cell in a straight direction and hits the first thing that takes it.
// The launcher spawns them from templates by display style ("Prefabs/Attacks/TargetPos/<style>",
// "Prefabs/Attacks/Projectiles/<style>"). Each keeps its attacker busy until it is gone.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/behaviour_series/ActorBehavior.h"

namespace eng {
class SpriteRenderer;
}
class OnFloorThing;
class Simple2DAnimator;

enum class ETargetPosAttDispStyle {
    SwordSlash = 0,
    Claw = 1,
    NoAct = 2,
    Empty = 3,
    BeSuckedEnergy = 4,
    Arcane = 5,
    Explosion = 6,
    Stonefall = 7,
    Arrow = 8,
    Lightning = 9,
    Bite = 10,
};
inline int CgEnumCount(ETargetPosAttDispStyle) { return 11; }
enum class EProjectileDispStyle { BlowAir = 0, FireBall = 1, FlyingKnife = 2, IceBall = 3, Arrow = 4 };
inline int CgEnumCount(EProjectileDispStyle) { return 5; }
enum class EAttackMethod { Projectile = 0, ThrowAirdrop = 1, Targeted = 2, Melee = 3 };

const char* StyleName(ETargetPosAttDispStyle style);
const char* StyleName(EProjectileDispStyle style);

class TileAttack : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    EAttackType AttackType = EAttackType::Physical;
    std::string OnHitEffectPath;
    eng::Ref<OnFloorThing> Attacker;
    ParamAttExeDefine AttExe;
    Crdnt StartCrdnt{0, 0};
    Crdnt CurrCrdnt{0, 0};

    void Awake() override;
    virtual void PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe);
    virtual bool DealHitCanBeHitThing(OnFloorThing* thing);
    virtual bool DealNoStepIntoThing(OnFloorThing* thing);
    virtual bool DealCanStepIntoButCanNotThrough(OnFloorThing* thing);
    // True when something on the current cell took the attack.
    virtual bool DoAttEffect();
    virtual EAttackMethod GetAttMethod() { return EAttackMethod::Melee; }
    void DestoryMe();

protected:
    // The behaviour the attack makes its target run: a swap with the attacker, or a push.
    bool MakeBehaviorToTarget(OnFloorThing* thing);
    // Binds the hit-frame calls the template's animation names.
    virtual void BindFrameCall(const std::string&, std::vector<std::function<void()>>&) {}
    void PlayLaunchSound(const std::string& path);
};

class TAProjectile : public TileAttack {
public:
    float SpdDurationPerTile = 0.1f;
    std::string SoundOnLaunch;
    ECrossDirection MoveDir = ECrossDirection::D1;
    int MaxTileLen = -1;
    int hasPassedTileCnt = 0;
    Crdnt nextCrdnt{0, 0};

    void PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe) override;
    void SetParams(ECrossDirection dir, int maxTileLen) {
        MoveDir = dir;
        MaxTileLen = maxTileLen;
    }
    void RunToNextTilePos();
    void OnRunToTargetTile();
};

class TATargetPos : public TileAttack {
public:
    bool IsMelee = true;
    bool JustRunEffOnPlay = false;
    std::string SoundOnLaunch;

    void PlayAtCrdnt(Crdnt crdnt, OnFloorThing* attacker, ParamAttExeDefine exe) override;
    EAttackMethod GetAttMethod() override { return IsMelee ? EAttackMethod::Melee : EAttackMethod::Targeted; }
    void DoAttEffAndDestroyMe();
    void DoAttEffectAndHitEffect();

protected:
    void BindFrameCall(const std::string& call, std::vector<std::function<void()>>& run) override;
};

class AttOnHitEffect : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<Simple2DAnimator> SAnim;
    bool UseTween = false;
    float TweenDuration = 1;
    float TweenScaleStart = 2;
    float TweenScaleEnd = 1;
    float TweenFadeStart = 0.1f;
    float TweenFadeEnd = 1;

    void Awake() override;
    void StartPlay(eng::Vec2 position);
    void DestoryMe();
};

struct TileAttackLauncher {
    // The attack object, or null when none was launched (a self behaviour, a missing template).
    static TileAttack* LaunchTargetPosAttack(ETargetPosAttDispStyle style, Crdnt crdnt, OnFloorThing* attacker,
                                             ParamAttExeDefine exe);
    // A diagonal direction is refused with an error line: such a projectile never leaves its cell.
    static TileAttack* LaunchProjectileAttack(EProjectileDispStyle style, Crdnt crdnt, OnFloorThing* attacker,
                                              ParamAttExeDefine exe, ECrossDirection dir, int maxTileLen);
    static void RegisterComponents();
};

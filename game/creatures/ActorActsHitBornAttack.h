#pragma once
// The acts that give a thing's body its feedback in a fight: the reaction to a hit (camera shake
// when the player is involved, hit sound, red flash, squash and a short knock-back), the
// entrance of an enemy joining a fight under way, a lunge toward a target, and the lunge that
// releases the effect carrier held back for it when the blow lands. Each ends by its own
// sequence (bounded by the act runner like every act).
#include <optional>

#include "engine/core/Math.h"
#include "game/creatures/ActorAct.h"
#include "game/map/BornParam.h"

class AABeHit : public ActorAct {
public:
    struct ParamsDefine {
        bool ShouldShakeCamera = true;
        int HPDmg = 0;
        float PosMoveDelay = 0.1f;
        ::Crdnt AttackFromCrdnt{0, 0};
    };
    AABeHit() = default;
    explicit AABeHit(ParamsDefine p) : param(p) {}
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Passive, EActorActTag::FullBody};
    }
    void RunAct() override;

    const ParamsDefine& GetParam() const { return param; }
    bool WithPosMoveAnim() const { return withPosMoveAnim; }
    bool HasShakenCamera() const { return shookCamera; }

private:
    ParamsDefine param;
    bool withPosMoveAnim = false;
    bool shookCamera = false;
};

class AABorn : public ActorAct {
public:
    using BornParam = ::BornParam;
    AABorn() = default;
    explicit AABorn(BornParam bp) : bornParam(bp) {}
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::FullBody};
    }
    void RunAct() override;
    void EndRun() override;

private:
    std::optional<BornParam> bornParam;
    bool withPosMoveAnim = false;
};

class AAAttack : public ActorAct {
public:
    AAAttack() = default;
    explicit AAAttack(eng::Vec2 target) : targetExePos(target) {}
    std::optional<std::vector<EActorActTag>> GetTags() override {
        return std::vector{EActorActTag::Proactive, EActorActTag::FullBody};
    }
    void RunAct() override;
    void EndRun() override;
    bool WithPosMoveAnim() const { return withPosMoveAnim; }

protected:
    // The lunge: forward, hold, back; onForward runs when the forward move completes.
    void Lunge(std::function<void()> onForward);
    eng::Vec2 targetExePos{};
    bool withPosMoveAnim = false;
};

class AAAttackWithActContainer : public AAAttack {
public:
    using AAAttack::AAAttack;
    bool SkipPosMove = false;
    void RunAct() override;
};

// The four acts, by class name.
void RegisterHitBornAttackActs();

#pragma once
// Special moves scripted out of single acts: the two throws (over the giver, away from it), the
// jump in place, the suicide jump, the strong push, the drag, and the busy marker AAS_Empty.
// Each runs once; a refusal (no giver, a diagonal direction, a blocked cell) ends it without a
// message, so its end callback and chained series still run once.
#include <memory>
#include <string>

#include "game/core/Crdnt.h"
#include "game/creatures/ActorActSeries.h"
#include "game/creatures/Creature.h"

// Throws share the giver's anger, taken when registered, and the landing that hurts with it.
class AAS_ThrowBase : public ActorActSeries {
public:
    struct ParamsDefine {
        bool IsUseGiverAngerDmg = true;
    };
    ParamsDefine Param;
    int giverAngerVal = 0;

    void DealOnRegister() override;
    void OnThrowLanding();

protected:
    // Starts the throw and answers the straight direction toward the giver; ends it without one.
    std::optional<EAxisDirection> StartTowardGiver();
};

class AAS_BeOverarmThrow : public AAS_ThrowBase {
public:
    void RunActSeries() override;
};

class AAS_BeThrowOut : public AAS_ThrowBase {
public:
    void RunActSeries() override;
};

class AAS_JumpInPlace : public ActorActSeries {
public:
    int damage = 10;
    int debuffCountdown = 2;
    // "damage;debuffCountdown".
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void OnLanding();
};

class AAS_JumpKillSelfAtt : public ActorActSeries {
public:
    void RunActSeries() override;
    void StartJump();
    void OnLanding();
};

class AAS_BePushedStrong : public ActorActSeries {
public:
    struct ParamsDefine {
        EAxisDirection Direction = EAxisDirection::X_Positive;
        float StepDuration = 0.4f;
        bool IsGiverFollow = true;
    };
    AAS_BePushedStrong() = default;
    explicit AAS_BePushedStrong(ParamsDefine p) : Param(p) {}
    std::optional<ParamsDefine> Param;

    // "PushByGiver;secs[;...]".
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
};

class AAS_DragAlongDirection : public ActorActSeries {
public:
    struct ParamsDefine {
        Crdnt ToDragCrdnt{0, 0};
        int StepCount = 1;
        int DamagePerStep = 0;
    };
    AAS_DragAlongDirection() = default;
    explicit AAS_DragAlongDirection(ParamsDefine p) : Param(p) {}
    std::optional<ParamsDefine> Param;

    // "DragPlayer;steps;damage".
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void DragToNextPos();
    void OnTargetMoveOneStepEnd();

private:
    eng::Ref<Creature> toDragCreature;
    EAxisDirection direction = EAxisDirection::X_Positive;
    int hasMovedStepCnt = 0;
};

// Keeps the stage busy until stopped by type, by its thing going or by the long hold bound.
class AAS_Empty : public ActorActSeries {
public:
    bool EndsOnlyFromOutside() const override { return true; }
};

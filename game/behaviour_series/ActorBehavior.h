#pragma once
// A timed action of the earlier action layer. Its end time is fixed when it is made (never more
// than 15 s ahead); it may end earlier by its own animation or SetEndNow. Actions (ABAction)
// queue on their thing's controller, additions (ABAddition) run beside them. Also the parameter
// records the earlier layer's attacks pass around.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/behaviour_series/BSHelper.h"
#include "game/core/Crdnt.h"
#include "game/core/UniversalParam.h"

class OnFloorThing;
class ActorHoldingState;

class ActorBehavior {
public:
    static constexpr float SINGLE_BEHAVIOR_MAX_DURATION = 15.0f;
    static inline int GLOBAL_ID = 0;

    ActorBehavior(float duration, std::function<void()> behaviorEndDo, std::string group);
    virtual ~ActorBehavior() = default;

    eng::Ref<OnFloorThing> Executor;
    int ID = 0;
    float EndAt = -1;
    std::function<void()> OnBehaviorEndDo;
    std::string GroupName;
    bool IsRunning() const { return isRunning; }

    virtual bool IsInterrupted() { return false; }
    virtual bool HasEnd();
    virtual void RunBehavior() { isRunning = true; }
    virtual void SetEndNow() { EndAt = 0; }
    virtual void OnEnd() { SetEndNow(); }
    virtual bool IsCreatureOnly() { return false; }

    // Takes the next id from `counter`, which wraps to 0 after 30000.
    static int NextId(int& counter);

protected:
    bool isRunning = false;
    // fn, run only while this behaviour still exists.
    template <class Self>
    std::function<void()> Guard(Self* self, std::function<void(Self&)> fn) {
        std::weak_ptr<ActorBehavior> weak = self->weak_from_this();
        return [weak, fn = std::move(fn)] {
            if (auto s = weak.lock()) fn(static_cast<Self&>(*s));
        };
    }
};

class ABAction : public ActorBehavior, public std::enable_shared_from_this<ABAction> {
public:
    using ActorBehavior::ActorBehavior;
};

class ABAddition : public ActorBehavior, public std::enable_shared_from_this<ABAddition> {
public:
    using ActorBehavior::ActorBehavior;
};

enum class EAttackType { Physical = 0, Fire = 1, Burn = 2, Ice = 3, Force = 4, Poison = 5, Empty = 6, Bleed = 7 };

struct BuffDebuffExeParamDefine {
    std::string ClassName;
    int InitCountdown = 1;
    int EffectVal = -1;

    BuffDebuffExeParamDefine() = default;
    BuffDebuffExeParamDefine(std::string className, int initCountdown, int effectVal)
        : ClassName(std::move(className)), InitCountdown(initCountdown), EffectVal(effectVal) {}
    // The earlier-model state named ClassName, or a plain one with that key when no class makes it.
    static std::shared_ptr<ActorHoldingState> GenByExeParam(const BuffDebuffExeParamDefine& exe);
};


struct BehaviorExeParamDefine {
    std::string BehaviorClassName;
    UniversalParam BehaviorParam;
    ECrossDirection RuntimeDir = ECrossDirection::D1;

    BehaviorExeParamDefine() = default;
    BehaviorExeParamDefine(std::string behaviorClassName, UniversalParam behaviorParam)
        : BehaviorClassName(std::move(behaviorClassName)), BehaviorParam(std::move(behaviorParam)) {}
};

struct ParamAttExeDefine {
    enum class EAttValType { Value = 0, TargetHPMaxPercent = 1 };

    Crdnt StartingPos{0, 0};
    EAttackType AttackType = EAttackType::Physical;
    int Att = 1;
    int AtLeastValAtt = 0;
    bool IsSkipShield = false;
    bool IsCritical = false;
    EAttValType AttValType = EAttValType::Value;
    std::optional<BuffDebuffExeParamDefine> BuffDebuffExeParam;
    std::optional<BuffDebuffExeParamDefine> BuffDebuffOnHPLoseParam;
    int BuffDebuffOnHPLosePercent = 0;
    std::optional<BehaviorExeParamDefine> BehaviorExeParam;
    std::optional<BehaviorExeParamDefine> SelfBehaviorParam;

    ParamAttExeDefine() = default;
    ParamAttExeDefine(int att, bool isSkipShield) : Att(att), IsSkipShield(isSkipShield) {}
    ParamAttExeDefine(int att, bool isSkipShield, std::optional<BuffDebuffExeParamDefine> buffDebuffParam,
                      std::optional<BehaviorExeParamDefine> bParam)
        : Att(att),
          IsSkipShield(isSkipShield),
          BuffDebuffExeParam(std::move(buffDebuffParam)),
          BehaviorExeParam(std::move(bParam)) {}
    ParamAttExeDefine(Crdnt startingPos, EAttackType attackType, int att, bool isSkipShield,
                      std::optional<BuffDebuffExeParamDefine> buffDebuffParam = std::nullopt,
                      std::optional<BehaviorExeParamDefine> bParam = std::nullopt)
        : StartingPos(startingPos),
          AttackType(attackType),
          Att(att),
          IsSkipShield(isSkipShield),
          BuffDebuffExeParam(std::move(buffDebuffParam)),
          BehaviorExeParam(std::move(bParam)) {}

    // Position, type, value, shield flag and the nested records; the rest keep their defaults.
    ParamAttExeDefine Clone() const;
};

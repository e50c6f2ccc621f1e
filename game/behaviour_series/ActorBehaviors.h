/*
 * Sorts the behaviours into actions, which queue, and additions, which run beside them, and gives
 * most of them a parameter record stored at construction. The controller sets Executor when a
 * behaviour is added and calls RunBehavior on a later tick, so the records have to hold everything
 * else the behaviour needs. References to other things can go null in the meantime and are tested
 * before use.
 */
#pragma once
// The kinds of timed behaviours. Each also ends when its time is up; where the end is tied to an
// animation and the thing has no sprite, it ends only by time.
#include <optional>
#include <string>

#include "game/behaviour_series/ActorBehavior.h"
#include "game/behaviour_series/TileAttackLauncher.h"

class ABAttack : public ABAction {
public:
    struct ParamDefine {
        Crdnt TargetCrdnt{0, 0};
    };
    ABAttack(float duration, std::function<void()> endDo, std::string group, ParamDefine p)
        : ABAction(duration, std::move(endDo), std::move(group)), Param(p) {}
    ParamDefine Param;
    void RunBehavior() override;
};

// Adding a hit clears waiting actions that do not interrupt, such as walk steps, while hits
// already waiting stay and play in turn.
class ABBeHit : public ABAction {
public:
    struct DamageParamDefine {
        eng::Ref<OnFloorThing> Attacker;
        ParamAttExeDefine AttExe;
    };
    ABBeHit(float duration, std::function<void()> endDo, std::string group, DamageParamDefine p)
        : ABAction(duration, std::move(endDo), std::move(group)), Param(std::move(p)) {}
    DamageParamDefine Param;
    bool IsInterrupted() override { return true; }
    void RunBehavior() override;
};

class ABSpawnNew : public ABAction {
public:
    using ABAction::ABAction;
    // An appearance likewise pushes out the plain actions waiting ahead of it.
    bool IsInterrupted() override { return true; }
    void RunBehavior() override;
};

class ABTransposition : public ABAction {
public:
    ABTransposition(float duration, std::function<void()> endDo, std::string group, OnFloorThing* toTrans);
    // May be destroyed while this waits or plays, so it is checked at the start and again on
    // arrival.
    eng::Ref<OnFloorThing> ToTrans;
    bool IsCreatureOnly() override { return true; }
    void RunBehavior() override;
};

class ABWalkStep : public ABAction {
public:
    // Changes only how the sprite moves; each style takes the same one-second travel.
    enum class EWalkStepAnimStyle { Chessman = 0, Slide = 1, HighJump = 2, Transport = 3 };
    struct ParamsDefine {
        Crdnt ToGoCrdnt{0, 0};
        // When false the step costs no action points; things that are not creatures never pay.
        bool CostAPByFloor = true;
        EWalkStepAnimStyle WalkStepAnimStyle = EWalkStepAnimStyle::Chessman;
    };
    ABWalkStep(float duration, std::function<void()> endDo, std::string group, ParamsDefine p)
        : ABAction(duration, std::move(endDo), std::move(group)), Param(p) {}
    ParamsDefine Param;
    bool IsCreatureOnly() override { return true; }
    void RunBehavior() override;

private:
    // Called by the travel tween's completion, and only if the step still exists then.
    void OnArrive();
};

class ABBeBlownAway : public ABAction {
public:
    struct BlowAwayExeParamDefine {
        ECrossDirection Direction = ECrossDirection::D1;
        // Zero or less ends the behaviour as soon as it runs, before the next cell is considered.
        int StepAmt = 1;
    };
    ABBeBlownAway(float duration, std::function<void()> endDo, std::string group, BlowAwayExeParamDefine p)
        : ABAction(duration, std::move(endDo), std::move(group)), Param(p) {}
    BlowAwayExeParamDefine Param;
    bool orgIsFloating = false;
    void RunBehavior() override;
};

class ABDash : public ABAction {
public:
    struct ExeParamDefine {
        int Att = 10;
        ECrossDirection Direction = ECrossDirection::D1;
        int StepAmt = 1;
        // From 1 up, each hit carries a push of this length; 0 leaves the push record out.
        int PushLength = 0;
        int DizzPercent = 0;
        // "Att;StepAmt;PushLength;DizzPercent"; any other field count changes nothing.
        void ParseStrParams(const std::string& s);
    };
    ABDash(float duration, std::function<void()> endDo, std::string group, ExeParamDefine p)
        : ABAction(duration, std::move(endDo), std::move(group)), Param(p) {}
    ExeParamDefine Param;
    void RunBehavior() override;
};

// Does nothing but sit in the addition list until its time is up, which keeps its controller from
// counting as finished.
class ABAJustWait : public ABAddition {
public:
    using ABAddition::ABAddition;
};

class ABARegenProp : public ABAddition {
public:
    struct SupRegenPropParamsDefine {
        enum class ERegenValProp { HP = 0, AP = 1 };
        ERegenValProp RegenValProp = ERegenValProp::HP;
        int RegenVal = 0;
        // When true, RegenVal is a percentage of maximum HP; it has no effect for AP.
        bool IsPercentVal = false;
    };
    struct ParamsDefine {
        // Separate from the behaviour's own Executor, which the controller sets; left null, that
        // one is used.
        eng::Ref<OnFloorThing> Executor;
        SupRegenPropParamsDefine RegenParam;
    };
    ABARegenProp(float duration, std::function<void()> endDo, std::string group, ParamsDefine p)
        : ABAddition(duration, std::move(endDo), std::move(group)), Param(std::move(p)) {}
    ParamsDefine Param;
    bool IsCreatureOnly() override { return true; }
    void RunBehavior() override;
};

// Keeps the thing's controller busy while a tile attack is under way; it has no action of its own.
class ABATileAttack : public ABAddition {
public:
    ABATileAttack(float duration, std::function<void()> endDo, std::string group, TileAttack* attack)
        : ABAddition(duration, std::move(endDo), std::move(group)), Attack(attack) {}
    eng::Ref<TileAttack> Attack;
    // Ends early once the attack object is gone, and otherwise at its time, so a lingering attack
    // cannot hold it beyond the duration limit.
    bool HasEnd() override { return !Attack || ABAddition::HasEnd(); }
};

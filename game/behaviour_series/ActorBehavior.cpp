/*
 * Fixes a behaviour's id and end time when it is made, and turns the layer's parameter records
 * into states or copies. The clock starts at construction, so time spent waiting in a queue uses
 * up the duration.
 */
#include "game/behaviour_series/ActorBehavior.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/behaviour_series/ActorHoldingState.h"
#include "game/core/ObjectMaker.h"

int ActorBehavior::NextId(int& counter) {
    const int id = counter;
    // A counter at 30000 hands out 30000 and goes back to 0, so ids repeat after 30001 calls.
    counter = counter + 1 > 30000 ? 0 : counter + 1;
    return id;
}

ActorBehavior::ActorBehavior(float duration, std::function<void()> behaviorEndDo, std::string group)
    : ID(NextId(GLOBAL_ID)), OnBehaviorEndDo(std::move(behaviorEndDo)), GroupName(std::move(group)) {
    EndAt = eng::Time::time() + std::min(duration, SINGLE_BEHAVIOR_MAX_DURATION);
}

// A negative EndAt never counts as ended, while the 0 written by SetEndNow does at once.
bool ActorBehavior::HasEnd() { return EndAt >= 0 && EndAt <= eng::Time::time(); }

std::shared_ptr<ActorHoldingState> BuffDebuffExeParamDefine::GenByExeParam(const BuffDebuffExeParamDefine& exe) {
    if (auto made = ObjectMaker::MakeObjectByName<ActorHoldingState>(exe.ClassName)) {
        // Zero or negative parameters leave the values the made state came with.
        if (exe.InitCountdown > 0) made->RuntimeCountdownVal = exe.InitCountdown;
        if (exe.EffectVal > 0) made->RuntimeEffectVal = exe.EffectVal;
        return made;
    }
    // The prefix is added only when absent, so "Burn" and "hs_Burn" both give the key "hs_Burn".
    const std::string key = exe.ClassName.rfind("hs_", 0) == 0 ? exe.ClassName : "hs_" + exe.ClassName;
    return std::make_shared<ActorHoldingState>(key, exe.EffectVal, exe.InitCountdown);
}

ParamAttExeDefine ParamAttExeDefine::Clone() const {
    ParamAttExeDefine c(StartingPos, AttackType, Att, IsSkipShield);
    c.BuffDebuffExeParam = BuffDebuffExeParam;
    if (BuffDebuffOnHPLoseParam) {
        c.BuffDebuffOnHPLoseParam = BuffDebuffOnHPLoseParam;
        c.BuffDebuffOnHPLosePercent = BuffDebuffOnHPLosePercent;
    }
    c.BehaviorExeParam = BehaviorExeParam;
    c.SelfBehaviorParam = SelfBehaviorParam;
    return c;
}

/*
 * Makes run effects by class name and runs them at once, and reads the integer parameters of actor
 * effects, keeping a malformed flag so that RunEffect can refuse to act on a bad one.
 */
#include "game/logic_effects/LogicEffect.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/logic_effects/EffectParams.h"
#include "game/logic_effects/LEAShared.h"

void LogicEffect::RunByParam(const LogicEffectRunParam& param) {
    if (param.LEClassName.empty()) return;
    auto le = ObjectMaker::MakeObjectByName<LogicEffect>(param.LEClassName);
    if (!le) return;
    le->ParseParamsStr(param.ParamsStr);
    le->RunEffect();
}

void LogicEffectOnActor::Init(Creature* c, const std::string& s) {
    TargetC = c;
    // ParseParam is virtual, and TargetC is set already, so an override can use the target.
    ParseParam(s);
}

void LEAOneInt::ParseParam(const std::string& s) {
    strParam = s;
    auto v = lea::Int(typeid(*this), s);
    malformed = !v;
    // With least at 0, a parameter of -5 gives 0; a malformed one keeps the constructor's default.
    if (v) value = std::max(*v, least);
}

void LEAF_CheckAndAddMoreMarks::ParseParam(const std::string& s) {
    auto v = EffectParams::ReadInt(s);
    malformed = !v;
    if (malformed) {
        EffectParams::MalformedParam(typeid(*this), s);
        return;
    }
    // 0 and -3 both give 1; 4 stays 4.
    layers = *v <= 1 ? 1 : *v;
}

void LEAF_CheckAndAddMoreMarks::RunEffect() {
    Creature* c = TargetC.Get();
    if (malformed || !c || !c->ActBuffDebuffHSMgr) return;
    if (auto hs = c->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_hatredMark")) hs->RuntimeEffectValue = eng::AddSaturated(hs->RuntimeEffectValue, layers);
}

#include "game/behaviour_series/ActorHoldingState.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

ActorHoldingState::ActorHoldingState(std::string nameKey, int effectVal, int countdownVal) {
    if (nameKey.empty()) return;
    outSetNameKey = std::move(nameKey);
    LoadInfo();
    if (effectVal > 0) RuntimeEffectVal = effectVal;
    if (countdownVal > 0) RuntimeCountdownVal = countdownVal;
}

void ActorHoldingState::LoadInfo() {
    const std::string key = GetInfoNameKey();
    const auto& conf = GameAPPGlobal::Conf_AHSInfo;
    Info = conf ? conf->GetInfoByNameKey(key) : nullptr;
    if (!Info) {
        eng::Log::Error("Can not get info : " + key);
        return;
    }
    RuntimeEffectVal = Info->DefaultEffectVal;
    RuntimeCountdownVal = Info->DefaultCountdown;
}

std::string ActorHoldingState::GetEffectValDisp() const {
    const std::string v = std::to_string(GetEffectVal());
    if (!Info) return v;
    std::string out = Info->EffectValSimpleDispTmplt;
    ReplaceAll(out, "{{v}}", v);
    return out;
}

std::string ActorHoldingState::GetEffectValDetailDisp() const {
    const std::string v = std::to_string(GetEffectVal());
    if (!Info) return v;
    std::string out = eng::Localization::Translate(Info->EffectValDetailDispTmplt);
    ReplaceAll(out, "{{sdisp}}", GetEffectValDisp());
    ReplaceAll(out, "{{v}}", v);
    return out;
}

std::string ActorHoldingState::GetDispName() const {
    const std::string key = GetInfoNameKey();
    return Info ? eng::Localization::Translate(Info->NameKey) : key;
}

std::string ActorHoldingState::GetIconName() const { return Info ? Info->IconName : std::string(); }

void ActorHoldingStates::Register() {
    ObjectMaker::Register<ActorHoldingState, BuffShieldEQDefense>("BuffShieldEQDefense");
    ObjectMaker::Register<ActorHoldingState, DebuffBleed>("DebuffBleed");
    ObjectMaker::Register<ActorHoldingState, DebuffNoMove>("DebuffNoMove");
    ObjectMaker::Register<ActorHoldingState, DebuffOnFire>("DebuffOnFire");
    ObjectMaker::Register<ActorHoldingState, DebuffPoison>("DebuffPoison");
}

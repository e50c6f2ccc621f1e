#pragma once
// Helpers for the tests of creature life and settling: records built from attacks and states,
// states given by key (with a made definition for keys the shipped lists lack), and a dealer
// that counts the trigger keys its state hears.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/ObjectMaker.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HSEvntDealer.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"

namespace life {

using Eff = std::shared_ptr<EffectsUtilToActor>;
using Rec = std::shared_ptr<CreatureToReceiveActEffect>;

inline Eff Att(int dmg, std::vector<EAttackTag> tags = {}, EAttackAttribute attr = EAttackAttribute::Physical) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->AttPreview.emplace();
    e->AttPreview->DamageConstVal = dmg;
    e->AttPreview->TagList = std::move(tags);
    e->AttPreview->AttAttribute = attr;
    return e;
}

inline Eff State(const std::string& key, int countdown = -1, int value = -1) {
    auto e = std::make_shared<EffectsUtilToActor>();
    e->BuffDebuffToHold = HoldingStatePreview{key, countdown, value};
    return e;
}

// One on-hit group for the target with these effects, from executor's cell.
inline Rec MakeRec(OnFloorThing* executor, std::vector<Eff> effs, EEffectFrom from = EEffectFrom::Card,
                   ETriggerForWho who = ETriggerForWho::TargetActor) {
    auto rec = CreatureToReceiveActEffect::CreateEmptyRec(executor);
    auto& g = *rec->TriggerAndEffects.front();
    g.EffectFrom = from;
    g.TriggerForWho = who;
    for (auto& e : effs) g.EffList.push_back(e);
    return rec;
}

// Counts, per key, the triggers heard by states whose dealer is this class.
class KeyCounterDealer : public HSEvntDealer {
public:
    static inline std::map<std::string, int> Heard;
    void DealHSOnTrigger() override { ++Heard[TriggerKey]; }
};

inline std::shared_ptr<HoldingStateDefine> MadeDefine(const std::string& key, HoldingStateInfo_Base::ETrend trend,
                                                      const std::string& countdownKey = "",
                                                      const std::string& dealerKey = "") {
    auto def = std::make_shared<HoldingStateDefine>();
    def->InfoBase.NameKey = key;
    def->InfoBase.Trend = trend;
    def->InfoLastedMode.LastedMode = countdownKey.empty() ? HoldingStateInfo_LastedMode::ELastedMode::Holding
                                                          : HoldingStateInfo_LastedMode::ELastedMode::CountdownInt;
    def->InfoLastedMode.CountdownIntTriggerKey = countdownKey;
    if (!dealerKey.empty()) def->InfoEventDealer = HoldingStateInfo_EventDealer{"KeyCounterDealer", dealerKey, {}};
    return def;
}

// Gives the state by key from the manager's list, or from a made definition when the list lacks it.
inline void Give(HoldingStateMgr* mgr, const std::string& key, int value = -1, int countdown = -1,
                 HoldingStateInfo_Base::ETrend trend = HoldingStateInfo_Base::ETrend::Positive,
                 const std::string& countdownKey = "") {
    if (mgr->GetJustHSDefine(key) && countdownKey.empty()) {
        mgr->AddState(nullptr, key, value, countdown);
        return;
    }
    auto hs = std::make_shared<HoldingState>();
    hs->Define = MadeDefine(key, trend, countdownKey);
    hs->RuntimeEffectValue = value;
    hs->RuntimeCountdownInt = countdown > 0 ? countdown : 0;
    mgr->AddState(hs);
}

// A state whose dealer counts the key it listens on.
inline void ListenKey(HoldingStateMgr* mgr, const std::string& triggerKey) {
    ObjectMaker::Register<HSEvntDealer, KeyCounterDealer>("KeyCounterDealer");
    auto hs = std::make_shared<HoldingState>();
    hs->Define = MadeDefine("test_listen_" + triggerKey, HoldingStateInfo_Base::ETrend::Neutral, "", triggerKey);
    mgr->AddState(hs);
}

}  // namespace life

#pragma once
// Numbers of the fight flow that are ours to choose, from "Conf_Fight/FightFlowConf".
#include <nlohmann/json_fwd.hpp>

class FightFlowConf {
public:
    // Game-time seconds a round step may wait for a busy stage before it goes on as if idle.
    float IdleWatchdogSeconds = 20;

    // The shipped settings, loaded once; the defaults above when the asset is missing.
    static const FightFlowConf& Get();
};

void from_json(const nlohmann::json& j, FightFlowConf& c);

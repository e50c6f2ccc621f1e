#pragma once
// An effect waiting for coming fights: its definition and the fights left.
#include <nlohmann/json_fwd.hpp>

#include "game/run/NextFightEffectDefines_SO.h"

class NextFightEffectRuntime {
public:
    NextFightEffect NFEDefine;
    int Countdown = 0;
};

void to_json(nlohmann::json& j, const NextFightEffectRuntime& c);
void from_json(const nlohmann::json& j, NextFightEffectRuntime& c);

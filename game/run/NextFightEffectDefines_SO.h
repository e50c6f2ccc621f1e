#pragma once
// Effects that wait for coming fights, by key.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class NextFightEffect {
public:
    int Trend = 0;  // a HoldingStateInfo_Base::ETrend value: Positive 0, Negative 1, Neutral 2
    std::string NameKey;
};

class NextFightEffectDefines_SO {
public:
    std::vector<NextFightEffect> NextFightEffectDefineList;
};

void from_json(const nlohmann::json& j, NextFightEffect& c);
void to_json(nlohmann::json& j, const NextFightEffect& c);
void from_json(const nlohmann::json& j, NextFightEffectDefines_SO& c);

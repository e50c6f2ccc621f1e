#pragma once
// One-shot run effect: reveals up to `amount` randomly chosen hidden nodes of the run's path
// map (fewer when fewer are hidden). Its parameter text is the amount (default 1).
#include "game/logic_effects/LogicEffect.h"

class PathMapV3Ctrl;

class LE_ShowInvisiblePMN : public LogicEffect {
public:
    int amount = 1;
    // The map to reveal on; the run's path map when not set.
    PathMapV3Ctrl* map = nullptr;

    void ParseParamsStr(const std::string& paramsStr) override;
    void RunEffect() override;
};

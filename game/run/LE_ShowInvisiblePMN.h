#pragma once
// The path-map effects. LE_ShowInvisiblePMN reveals up to `amount` randomly chosen hidden nodes of the run's path
// map (fewer when fewer are hidden). Its parameter text is the amount (default 1).
#include <string>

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

// Reveals every node of the kind nodeClassName ("PMN_Rest"), clearing its unknown icon.
class LE_ShowPMN : public LogicEffect {
public:
    std::string nodeClassName;
    void ParseParamsStr(const std::string& s) override { nodeClassName = s; }
    void RunEffect() override;
};

// Reveals every hidden node at most dist from the start. The parameter is required.
class LE_ShowInvisiblePMNStart : public LogicEffect {
public:
    int dist = 3;
    bool malformed = false;
    void ParseParamsStr(const std::string& s) override;
    void RunEffect() override;
};

// Makes the step node NodeName of the earlier path map, in the phase of the node the player
// stands on, and enters it; without that map one line and nothing.
class LE_RunStepNode : public LogicEffect {
public:
    std::string NodeName;
    void ParseParamsStr(const std::string& s) override { NodeName = s; }
    void RunEffect() override;
};

namespace LE_PathMapEffects {
void Register();
}

#pragma once
// STAND-IN for the holding-state manager of a creature: only the question the creature base,
// the path search and the acts ask ("does it hold this state?"). The holding-state subsystem
// replaces it with the real manager.
#include <algorithm>
#include <string>
#include <vector>

class HoldingStateMgr {
public:
    std::vector<std::string> HeldKeys;

    bool IsHoldingThisState(const std::string& key) const {
        return std::find(HeldKeys.begin(), HeldKeys.end(), key) != HeldKeys.end();
    }
};

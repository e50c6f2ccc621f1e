#pragma once
// STAND-IN for the holding-state manager of a creature: the question the creature base, the
// path search and the acts ask ("does it hold this state?") and the kinds of state operation
// its notifications carry. The holding-state subsystem replaces it with the real manager.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/holding_states/HoldingState.h"

class HoldingStateMgr {
public:
    enum class EStateOp { NewState = 0, ValueChanged = 1, Removed = 2 };
    using OnOperateSomeState = std::function<void(const std::shared_ptr<HoldingState>&, EStateOp)>;

    std::vector<std::string> HeldKeys;

    bool IsHoldingThisState(const std::string& key) const {
        return std::find(HeldKeys.begin(), HeldKeys.end(), key) != HeldKeys.end();
    }
};

#pragma once
// STAND-IN for a holding state of the earlier buff model until that model lands: a key with an
// effect value and a countdown. Kinds made by name derive from it.
#include <string>

class ActorHoldingState {
public:
    ActorHoldingState() = default;
    ActorHoldingState(std::string nameKey, int effectVal, int countdownVal)
        : NameKey(std::move(nameKey)), RuntimeEffectVal(effectVal), RuntimeCountdownVal(countdownVal) {}
    virtual ~ActorHoldingState() = default;

    std::string NameKey;
    int RuntimeEffectVal = 1;
    int RuntimeCountdownVal = 1;
};

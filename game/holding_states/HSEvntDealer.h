#pragma once
// The base of every holding-state dealer: the behaviour of one live state, made by class name
// for every state given. The manager calls the six points below; the base does nothing in any.
//
// A dealer that listens on the global event bus registers through ListenGlobalEvent: the
// listening stops when the state ends, when the dealer is dropped, and (through the owner) once
// the owning creature is destroyed, so no listener outlives its state or its owner.
#include <functional>
#include <string>
#include <vector>

#include "game/core/EventCallback.h"
#include "game/core/Param3Types.h"

class HoldingState;

class HSEvntDealer {
public:
    HSEvntDealer() = default;
    virtual ~HSEvntDealer();
    HSEvntDealer(const HSEvntDealer&) = delete;
    HSEvntDealer& operator=(const HSEvntDealer&) = delete;

    HoldingState* HS = nullptr;
    std::string TriggerKey;
    // The definition's record itself, shared by every state of that definition: read, never write.
    const Param3Types* ExtParam = nullptr;

    // Reads ExtParam into the dealer's fields; once, right after the three fields are set.
    virtual void ParseParam() {}
    // The state has just joined its manager as a new state.
    virtual void DealHSOnEnable() {}
    // The key was given again and merged into this state.
    virtual void DealHSOnHSStacked() {}
    // The countdown changed and the state stays.
    virtual void DealHSAfterCountdownChange() {}
    // The state has just left its manager, whatever removed it.
    virtual void DealHSOnEnd() {}
    // A trigger key equal to TriggerKey reached the manager.
    virtual void DealHSOnTrigger() {}

    // Listens to a global event until StopAllGlobalListening, the state's end or the dealer's
    // destruction; silenced at once when the owner is destroyed.
    void ListenGlobalEvent(const std::string& eventName, std::function<void()> fn);
    void StopAllGlobalListening();

private:
    std::vector<std::pair<std::string, EventCallback>> globalListens;
};

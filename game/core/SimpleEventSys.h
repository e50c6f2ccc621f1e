#pragma once
// An instance-level table of named handler lists. Unlike the global bus, a handler registered
// twice is called twice, and handlers added during a fire are reached by the same fire.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/EventCallback.h"

class SimpleEventSys {
public:
    void RegisterEvent(const std::string& eventName, const EventCallback& handler);
    // Removes the first equal handler only.
    void UnregisterEvent(const std::string& eventName, const EventCallback& handler);
    void FireEvent(const std::string& eventName);

private:
    std::unordered_map<std::string, std::vector<EventCallback>> _eventDict;
};

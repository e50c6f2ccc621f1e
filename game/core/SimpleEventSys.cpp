#include "game/core/SimpleEventSys.h"

#include <algorithm>

#include "engine/core/Log.h"

void SimpleEventSys::RegisterEvent(const std::string& eventName, const EventCallback& handler) {
    _eventDict[eventName].push_back(handler);
}

void SimpleEventSys::UnregisterEvent(const std::string& eventName, const EventCallback& handler) {
    auto it = _eventDict.find(eventName);
    if (it == _eventDict.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), handler);
    if (pos != list.end()) list.erase(pos);
}

void SimpleEventSys::FireEvent(const std::string& eventName) {
    eng::Log::Info("Fired Event:" + eventName);
    if (!_eventDict.contains(eventName)) {
        eng::Log::Info("Can not find event handler list");
        return;
    }
    // By index, re-reading the list each step: a handler may add or remove handlers (or
    // register other names, which can move the list in memory).
    for (size_t i = 0;; ++i) {
        auto it = _eventDict.find(eventName);
        if (it == _eventDict.end() || i >= it->second.size()) break;
        const EventCallback handler = it->second[i];
        handler.Invoke();
    }
}

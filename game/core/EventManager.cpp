#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

EventManager::EventManager() {
    // Engine::Reset destroys every scene object, so their registrations go with them; plain
    // listeners of a previous test must not survive either.
    eng::Engine::AddResetHook([this] { eventDictionary.clear(); });
}

void EventManager::StartListening(const std::string& eventName, const EventCallback& listener) {
    auto& list = Instance()->eventDictionary[eventName];
    std::erase(list, listener);
    list.push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventCallback& listener) {
    auto& dict = Instance()->eventDictionary;
    auto it = dict.find(eventName);
    if (it != dict.end()) std::erase(it->second, listener);
}

void EventManager::TriggerEvent(const std::string& eventName) {
    auto& dict = Instance()->eventDictionary;
    auto it = dict.find(eventName);
    if (it == dict.end()) return;
    const std::vector<EventCallback> snapshot = it->second;
    for (const auto& cb : snapshot) cb.Invoke();
    // Drop the registrations of destroyed owners so screens that never unregister do not pile
    // up. The list is looked up again: a listener may have registered a new name meanwhile.
    auto& list = dict[eventName];
    std::erase_if(list, [](const EventCallback& cb) { return !cb.IsCallable(); });
}

#pragma once
// The global bus of named events. Events carry no arguments: a listener reads the state it needs
// after it is called. Per name, a listener is held at most once, and registering it again moves
// it to the end of the calling order.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/EventCallback.h"
#include "game/core/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    EventManager();

    static void StartListening(const std::string& eventName, const EventCallback& listener);
    static void StopListening(const std::string& eventName, const EventCallback& listener);
    // Calls the listeners registered at this moment, in order; changes made by a listener take
    // effect from the next trigger. Listeners whose owner is destroyed are skipped.
    static void TriggerEvent(const std::string& eventName);

    // Shorthands for obj->method.
    template <class C, class M>
    static void StartListening(const std::string& eventName, C* obj, void (M::*method)()) {
        StartListening(eventName, EventCallback(obj, method));
    }
    template <class C, class M>
    static void StopListening(const std::string& eventName, C* obj, void (M::*method)()) {
        StopListening(eventName, EventCallback(obj, method));
    }

private:
    // Lists are made on a name's first registration and never removed (they may become empty).
    std::unordered_map<std::string, std::vector<EventCallback>> eventDictionary;
};

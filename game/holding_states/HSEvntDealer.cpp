/*
 * Mirrors every listening in a private list, so that a state's end or the dealer's destruction can
 * undo what this dealer started.
 */
#include "game/holding_states/HSEvntDealer.h"

#include "game/core/EventManager.h"
#include "game/holding_states/HoldingState.h"

HSEvntDealer::~HSEvntDealer() { StopAllGlobalListening(); }

void HSEvntDealer::ListenGlobalEvent(const std::string& eventName, std::function<void()> fn) {
    // The owning creature, when it is a component, silences the callback once it is destroyed.
    eng::Component* owner = HS ? dynamic_cast<eng::Component*>(HS->Owner.Get()) : nullptr;
    EventCallback cb(this, eventName, std::move(fn), owner);
    EventManager::StartListening(eventName, cb);
    // A callback equal to a recorded one gets no second entry.
    for (auto& [name, held] : globalListens)
        if (held == cb) return;
    globalListens.emplace_back(eventName, std::move(cb));
}

void HSEvntDealer::StopAllGlobalListening() {
    // The list is emptied before the bus is called, so a repeated stop finds nothing.
    auto listens = std::move(globalListens);
    globalListens.clear();
    for (auto& [name, cb] : listens) EventManager::StopListening(name, cb);
}

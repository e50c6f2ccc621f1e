#pragma once
// Shared pieces of the services: their state, made on first use with a reset that Engine::Reset
// runs, and lists of parameterless listeners.
#include <functional>
#include <map>

#include "engine/core/Engine.h"

namespace eng {

// T is the service's own state type; the reset is registered the first time the state is used.
template <class T>
T& ServiceState(void (*onReset)()) {
    static T state;
    static const bool hooked = (Engine::AddResetHook(onReset), true);
    (void)hooked;
    return state;
}

// Listeners called in the order added; one may remove itself or others while being called.
class ListenerList {
public:
    int Add(std::function<void()> listener) {
        int id = next_++;
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { listeners_.erase(id); }
    void Clear() { listeners_.clear(); }
    void Raise() const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn();
    }

private:
    std::map<int, std::function<void()>> listeners_;
    int next_ = 1;
};

}  // namespace eng

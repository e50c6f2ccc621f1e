#pragma once
// A list of callbacks the UI calls (a button's click, a slider's new value).
#include <functional>
#include <map>

namespace eng {

template <class... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;
    int AddListener(Callback cb) {
        int id = next_++;
        listeners_[id] = std::move(cb);
        return id;
    }
    void RemoveListener(int id) { listeners_.erase(id); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Listeners added or removed by a listener take effect from the next call.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, cb] : copy)
            if (cb) cb(args...);
    }

private:
    std::map<int, Callback> listeners_;
    int next_ = 1;
};

}  // namespace eng

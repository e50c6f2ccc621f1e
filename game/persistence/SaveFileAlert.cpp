/*
 * Passes save file alerts to a hook, or queues their keys until one is set; text is translated
 * only when presented.
 */
#include "game/persistence/SaveFileAlert.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"

namespace {

struct State {
    SaveFileAlert::ShowHook hook;
    std::vector<std::string> raised;
    std::vector<std::string> pending;  // raised while no hook was set
};

State& S() {
    static State s;
    // Registers the reset once, on first use; it empties the state in place, so the object itself
    // stays.
    static const bool hooked = (eng::Engine::AddResetHook([] { s = State{}; }), true);
    (void)hooked;
    return s;
}

// Needs a hook to be set: calling an empty std::function throws.
void Present(const std::string& locKey) {
    S().hook(eng::Localization::Translate(locKey), SaveFileAlert::kFadeInDuration);
}

}  // namespace

void SaveFileAlert::SetShowHook(ShowHook hook) {
    auto& s = S();
    s.hook = std::move(hook);
    if (!s.hook) return;
    // The queue is moved out first, so an alert raised from inside the hook cannot change the list
    // being walked.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& key : pending) Present(key);
}

void SaveFileAlert::Show(const std::string& locKey) {
    auto& s = S();
    eng::Log::Warning("save file alert: " + locKey);
    s.raised.push_back(locKey);
    if (s.hook)
        Present(locKey);
    else
        s.pending.push_back(locKey);
}

const std::vector<std::string>& SaveFileAlert::RaisedKeys() { return S().raised; }

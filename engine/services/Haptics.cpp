/*
 * Plays vibration through one current backend, either a rumbling gamepad or a silent recorder. The
 * static Haptics calls filter and clamp their arguments, then forward them to that backend, or
 * play the fallback preset when it supports presets only. The backend and the fallback live in one
 * shared state object, and the backend pointer there is never left null, so calls work even before
 * Init. Clips are read from JSON into segments, which the gamepad backend reduces to a single
 * rumble.
 */
#include "engine/services/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/ServiceState.h"

namespace eng {
namespace {

// Gamepad rumble: amplitude drives the strong (low-frequency) motor and the frequency shifts
// the weight to the weak (high-frequency) one.
class SdlRumbleBackend : public HapticsBackend {
public:
    // Takes ownership of an opened controller; the destructor closes it, so the caller must not.
    explicit SdlRumbleBackend(SDL_GameController* pad) : pad_(pad) {}
    ~SdlRumbleBackend() override { SDL_GameControllerClose(pad_); }
    const char* Name() const override { return "gamepad rumble"; }
    bool SupportsAdvanced() const override { return true; }

    void PlayPreset(HapticPreset p) override {
        switch (p) {
        case HapticPreset::Selection: Rumble(0.2f, 0.8f, 0.02f); break;
        case HapticPreset::LightImpact:
        case HapticPreset::SoftImpact: Rumble(0.35f, 0.5f, 0.04f); break;
        case HapticPreset::MediumImpact:
        case HapticPreset::Success: Rumble(0.6f, 0.5f, 0.06f); break;
        case HapticPreset::HeavyImpact:
        case HapticPreset::RigidImpact:
        case HapticPreset::Failure: Rumble(1.0f, 0.4f, 0.1f); break;
        case HapticPreset::Warning: Rumble(0.8f, 0.6f, 0.12f); break;
        case HapticPreset::None: break;
        }
    }
    void PlayEmphasis(float a, float f) override { Rumble(a, f, 0.05f); }
    void PlayConstant(float a, float f, float d) override { Rumble(a, f, d); }
    // A rumble call holds one level for its whole time, so the clip is flattened to its strongest
    // segment's amplitude and frequency over the total duration. Segments of 0.1 s at 0.3 and 0.2
    // s at 0.9 become 0.3 s at 0.9. On equal peaks the first segment wins, and an empty clip gives
    // zero strength.
    void PlayClip(const HapticClip& c) override {
        float peak = 0, freq = 0;
        for (auto& s : c.segments)
            if (s.amplitude > peak) peak = s.amplitude, freq = s.frequency;
        Rumble(peak, freq, c.Duration());
    }
    void Stop() override { SDL_GameControllerRumble(pad_, 0, 0, 0); }

private:
    SDL_GameController* pad_;
    void Rumble(float amplitude, float frequency, float seconds) {
        // Clip segments arrive here unclamped, and converting an out-of-range float to Uint16 is
        // undefined.
        amplitude = std::clamp(amplitude, 0.0f, 1.0f);
        frequency = std::clamp(frequency, 0.0f, 1.0f);
        // At full amplitude, frequency 0 drives the strong motor fully and the weak one at half,
        // frequency 1 does the opposite, and 0.5 gives both 75 percent.
        auto low = Uint16(amplitude * (1.0f - 0.5f * frequency) * 0xFFFF);
        auto high = Uint16(amplitude * (0.5f + 0.5f * frequency) * 0xFFFF);
        // Seconds become milliseconds, so 0.05 is 50 ms. A new rumble replaces the one still
        // running.
        SDL_GameControllerRumble(pad_, low, high, Uint32(std::max(0.0f, seconds) * 1000.0f));
    }
};

struct HapticsState {
    std::unique_ptr<HapticsBackend> backend = std::make_unique<SilentHapticsBackend>();
    HapticPreset fallback = HapticPreset::MediumImpact;
};

HapticsState& HapticsS() {
    // The callback restores the default fallback and empties the silent backend's recording, but
    // leaves the chosen backend in place.
    return ServiceState<HapticsState>([] {
        HapticsS().fallback = HapticPreset::MediumImpact;
        if (auto* silent = Haptics::Silent()) silent->ClearCalls();
    });
}

}  // namespace

const char* HapticPresetName(HapticPreset p) {
    switch (p) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
    case HapticPreset::None: break;
    }
    // Also covers a value outside the enum. With no default case above, compilers can warn when a
    // new preset is not handled.
    return "None";
}

float HapticClip::Duration() const {
    float d = 0;
    // A negative duration counts as zero rather than shortening the rest: 0.2, -1 and 0.3 add up
    // to 0.5.
    for (auto& s : segments) d += std::max(0.0f, s.duration);
    return d;
}

void Haptics::Init(bool headless) {
    // Installing the silent backend first covers every early return, and destroys a previous
    // rumble backend so its controller is closed before the search.
    HapticsS().backend = std::make_unique<SilentHapticsBackend>();
    if (headless || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            // The first controller that can rumble wins. One that cannot is closed again below, as
            // no backend takes it over.
            if (SDL_GameControllerHasRumble(pad)) {
                HapticsS().backend = std::make_unique<SdlRumbleBackend>(pad);
                Log::Info(std::string("haptics: rumble on ") + SDL_GameControllerName(pad));
                return;
            }
            SDL_GameControllerClose(pad);
        }
    }
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null selects the silent backend, which is what lets Backend() dereference without a check.
    HapticsS().backend = backend ? std::move(backend) : std::make_unique<SilentHapticsBackend>();
}

HapticsBackend& Haptics::Backend() { return *HapticsS().backend; }
SilentHapticsBackend* Haptics::Silent() { return dynamic_cast<SilentHapticsBackend*>(HapticsS().backend.get()); }

void Haptics::SetFallbackPreset(HapticPreset preset) { HapticsS().fallback = preset; }
HapticPreset Haptics::fallbackPreset() { return HapticsS().fallback; }

void Haptics::PlayPreset(HapticPreset preset) {
    // None never reaches a backend, so a fallback of None turns unsupported effects into silence.
    if (preset != HapticPreset::None) Backend().PlayPreset(preset);
}

void Haptics::PlayEmphasis(float amplitude, float frequency) {
    if (Backend().SupportsAdvanced())
        Backend().PlayEmphasis(std::clamp(amplitude, 0.0f, 1.0f), std::clamp(frequency, 0.0f, 1.0f));
    else
        PlayPreset(HapticsS().fallback);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    // Tested before the fallback, so a zero or negative duration does not trigger the preset
    // either.
    if (duration <= 0) return;
    if (Backend().SupportsAdvanced())
        Backend().PlayConstant(std::clamp(amplitude, 0.0f, 1.0f), std::clamp(frequency, 0.0f, 1.0f), duration);
    else
        PlayPreset(HapticsS().fallback);
}

// Passes segment values on as loaded, without the clamping that emphasis and constant vibration
// get, so a backend has to handle its own limits.
void Haptics::PlayClip(const HapticClip& clip) {
    if (Backend().SupportsAdvanced())
        Backend().PlayClip(clip);
    else
        PlayPreset(HapticsS().fallback);
}

void Haptics::Stop() { Backend().Stop(); }

std::shared_ptr<HapticClip> Haptics::LoadClip(const std::string& resourcePath) {
    auto j = Resources::LoadJson(resourcePath);
    if (!j) {
        Log::Warning("haptic clip " + resourcePath + " not found");
        return nullptr;
    }
    auto segments = j->find("Segments");
    // A root that is not an object ends up here too, because find then returns end().
    if (segments == j->end() || !segments->is_array()) {
        Log::Error("haptic clip " + resourcePath + " has no Segments list");
        return nullptr;
    }
    auto clip = std::make_shared<HapticClip>();
    clip->name = resourcePath;
    // A missing or non-numeric field reads as 0, so a segment with only a Duration of 0.2 becomes
    // a silent 0.2 s that still counts towards the clip's length.
    auto number = [](const nlohmann::json& s, const char* key) {
        auto it = s.find(key);
        return it != s.end() && it->is_number() ? it->get<float>() : 0.0f;
    };
    for (auto& s : *segments) {
        if (!s.is_object()) continue;
        // The order must match the fields of Segment: duration, amplitude, frequency.
        clip->segments.push_back({number(s, "Duration"), number(s, "Amplitude"), number(s, "Frequency")});
    }
    return clip;
}

}  // namespace eng

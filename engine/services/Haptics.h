#pragma once
// Vibration: presets, clips, single emphases and constant vibration for a duration, with a
// fallback preset for devices that can play nothing else. Backends: gamepad rumble through
// SDL2, and a silent one that records what it was asked.
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

const char* HapticPresetName(HapticPreset preset);

// A clip: segments of constant amplitude and frequency (0 to 1), played in order.
struct HapticClip {
    struct Segment {
        float duration = 0, amplitude = 0, frequency = 0;
    };
    std::string name;
    std::vector<Segment> segments;
    float Duration() const;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual const char* Name() const = 0;
    // False when the device cannot play anything but presets.
    virtual bool SupportsAdvanced() const = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void PlayClip(const HapticClip& clip) = 0;
    virtual void Stop() = 0;
};

class SilentHapticsBackend : public HapticsBackend {
public:
    struct Call {
        std::string what;  // "preset", "emphasis", "constant", "clip", "stop"
        HapticPreset preset = HapticPreset::None;
        float amplitude = 0, frequency = 0, duration = 0;
        std::string clip;
    };
    explicit SilentHapticsBackend(bool advanced = true) : advanced_(advanced) {}
    const char* Name() const override { return "silent"; }
    bool SupportsAdvanced() const override { return advanced_; }
    void PlayPreset(HapticPreset p) override { calls_.push_back({"preset", p, 0, 0, 0, {}}); }
    void PlayEmphasis(float a, float f) override { calls_.push_back({"emphasis", HapticPreset::None, a, f, 0, {}}); }
    void PlayConstant(float a, float f, float d) override {
        calls_.push_back({"constant", HapticPreset::None, a, f, d, {}});
    }
    void PlayClip(const HapticClip& c) override {
        calls_.push_back({"clip", HapticPreset::None, 0, 0, c.Duration(), c.name});
    }
    void Stop() override { calls_.push_back({"stop", HapticPreset::None, 0, 0, 0, {}}); }

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    bool advanced_;
    std::vector<Call> calls_;
};

class Haptics {
public:
    // Gamepad rumble unless headless; the silent backend when no controller can rumble.
    static void Init(bool headless);
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
    static HapticsBackend& Backend();
    static SilentHapticsBackend* Silent();

    // Played instead of emphasis, constant vibration and clips on devices that cannot play them.
    static void SetFallbackPreset(HapticPreset preset);
    static HapticPreset fallbackPreset();

    static void PlayPreset(HapticPreset preset);
    static void PlayEmphasis(float amplitude, float frequency);
    static void PlayConstant(float amplitude, float frequency, float duration);
    static void PlayClip(const HapticClip& clip);
    static void Stop();

    // A clip by resource path: JSON {"Segments": [{"Duration", "Amplitude", "Frequency"}]}.
    // Nothing (and a log line) when it is missing or malformed.
    static std::shared_ptr<HapticClip> LoadClip(const std::string& resourcePath);
};

}  // namespace eng

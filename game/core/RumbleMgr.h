#pragma once
// Named vibration requests turned into haptics. At most one vibration starts per frame: a
// request waits one frame in the pending slot, moves to the queue, and runs on the next frame.
// Competing requests are ranked by their place in PriorityRumbleDefines (later outranks
// earlier); a name not in the list outranks everything and vibrates nothing.
// The vibration setting is read once, at creation: anything but "true" turns the feature off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Haptics.h"
#include "game/core/SceneSingleton.h"

class RumbleMgr : public SceneSingleton<RumbleMgr> {
public:
    struct RumbleDefine {
        enum class EMethod : int { Clip = 0, Preset = 1, Emphasis = 2, Continuous = 3 };
        std::string NameKey;
        std::string Desc;
        EMethod Method = EMethod::Preset;
        std::shared_ptr<eng::HapticClip> Clip;
        eng::HapticPreset Preset = eng::HapticPreset::LightImpact;
        float Amplitude = 0.5f;
        float Freqency = 0.5f;
        float Duration = 0.2f;
        bool IsTimeSensitive = false;
    };

    bool IsRumbleOn = true;
    std::vector<RumbleDefine> PriorityRumbleDefines;
    std::string ntfThisUpdate;
    std::string toRunNameKey;

    // The definitions loaded at creation when none are given.
    std::string DefinesConf = "Audio/RumbleDefines";

    void Awake() override;
    void Update() override;

    void SetToRunRumble(const std::string& key);
    // The preset of that key on the running manager; nothing without one.
    static void RunRumble(const std::string& key) {
        if (RumbleMgr* mgr = Existing()) mgr->SetToRunRumble(key);
    }
    const RumbleDefine* GetRumbleDefine(const std::string& key) const;
    int GetRumbleDefineIdx(const std::string& key) const;
    bool IsHigherPriority(const std::string& oldOne, const std::string& newOne) const;
    void Rumble();

    // Definitions from a configuration asset (Defines: NameKey, Desc, Method, Clip as a haptic
    // clip path, Preset, Amplitude, Freqency, Duration, IsTimeSensitive), in list order.
    static std::vector<RumbleDefine> LoadDefines(const std::string& confPath);
};

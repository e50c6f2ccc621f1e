/*
 * Passes a vibration request through two name slots and plays it from its definition.
 * SetToRunRumble fills ntfThisUpdate if the name holds its own against both slots, Update plays
 * toRunNameKey and then moves the pending name into it, and Rumble looks the name up and picks the
 * haptic call by its method. Awake must have filled the definitions first, since both ranking and
 * playing search that list.
 */
#include "game/core/RumbleMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/AppFeedback.h"
#include "game/core/RecordListAsset.h"

void RumbleMgr::Awake() {
    std::string setting = AppFeedback::Get().VibrationSetting();
    if (setting != "true") IsRumbleOn = false;
    // Definitions set before Awake are kept; the asset is read only when there are none.
    if (PriorityRumbleDefines.empty() && !DefinesConf.empty()) PriorityRumbleDefines = LoadDefines(DefinesConf);
}

namespace {
// A definition as the asset has it: the clip by resource path.
struct RumbleDefineConf {
    std::string NameKey, Desc, Clip;
    RumbleMgr::RumbleDefine::EMethod Method = RumbleMgr::RumbleDefine::EMethod::Preset;
    eng::HapticPreset Preset = eng::HapticPreset::LightImpact;
    float Amplitude = 0.5f, Freqency = 0.5f, Duration = 0.2f;
    bool IsTimeSensitive = false;
};
CG_RECORD_READ(RumbleDefineConf, NameKey, Desc, Method, Clip, Preset, Amplitude, Freqency, Duration, IsTimeSensitive)
}  // namespace

std::vector<RumbleMgr::RumbleDefine> RumbleMgr::LoadDefines(const std::string& confPath) {
    std::vector<RumbleDefine> out;
    for (auto& c : LoadRecordListAsset<RumbleDefineConf>(confPath, "Defines")) {
        RumbleDefine d{c.NameKey,   c.Desc,     c.Method,   nullptr,          c.Preset,
                       c.Amplitude, c.Freqency, c.Duration, c.IsTimeSensitive};
        if (!c.Clip.empty()) d.Clip = eng::Haptics::LoadClip(c.Clip);
        out.push_back(std::move(d));
    }
    return out;
}

// The pointer leads into PriorityRumbleDefines, so it must not be held across a change of that
// list. Among duplicate names the first counts.
const RumbleMgr::RumbleDefine* RumbleMgr::GetRumbleDefine(const std::string& key) const {
    for (auto& d : PriorityRumbleDefines)
        if (d.NameKey == key) return &d;
    return nullptr;
}

int RumbleMgr::GetRumbleDefineIdx(const std::string& key) const {
    for (size_t i = 0; i < PriorityRumbleDefines.size(); ++i)
        if (PriorityRumbleDefines[i].NameKey == key) return static_cast<int>(i);
    return -1;
}

// Tells whether newOne may replace oldOne; a tie passes. With oldOne at index 2, a new index of 1
// is refused, while 2, 3 or an unlisted name is accepted.
bool RumbleMgr::IsHigherPriority(const std::string& oldOne, const std::string& newOne) const {
    if (oldOne.empty()) return true;
    int oldIdx = GetRumbleDefineIdx(oldOne);
    if (oldIdx < 0) return true;
    int newIdx = GetRumbleDefineIdx(newOne);
    return !(newIdx >= 0 && newIdx < oldIdx);
}

void RumbleMgr::SetToRunRumble(const std::string& key) {
    if (!IsRumbleOn) return;
    // The queued name is compared as well, so a lower-ranked request is dropped while a stronger
    // one waits to play, not played after it.
    if (!IsHigherPriority(ntfThisUpdate, key) || !IsHigherPriority(toRunNameKey, key)) return;
    ntfThisUpdate = key;
    eng::Log::Info("准备震动：" + key);
}

void RumbleMgr::Update() {
    // Playing comes before the move; the other way round, a request would play in the same Update
    // that takes it from the pending slot.
    if (!toRunNameKey.empty()) {
        Rumble();
        toRunNameKey.clear();
    }
    if (!ntfThisUpdate.empty()) {
        toRunNameKey = ntfThisUpdate;
        ntfThisUpdate.clear();
    }
}

void RumbleMgr::Rumble() {
    const RumbleDefine* d = GetRumbleDefine(toRunNameKey);
    if (!d) return;
    eng::Haptics::SetFallbackPreset(eng::HapticPreset::MediumImpact);
    switch (d->Method) {
    case RumbleDefine::EMethod::Clip:
        if (d->Clip) {
            eng::Haptics::PlayClip(*d->Clip);
        } else {
            eng::Log::Warning("未正确配置震动clip");
            eng::Haptics::PlayPreset(eng::HapticPreset::LightImpact);
        }
        break;
    case RumbleDefine::EMethod::Preset: eng::Haptics::PlayPreset(d->Preset); break;
    case RumbleDefine::EMethod::Emphasis: eng::Haptics::PlayEmphasis(d->Amplitude, d->Freqency); break;
    case RumbleDefine::EMethod::Continuous: {
        float duration = d->Duration;
        float scale = eng::Time::timeScale();
        // Only a scale above 1 shortens the vibration: 0.2 at scale 2 lasts 0.1. Slow motion and a
        // scale of 0 leave it unchanged, so there is no division by zero.
        if (d->IsTimeSensitive && scale > 1) duration /= scale;
        eng::Haptics::PlayConstant(d->Amplitude, d->Freqency, duration);
        break;
    }
    }
}

/*
 * Applies the start-up settings and works out window sizes. RunConfigBeforePlayInit needs no saved
 * data; RunConfigEffectInit repeats it and then sends the saved volumes to the mixer as decibels,
 * so GameAppData must be initialised by then. The resolution helpers keep no state and search one
 * list that runs from large to small.
 */
#include "game/boot/GameInitConfigEffect.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "game/core/RoundUtil.h"
#include "game/persistence/GameAppData.h"

namespace {
std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Decimal text with "." whatever the locale; nothing for text that is not a number.
bool ParseDecimal(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof follows the C locale, which the game never changes from "C".
    out = std::strtof(text.c_str(), &end);
    // The whole text has to be a finite number: "0.5x" fails although strtof has already stored
    // 0.5, so out may be changed even when the answer is false.
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

void GameInitConfigEffect::RunConfigBeforePlayInit() {
    eng::Application::SetVSyncCount(0);
    // GamePlayCtrl steps its play clock by one over this rate each focused frame, so changing the
    // rate changes that step too.
    eng::Application::SetTargetFrameRate(60);
    eng::Application::SetSleepTimeout(eng::Application::kNeverSleep);
}

float GameInitConfigEffect::VolumeTextToDecibels(const std::string& text, float* unclamped) {
    float v = 1;
    // A failed parse may have overwritten v, so full volume is put back.
    if (!ParseDecimal(text, v)) v = 1;
    // 0.50 gives about -6.02 and 1 gives 0. The cut at 0.01 also keeps zero and negative values
    // out of the logarithm.
    float db = v < 0.01f ? -80.0f : 20.0f * std::log10(v);
    if (unclamped) *unclamped = db;
    return db > 0 ? 0.0f : db;
}

void GameInitConfigEffect::RunConfigEffectInit() {
    RunConfigBeforePlayInit();
    auto& app = *GameAppData::Instance();
    std::string music = app.GetConfigValue(GameAppData::ESysConfig::SysConf_MusicVolumn);
    std::string sound = app.GetConfigValue(GameAppData::ESysConfig::SysConf_SoundFXVolumn);
    float musicRaw = 0, soundRaw = 0;
    float musicDb = VolumeTextToDecibels(music, &musicRaw);
    float soundDb = VolumeTextToDecibels(sound, &soundRaw);
    eng::Log::Info("加载音乐音量:" + Fixed(musicRaw) + " org = " + music);
    eng::Log::Info("加载音效音量:" + Fixed(soundRaw));
    eng::AudioMixer::SetFloat("MusicVolume", musicDb);
    eng::AudioMixer::SetFloat("SoundFXVolume", soundDb);
}

std::vector<std::pair<int, int>> GameInitConfigEffect::GetValid16_9Resolutions() {
    // Must stay in falling order, since the helpers below take the first entry that fits as the
    // largest.
    return {{7680, 4320}, {7040, 3960}, {6400, 3600}, {5760, 3240}, {5120, 2880}, {4480, 2520},
            {3840, 2160}, {3200, 1800}, {2560, 1440}, {1920, 1080}, {1280, 720}};
}

std::string GameInitConfigEffect::GetAutoWindowResolution(int screenWidth, int screenHeight) {
    // A window may take three quarters of each side: 2560x1440 allows 1920x1080, while 1920x1080
    // allows 1440x810 and so gets 1280x720.
    int maxW = RoundUtil::HalfToEven(static_cast<float>(screenWidth) * 0.75f);
    int maxH = RoundUtil::HalfToEven(static_cast<float>(screenHeight) * 0.75f);
    for (auto [w, h] : GetValid16_9Resolutions())
        if (w <= maxW && h <= maxH) return std::to_string(w) + "x" + std::to_string(h);
    return "1280x720";
}

std::string GameInitConfigEffect::GetAutoFullScreenResolution(int screenWidth, int screenHeight) {
    // Both sides must fit, so a 3440x1440 screen gets 2560x1440.
    for (auto [w, h] : GetValid16_9Resolutions())
        if (w <= screenWidth && h <= screenHeight) return std::to_string(w) + "x" + std::to_string(h);
    return "1920x1080";
}

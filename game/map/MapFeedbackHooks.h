#pragma once
// What the grid's things ask of the sound library and the fight screen's tips, as hooks (the
// vibration is the core's rumble service, called directly): the game-wide start-up wires them
// to GameSoundFXLib and the floating-text service; unwired, they do nothing (tests record them).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/core/RumbleMgr.h"

struct MapFeedbackHooks {
    // A sound by slash-separated path on a new source, or on the shared in-stage source.
    static inline std::function<void(const std::string&)> PlayOnNewSource;
    static inline std::function<void(const std::string&)> PlayOnSharedSource;
    // A floating text tip at a world position.
    static inline std::function<void(const std::string&, eng::Vec2, eng::Color)> ShowTextTip;
    // The same tip starting to rise after 1.2 s instead of 0.6 s; unwired, it is a plain tip.
    static inline std::function<void(const std::string&, eng::Vec2, eng::Color)> ShowDelayedTextTip;
    // The HP regeneration number and the maximum-HP loss number at a world position; unwired,
    // each is a plain coloured text tip.
    static inline std::function<void(int, eng::Vec2)> ShowHPRegenTip;
    static inline std::function<void(int, eng::Vec2)> ShowHPMaxLossTip;
    // A "+n" pop over the player for what it received (0 soul orbs, 1 money, 2 fragments).
    static inline std::function<void(int kind, int amt)> ShowDropReceive;

    static void NewSound(const std::string& path) {
        if (PlayOnNewSource) PlayOnNewSource(path);
    }
    static void SharedSound(const std::string& path) {
        if (PlayOnSharedSource) PlayOnSharedSource(path);
    }
    // A vibration by name (none without the rumble service).
    static void Rumble(const std::string& name) {
        if (RumbleMgr* rumble = RumbleMgr::Existing()) rumble->SetToRunRumble(name);
    }
    static void TextTip(const std::string& text, eng::Vec2 pos, eng::Color color = eng::Color::White()) {
        if (ShowTextTip) ShowTextTip(text, pos, color);
    }
    static void DelayedTextTip(const std::string& text, eng::Vec2 pos, eng::Color color = eng::Color::White()) {
        if (ShowDelayedTextTip)
            ShowDelayedTextTip(text, pos, color);
        else
            TextTip(text, pos, color);
    }
    static void HPRegenTip(int gain, eng::Vec2 pos) {
        if (ShowHPRegenTip)
            ShowHPRegenTip(gain, pos);
        else
            TextTip("+" + std::to_string(gain), pos, {0.3f, 1, 0.3f, 1});
    }
    static void HPMaxLossTip(int taken, eng::Vec2 pos) {
        if (ShowHPMaxLossTip)
            ShowHPMaxLossTip(taken, pos);
        else
            TextTip("-" + std::to_string(taken), pos, {0.8f, 0.3f, 1, 1});
    }
    static void DropReceive(int kind, int amt) {
        if (ShowDropReceive) ShowDropReceive(kind, amt);
    }
    static void Reset() {
        PlayOnNewSource = nullptr;
        PlayOnSharedSource = nullptr;
        ShowTextTip = nullptr;
        ShowDelayedTextTip = nullptr;
        ShowHPRegenTip = nullptr;
        ShowHPMaxLossTip = nullptr;
        ShowDropReceive = nullptr;
    }
};

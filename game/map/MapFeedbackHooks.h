#pragma once
// What the grid's things ask of the sound library (AppFeedback), the core's rumble service and
// the fight screen's tips (FightTips), by the names the callers use.
#include <string>

#include "engine/core/Math.h"
#include "game/core/AppFeedback.h"
#include "game/core/RumbleMgr.h"
#include "game/map/FightTips.h"

struct MapFeedbackHooks {
    // A sound by slash-separated path on a new source, or on the shared in-stage source.
    static void NewSound(const std::string& path) { AppFeedback::Get().PlaySound(path); }
    static void SharedSound(const std::string& path) { AppFeedback::Get().PlaySharedSound(path); }
    // A vibration by name (none without the rumble service).
    static void Rumble(const std::string& name) {
        if (RumbleMgr* rumble = RumbleMgr::Existing()) rumble->SetToRunRumble(name);
    }
    // The fight screen's tips (FightTips), by the names the callers use.
    static void TextTip(const std::string& text, eng::Vec2 pos, eng::Color color = eng::Color::White()) {
        FightTips::Get().TextTip(text, pos, color);
    }
    static void DelayedTextTip(const std::string& text, eng::Vec2 pos, eng::Color color = eng::Color::White()) {
        FightTips::Get().DelayedTextTip(text, pos, color);
    }
    static void HPRegenTip(int gain, eng::Vec2 pos) { FightTips::Get().HPRegenTip(gain, pos); }
    static void HPMaxLossTip(int taken, eng::Vec2 pos) { FightTips::Get().HPMaxLossTip(taken, pos); }
    static void DropReceive(int kind, int amt) { FightTips::Get().DropReceive(kind, amt); }
};

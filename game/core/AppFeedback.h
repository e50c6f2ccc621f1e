#pragma once
// What the rules ask of the application's sound library and settings: a sound by slash-separated
// path ("UI/" sounds go to the UI group) and the gamepad vibration setting. game/boot sets the
// implementation (GameSoundFXLib and the application data); with none set no sound plays and
// the vibration reads as on (tests record the sounds).
#include <string>

#include "game/core/WiredInterface.h"

class AppFeedback : public WiredInterface<AppFeedback> {
public:
    virtual ~AppFeedback() = default;
    // A sound on a new source.
    virtual void PlaySound(const std::string& /*path*/) {}
    // A sound on the shared in-stage source.
    virtual void PlaySharedSound(const std::string& /*path*/) {}
    // The setting SysConf_GamepadVibration ("true" or "false").
    virtual std::string VibrationSetting() { return "true"; }
};

#pragma once
// The background music. Each track is a looping AudioSource on a child object named after the
// track; one plays at a time. Switching cross-fades (old out, then new in), a queued track can
// follow the current one's natural end, the volume can dip for a while, and stopping may fade.
// Every fade runs on unscaled time, so music keeps fading while the game is paused.
// Once current, a track is not started again by name without force, even after it stopped.
#include <string>

#include "engine/core/Object.h"
#include "engine/services/Audio.h"
#include "game/core/SceneSingleton.h"

class BGMMgr : public SceneSingleton<BGMMgr> {
public:
    eng::Ref<eng::AudioSource> LastPlay;
    eng::Ref<eng::AudioSource> CurrentPlay;
    // The music group (its mixer exposes "MusicVolume" and "SoundFXVolume"); the engine's music
    // group when none is given.
    eng::AudioMixerGroup* BGMMixerGroup = nullptr;
    std::string nextPlayAtCurrEnd;

    // The tracks built at creation when the manager has no children of its own.
    std::string TracksConf = "Audio/BGMTracks";

    void Awake() override;
    void Update() override;

    // The source of the direct child called name, or null.
    eng::AudioSource* GetBGMByName(const std::string& name) const;
    void PlayBGM(const std::string& name, float fadeDuration, bool forece);
    void PlayAfterCurrentEnd(const std::string& name);
    // The current track goes to lowVolumn, stays, then returns to 1, as one unscaled sequence.
    void FadeVolumn(float lowVolumn, float durationIn, float durationStay, float durationOut);
    void StopBGM(bool realStop, float fadeOutDuration);

    // Makes one child track per record of the configuration asset (Tracks: Name, Clip, Volume).
    void BuildTracks(const std::string& confPath);

private:
    void SwitchTo(eng::AudioSource* next);
};

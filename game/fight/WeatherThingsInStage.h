#pragma once
// The stage's weather ambience and wind: holders whose children are named by sound ("Rain",
// "None", "ChapterDefault_" + chapter); the stage switches one ambience and at most one wind on
// at its start, and every sound off at game over and at the endings.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Audio.h"

class WeatherCtrl;

class WeatherThingsInStage : public eng::Component {
public:
    eng::Ref<eng::GameObject> WeatherCycleSoundFXParent, WindFXParent;
    eng::Ref<eng::GameObject> windFXGO;
    bool doNotShowWindFX = false;

    void Awake() override;
    // The weather's ambience, else the chapter's.
    void PlayWeatherCycleSoundFX(const WeatherCtrl* weather, int chapterNo);
    void StopAllSoundFX();
    // The chapter's wind, unless a weather with its own ambience runs or the wind was stopped.
    void PlayWindFX(const WeatherCtrl* weather, int chapterNo);
    void StopWindFX();
};

// A looping sound while its object is active: the clip at `Clip`, through the in-stage group.
class WeatherLoopSound : public eng::Component {
public:
    std::string Clip;
    float Volume = 0.5f;
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const { return source_ && source_->isPlaying(); }

private:
    eng::AudioSource* source_ = nullptr;
};

// A wind effect's marker; the wind's look is its object's own.
class WindCtrl : public eng::Component {};

void RegisterWeatherComponents();

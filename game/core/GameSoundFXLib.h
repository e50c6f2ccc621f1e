#pragma once
// Every sound effect, by slash-separated path ("UI/Click/Base"): the library's child objects
// mirror the paths, and the object at the end of one carries a GameSoundFXCommDef whose
// children are the variants. A fetch routes the chosen source to the UI or the in-stage group
// and, when asked, plays it. A path without a definition warns and gives null.
#include <string>

#include "engine/core/Object.h"
#include "engine/services/Audio.h"
#include "game/core/SceneSingleton.h"

class CachedPathGOFinder;

class GameSoundFXLib : public SceneSingleton<GameSoundFXLib> {
public:
    eng::Ref<CachedPathGOFinder> Finder;
    // The engine's groups when none are given.
    eng::AudioMixerGroup* InStageMixerGroup = nullptr;
    eng::AudioMixerGroup* UIMixerGroup = nullptr;

    // The hierarchy built at creation when the library has no children of its own.
    std::string LibraryConf = "Audio/SoundFXLib";

    void Awake() override;

    eng::AudioSource* FetchAudioSource(const std::string& path, bool useClone, bool withPlay, bool isUI);

    // Adds one definition per record of the configuration asset (Sounds: Path, Style,
    // Variants of Clip and Volume).
    void BuildLibrary(const std::string& confPath);
};

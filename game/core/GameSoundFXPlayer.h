#pragma once
// A convenience over the sound library with a global volume factor. Nothing in the game calls
// it; GameSoundFXLib::FetchAudioSource is the one entry point.
#include <string>

class GameSoundFXLib;

class GameSoundFXPlayer {
public:
    GameSoundFXPlayer() = delete;
    static inline float VolumnPercentCtrl = 1;
    // Fetches without playing on the in-stage group, scales the volume, and plays a copy (or the
    // shared source when it is not already playing).
    static void PlaySoundFX(GameSoundFXLib* lib, const std::string& path, bool useClone);
};

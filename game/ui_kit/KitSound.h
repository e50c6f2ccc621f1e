#pragma once
// The interface sound of a kit widget: a shared source, played at once, on the interface channel.
// An empty path plays nothing.
#include <string>

#include "game/core/GameSoundFXLib.h"

inline void PlayKitUISound(const std::string& path) {
    if (path.empty()) return;
    if (auto* lib = GameSoundFXLib::Instance()) lib->FetchAudioSource(path, false, true, true);
}

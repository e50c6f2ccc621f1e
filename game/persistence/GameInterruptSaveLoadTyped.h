#pragma once
// The typed calls of the interrupted-run store. Include only in .cpp files.
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameInterruptSaveLoad.h"

template <class T>
T GameInterruptSaveLoad::Load(const std::string& key, const T& defaultValue) {
    return eng::SaveFile::Load<T>(key, defaultValue, CachedSetting());
}

template <class T>
void GameInterruptSaveLoad::Save(const std::string& key, const T& value) {
    eng::SaveFile::Save<T>(key, value, CachedSetting());
}

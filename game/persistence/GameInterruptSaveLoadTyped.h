#pragma once
// The typed calls of the interrupted-run store. Include only in .cpp files.
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameInterruptSaveLoad.h"

template <class T>
T GameInterruptSaveLoad::Load(const std::string& key, const T& defaultValue) {
    try {
        return eng::SaveFile::Load<T>(key, defaultValue, CachedSetting());
    } catch (const eng::SaveFileError& e) {
        // The cached copy is read already, so the only failure left is the key's own kind.
        LogWrongKind(key, e);
        return defaultValue;
    }
}

template <class T>
void GameInterruptSaveLoad::Save(const std::string& key, const T& value) {
    BeforeWrite(key);
    eng::SaveFile::Save<T>(key, value, CachedSetting());
}

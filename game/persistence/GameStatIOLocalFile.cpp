/*
 * Keeps counters by reading a value from the save-file cache, changing it and writing it back
 * there. Init fills the cache from the file, counting then works on the cache, and RunPersistence
 * stores it. Standard exceptions from loading, saving and storing end in the log, so a failing
 * stat file does not stop the caller.
 */
#include "game/persistence/GameStatIOLocalFile.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/SaveFileCopyback.h"

GameStatIOLocalFile::GameStatIOLocalFile(std::string fileName) : fileName(std::move(fileName)) {}

eng::SaveSettings GameStatIOLocalFile::GetSaveSetting() const { return eng::SaveSettings(fileName); }

void GameStatIOLocalFile::Init() { SaveFileCopyback::RecoverWithCache(GetSaveSetting()); }

// A missing or unreadable value reads as 0, so the sum starts from `add` alone: 5 stored and 3
// added writes 8, nothing stored writes 3.
void GameStatIOLocalFile::AddStat(const std::string& key, int add) { Write(key, eng::AddSaturated(GetStat(key), add)); }

int GameStatIOLocalFile::GetStat(const std::string& key) {
    try {
        return eng::SaveFile::Load<int>(key, 0, GetSaveSetting().WithLocation(eng::SaveLocation::Cache));
    } catch (const std::exception& e) {
        // A value that is not a number (edited by hand) counts from 0 again.
        eng::Log::Warning(std::string("stat ") + e.what());
        return 0;
    }
}

// Only a strictly higher value is written: with 12 stored, 9 and 12 change nothing. A missing key
// reads as 0, so a first value of 0 or less is not stored.
void GameStatIOLocalFile::CheckAndSaveMax(const std::string& key, int val) {
    if (GetStat(key) < val) Write(key, val);
}

void GameStatIOLocalFile::RunPersistence() {
    try {
        eng::SaveFile::StoreCachedFile(GetSaveSetting());
    } catch (const std::exception& e) { eng::Log::Error("stat file " + fileName + " not stored: " + e.what()); }
}

void GameStatIOLocalFile::Write(const std::string& key, int value) {
    try {
        eng::SaveFile::Save<int>(key, value, GetSaveSetting().WithLocation(eng::SaveLocation::Cache));
    } catch (const std::exception& e) { eng::Log::Warning("stat file " + fileName + ": " + e.what()); }
}

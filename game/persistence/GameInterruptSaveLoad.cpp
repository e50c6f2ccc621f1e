#include "game/persistence/GameInterruptSaveLoad.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/SaveFileCopyback.h"

namespace {
int SlotOrCurrent(int slot) { return slot >= 0 && slot <= 2 ? slot : GameAppData::Instance()->GetProfileSaveIdx(); }
}  // namespace

std::string GameInterruptSaveLoad::GetInterruptSaveFileName(int spProfileSlot) {
    return "InterruptGamePlay_" + std::to_string(SlotOrCurrent(spProfileSlot)) + ".sav";
}

eng::SaveSettings GameInterruptSaveLoad::GetSaveSetting(int spProfileSlot) {
    return eng::SaveSettings::Encrypted(GetInterruptSaveFileName(spProfileSlot), eng::SaveFile::BuildPassword(1));
}

void GameInterruptSaveLoad::CacheInterruptFile() { eng::SaveFile::CacheFile(GetSaveSetting(-1)); }

void GameInterruptSaveLoad::SaveToFileNow() {
    try {
        Save<std::string>("AppVer", eng::Application::version());
        eng::SaveFile::StoreCachedFile(GetSaveSetting(-1));
    } catch (const std::exception& e) { eng::Log::Warning(std::string("InterruptFileSave Failed! ") + e.what()); }
}

bool GameInterruptSaveLoad::HaveAnInterruptSave() { return eng::SaveFile::FileExists(GetInterruptSaveFileName(-1)); }

void GameInterruptSaveLoad::JustDeleteSaveFile(int spProfileSlot) {
    const eng::SaveSettings s = GetSaveSetting(spProfileSlot);
    eng::SaveFile::DeleteFile(s.WithLocation(eng::SaveLocation::Cache));
    eng::SaveFile::DeleteFile(s);
}

void GameInterruptSaveLoad::DeleteKey(const std::string& key) {
    const eng::SaveSettings s = GetSaveSetting(-1);
    eng::SaveFile::DeleteKey(key, s);
    eng::SaveFile::DeleteKey(key, s.WithLocation(eng::SaveLocation::Cache));
}

bool GameInterruptSaveLoad::SetAsideDamagedFile() {
    const eng::SaveSettings s = GetSaveSetting(-1);
    try {
        eng::SaveFile::DeleteFile(s.WithLocation(eng::SaveLocation::Cache));
    } catch (const std::exception& e) {
        eng::Log::Error("cannot drop the cached interrupted run: " + std::string(e.what()));
    }
    return SaveFileCopyback::SetAside(s.path);
}

bool GameInterruptSaveLoad::IsLastInterrupInFight() { return Load<bool>("IsInFight", false); }

void GameInterruptSaveLoad::SaveLastInterrupIsInFight(bool isInFight) { Save<bool>("IsInFight", isInFight); }

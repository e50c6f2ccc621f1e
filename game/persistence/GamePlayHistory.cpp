#include "game/persistence/GamePlayHistory.h"

#include <exception>

#include "engine/core/Log.h"

namespace {
void DeleteQuietly(const std::string& path) {
    try {
        if (eng::SaveFile::FileExists(path)) eng::SaveFile::DeleteFile(path);
    } catch (const std::exception& e) {
        eng::Log::Warning("history file " + path + " not deleted: " + e.what());
    }
}
}  // namespace

std::string GamePlayHistory::GetIndexFilePath(int profileIdx) {
    return GetSaveFileDir() + "idx_pf" + std::to_string(profileIdx) + ".rec";
}

std::string GamePlayHistory::GetPageFilePath(int profileIdx, int pageIdx) {
    return GetSaveFileDir() + "Pf" + std::to_string(profileIdx) + "_RecPage_" + std::to_string(pageIdx);
}

void GamePlayHistory::DeleteAllOfProfile(int profileIdx) {
    DeleteQuietly(GetIndexFilePath(profileIdx));
    for (int n = 0; n < kDeletablePages; ++n) DeleteQuietly(GetPageFilePath(profileIdx, n));
}

#include "game/persistence/SaveFileCopyback.h"

#include <exception>
#include <functional>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/SaveFileAlert.h"

using eng::SaveFile;

namespace {

// A name next to `path` that no file has yet.
std::string AsidePath(const std::string& path, const std::string& stamp) {
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; SaveFile::FileExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file aside; false (with a log line) when it cannot be moved.
bool MoveAside(const std::string& path, const std::string& stamp) {
    if (!SaveFile::FileExists(path)) return true;
    try {
        std::string aside = AsidePath(path, stamp);
        SaveFile::MoveFile(path, aside);
        eng::Log::Warning("the unreadable save file " + path + " was kept as " + aside);
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error("cannot set the unreadable save file " + path + " aside: " + e.what());
        return false;
    }
}

SaveFileCopyback::EResult Recover(const std::string& path, const std::function<void()>& probe) {
    using EResult = SaveFileCopyback::EResult;
    const std::string backup = SaveFileCopyback::BackupPath(path);
    try {
        probe();
    } catch (const eng::SaveFileNotRegular& e) {
        // A folder, link or device where the file belongs is the player's, not ours: it stays,
        // and so does the backup, which is read in its place. Writes fail until it is gone.
        eng::Log::Warning(std::string(e.what()) + "; reading its backup instead");
        SaveFile::SetStandIn(path, backup);
        try {
            probe();
            if (SaveFile::FileExists(backup)) {
                SaveFileAlert::Show("ui_saveFileUseCopyback");
                return EResult::Restored;
            }
        } catch (const std::exception& e2) {
            eng::Log::Error("the backup of save file " + path + " cannot be read: " + e2.what());
        }
        SaveFile::SetStandIn(path, "");
        return EResult::SetAside;
    } catch (const std::exception& e) {
        eng::Log::Warning("save file " + path + " cannot be read, trying its backup: " + e.what());
        const std::string stamp = eng::Application::FormatLocalNow("yyyyMMdd_HHmmss");
        bool originalAside = false;
        if (SaveFile::FileExists(backup)) {
            try {
                originalAside = MoveAside(path, stamp);
                if (!originalAside) throw eng::SaveFileError("the damaged file is in the way");
                SaveFile::CopyFile(backup, path);
                probe();
                eng::Log::Warning("save file " + path + " was restored from its backup");
                SaveFileAlert::Show("ui_saveFileUseCopyback");
                return EResult::Restored;
            } catch (const std::exception& e2) {
                eng::Log::Warning("the backup of save file " + path + " cannot be read either: " + e2.what());
            }
        } else {
            eng::Log::Warning("save file " + path + " has no backup");
        }
        // What is left at `path` now is either the damaged original or a copy of the damaged
        // backup, which is set aside below in its own name.
        try {
            if (originalAside)
                SaveFile::DeleteFile(path);
            else
                MoveAside(path, stamp);
        } catch (const std::exception& e3) { eng::Log::Error("cannot clear save file " + path + ": " + e3.what()); }
        MoveAside(backup, stamp);
        eng::Log::Error("save file " + path + " and its backup are unreadable; starting with empty data");
        SaveFileAlert::Show("ui_saveFileDieAndRmv");
        return EResult::SetAside;
    }
    try {
        SaveFile::CopyFile(path, backup);
    } catch (const std::exception& e) {
        eng::Log::Warning("cannot refresh the backup of save file " + path + ": " + e.what());
    }
    return EResult::Passed;
}

}  // namespace

SaveFileCopyback::EResult SaveFileCopyback::RecoverWithProbe(const eng::SaveSettings& settings,
                                                             const std::string& probeKey) {
    const eng::SaveSettings inFile = settings.WithLocation(eng::SaveLocation::File);
    return Recover(settings.path, [&] { (void)SaveFile::Load<int>(probeKey, 0, inFile); });
}

SaveFileCopyback::EResult SaveFileCopyback::RecoverWithCache(const eng::SaveSettings& settings) {
    const eng::SaveSettings inFile = settings.WithLocation(eng::SaveLocation::File);
    EResult result = Recover(settings.path, [&] { SaveFile::CacheFile(inFile); });
    if (result == EResult::SetAside) {
        try {
            SaveFile::DeleteFile(settings.WithLocation(eng::SaveLocation::Cache));
            SaveFile::CacheFile(inFile);  // the file is gone: an empty copy
        } catch (const eng::SaveFileNotRegular&) {
            // Already reported by the recovery; counts are kept in memory only.
        } catch (const std::exception& e) {
            eng::Log::Error("cannot start save file " + settings.path + " empty: " + e.what());
        }
    }
    return result;
}

bool SaveFileCopyback::SetAside(const std::string& path) {
    return MoveAside(path, eng::Application::FormatLocalNow("yyyyMMdd_HHmmss"));
}

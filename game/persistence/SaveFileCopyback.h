#pragma once
// The recovery every long-lived save file runs when first opened. A file that reads well
// refreshes its backup (the file name + "_copyback"); one that fails is replaced by the backup
// with the alert "ui_saveFileUseCopyback"; when both fail the program goes on with empty data
// and the alert "ui_saveFileDieAndRmv". A file that fails is never deleted: it is moved aside
// as name + ".damaged-" + local time, so the player's data can still be rescued by hand.
#include <string>

#include "engine/services/SaveFile.h"

class SaveFileCopyback {
public:
    enum class EResult : int { Passed = 0, Restored = 1, SetAside = 2 };

    static std::string BackupPath(const std::string& path) { return path + "_copyback"; }

    // The probe loads `probeKey` (an int) straight from the file with its own settings.
    static EResult RecoverWithProbe(const eng::SaveSettings& settings, const std::string& probeKey);
    // The probe reads the file into the save-file cache; after SetAside the cache holds an
    // empty copy of it.
    static EResult RecoverWithCache(const eng::SaveSettings& settings);
    // Moves an unreadable file aside as above; false (with an error line) when it cannot be
    // moved. A missing file needs no moving.
    static bool SetAside(const std::string& path);
};

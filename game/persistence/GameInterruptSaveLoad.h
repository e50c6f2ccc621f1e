#pragma once
// The interrupted-run file of a profile slot, "InterruptGamePlay_" + slot + ".sav": typed values
// under keys, each owner under its own key prefix, written into the cached copy of the file and
// stored to the device only by SaveToFileNow. Reads and writes do not catch the save-file
// service's errors; storing does.
//
// The typed Load and Save are defined in GameInterruptSaveLoadTyped.h, which the saving .cpp
// files include.
#include <string>

#include "engine/services/SaveFile.h"

class GameInterruptSaveLoad {
public:
    GameInterruptSaveLoad() = delete;

    // A slot outside 0 to 2 means the current profile slot.
    static std::string GetInterruptSaveFileName(int spProfileSlot);
    // AES under the first password, in the file itself.
    static eng::SaveSettings GetSaveSetting(int spProfileSlot);

    // On the cached copy of the current slot's file: a key missing there (or a file never
    // cached in this application run) gives the default.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue);
    template <class T>
    static void Save(const std::string& key, const T& value);

    // Reads the current slot's file into the cache (an empty copy when there is none).
    static void CacheInterruptFile();
    // Writes "AppVer", then stores the cached copy; a failure keeps the old file and logs
    // "InterruptFileSave Failed! " with the error.
    static void SaveToFileNow();
    static bool HaveAnInterruptSave();
    // The slot's cached copy, then its file.
    static void JustDeleteSaveFile(int spProfileSlot);
    // From the device file, then from the cached copy.
    static void DeleteKey(const std::string& key);
    // A file that can't be restored is kept for rescue by hand, never deleted: the current
    // slot's file is moved aside and its cached copy dropped. False when it could not be moved.
    static bool SetAsideDamagedFile();

    static bool IsLastInterrupInFight();
    static void SaveLastInterrupIsInFight(bool isInFight);
    static void CleanAllInteruptSaveOfAllSlots(const std::string& theVerBelow) { (void)theVerBelow; }

private:
    static eng::SaveSettings CachedSetting() { return GetSaveSetting(-1).WithLocation(eng::SaveLocation::Cache); }
};

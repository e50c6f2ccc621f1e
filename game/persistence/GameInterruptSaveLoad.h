#pragma once
// The interrupted-run file of a profile slot, "InterruptGamePlay_" + slot + ".sav": typed values
// under keys, each owner under its own key prefix, written into the cached copy of the file and
// stored to the device only by SaveToFileNow. Reads and writes do not catch the save-file
// service's errors; storing does. A key of the wrong kind reads as its default.
//
// The typed Load and Save are defined in GameInterruptSaveLoadTyped.h, which the saving .cpp
// files include.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SaveFile.h"
#include "game/core/Crdnt.h"

class GameInterruptSaveLoad {
public:
    GameInterruptSaveLoad() = delete;

    // A slot outside 0 to 2 means the current profile slot.
    static std::string GetInterruptSaveFileName(int spProfileSlot);
    // AES under the first password, in the file itself.
    static eng::SaveSettings GetSaveSetting(int spProfileSlot);

    // On the cached copy of the current slot's file: a key missing there (or a file never
    // cached in this application run) gives the default; a key holding another kind of value
    // gives the default with one error line.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue);
    template <class T>
    static void Save(const std::string& key, const T& value);

    // Reads the current slot's file into the cache (an empty copy when there is none).
    static void CacheInterruptFile();
    // Writes "AppVer", then stores the cached copy; a failure keeps the old file and logs
    // "InterruptFileSave Failed! " with the error. While a run plays and no end is pending, a
    // cached copy without the run's character (no full save since the run began) is not stored.
    static void SaveToFileNow();
    static bool HaveAnInterruptSave();
    // The slot's cached copy, then its file.
    static void JustDeleteSaveFile(int spProfileSlot);
    // From the device file, then from the cached copy.
    static void DeleteKey(const std::string& key);
    // A file that can't be restored is kept for rescue by hand, never deleted: the current
    // slot's file is moved aside and its cached copy dropped. False when it could not be moved.
    static bool SetAsideDamagedFile();

    // An int key whose value the rules can use only within [lo, hi]: outside it the default,
    // with one warning naming the file and the key.
    static int LoadIn(const std::string& key, int defaultValue, int lo, int hi);
    // The largest maximum HP a run can reach.
    static constexpr int kMaxPlayableHP = 99999;
    // A restored run's HP made playable: a maximum above kMaxPlayableHP becomes it, an HP below
    // 1 (or unreadable) and one above the maximum become the maximum, with one warning for the
    // mend. False,
    // with nothing changed, for a maximum below 1: nothing says what it was, the run cannot be
    // played and is set aside.
    static bool MendRestoredHP(int& currHP, int& maxHP);

    // Where the shared random source stands, as text, so a fight continued from its start
    // builds its board with the draws it had the first time.
    static std::string RandomPlace();
    // The source set back to the place saved under key. False, leaving it as it is, when the
    // key is absent (a file from before it was kept), and with one warning when it is unreadable.
    static bool RestoreRandomPlace(const std::string& key);

    // A cell the start of a fight picks at random (a portal's exit, a sand hole's first dig),
    // kept under key and stored at once: the fight continued from its start takes the kept
    // cell again while it is among the candidates, else draws afresh.
    static ::Crdnt KeptStartPick(const std::string& key, const std::vector<::Crdnt>& candidates,
                                 const std::function<::Crdnt()>& draw);
    // Several distinct cells picked at once, kept the same way: the kept list again while it has
    // as many cells, all distinct and each among the candidates or accepted by alsoUsable (the
    // continued fight may stand where the first play stood later), else the fresh draw; the draw
    // is made in both cases.
    static std::vector<::Crdnt> KeptStartPicks(const std::string& key, const std::vector<::Crdnt>& candidates,
                                               size_t count, const std::function<std::vector<::Crdnt>()>& draw,
                                               const std::function<bool(::Crdnt)>& alsoUsable = {});

    static bool IsLastInterrupInFight();
    static void SaveLastInterrupIsInFight(bool isInFight);
    static void CleanAllInteruptSaveOfAllSlots(const std::string& theVerBelow) { (void)theVerBelow; }

    // What a full save writes: every owner of the run writes its keys under its own prefix
    // (the run controller implements it). A failing write throws.
    class RunSaveParts {
    public:
        virtual void SaveInterruptThings() = 0;

    protected:
        ~RunSaveParts() = default;
    };

    // The full save: false (nothing written) without a run controller or outside a playing
    // run; otherwise starts the saving routine on the game-wide controller, which stores the
    // run controller's run one frame later (nothing when the run is gone by then).
    static bool SaveInterruptGamePlay();
    // The same full save stored at once, for a screen whose change must be on the device before
    // the next tap (a purchase, a rest, an upgrade): a kill a frame later keeps it. False as
    // SaveInterruptGamePlay, or when storing failed.
    static bool SaveInterruptGamePlayNow();
    // The saving routine's work, at once: the cached copy is emptied, the run's parts write
    // their keys and the copy is stored. The device holds the previous run or the new one at
    // every moment. When an owner fails, nothing is stored and the cached copy is read back from
    // the device, so later partial writes go on top of the last stored run. Nothing is written
    // while a run's end is pending. True when the new run reached the device.
    static bool StoreWholeRun(RunSaveParts& run);
    // Restores the run from the current slot's file into the game-wide controller's run
    // controller, and the fight in progress when the run was left in one. Errors of an
    // unreadable file are not caught.
    static void LoadInterruptGamePlay();
    // Gives the interrupted run up: a death and its soul orbs go to the profile, a defeat to the
    // play history, and the file is deleted. A run that was never loaded is read from the file
    // for it, and only then is the saved play time added (a loaded run's giver counts it).
    static void KillInterruptSave();

    // The end of a run is counted once even when the application is killed part-way: before
    // any of its records is written the end goes into the interrupted-run file (with the run
    // state as it ended, under "RunEnd_" keys), each step's completion is stored after the step,
    // and the file is removed last. A file holding an end is never continued or saved over; the
    // next start finishes the steps left (FinishPendingRunEnd) and removes it.
    enum class ERunEndKind { Defeat = 0, Ending = 1, RecordsOnly = 2 };
    enum class ERunEndStep { Begun = 0, ProfileCounted = 1, Recorded = 2 };
    // Nothing without a playing run or when an end is already pending.
    static void BeginRunEnd(ERunEndKind kind, bool isPassed, int chapterNo);
    static void MarkRunEndStep(ERunEndStep step);
    static bool IsRunEndPending();
    // At start: the steps left of an end found in the current slot's file, then its removal.
    // True when one was found. A file that can't be read is set aside with the save-file alert.
    static bool FinishPendingRunEnd();
    // The bus event after each step of an end has reached the device (the kill soak and the
    // tests stop there); StoredRunEndStep() answers the step.
    static constexpr const char* kRunEndStepStoredEvent = "RunEndStepStored";
    // The step the pending end has stored; nothing without a pending end.
    static std::optional<ERunEndStep> StoredRunEndStep();

    // Names the owner writing keys while it lives, so a failed full save can say whose write
    // failed (the innermost owner an error passes through).
    class OwnerScope {
    public:
        explicit OwnerScope(const char* owner) : owner_(owner), uncaught_(std::uncaught_exceptions()) {}
        ~OwnerScope();
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        const char* owner_;
        int uncaught_;
    };

    // Test seam: called with the key before each typed write into the cached copy; a hook that
    // throws is a failing write.
    static void SetBeforeWriteHook(std::function<void(const std::string& key)> hook);

private:
    static eng::SaveSettings CachedSetting() { return GetSaveSetting(-1).WithLocation(eng::SaveLocation::Cache); }
    static void BeforeWrite(const std::string& key);
    static void LogWrongKind(const std::string& key, const std::exception& e);
    // SaveToFileNow's work; false (with the warning) when storing failed.
    static bool StoreNow();
};

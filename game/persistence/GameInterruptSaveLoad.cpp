/*
 * Keeps one interrupted run per profile slot in an encrypted file, restores it, and completes a
 * run's end that was cut short. Work happens on a cached copy of the file: CacheInterruptFile
 * fills it, and StoreNow puts it on the device. A full save starts that copy empty and lets the
 * run controller write its keys; SaveToFileNow stores later partial changes. The RunEnd_ keys are
 * a journal in the same file: BeginRunEnd opens it, MarkRunEndStep advances it, and
 * FinishPendingRunEnd works through what is left. While it is open, full saves are refused.
 */
#include "game/persistence/GameInterruptSaveLoad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/services/Application.h"
#include "game/core/EventManager.h"
#include "game/core/GamePlayCtrl.h"
#include "game/map/StageGenerator.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/persistence/SaveFileCopyback.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/NormalModeSessionData.h"
#include "game/run/PMN_FightKinds.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"

namespace {
// 0, 1 and 2 name a slot; any other number, such as the -1 used throughout, means the profile's
// current one.
int SlotOrCurrent(int slot) { return slot >= 0 && slot <= 2 ? slot : GameAppData::Instance()->GetProfileSaveIdx(); }
}  // namespace

// With slot 1 current, -1 gives "InterruptGamePlay_1.sav".
std::string GameInterruptSaveLoad::GetInterruptSaveFileName(int spProfileSlot) {
    return "InterruptGamePlay_" + std::to_string(SlotOrCurrent(spProfileSlot)) + ".sav";
}

eng::SaveSettings GameInterruptSaveLoad::GetSaveSetting(int spProfileSlot) {
    return eng::SaveSettings::Encrypted(GetInterruptSaveFileName(spProfileSlot), eng::SaveFile::BuildPassword(1));
}

// Read errors pass to the caller: KillInterruptSave and FinishPendingRunEnd catch them and set the
// file aside, while LoadInterruptGamePlay lets them through.
void GameInterruptSaveLoad::CacheInterruptFile() { eng::SaveFile::CacheFile(GetSaveSetting(-1)); }

void GameInterruptSaveLoad::SaveToFileNow() {
    // A part written while a run plays is stored only over a whole run: before the run's first
    // full save the file would hold that part alone, a run the title offers to continue and
    // cannot read. The next full save writes the part with the rest.
    const GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    // The character's name stands for a whole run: without it the cached copy holds just parts. A
    // pending run end is exempt, because its steps must reach the device.
    if (gpc && gpc->IsGamePlaying && !IsRunEndPending() &&
        Load<std::string>(std::string(GameSessionData::ITRPT_SAVKEY) + "CharactorNameKey", "").empty()) {
        eng::Log::Info("SaveToFileNow: the cached copy holds no whole run yet; the part waits for the run's full save");
        return;
    }
    StoreNow();
}

bool GameInterruptSaveLoad::StoreNow() {
    try {
        // Written into the cached copy right before storing, so the file names the application
        // version that stored it last.
        Save<std::string>("AppVer", eng::Application::version());
        eng::SaveFile::StoreCachedFile(GetSaveSetting(-1));
        return true;
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("InterruptFileSave Failed! ") + e.what());
        return false;
    }
}

bool GameInterruptSaveLoad::HaveAnInterruptSave() { return eng::SaveFile::FileExists(GetInterruptSaveFileName(-1)); }

// Both copies have to go. With the cached one left, IsRunEndPending would still answer for the
// deleted run, and the next store would bring the file back.
void GameInterruptSaveLoad::JustDeleteSaveFile(int spProfileSlot) {
    const eng::SaveSettings s = GetSaveSetting(spProfileSlot);
    eng::SaveFile::DeleteFile(s.WithLocation(eng::SaveLocation::Cache));
    eng::SaveFile::DeleteFile(s);
}

void GameInterruptSaveLoad::DeleteKey(const std::string& key) {
    const eng::SaveSettings s = GetSaveSetting(-1);
    eng::SaveFile::DeleteKey(key, s);
    // The cached copy loses the key too, or the next store would write it back to the device.
    eng::SaveFile::DeleteKey(key, s.WithLocation(eng::SaveLocation::Cache));
}

bool GameInterruptSaveLoad::SetAsideDamagedFile() {
    const eng::SaveSettings s = GetSaveSetting(-1);
    try {
        // A failure to drop the cached copy is logged and doesn't stop the file itself from being
        // set aside; the return value tells about the file.
        eng::SaveFile::DeleteFile(s.WithLocation(eng::SaveLocation::Cache));
    } catch (const std::exception& e) {
        eng::Log::Error("cannot drop the cached interrupted run: " + std::string(e.what()));
    }
    return SaveFileCopyback::SetAside(s.path);
}

int GameInterruptSaveLoad::LoadIn(const std::string& key, int defaultValue, int lo, int hi) {
    const int v = Load<int>(key, defaultValue);
    // Both bounds are included. A value outside them is replaced, not clamped: with 0 to 3
    // allowed, a saved 7 gives defaultValue, which is itself not checked against the bounds.
    if (v >= lo && v <= hi) return v;
    eng::Log::Warning(GetInterruptSaveFileName(-1) + ": key \"" + key + "\" holds " + std::to_string(v) +
                      ", outside " + std::to_string(lo) + " to " + std::to_string(hi) + "; its default is used");
    return defaultValue;
}

// Writes the generator's state and increment as 16 hexadecimal digits each with a colon between,
// 33 characters in all, the form RestoreRandomPlace expects. The buffer of 40 also holds the
// closing null.
std::string GameInterruptSaveLoad::RandomPlace() {
    const eng::Pcg32::Snapshot at = eng::Random::Generator().Save();
    char text[40];
    std::snprintf(text, sizeof text, "%016llx:%016llx", static_cast<unsigned long long>(at.state),
                  static_cast<unsigned long long>(at.inc));
    return text;
}

bool GameInterruptSaveLoad::RestoreRandomPlace(const std::string& key) {
    const std::string text = Load<std::string>(key, "");
    // A missing place is an ordinary case and returns without a warning; a damaged one is logged
    // further down.
    if (text.empty()) return false;
    eng::Pcg32::Snapshot at;
    // 16 digits, the colon at index 16, then 16 digits more.
    bool ok = text.size() == 33 && text[16] == ':';
    // Each character is tested because strtoull alone would also take leading spaces, signs and
    // "0x", and would stop silently at the first bad character.
    for (size_t i = 0; ok && i < text.size(); ++i) ok = i == 16 || std::isxdigit(static_cast<unsigned char>(text[i]));
    if (ok) {
        at.state = std::strtoull(text.substr(0, 16).c_str(), nullptr, 16);
        at.inc = std::strtoull(text.substr(17).c_str(), nullptr, 16);
    }
    // A PCG32 increment is odd by definition, so an even one can't have come from the generator.
    // The generator is left as it was in that case.
    if (!ok || (at.inc & 1u) == 0) {
        eng::Log::Warning(GetInterruptSaveFileName(-1) + ": key \"" + key + "\" holds no random place (\"" +
                          text.substr(0, 40) + "\"); the fight goes on with fresh draws");
        return false;
    }
    eng::Random::Generator().Restore(at);
    return true;
}

::Crdnt GameInterruptSaveLoad::KeptStartPick(const std::string& key, const std::vector<::Crdnt>& candidates,
                                             const std::function<::Crdnt()>& draw) {
    // The default (-1, -1) lies off the board, so a missing key matches no board cell and leads to
    // a draw.
    const ::Crdnt kept = Load<::Crdnt>(key, {-1, -1});
    if (std::find(candidates.begin(), candidates.end(), kept) != candidates.end()) return kept;
    const ::Crdnt picked = draw();
    Save(key, picked);
    // Stored at once, so a reload of the fight finds the same pick instead of drawing another.
    SaveToFileNow();
    return picked;
}

std::vector<::Crdnt> GameInterruptSaveLoad::KeptStartPicks(const std::string& key,
                                                         const std::vector<::Crdnt>& candidates, size_t count,
                                                         const std::function<std::vector<::Crdnt>()>& draw,
                                                         const std::function<bool(::Crdnt)>& alsoUsable) {
    const auto kept = Load<std::vector<::Crdnt>>(key, {});
    auto usable = [&](::Crdnt c) {
        return std::find(candidates.begin(), candidates.end(), c) != candidates.end() || (alsoUsable && alsoUsable(c));
    };
    // The saved list must have exactly count entries; a count of 0 is not taken as kept.
    bool keep = count > 0 && kept.size() == count;
    // Each saved cell must be usable and must not occur among the entries before it: (2,3), (2,3)
    // fails at the second one. A single bad entry rejects the whole list.
    for (size_t i = 0; keep && i < kept.size(); ++i)
        keep = usable(kept[i]) && std::find(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i), kept[i]) ==
                                      kept.begin() + static_cast<std::ptrdiff_t>(i);
    // Drawn either way, so the draws after it come as they came in the first play.
    std::vector<::Crdnt> picked = draw();
    if (keep) return kept;
    Save(key, picked);
    SaveToFileNow();
    return picked;
}

bool GameInterruptSaveLoad::MendRestoredHP(int& currHP, int& maxHP) {
    // The one case that returns false: without a positive maximum there is nothing to mend
    // towards, and both values are left to the caller.
    if (maxHP < 1) return false;
    // For a maximum within the limit, 0 of 30 becomes 30 of 30, 45 of 30 becomes 30 of 30, and 12
    // of 30 stays as it is.
    const int max = std::min(maxHP, kMaxPlayableHP);
    // An HP below 1 is no state a saved run can be in (a death ends the run before a save), so
    // nothing says what it was: the run goes on whole rather than one blow from its end.
    const int curr = currHP < 1 ? max : std::min(currHP, max);
    if (max == maxHP && curr == currHP) return true;
    eng::Log::Warning(GetInterruptSaveFileName(-1) + ": the saved HP " + std::to_string(currHP) + " of " +
                      std::to_string(maxHP) + " cannot be played; the run goes on with " + std::to_string(curr) +
                      " of " + std::to_string(max));
    currHP = curr;
    maxHP = max;
    return true;
}

// A file without the key counts as saved outside a fight, so the run resumes without a stage.
bool GameInterruptSaveLoad::IsLastInterrupInFight() { return Load<bool>("IsInFight", false); }

void GameInterruptSaveLoad::SaveLastInterrupIsInFight(bool isInFight) { Save<bool>("IsInFight", isInFight); }

// ---- the full save, the restore and giving up ----

namespace {
std::function<void(const std::string&)>& WriteHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
// The innermost owner a failing write passed through during the current full save.
std::string& FailingOwner() {
    static std::string owner;
    return owner;
}

// The controller is looked up after the first wait, since the run may have gone in that frame;
// then nothing is saved.
eng::Routine SavingRoutine() {
    co_await eng::NextFrame{};
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr) GameInterruptSaveLoad::StoreWholeRun(*run);
    co_await eng::NextFrame{};
}

// One floor record per cell of the board, each cell once.
bool IsOneTilePerCell(const StageGenerator::StageGenerateData& data) {
    // 64 records with no cell repeated on an 8 by 8 board leave no cell uncovered, so no separate
    // search for gaps is needed.
    if (data.TileDataList.size() != 64) return false;
    bool seen[8][8] = {};
    for (const MapGenTileData& t : data.TileDataList) {
        const Crdnt c = t.Crdnt;
        // The range tests come before seen is indexed; a bad coordinate would otherwise read
        // outside the array.
        if (c.x < 0 || c.x > 7 || c.y < 0 || c.y > 7 || seen[c.x][c.y]) return false;
        seen[c.x][c.y] = true;
    }
    return true;
}

// A whole record saved under key, or nothing when missing, null or of another form.
template <class T>
std::optional<T> LoadRecord(const std::string& key) {
    // Fetched as raw JSON and converted here under the try, so a record of the wrong form gives
    // nothing instead of a half-filled default.
    const nlohmann::json j = GameInterruptSaveLoad::Load<nlohmann::json>(key, nullptr);
    if (j.is_null()) return std::nullopt;
    try {
        return j.get<T>();
    } catch (const std::exception& e) {
        eng::Log::Error("interrupted-run key \"" + key + "\" cannot be read: " + e.what());
        return std::nullopt;
    }
}

StageKinds::EStartSituation LoadStartSituation() {
    const int v = GameInterruptSaveLoad::Load<int>("FTStartSituation", 0);
    // The number is checked before the cast; anything but 0 to 3 starts the fight as Normal.
    return v >= 0 && v <= 3 ? static_cast<StageKinds::EStartSituation>(v) : StageKinds::EStartSituation::Normal;
}

// Whole seconds of a saved duration; a negative, endless or not-a-number value counts none.
// The run state saved in the cached file, or nothing (with a warning) when it is missing or
// unreadable.
std::shared_ptr<GameSessionData> LoadSavedSession(const char* which) {
    // The name and category keys tell whether a run state was saved at all; without both, no
    // session object is built. The cached copy must already be filled.
    if (GameInterruptSaveLoad::Load<std::string>("Sess_CharactorNameKey", "").empty() ||
        GameInterruptSaveLoad::Load<std::string>("Sess_CharactorCategoryKey", "").empty()) {
        eng::Log::Warning(std::string("the ") + which + " run has no saved run state; no history record is made");
        return nullptr;
    }
    try {
        auto saved = std::make_shared<NormalModeSessionData>();
        saved->LoadInterruptThings();
        return saved;
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("the ") + which +
                          " run's state cannot be read; no history record is made: " + e.what());
        return nullptr;
    }
}

int WholeSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    // The largest int rounds up to 2147483648 as a float, so >= catches each value the cast below
    // could not hold. Converting such a float to int is undefined; 12.9 simply gives 12.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}
}  // namespace

// Runs on a normal exit too, so the count of exceptions in flight is compared with the earlier one
// to notice unwinding. Inner scopes are destroyed first, and the test for an empty name keeps the
// innermost owner.
GameInterruptSaveLoad::OwnerScope::~OwnerScope() {
    if (std::uncaught_exceptions() > uncaught_ && FailingOwner().empty()) FailingOwner() = owner_;
}

// An empty function takes the hook off again, because BeforeWrite tests it before calling.
void GameInterruptSaveLoad::SetBeforeWriteHook(std::function<void(const std::string& key)> hook) {
    WriteHook() = std::move(hook);
}

void GameInterruptSaveLoad::BeforeWrite(const std::string& key) {
    if (WriteHook()) WriteHook()(key);
}

void GameInterruptSaveLoad::LogWrongKind(const std::string& key, const std::exception& e) {
    eng::Log::Error("interrupted-run key \"" + key +
                    "\" holds another kind of value; its default is used: " + e.what());
}

// True means the save was scheduled: SavingRoutine does it after waiting a frame, and its result
// is not reported back. SaveInterruptGamePlayNow is the variant that returns the outcome.
bool GameInterruptSaveLoad::SaveInterruptGamePlay() {
    eng::Log::Info("SaveInterruptGamePlay");
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    if (!gpc || !gpc->ModeNormalCtrl) return false;
    if (!gpc->IsGamePlaying) {
        eng::Log::Info("SaveInterruptGamePlay but game is not playing");
        return false;
    }
    gpc->StartCoroutineOut(SavingRoutine());
    return true;
}

// Saves within the call and returns true when the file was stored; without a run being played it
// does nothing and returns false.
bool GameInterruptSaveLoad::SaveInterruptGamePlayNow() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    if (!run || !gpc->IsGamePlaying) return false;
    return StoreWholeRun(*run);
}

bool GameInterruptSaveLoad::StoreWholeRun(RunSaveParts& run) {
    // Emptying the cached copy below would wipe the RunEnd_ keys, and the ended run would be
    // offered as one to continue.
    if (IsRunEndPending()) {
        eng::Log::Warning("SaveInterruptGamePlay: the run is ending; its file is not saved over");
        return false;
    }
    const eng::SaveSettings file = GetSaveSetting(-1);
    // Only the cached copy starts empty: the device keeps the last run until the new one
    // replaces it in one rename.
    eng::SaveFile::DeleteFile(file.WithLocation(eng::SaveLocation::Cache));
    // Forgets the owner named by an earlier failure, so this save doesn't blame it.
    FailingOwner().clear();
    try {
        run.SaveInterruptThings();
    } catch (const std::exception& e) {
        // The name is still empty when the exception was thrown outside any OwnerScope; then the
        // run controller itself is named.
        const std::string owner = FailingOwner().empty() ? "the run controller" : FailingOwner();
        FailingOwner().clear();
        eng::Log::Error("SaveInterruptGamePlay: " + owner +
                        " could not write its keys; nothing is stored: " + e.what());
        // The half-written copy must not stay, since a later partial save could store it. The
        // stored run is read back in its place, so the cached copy matches the device again.
        eng::SaveFile::DeleteFile(file.WithLocation(eng::SaveLocation::Cache));
        try {
            if (HaveAnInterruptSave()) CacheInterruptFile();
        } catch (const std::exception& readBack) {
            eng::Log::Error(std::string("the stored interrupted run cannot be read back: ") + readBack.what());
        }
        return false;
    }
    return StoreNow();
}

void GameInterruptSaveLoad::LoadInterruptGamePlay() {
    CacheInterruptFile();
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    NormalModeCtrl* run = gpc ? gpc->ModeNormalCtrl.Get() : nullptr;
    if (!run) {
        eng::Log::Error("LoadInterruptGamePlay without a run controller");
        return;
    }
    // The run comes before the fight: the chapter number and the path map used below belong to the
    // restored run.
    run->LoadInterruptThings();
    if (!IsLastInterrupInFight()) return;

    const int chapter = run->ChapterNo;
    std::optional<StageGenParamDefine> params = LoadRecord<StageGenParamDefine>("FTGenParams");
    std::optional<StageGenerator::StageGenerateData> genData =
        LoadRecord<StageGenerator::StageGenerateData>("FTGenData");
    ConfStageFight* conf = params ? StageGenerator::GetConfStageFight(*params, true) : nullptr;
    // Three ways lead on from here: the saved stage is used, a new one is generated from the saved
    // parameters, or the run goes back to the path map.
    if (!genData || !IsOneTilePerCell(*genData)) {
        eng::Log::Error("the saved fight's stage is missing or unusable; it is generated again");
        genData = params ? StageGenerator::GenStageDataV2(*params, conf) : std::nullopt;
        // A generated stage has to pass the same test as a saved one.
        if (genData && !IsOneTilePerCell(*genData)) genData.reset();
        if (!genData) {
            eng::Log::Error("the saved fight cannot be generated again; the run resumes on the path map");
            // Otherwise the run's next save would still claim a fight that can't be rebuilt, and
            // the next load would try it again.
            SaveLastInterrupIsInFight(false);
            if (run->PathMapV3) run->PathMapV3->gameObject()->SetActive(true);
            return;
        }
        // Replaces the unusable record, so the next load takes this stage instead of generating
        // another.
        Save("FTGenData", *genData);
    }
    // The configuration is looked up from the parameters and attached here, whether the stage was
    // saved or generated.
    genData->UsingFightConf = conf;
    const StageKinds::EStartSituation situation = LoadStartSituation();

    PathMapV3Ctrl* pathMap = run->PathMapV3.Get();
    // The map, its current node and the node's data may each be missing; the fight then still
    // starts, but nothing is noted on a node.
    PathMapV3Node* view = pathMap ? pathMap->GetCurrVisitingNode() : nullptr;
    PathMapV3NodeData* node = view ? view->Data.get() : nullptr;
    // The node holds its fight again, so the next full save keeps it.
    // The board is built from the random place it was first built from, so what its build
    // draws (where the enemies are brought together, the player beside an NPC to protect) comes
    // again; the picks its start makes later are kept on their own (KeptStartPick).
    const std::string random = Load<std::string>(PMN_FightBase::kSavGenRandom, "");
    if (auto* fight = dynamic_cast<PMN_FightBase*>(node)) fight->RestoreFight(params, *genData, random);
    // Restored directly before the stage starts, because generating a replacement stage above may
    // have drawn numbers and moved the generator on.
    RestoreRandomPlace(PMN_FightBase::kSavGenRandom);
    run->StartFightStage(*genData, situation, {});
    if (auto* circle = FightSceneSwitcherCircle::Instance()) circle->FadeOut({0, 0}, nullptr);

    if (node) {
        // Resuming counts as another visit to the node, in its own counter and in the path map's
        // statistics.
        ++node->visitCnt;
        pathMap->AddStat(node->ClassName());
        // For chapter 2 and the node at (3, 5) the key is "FTLoadTimesAt_2_3_5"; it counts how
        // often this fight was resumed.
        const std::string key = "FTLoadTimesAt_" + std::to_string(chapter) + "_" + std::to_string(node->Crdnt.x) + "_" +
                                std::to_string(node->Crdnt.y);
        Save(key, Load<int>(key, 0) + 1);
    }
    if (GameSessionData* sess = gpc->GetSessionData()) {
        ++sess->InSessStat.FTLoadInterruptCount;
        sess->SaveInterruptKeys(sess->InSessStat);
    }
    // Stores the raised counters now, so they are kept even if the application closes before the
    // fight's next save.
    SaveToFileNow();
}

void GameInterruptSaveLoad::KillInterruptSave() {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // A run being played had its play time counted by whoever gives it up (the pause panel);
    // only a run given up from the title counts the time its file saved.
    const bool runLoaded = gpc && gpc->GetSessionData();
    if (runLoaded) {
        // Makes the running session the last one, which the history record further down is written
        // from.
        gpc->LetCurrSessAsLastOne();
    } else {
        // Given up from the title: the run was never loaded, so its file is read here.
        try {
            CacheInterruptFile();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("the interrupted run to give up cannot be read; its file is set aside: ") +
                            e.what());
            // A run that can't be read still counts as a death, but brings no play time, no orbs
            // and no history record.
            if (profile) profile->AddDeathCount();
            SetAsideDamagedFile();
            return;
        }
        // May be null when the file holds no readable run state; the rest of the giving up goes on
        // without it.
        if (gpc) gpc->lastPlaySessData = LoadSavedSession("given-up");
    }
    if (profile) profile->AddDeathCount();
    const int seconds = WholeSeconds(Load<float>("Sess_Duration", 0.0f));
    if (profile && !runLoaded) profile->AddGamePlayDuration(seconds);
    const int orbs = Load<int>("Sess_SoulOrbsTemp", 0);
    if (profile) profile->AddSoulOrbs(orbs);
    // The record needs a last session, so it is skipped when none could be loaded.
    if (GameCtrlQueries::Get().LastSession()) GamePlayHistory::Instance()->SavePlayRecord(false);
    eng::Log::Info("中断存档销毁，补充魂球=" + std::to_string(orbs));
    // Comes last, because the duration and the orbs above are read from the cached copy that this
    // call drops.
    JustDeleteSaveFile(-1);
}

// ---- the end of a run ----

namespace {
constexpr const char* kRunEndStep = "RunEnd_Step";
constexpr const char* kRunEndKind = "RunEnd_Kind";
constexpr const char* kRunEndPassed = "RunEnd_IsPassed";
constexpr const char* kRunEndChapter = "RunEnd_ChapterNo";
}  // namespace

// A missing key reads as -1, so any stored step from 0 up means an end was begun and not finished.
bool GameInterruptSaveLoad::IsRunEndPending() { return Load<int>(kRunEndStep, -1) >= 0; }

std::optional<GameInterruptSaveLoad::ERunEndStep> GameInterruptSaveLoad::StoredRunEndStep() {
    const int step = Load<int>(kRunEndStep, -1);
    if (step < 0) return std::nullopt;
    return static_cast<ERunEndStep>(step);
}

void GameInterruptSaveLoad::BeginRunEnd(ERunEndKind kind, bool isPassed, int chapterNo) {
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameSessionData* sess = gpc ? gpc->GetSessionData() : nullptr;
    // A second call while an end is pending is ignored, so the kind and outcome given first stand.
    if (!sess || IsRunEndPending()) return;
    // The run state as it ended, so a finish at the next start records this run and not the
    // one of the last full save.
    try {
        sess->SaveInterruptThings();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("the ending run's state could not be written; its last full save is used: ") +
                        e.what());
    }
    Save<int>(kRunEndKind, static_cast<int>(kind));
    Save<bool>(kRunEndPassed, isPassed);
    Save<int>(kRunEndChapter, chapterNo);
    // The step is what makes the end pending. It is written after the kind, outcome and chapter,
    // so a pending end has its details beside it, and all four reach the device in one store.
    Save<int>(kRunEndStep, static_cast<int>(ERunEndStep::Begun));
    SaveToFileNow();
    // Triggered after the store was attempted, here and in MarkRunEndStep.
    EventManager::TriggerEvent(kRunEndStepStoredEvent);
}

void GameInterruptSaveLoad::MarkRunEndStep(ERunEndStep step) {
    // Without a pending end nothing is written, so a late call can't bring back a file that was
    // already deleted.
    if (!IsRunEndPending()) return;
    Save<int>(kRunEndStep, static_cast<int>(step));
    SaveToFileNow();
    EventManager::TriggerEvent(kRunEndStepStoredEvent);
}

// Returns true when a cut-short end was completed and its file deleted. False means there is no
// file, the file was set aside, or it holds a run that can still be continued.
bool GameInterruptSaveLoad::FinishPendingRunEnd() {
    if (!HaveAnInterruptSave()) return false;
    try {
        CacheInterruptFile();
    } catch (const std::exception& e) {
        // A file that can't be read now can't be continued later either: it is set aside before
        // the title offers Continue for it, and the title says why.
        eng::Log::Error(std::string("the interrupted run cannot be read; its file is set aside: ") + e.what());
        SetAsideDamagedFile();
        SaveFileAlert::Show("ui_saveFileDieAndRmv");
        return false;
    }
    if (!IsRunEndPending()) return false;
    // Read once and compared twice below: marking a step changes the stored value but not this
    // copy. An end cut short at ProfileCounted therefore skips the counting and still gets its
    // record.
    const int step = Load<int>(kRunEndStep, 0);
    // With no stored kind the end is taken as RecordsOnly, which adds neither a count nor play
    // time to the profile.
    const auto kind = static_cast<ERunEndKind>(Load<int>(kRunEndKind, static_cast<int>(ERunEndKind::RecordsOnly)));
    const bool isPassed = Load<bool>(kRunEndPassed, false);
    eng::Log::Info("the last run's end was cut short at step " + std::to_string(step) + "; it is finished now");
    GamePlayCtrl* gpc = GamePlayCtrl::Existing();
    GameProfileData* profile = GameCtrlQueries::Get().Profile();
    // Has to come before RecordRunEnd, which is called just when a saved session could be loaded.
    if (gpc) gpc->lastPlaySessData = LoadSavedSession("ended");
    if (step < static_cast<int>(ERunEndStep::ProfileCounted) && profile) {
        const int seconds = WholeSeconds(Load<float>("Sess_Duration", 0.0f));
        if (kind == ERunEndKind::Defeat) {
            profile->AddDeathCount();
            profile->AddGamePlayDuration(seconds);
        } else if (kind == ERunEndKind::Ending) {
            profile->AddBadEndingCount();
            profile->AddGamePlayDuration(seconds);
        }
        // Marked right after the counting, so another cut during the recording doesn't add the
        // same death and play time again.
        MarkRunEndStep(ERunEndStep::ProfileCounted);
    }
    if (step < static_cast<int>(ERunEndStep::Recorded) && gpc && gpc->lastPlaySessData) {
        gpc->RecordRunEnd(true, isPassed, false, Load<int>(kRunEndChapter, 0));
        MarkRunEndStep(ERunEndStep::Recorded);
    }
    // Deleted even when the profile or the session was missing: the run is over and must not be
    // offered again.
    JustDeleteSaveFile(-1);
    return true;
}

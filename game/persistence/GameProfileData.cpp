/*
 * Reads and writes one slot's lasting values straight through to its encrypted file, one key at a
 * time, so there is no later step that flushes pending changes. The getters and setters build a
 * key from a fixed name, some with a suffix, and pass through Load and Save, which turn storage
 * exceptions into a default value or a single alert. Init has to come first, because the file
 * path, the statistics and the recovery all depend on the slot it binds. The orb balance is
 * changed in memory and then written whole, so it must be loaded before anything adds to it or
 * spends it; otherwise the next write replaces the stored balance with a stale one.
 */
#include "game/persistence/GameProfileData.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/SaveFileTyped.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardV3Define.h"
#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/EnumNames.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/persistence/SaveFileCopyback.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/GameSessionData.h"

using ESaveKeys = GameProfileData::ESaveKeys;
using LegacyThings = GameProfileData::LegacyThings;

CG_RECORD(LegacyThings, CharactorKey, DeadAtChapNo, Money, LAFragAmount, CardsKeys, LAKeys, ItemKeys)

std::string GameProfileData::Name(ESaveKeys key) {
    // The order follows the enum's values, from SoulOrbsAmt at 0 to BossDM_KilledTimes at 21, so a
    // new entry belongs at the same place in both. The strings are the keys inside existing
    // profiles: a changed spelling would make a stored value read as its default.
    static const char* const n[] = {"SoulOrbsAmt",         "Talent_",
                                    "TutorialTimes",       "OnDeadStoryIdx",
                                    "DeathTimes",          "Story_",
                                    "LastPlayAtDate",      "GamePlayCount",
                                    "GamePlayDuration",    "WinBadEndingTimes",
                                    "FTGamePlaySpeed",     "DifficultyLv_",
                                    "WinGoodEndingTimes",  "ChatIdxCardShop",
                                    "ChatIdxWitchShop",    "ChatIdxLAItemShop",
                                    "ChatIdxHoodMan",      "HasResetDifficultyV1",
                                    "DifficultyV2CharLv_", "DifficultyV2ClassLv_",
                                    "BossDDK_KilledTimes", "BossDM_KilledTimes"};
    return EnumName(key, n);
}

// Slot 2 gives "PROFILE_2.sav".
std::string GameProfileData::FilePath(int slotIdx) {
    return std::string(FILE_PREFIX) + std::to_string(slotIdx) + FILENAME_EXTENSION;
}

// Slot 2 gives "profile2Stat.stat", a separate file with its own backup, which is why the cleaning
// handles it apart from the profile.
std::string GameProfileData::StatFilePath(int slotIdx) { return "profile" + std::to_string(slotIdx) + "Stat.stat"; }

// Load, Save, the recovery in Init and the readability check all start from these settings, so a
// different path or password here cuts off the profiles already written.
eng::SaveSettings GameProfileData::GetSaveSetting() const {
    return eng::SaveSettings::Encrypted(GetFilePath(), eng::SaveFile::BuildPassword(1));
}

// The slot number is set before anything else because both file paths are built from it. The
// collector is replaced, not reused, so a shared pointer taken earlier still refers to the
// previous slot's statistics. SoulOrbsAmt is left as it was until LoadSoulOrbsAmt runs.
void GameProfileData::Init(int profileSlotIdx) {
    ProfileSlotIdx = profileSlotIdx;
    ProfileStat = std::make_shared<GameStatCollectorORV>();
    ProfileStat->io = std::make_shared<GameStatIOLocalFile>(StatFilePath(ProfileSlotIdx));
    ProfileStat->io->Init();
    ProfileStat->LoadCardWinSet();
    SaveFileCopyback::RecoverWithProbe(GetSaveSetting(), Name(ESaveKeys::SoulOrbsAmt));
}

void GameProfileData::LoadSoulOrbsAmt() { SoulOrbsAmt = LoadInt(ESaveKeys::SoulOrbsAmt); }

// A failed read looks the same to the caller as a value equal to the default; only the log tells
// them apart. Use IsProfileReadable where the difference matters.
template <class T>
T GameProfileData::Load(const std::string& key, const T& defaultValue) const {
    try {
        return eng::SaveFile::Load<T>(key, defaultValue, GetSaveSetting());
    } catch (const std::exception& e) {
        eng::Log::Warning(GetFilePath() + ": " + e.what());
        return defaultValue;
    }
}

// Callers get no result back, so a value held in memory can be newer than the one in the file
// after a failure.
template <class T>
void GameProfileData::Save(const std::string& key, const T& value) const {
    try {
        eng::SaveFile::Save<T>(key, value, GetSaveSetting());
    } catch (const std::exception& e) { TellNotStored(e.what()); }
}

// The flag belongs to the object and is set nowhere else, so after the first failure later ones
// stay silent, whatever key or cause they have. It is set before the alert is shown.
void GameProfileData::TellNotStored(const std::string& why) const {
    if (notStoredTold) return;
    notStoredTold = true;
    eng::Log::Error(GetFilePath() + " not saved: " + why + "; progress is not being stored (said once)");
    SaveFileAlert::Show("ui_profileNotStored");
}

// The two templates are defined in this source file, so other files can link only against the
// types instantiated below. A new value type needs its own line here.
#define CG_PROFILE_INSTANCES(T)                                              \
    template T GameProfileData::Load<T>(const std::string&, const T&) const; \
    template void GameProfileData::Save<T>(const std::string&, const T&) const;
CG_PROFILE_INSTANCES(bool)
CG_PROFILE_INSTANCES(int)
CG_PROFILE_INSTANCES(float)
CG_PROFILE_INSTANCES(std::string)
CG_PROFILE_INSTANCES(std::vector<std::string>)
CG_PROFILE_INSTANCES(LegacyThings)
CG_PROFILE_INSTANCES(nlohmann::json)
#undef CG_PROFILE_INSTANCES

int GameProfileData::LoadInt(ESaveKeys key) const { return Load<int>(Name(key), 0); }

// Reads, adds and writes back in one go. A key not stored yet counts as 0, so the first call with
// 1 stores 1. The saturating sum stops at the limit of int, where a plain signed addition would be
// undefined.
void GameProfileData::AddInt(const std::string& key, int add) const {
    Save<int>(key, eng::AddSaturated(Load<int>(key, 0), add));
}

bool GameProfileData::IsProfileExist() const { return eng::SaveFile::FileExists(GetFilePath()); }

// The number read is thrown away; what counts is whether the read raises. That is why it calls the
// save file directly: this class's own Load swallows the exception and would make a damaged file
// look readable.
bool GameProfileData::IsProfileReadable() const {
    if (!IsProfileExist()) return false;
    try {
        (void)eng::SaveFile::Load<int>(Name(ESaveKeys::SoulOrbsAmt), 0,
                                       GetSaveSetting().WithLocation(eng::SaveLocation::File));
        return true;
    } catch (const std::exception& e) {
        eng::Log::Warning(GetFilePath() + " cannot be read: " + e.what());
        return false;
    }
}

// Removes the profile file alone. The backup, statistics, interrupted run and play history of the
// slot stay; CleanProfileDataFiles removes those as well.
void GameProfileData::DeleteProfile(int slotIdx) {
    try {
        eng::SaveFile::DeleteFile(FilePath(slotIdx));
    } catch (const std::exception& e) { eng::Log::Warning(e.what()); }
}

void GameProfileData::CleanProfileDataFiles() const {
    const std::string profile = GetFilePath();
    const std::string stat = StatFilePath(ProfileSlotIdx);
    // A backup left behind would come back at the slot's next opening, and an interrupted run
    // left behind would continue a run of a profile that no longer exists.
    auto attempt = [](const char* what, auto&& step) {
        // Each group of deletions fails by itself, so a statistics file that cannot be deleted
        // does not keep the interrupted run alive. Inside a group the first exception skips the
        // steps after it.
        try {
            step();
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("cleaning the profile: ") + what + ": " + e.what());
        }
    };
    attempt("profile", [&] {
        eng::SaveFile::DeleteFile(profile);
        eng::SaveFile::DeleteFile(SaveFileCopyback::BackupPath(profile));
    });
    attempt("statistics", [&] {
        eng::SaveFile::DeleteFile(eng::SaveSettings(stat).WithLocation(eng::SaveLocation::Cache));
        eng::SaveFile::DeleteFile(stat);
        eng::SaveFile::DeleteFile(SaveFileCopyback::BackupPath(stat));
    });
    attempt("interrupted run", [&] { GameInterruptSaveLoad::JustDeleteSaveFile(ProfileSlotIdx); });
    // Needs no attempt around it, since it ignores errors while deleting by itself.
    GamePlayHistory::DeleteAllOfProfile(ProfileSlotIdx);
}

// The event comes after both the field and the file are updated, so a listener reading SoulOrbsAmt
// sees the new balance. The saturating sum keeps a huge gain from wrapping to a negative balance.
void GameProfileData::AddSoulOrbs(int amt) {
    SoulOrbsAmt = eng::AddSaturated(SoulOrbsAmt, amt);
    Save<int>(Name(ESaveKeys::SoulOrbsAmt), SoulOrbsAmt);
    EventManager::TriggerEvent("SoulOrbsAmtChanged");
}

// With 30 orbs held, a cost of 50 is refused without a write or an event, and a cost of 30
// succeeds and leaves 0.
bool GameProfileData::CostSoulOrbs(int cost) {
    if (SoulOrbsAmt < cost) return false;
    SoulOrbsAmt -= cost;
    Save<int>(Name(ESaveKeys::SoulOrbsAmt), SoulOrbsAmt);
    EventManager::TriggerEvent("SoulOrbsAmtChanged");
    return true;
}

// Holding orbs is enough; otherwise one recorded death is, so the shop stays visible to a player
// who has died and spent everything. The pointer checks cover a call before Init, when no
// statistics are bound.
bool GameProfileData::ShouldShowSoulOrbsShop() const {
    if (SoulOrbsAmt > 0) return true;
    if (!ProfileStat || !ProfileStat->IO()) return false;
    const std::string deadKey = GameStatDefines::Name(GameStatDefines::ECategory::GamePlay) + "/" +
                                GameStatDefines::Name(GameStatDefines::EGamePlayStat::Cnt_Dead);
    return ProfileStat->IO()->GetStat(deadKey) > 0;
}

// An empty key would write under the bare prefix "Talent_". Since that is refused here,
// GetTalentLevel with an empty key finds nothing stored by this method.
void GameProfileData::SaveTalent(const std::string& talKey, int lv) const {
    if (talKey.empty()) return;
    Save<int>(Name(ESaveKeys::Talent_) + talKey, lv);
}

int GameProfileData::GetTalentLevel(const std::string& talKey) const {
    return Load<int>(Name(ESaveKeys::Talent_) + talKey, 0);
}

// The level lives in two places, the loaded configuration and the profile, and both are reset;
// otherwise the game would go on using the old CurrLevel in memory. Only talents listed in the
// configuration are reached, so a stored level under another name is kept.
void GameProfileData::CleanAllTalent() const {
    auto& conf = GameAPPGlobal::Conf_Talent;
    if (!conf) return;
    for (auto& item : conf->UpgradeItems) {
        if (item.NameKey.empty()) continue;
        item.CurrLevel = 0;
        SaveTalent(item.NameKey, 0);
    }
}

void GameProfileData::SaveStoryPlayed(const std::string& key) const {
    if (key.empty()) return;
    Save<bool>(Name(ESaveKeys::Story_) + key, true);
}

bool GameProfileData::IsThisStoryPlayed(const std::string& key) const {
    return Load<bool>(Name(ESaveKeys::Story_) + key, false);
}

// Writes false instead of removing the key, which IsThisStoryPlayed cannot tell from a story never
// stored. Only stories in the loaded configuration are cleared.
void GameProfileData::CleanAllStoryPlayed() const {
    if (!GameAPPGlobal::Conf_DialogBunch) return;
    for (const auto& bunch : GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList)
        Save<bool>(Name(ESaveKeys::Story_) + bunch.Key, false);
}

bool GameProfileData::HasFinishTutorial() const { return LoadInt(ESaveKeys::TutorialTimes) > 0; }
// Stores 1 and does not count up, so the value serves as a flag and repeated calls change nothing.
void GameProfileData::SetFinishedTutorialStage() const { Save<int>(Name(ESaveKeys::TutorialTimes), 1); }

int GameProfileData::GetOnDeadStoryIdx() const { return LoadInt(ESaveKeys::OnDeadStoryIdx); }
void GameProfileData::AddOnDeadStoryIdx() const { AddInt(Name(ESaveKeys::OnDeadStoryIdx), 1); }

// The detailed statistic is added only for a death in the fight stage, while the profile's own
// counter grows for every call. The two totals can therefore differ.
void GameProfileData::AddDeathCount() const {
    if (GameCtrlQueries::Get().InFightStage() && ProfileStat) ProfileStat->AddDeadStat(true, 0, 0);
    AddInt(Name(ESaveKeys::DeathTimes), 1);
}
int GameProfileData::GetDeathCount() const { return LoadInt(ESaveKeys::DeathTimes); }

void GameProfileData::AddGamePlayCount() const { AddInt(Name(ESaveKeys::GamePlayCount), 1); }
int GameProfileData::GetGamePlayCount() const { return LoadInt(ESaveKeys::GamePlayCount); }

void GameProfileData::AddGamePlayDuration(int durationSec) const {
    AddInt(Name(ESaveKeys::GamePlayDuration), std::max(durationSec, 0));
}
int GameProfileData::GetGamePlayDuration() const { return LoadInt(ESaveKeys::GamePlayDuration); }

void GameProfileData::AddBadEndingCount() const { AddInt(Name(ESaveKeys::WinBadEndingTimes), 1); }
int GameProfileData::GetGameEndingCount() const {
    return LoadInt(ESaveKeys::WinBadEndingTimes) + LoadInt(ESaveKeys::WinGoodEndingTimes);
}

// The caller chooses the shopkeeper by passing one of the ChatIdx keys, and nothing checks this.
// Passing SoulOrbsAmt to the adding method would change the stored balance behind the field that
// mirrors it.
int GameProfileData::GetChatStoryIdx(ESaveKeys chatKey) const { return LoadInt(chatKey); }
void GameProfileData::AddChatStoryIdx(ESaveKeys chatKey) const { AddInt(Name(chatKey), 1); }

int GameProfileData::GetDifficultyLevel(const std::string& key) const {
    return Load<int>(Name(ESaveKeys::DifficultyLv_) + key, 0);
}
void GameProfileData::SetDifficultyLevel(const std::string& key, int lv) const {
    Save<int>(Name(ESaveKeys::DifficultyLv_) + key, lv);
}

// The marker is written after the levels, so a reset cut short leaves it unset and can be run
// again. Levels already at 0 are not rewritten, which spares a file write for each. The marker is
// not tested here; deciding whether to reset is up to the caller.
void GameProfileData::ResetDifficultyV1() const {
    if (GameAPPGlobal::Conf_Difficulty)
        for (const auto& item : GameAPPGlobal::Conf_Difficulty->DifficultyItems)
            if (GetDifficultyLevel(item.Key) > 0) SetDifficultyLevel(item.Key, 0);
    Save<int>(Name(ESaveKeys::HasResetDifficultyV1), 1);
    eng::Log::Info("完成旧版难度设置清理");
}

void GameProfileData::SaveLastPlayDate() const {
    Save<std::string>(Name(ESaveKeys::LastPlayAtDate), LocalDateTime::Now().ToString());
}

LocalDateTime GameProfileData::GetLastPlayDate() const {
    // "19700101" is not in the stored form, so a profile that never played reads as the minimum.
    std::string text = Load<std::string>(Name(ESaveKeys::LastPlayAtDate), "19700101");
    return LocalDateTime::TryParse(text).value_or(LocalDateTime::MinValue());
}

void GameProfileData::SetFTGamePlaySpeed(float spd) const {
    Save<float>(Name(ESaveKeys::FTGamePlaySpeed), std::max(spd, 1.0f));
}
// The default equals the lower bound applied when saving, so a missing value and the slowest saved
// one give the same speed.
float GameProfileData::GetFTGamePlaySpeed() const { return Load<float>(Name(ESaveKeys::FTGamePlaySpeed), 1.0f); }

// Empty slots are skipped, so a position in a saved list is not a slot number: items in slots 0
// and 2 become entries 0 and 1. Cards are recorded by LocNameKey, items and artifacts by Key, and
// whoever reads the record has to look them up the same way.
void GameProfileData::SaveLastPlayLegacy(const GameSessionData* sess, int deadAtChapNo) const {
    LegacyThings legacy;
    if (sess) {
        legacy.DeadAtChapNo = deadAtChapNo;
        legacy.CharactorKey = sess->CharactorNameKey;
        legacy.Money = sess->Money;
        legacy.LAFragAmount = sess->LAFragAmount;
        if (sess->CardBackpack)
            for (const auto& card : sess->CardBackpack->allCards)
                if (card) legacy.CardsKeys.push_back(card->Base.LocNameKey);
        if (sess->ItemBackpack)
            for (const auto& item : sess->ItemBackpack->ItemSlots)
                if (item) legacy.ItemKeys.push_back(item->Key);
        if (sess->LAInventory)
            for (const auto& la : sess->LAInventory->LAList)
                if (la) legacy.LAKeys.push_back(la->Key);
    }
    Save<LegacyThings>("LastPlayLegacy", legacy);
}

// Overwrites with an empty record, the same value GetLastPlayLegacy returns when nothing was ever
// stored.
void GameProfileData::CleanLegacy() const { Save<LegacyThings>("LastPlayLegacy", LegacyThings{}); }

LegacyThings GameProfileData::GetLastPlayLegacy() const { return Load<LegacyThings>("LastPlayLegacy", {}); }

namespace {
// Keeps a missing list (null) distinct in the file from an empty one ([]), though ListHas finds no
// name in either.
nlohmann::json ListOrNull(const std::vector<std::string>* list) {
    return list ? nlohmann::json(*list) : nlohmann::json(nullptr);
}
}  // namespace

void GameProfileData::SaveLastPlayEliteConfs(const std::vector<std::string>* confNames) const {
    Save<nlohmann::json>("LastPlayEliteConfs", ListOrNull(confNames));
}
void GameProfileData::SaveLastPlayBossConfs(const std::vector<std::string>* confNames) const {
    Save<nlohmann::json>("LastPlayBossConfs", ListOrNull(confNames));
}

// Reads as a list of strings what was saved as raw json; a stored null falls back to the empty
// default given here. The file is read again for each question asked.
bool GameProfileData::ListHas(const std::string& key, const std::string& name) const {
    auto list = Load<std::vector<std::string>>(key, {});
    return std::find(list.begin(), list.end(), name) != list.end();
}
bool GameProfileData::IsThisEliteConfUsedLastPlay(const std::string& confName) const {
    return ListHas("LastPlayEliteConfs", confName);
}
bool GameProfileData::IsThisBossConfUsedLastPlay(const std::string& confName) const {
    return ListHas("LastPlayBossConfs", confName);
}

// These two counters use literal keys outside ESaveKeys, so the getter and its adder must keep the
// same spelling.
int GameProfileData::GetGuidanceReadTimes() const { return Load<int>("GuidanceReadTimes", 0); }
void GameProfileData::AddGuidanceReadTimes() const { AddInt("GuidanceReadTimes", 1); }
int GameProfileData::GetLeaveLilyTimes() const { return Load<int>("LeaveLilyTimes", 0); }
void GameProfileData::AddLeaveLilyTimes() const { AddInt("LeaveLilyTimes", 1); }

#pragma once
// One profile slot's lasting progress, in the encrypted file "PROFILE_" + slot + ".sav": soul
// orbs, talent levels, stories told, legacy difficulty levels, counters, the fight speed, the
// shopkeepers' chat positions, the legacy of the last lost run and its elite and boss fights.
// Every value is read and written per key when asked; only the soul orbs are mirrored.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SaveFile.h"
#include "game/persistence/GameStatCollectorORV.h"
#include "game/persistence/LocalDateTime.h"

class GameSessionData;

class GameProfileData {
public:
    static constexpr const char* FILE_PREFIX = "PROFILE_";
    static constexpr const char* FILENAME_EXTENSION = ".sav";

    // A name ending in "_" is a prefix that a key is appended to. DifficultyV2CharLv_ to
    // BossDM_KilledTimes are declared and not used as keys.
    enum class ESaveKeys : int {
        SoulOrbsAmt = 0,
        Talent_ = 1,
        TutorialTimes = 2,
        OnDeadStoryIdx = 3,
        DeathTimes = 4,
        Story_ = 5,
        LastPlayAtDate = 6,
        GamePlayCount = 7,
        GamePlayDuration = 8,
        WinBadEndingTimes = 9,
        FTGamePlaySpeed = 10,
        DifficultyLv_ = 11,
        WinGoodEndingTimes = 12,
        ChatIdxCardShop = 13,
        ChatIdxWitchShop = 14,
        ChatIdxLAItemShop = 15,
        ChatIdxHoodMan = 16,
        HasResetDifficultyV1 = 17,
        DifficultyV2CharLv_ = 18,
        DifficultyV2ClassLv_ = 19,
        BossDDK_KilledTimes = 20,
        BossDM_KilledTimes = 21,
    };
    static std::string Name(ESaveKeys key);

    // What the last run that ended in defeat left behind, saved whole under "LastPlayLegacy".
    struct LegacyThings {
        std::string CharactorKey;
        int DeadAtChapNo = 0;
        int Money = 0;
        int LAFragAmount = 0;
        std::vector<std::string> CardsKeys;
        std::vector<std::string> LAKeys;
        std::vector<std::string> ItemKeys;

        bool operator==(const LegacyThings&) const = default;
    };

    int ProfileSlotIdx = 0;
    std::shared_ptr<GameStatCollectorORV> ProfileStat;
    int SoulOrbsAmt = 0;

    // Binds the slot, opens its statistics and runs the profile file's copy-back recovery
    // (probe "SoulOrbsAmt"). Does not read the soul orbs: the owner calls LoadData after it.
    void Init(int profileSlotIdx);
    void LoadData() { LoadSoulOrbsAmt(); }
    void SaveData() {}
    void LoadSoulOrbsAmt();

    eng::SaveSettings GetSaveSetting() const;
    std::string GetFilePath() const { return FilePath(ProfileSlotIdx); }
    static std::string FilePath(int slotIdx);
    static std::string StatFilePath(int slotIdx);

    // On the profile file, at once: a load error gives the default, a save error is ignored.
    // Instances for bool, int, float, std::string, std::vector<std::string>, LegacyThings
    // and nlohmann::json (a stored null reads as the default).
    template <class T>
    T Load(const std::string& key, const T& defaultValue) const;
    template <class T>
    void Save(const std::string& key, const T& value) const;

    bool IsProfileExist() const;
    // The slot's file is there and reads; checked on the file alone, so nothing is recovered,
    // written or deleted.
    bool IsProfileReadable() const;
    static void DeleteProfile(int slotIdx);
    // Deletes the profile file, the statistics file (cached copy first), the backups of both,
    // the slot's interrupted run and its play history, so a cleaned slot starts new and has
    // nothing to continue.
    void CleanProfileDataFiles() const;

    void AddSoulOrbs(int amt);
    // False and nothing changed when fewer orbs are held than `cost`.
    bool CostSoulOrbs(int cost);
    bool ShouldShowSoulOrbsShop() const;

    void SaveTalent(const std::string& talKey, int lv) const;
    int GetTalentLevel(const std::string& talKey) const;
    void CleanAllTalent() const;

    void SaveStoryPlayed(const std::string& key) const;
    bool IsThisStoryPlayed(const std::string& key) const;
    void CleanAllStoryPlayed() const;

    bool HasFinishTutorial() const;
    void SetFinishedTutorialStage() const;

    int GetOnDeadStoryIdx() const;
    void AddOnDeadStoryIdx() const;

    void AddDeathCount() const;
    int GetDeathCount() const;
    void AddGamePlayCount() const;
    int GetGamePlayCount() const;
    // A negative duration adds nothing.
    void AddGamePlayDuration(int durationSec) const;
    int GetGamePlayDuration() const;
    void AddBadEndingCount() const;
    int GetGameEndingCount() const;

    int GetChatStoryIdx(ESaveKeys chatKey) const;
    void AddChatStoryIdx(ESaveKeys chatKey) const;

    int GetDifficultyLevel(const std::string& key) const;
    void SetDifficultyLevel(const std::string& key, int lv) const;
    void ResetDifficultyV1() const;

    void SaveLastPlayDate() const;
    // The minimum date when none is stored or the text does not read back.
    LocalDateTime GetLastPlayDate() const;

    // Saves the larger of `spd` and 1.
    void SetFTGamePlaySpeed(float spd) const;
    float GetFTGamePlaySpeed() const;

    // Built from the run state (an empty record for null) and saved under "LastPlayLegacy".
    void SaveLastPlayLegacy(const GameSessionData* sess, int deadAtChapNo) const;
    void CleanLegacy() const;
    LegacyThings GetLastPlayLegacy() const;

    // Nothing (stored as null) for a missing list.
    void SaveLastPlayEliteConfs(const std::vector<std::string>* confNames) const;
    void SaveLastPlayBossConfs(const std::vector<std::string>* confNames) const;
    bool IsThisEliteConfUsedLastPlay(const std::string& confName) const;
    bool IsThisBossConfUsedLastPlay(const std::string& confName) const;

    int GetGuidanceReadTimes() const;
    void AddGuidanceReadTimes() const;
    int GetLeaveLilyTimes() const;
    void AddLeaveLilyTimes() const;

private:
    // A profile that cannot be written is told once: one error line and one alert to the player.
    void TellNotStored(const std::string& why) const;
    mutable bool notStoredTold = false;

    int LoadInt(ESaveKeys key) const;
    void AddInt(const std::string& key, int add) const;
    bool ListHas(const std::string& key, const std::string& name) const;
};

#pragma once
// The play history of a profile: one record per ended run, in the folder "History/", as an
// index "idx_pf" + slot + ".rec" and pages "Pf" + slot + "_RecPage_" + n of ten records each,
// encrypted under the second password. The slot is the current profile's.
//
// Nothing here raises during play. An unreadable page or index is set aside (kept beside as
// name + ".damaged-" + time) before anything is written in its place, so records that could
// not be read are never written over.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SaveFile.h"
#include "game/core/Param3Types.h"
#include "game/core/Singleton.h"
#include "game/persistence/LocalDateTime.h"

struct CardSaveLoadObj;  // game/cards/CardBackpackV3.h, which every user of a record's cards includes

class HistoryIndex {
public:
    std::vector<std::string> RecDateList;  // "yyyyMMdd", in the order first seen
    int PageAmt = 0;
    std::vector<int> ValidPageNumList;  // rebuilt by every Init
};

class HistoryRecord {
public:
    std::string AppVersion;
    LocalDateTime EndDateTime;
    int PlayDurationSec = 0;
    bool IsWin = false;
    int FTLoadInterruptCount = 0;
    std::vector<std::string> Chap1PMNList, Chap2PMNList, Chap3PMNList, Chap4PMNList;
    std::string CharactorNameKey;
    std::string CharactorCategoryKey;
    int MaxHP = 0;
    int ItemSlotAmt = 0;
    int EnemyKilledSum = 0;
    int MoneyGetSum = 0;
    int MoneyCostSum = 0;
    int FTRoundSum = 0;
    int SoulOrbsGetSum = 0;
    std::string KilledByKey;  // empty when nothing killed the player
    int MaxDamageOneTurn = 0;
    int MaxContinousKill = 0;
    std::vector<Param3Types> DifficultyOptions;
    int DifficultyV2Level = 0;
    std::vector<std::string> ChaosOptions;
    std::vector<CardSaveLoadObj> CardList;
    std::vector<std::string> LAList;

    // Fills the record from the last-played run state; false (and nothing filled) without one.
    // The run's own lists are copied, never changed.
    bool RecordPlay(bool isWin);
};

class HistoryPage {
public:
    std::vector<HistoryRecord> HRList;  // oldest first
};

class GamePlayHistory : public Singleton<GamePlayHistory> {
public:
    static constexpr int kRecordsPerPage = 10;
    // DeleteAllOfProfile looks at pages below this number.
    static constexpr int kDeletablePages = 100;

    GamePlayHistory();

    std::unique_ptr<HistoryIndex> HRI;

    // Ends in "/".
    static std::string GetSaveFileDir() { return "History/"; }
    static std::string GetIndexFilePath(int profileIdx);
    static std::string GetPageFilePath(int profileIdx, int pageIdx);
    static eng::SaveSettings GetIndexSaveSetting();
    static eng::SaveSettings GetPageSaveSetting(int pageIdx);

    // Loads the current profile's index and lists its pages.
    void Init();
    HistoryIndex* GetHRI();
    void SaveIndex();
    // An unreadable page loads as an empty one.
    static HistoryPage LoadHistoryPage(int pageIdx);
    static void SaveHistoryPage(int pageIdx, const HistoryPage& page);
    // Appends the record of the last-played run.
    void SavePlayRecord(bool isWin);
    // Every record of the profile, newest first; nothing without pages.
    std::optional<std::vector<HistoryRecord>> GetLatest10History();

    // The slot's index and pages 0 to 99; errors while deleting are ignored.
    static void DeleteAllOfProfile(int profileIdx);

private:
    static int CurrentSlot();
};

void to_json(nlohmann::json& j, const HistoryIndex& c);
void from_json(const nlohmann::json& j, HistoryIndex& c);
void to_json(nlohmann::json& j, const HistoryRecord& c);
void from_json(const nlohmann::json& j, HistoryRecord& c);
void to_json(nlohmann::json& j, const HistoryPage& c);
void from_json(const nlohmann::json& j, HistoryPage& c);

/*
 * Turns the last session into a history record when a run is to be recorded, and keeps these
 * records in numbered page files for each profile slot, with an index file that holds the page
 * count and the dates played. The index is held in HRI, read on first need by Init and dropped
 * when the current slot's history is deleted or the engine is reset. A new record is appended to
 * the highest page, and the page is written before the index. Reading goes the other way, from the
 * highest page down. An unreadable file is set aside, not overwritten, before a new one takes its
 * name.
 */
#include "game/persistence/GamePlayHistory.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/SaveFileTyped.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/JsonRecords.h"
#include "game/core/RoundUtil.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/SaveFileCopyback.h"
#include "game/run/DifficultyDefinesSO.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"

namespace {

// Both strings are stored inside the files, so changing one hides the history already saved under
// it.
constexpr const char* kIndexKey = "HistoryIndex";
constexpr const char* kPageKey = "HistoryPage";

// Errors end here so that one file that can't be removed doesn't stop DeleteAllOfProfile from
// going on to the others.
void DeleteQuietly(const std::string& path) {
    try {
        if (eng::SaveFile::FileExists(path)) eng::SaveFile::DeleteFile(path);
    } catch (const std::exception& e) { eng::Log::Warning("history file " + path + " not deleted: " + e.what()); }
}

// Nothing when the page cannot be read; an empty page when it does not exist.
std::optional<HistoryPage> TryLoadPage(int pageIdx) {
    try {
        return eng::SaveFile::Load<HistoryPage>(kPageKey, HistoryPage{}, GamePlayHistory::GetPageSaveSetting(pageIdx));
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("history page cannot be read: ") + e.what());
        // Kept apart from an empty page: SavePlayRecord may append to an empty page but has to
        // move an unreadable one away first.
        return std::nullopt;
    }
}

// A copy without the first start node.
std::vector<std::string> WithoutStart(const std::vector<std::string>& list) {
    std::vector<std::string> out = list;
    if (auto it = std::find(out.begin(), out.end(), "PMN_Start"); it != out.end()) out.erase(it);
    return out;
}

}  // namespace

CG_RECORD(HistoryIndex, RecDateList, PageAmt, ValidPageNumList)

#define CG_RECORD_FIELDS                                                                                              \
    AppVersion, EndDateTime, PlayDurationSec, IsWin, FTLoadInterruptCount, Chap1PMNList, Chap2PMNList, Chap3PMNList,  \
        Chap4PMNList, CharactorNameKey, CharactorCategoryKey, MaxHP, ItemSlotAmt, EnemyKilledSum, MoneyGetSum,        \
        MoneyCostSum, FTRoundSum, SoulOrbsGetSum, KilledByKey, MaxDamageOneTurn, MaxContinousKill, DifficultyOptions, \
        DifficultyV2Level, ChaosOptions, CardList, LAList
CG_RECORD(HistoryRecord, CG_RECORD_FIELDS)
#undef CG_RECORD_FIELDS
CG_RECORD(HistoryPage, HRList)

bool HistoryRecord::RecordPlay(bool isWin) {
    const GameSessionData* sess = GameCtrlQueries::Get().LastSession();
    // Returns before any field is set, and SavePlayRecord then leaves the index and pages
    // untouched.
    if (!sess) return false;
    const InSessStatistic& stat = sess->InSessStat;
    AppVersion = eng::Application::version();
    EndDateTime = LocalDateTime::Now();
    PlayDurationSec = RoundUtil::HalfToEven(sess->GetPlayDuration());
    IsWin = isWin;
    FTLoadInterruptCount = stat.FTLoadInterruptCount;
    Chap1PMNList = WithoutStart(stat.Chap1PMNList);
    Chap2PMNList = WithoutStart(stat.Chap2PMNList);
    Chap3PMNList = WithoutStart(stat.Chap3PMNList);
    Chap4PMNList = WithoutStart(stat.Chap4PMNList);
    CharactorNameKey = sess->CharactorNameKey;
    CharactorCategoryKey = sess->CharactorCategoryKey;
    MaxHP = sess->PlayerMaxHP;
    ItemSlotAmt = sess->ItemBackpack ? static_cast<int>(sess->ItemBackpack->ItemSlots.size()) : 0;
    EnemyKilledSum = stat.EnemyKillAmt;
    MoneyGetSum = stat.TotalMoneyGet;
    // Money spent is derived, not counted: 120 earned with 45 still held gives 75. Holding more
    // than was earned gives 0, not a negative sum.
    MoneyCostSum = std::max(stat.TotalMoneyGet - sess->Money, 0);
    FTRoundSum = stat.RoundsCount;
    SoulOrbsGetSum = sess->SoulOrbsTemp;
    // The session holds the orbs without the difficulty bonus, so it is added here: 40 orbs at 15
    // percent become 46. Without the difficulty table the plain sum is recorded.
    if (sess->DifficultyV2Lv > 0 && GameAPPGlobal::Conf_DifficultyV2) {
        const int p = GameAPPGlobal::Conf_DifficultyV2->GetSumExtraSoulOrbPercent(sess->DifficultyV2Lv);
        if (p > 0) SoulOrbsGetSum += RoundUtil::HalfToEven(static_cast<float>(p * SoulOrbsGetSum) / 100.0f);
    }
    if (!sess->KilledByKey.empty()) KilledByKey = sess->KilledByKey;
    MaxDamageOneTurn = stat.MaxDmgOneTurn;
    MaxContinousKill = stat.MaxContinousKill;
    DifficultyOptions.clear();
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    if (profile && GameAPPGlobal::Conf_Difficulty)
        for (const auto& item : GameAPPGlobal::Conf_Difficulty->DifficultyItems) {
            if (item.Key.empty() || item.IntForLevels.empty()) continue;
            const int lv = profile->GetDifficultyLevel(item.Key);
            // Levels come from the profile, not from the session, and only options above level 0
            // are listed.
            if (lv > 0) DifficultyOptions.push_back({item.Key, lv, 0.0f});
        }
    DifficultyV2Level = sess->DifficultyV2Lv;
    ChaosOptions = sess->ChaosOptions;
    CardList.clear();
    if (sess->CardBackpack)
        for (const auto& card : sess->CardBackpack->allCards) {
            if (!card) continue;
            CardBackpackV3::CardSaveLoadObj o;
            o.CardKey = card->Base.LocNameKey;
            // A card without runtime data is still listed, with the default values of the save
            // object.
            if (const auto& rt = card->RuntimeThings) {
                o.UpgradeLv = rt->UpgradeLv;
                o.PlayedTimes = rt->PlayedTimes;
                o.MarkAsMustDrawFirst = rt->MarkAsMustDrawFirst;
            }
            CardList.push_back(std::move(o));
        }
    LAList.clear();
    if (sess->LAInventory)
        for (const auto& la : sess->LAInventory->LAList)
            if (la) LAList.push_back(la->Key);
    return true;
}

// The hook keeps a bare pointer to this object, which therefore has to live as long as the hook
// can be called.
GamePlayHistory::GamePlayHistory() {
    // A test's Engine::Reset stands for a new application start.
    eng::Engine::AddResetHook([this] { HRI.reset(); });
}

// The loaded profile decides; before one is loaded, the slot index kept in the app data does.
int GamePlayHistory::CurrentSlot() {
    const GameProfileData* profile = GameCtrlQueries::Get().Profile();
    return profile ? profile->ProfileSlotIdx : GameAppData::Instance()->GetProfileSaveIdx();
}

std::string GamePlayHistory::GetIndexFilePath(int profileIdx) {
    return GetSaveFileDir() + "idx_pf" + std::to_string(profileIdx) + ".rec";
}

// Slot 1, page 0 gives "Pf1_RecPage_0". Pages count from 0, and the name has no extension.
std::string GamePlayHistory::GetPageFilePath(int profileIdx, int pageIdx) {
    return GetSaveFileDir() + "Pf" + std::to_string(profileIdx) + "_RecPage_" + std::to_string(pageIdx);
}

// Reading and writing share this setting, so a changed password number would make existing index
// files unreadable. The same holds for the pages.
eng::SaveSettings GamePlayHistory::GetIndexSaveSetting() {
    return eng::SaveSettings::Encrypted(GetIndexFilePath(CurrentSlot()), eng::SaveFile::BuildPassword(2));
}

eng::SaveSettings GamePlayHistory::GetPageSaveSetting(int pageIdx) {
    return eng::SaveSettings::Encrypted(GetPageFilePath(CurrentSlot(), pageIdx), eng::SaveFile::BuildPassword(2));
}

void GamePlayHistory::Init() {
    const eng::SaveSettings indexFile = GetIndexSaveSetting();
    try {
        HRI = std::make_unique<HistoryIndex>(eng::SaveFile::Load<HistoryIndex>(kIndexKey, HistoryIndex{}, indexFile));
    } catch (const std::exception& e) {
        // A new index would start again at page 0 and write over the pages it no longer
        // knows: set it aside and count the pages that are there.
        eng::Log::Warning(std::string("history index cannot be read: ") + e.what());
        HRI = std::make_unique<HistoryIndex>();
        SaveFileCopyback::SetAside(indexFile.path);
        // Searches from the top, so the first hit is the highest page and gaps below it don't
        // matter: with pages 0, 1 and 3 present, PageAmt becomes 4.
        for (int n = kDeletablePages - 1; n >= 0; --n)
            if (eng::SaveFile::FileExists(GetPageFilePath(CurrentSlot(), n))) {
                HRI->PageAmt = n + 1;
                break;
            }
    }
    // Rebuilt from the files on the device, so the stored list is not relied on; in the example
    // with a gap it becomes 0, 1, 3.
    HRI->ValidPageNumList.clear();
    for (int n = 0; n < HRI->PageAmt; ++n)
        if (eng::SaveFile::FileExists(GetPageSaveSetting(n).path)) HRI->ValidPageNumList.push_back(n);
}

// The index stays owned by this object; the pointer is no longer valid after a reset or after the
// current slot's history is deleted.
HistoryIndex* GamePlayHistory::GetHRI() {
    if (!HRI) Init();
    return HRI.get();
}

// Errors pass to the caller. Without a loaded index nothing is written.
void GamePlayHistory::SaveIndex() {
    if (HRI) eng::SaveFile::Save<HistoryIndex>(kIndexKey, *HRI, GetIndexSaveSetting());
}

// An unreadable page also comes back empty, so the result must not be taken as proof that the page
// may be overwritten.
HistoryPage GamePlayHistory::LoadHistoryPage(int pageIdx) { return TryLoadPage(pageIdx).value_or(HistoryPage{}); }

void GamePlayHistory::SaveHistoryPage(int pageIdx, const HistoryPage& page) {
    try {
        eng::SaveFile::Save<HistoryPage>(kPageKey, page, GetPageSaveSetting(pageIdx));
    } catch (const std::exception& e) { eng::Log::Error(std::string("history page not saved: ") + e.what()); }
}

void GamePlayHistory::SavePlayRecord(bool isWin) {
    if (!HRI) Init();
    if (!HRI) return;
    HistoryRecord record;
    if (!record.RecordPlay(isWin)) {
        eng::Log::Warning("no run to record in the play history");
        return;
    }
    const std::string today = eng::Application::FormatLocalNow("yyyyMMdd");
    // Several runs on one day leave a single date.
    if (std::find(HRI->RecDateList.begin(), HRI->RecDateList.end(), today) == HRI->RecDateList.end())
        HRI->RecDateList.push_back(today);

    // With three pages the newest is page 2; with none yet, the record goes to page 0.
    int n = std::max(HRI->PageAmt - 1, 0);
    HistoryPage page;
    const std::string pagePath = GetPageSaveSetting(n).path;
    if (eng::SaveFile::FileExists(pagePath)) {
        if (auto loaded = TryLoadPage(n)) {
            page = std::move(*loaded);
            // A full page stays as it is and the record opens the next one: with PageAmt 3 and
            // page 2 full, PageAmt becomes 4 and page 3 is written.
            if (static_cast<int>(page.HRList.size()) >= kRecordsPerPage) {
                page = {};
                ++HRI->PageAmt;
                ++n;
            }
        } else if (!SaveFileCopyback::SetAside(pagePath)) {
            eng::Log::Error("the play record was not written: the unreadable history page is in the way");
            return;
        }
    }
    if (HRI->PageAmt == 0) HRI->PageAmt = 1;
    // Appending keeps the oldest record first within a page, which the reversed reading in
    // GetLatest10History depends on.
    page.HRList.push_back(std::move(record));
    SaveHistoryPage(n, page);
    try {
        SaveIndex();
    } catch (const std::exception& e) { eng::Log::Error(std::string("history index not saved: ") + e.what()); }
}

std::optional<std::vector<HistoryRecord>> GamePlayHistory::GetLatest10History() {
    if (!HRI) Init();
    // No value means no page was ever counted; an empty list means the counted pages are missing,
    // unreadable or empty.
    if (!HRI || HRI->PageAmt == 0) return std::nullopt;
    std::vector<HistoryRecord> out;
    for (int n = HRI->PageAmt - 1; n >= 0; --n) {
        if (!eng::SaveFile::FileExists(GetPageSaveSetting(n).path)) continue;
        HistoryPage page = LoadHistoryPage(n);
        // Newest first across pages: page 0 with A, B and page 1 with C, D gives D, C, B, A. The
        // list is not cut to a fixed length.
        out.insert(out.end(), page.HRList.rbegin(), page.HRList.rend());
    }
    return out;
}

void GamePlayHistory::DeleteAllOfProfile(int profileIdx) {
    // Otherwise the old page count would outlive the deleted files.
    if (profileIdx == CurrentSlot()) Instance()->HRI.reset();  // read again when next asked
    DeleteQuietly(GetIndexFilePath(profileIdx));
    // Tries each number instead of asking the index, so it also works for a slot that isn't loaded
    // or whose index is unreadable.
    for (int n = 0; n < kDeletablePages; ++n) DeleteQuietly(GetPageFilePath(profileIdx, n));
}

/*
 * Turns game events into counter keys and counts them through the inherited Add and Get. The
 * helpers at the top build most keys, and the writer and the reader of a counter must build the
 * same text, since a changed spelling leaves earlier counts unread. Card wins also have a copy in
 * memory, cardWinSet: a win updates both, and LoadCardWinSet rebuilds the copy from the store, so
 * it has to run after the store is set and before IsWinWithTheCard is asked about earlier wins.
 */
#include "game/persistence/GameStatCollectorORV.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameAPPGlobal.h"

namespace {

using Defs = GameStatDefines;
using ECategory = Defs::ECategory;

std::string C(ECategory c) { return Defs::Name(c); }
const char* WinLose(bool isWin) { return isWin ? "_WIN" : "_LOSE"; }

std::string KillPlayerKey(const std::string& enemyKey) {
    return C(ECategory::Enemy) + "/" + Defs::Name(Defs::EEnemyStat::Cnt_KillPlayer) + "/" + enemyKey;
}
std::string MetKey(const std::string& key) {
    return C(ECategory::Enemy) + "/" + Defs::Name(Defs::EEnemyStat::Cnt_Met) + "/" + key;
}
std::string KilledKey(const std::string& key) {
    return C(ECategory::Enemy) + "/" + Defs::Name(Defs::EEnemyStat::Cnt_Killed) + "/" + key;
}
// The card stands before the statistic here, while the enemy keys put the statistic before the
// enemy.
std::string CardWinKey(const std::string& cardKey) {
    return C(ECategory::Card) + "/" + cardKey + "/" + Defs::Name(Defs::ECardStat::Cnt_Win);
}
// The chapter number comes last: "Pass" and 3 give a key ending in "/Pass/3".
std::string ChapterKey(const char* what, int chapNo) {
    return C(ECategory::Chapter) + "/" + what + "/" + std::to_string(chapNo);
}
// No slash is put between the category name and the key, so whatever callers append has to bring
// its own separator, such as "/" or "_WIN".
std::string CharKey(const std::string& charactorKey) { return C(ECategory::Character_) + charactorKey; }
std::string ClassKey(const std::string& classKey) { return C(ECategory::Class_) + classKey; }
// A suffix for a character or class key, one counter for each level: level 5 gives
// "/DifficultyV2LvPassedTimes/5".
std::string PassedTimesKey(int passedLv) { return "/DifficultyV2LvPassedTimes/" + std::to_string(passedLv); }
// Holds a level, not a count, and has no number after it, so it stays apart from the per-level
// counters.
constexpr const char* kMaxPassed = "/DifficultyV2LvPassed";
std::string BossKillKey(const std::string& bossKey) { return "/BOSS/KILL/" + bossKey; }
std::string CountKey(ECategory category, const char* what, const std::string& key) {
    return C(category) + "/" + what + "/" + key;
}

}  // namespace

// The arguments are ignored: deaths in any stage or difficulty go to one counter.
void GameStatCollectorORV::AddDeadStat(bool, int, int) {
    Add(C(ECategory::GamePlay) + "/" + Defs::Name(Defs::EGamePlayStat::Cnt_Dead));
}

void GameStatCollectorORV::AddProfileWinOrLoseStat(bool isWin) { Add(C(ECategory::GamePlay) + WinLose(isWin)); }
int GameStatCollectorORV::GetProfileWinTimes() const { return Get(C(ECategory::GamePlay) + WinLose(true)); }

void GameStatCollectorORV::AddClassWinOrLose(const std::string& classKey, bool isWin) {
    Add(ClassKey(classKey) + WinLose(isWin));
}
int GameStatCollectorORV::GetClassWinOrLoseAmt(const std::string& classKey, bool isWin) const {
    return Get(ClassKey(classKey) + WinLose(isWin));
}

// Also counts the result for the profile, so a caller that adds the profile result itself would
// count the run twice. The class result is not included and needs AddClassWinOrLose.
void GameStatCollectorORV::AddCharactorWinOrLose(const std::string& charactorKey, bool isWin) {
    Add(CharKey(charactorKey) + WinLose(isWin));
    AddProfileWinOrLoseStat(isWin);
}
int GameStatCollectorORV::GetCharactorWinOrLoseAmt(const std::string& charactorKey, bool isWin) const {
    return Get(CharKey(charactorKey) + WinLose(isWin));
}

// An empty key means no known killer and is skipped, so RecCharactorPlayEndStat can pass
// KilledByKey on unchecked.
void GameStatCollectorORV::AddEnemyKillPlayerStat(const std::string& enemyKey) {
    if (!enemyKey.empty()) Add(KillPlayerKey(enemyKey));
}
int GameStatCollectorORV::GetEnemyKillPlayerCount(const std::string& enemyKey) const {
    return Get(KillPlayerKey(enemyKey));
}

void GameStatCollectorORV::AddChapterEnterCnt(int chapNo) { Add(ChapterKey("Enter", chapNo)); }
int GameStatCollectorORV::GetChapterEnterCnt(int chapNo) const { return Get(ChapterKey("Enter", chapNo)); }
void GameStatCollectorORV::AddChapterPassCnt(int chapNo) { Add(ChapterKey("Pass", chapNo)); }
int GameStatCollectorORV::GetChapterPassCnt(int chapNo) const { return Get(ChapterKey("Pass", chapNo)); }

// Nests the whole chapter key under the character. The chapter's own total is a separate counter,
// raised by AddChapterPassCnt.
void GameStatCollectorORV::AddCharactorChapterPassCnt(const std::string& charactorKey, int chapNo) {
    Add(CharKey(charactorKey) + "/" + ChapterKey("Pass", chapNo));
}
int GameStatCollectorORV::GetCharactorChapterPassCnt(const std::string& charactorKey, int chapNo) const {
    return Get(CharKey(charactorKey) + "/" + ChapterKey("Pass", chapNo));
}

// One kill raises two counters, one under the character and one under the enemy category, so the
// total over characters is read directly instead of being summed.
void GameStatCollectorORV::AddCharactorChapter3BossKillCnt(const std::string& charactorKey,
                                                           const std::string& bossKey) {
    Add(CharKey(charactorKey) + BossKillKey(bossKey));
    Add(C(ECategory::Enemy) + BossKillKey(bossKey));
}
int GameStatCollectorORV::GetCharactorChapter3BossKillCnt(const std::string& charactorKey,
                                                          const std::string& bossKey) const {
    return Get(CharKey(charactorKey) + BossKillKey(bossKey));
}
int GameStatCollectorORV::GetChapter3BossKillCnt(const std::string& bossKey) const {
    return Get(C(ECategory::Enemy) + BossKillKey(bossKey));
}

// Counts one pass at exactly this level for the character and for the class; lower levels are not
// raised with it.
void GameStatCollectorORV::SavePassedDifficulty(const std::string& charactorKey, const std::string& classKey,
                                                int passedLv) {
    Add(CharKey(charactorKey) + PassedTimesKey(passedLv));
    Add(ClassKey(classKey) + PassedTimesKey(passedLv));
}

void GameStatCollectorORV::CheckAndSaveMaxPassedDifficultyV2Level(const std::string& charactorKey,
                                                                  const std::string& classKey, int passedLv) {
    SavePassedDifficulty(charactorKey, classKey, passedLv);
    // Add checks the store itself, but the calls below use it directly and would dereference null
    // without this return.
    if (!io) return;
    // The highest level goes through CheckAndSaveMax because Add would sum the levels: passes at 3
    // and 5 would give 8.
    io->CheckAndSaveMax(CharKey(charactorKey) + kMaxPassed, passedLv);
    io->CheckAndSaveMax(ClassKey(classKey) + kMaxPassed, passedLv);
}
int GameStatCollectorORV::GetMaxPassedDifficultyV2LevelOfChar(const std::string& charactorKey) const {
    return Get(CharKey(charactorKey) + kMaxPassed);
}
int GameStatCollectorORV::GetMaxPassedDifficultyV2LevelOfClass(const std::string& classKey) const {
    return Get(ClassKey(classKey) + kMaxPassed);
}
int GameStatCollectorORV::GetPassedTimesDifficultyOfChar(const std::string& charactorKey, int passedLv) const {
    return Get(CharKey(charactorKey) + PassedTimesKey(passedLv));
}
int GameStatCollectorORV::GetPassedTimesDifficultyOfClass(const std::string& classKey, int passedLv) const {
    return Get(ClassKey(classKey) + PassedTimesKey(passedLv));
}

// Updates the stored count and the set together, so IsWinWithTheCard sees the win without a
// reload. The set is updated even when there is no store.
void GameStatCollectorORV::AddCardWinStat(const std::string& cardKey) {
    if (cardKey.empty()) return;
    Add(CardWinKey(cardKey));
    cardWinSet.insert(cardKey);
}

void GameStatCollectorORV::AddCardWinListStat(const std::vector<CardWinKeys>* cards) {
    if (!cards) return;
    for (const auto& card : *cards) {
        // A card with two related keys adds up to three wins, as empty keys are skipped. A key
        // that occurs again is counted again, while the set holds it once.
        AddCardWinStat(card.LocNameKey);
        for (const auto& rel : card.RelCardKeys) AddCardWinStat(rel);
    }
}

// Asks the store, unlike IsWinWithTheCard, which looks only in the set.
bool GameStatCollectorORV::LoadIsWinWithTheCard(const std::string& cardKey) const {
    return Get(CardWinKey(cardKey)) > 0;
}
bool GameStatCollectorORV::IsWinWithTheCard(const std::string& cardKey) const { return cardWinSet.count(cardKey) > 0; }

void GameStatCollectorORV::LoadCardWinSet() { LoadCardWinSet(GameAPPGlobal::AllCardKeys()); }

void GameStatCollectorORV::LoadCardWinSet(const std::vector<std::string>& cardKeys) {
    const float start = eng::Time::unscaledTime();
    // Starts from an empty set, so wins from a store used before do not remain. A won card that is
    // missing from cardKeys drops out of the set, though its stored count stays.
    cardWinSet = {};
    for (const auto& key : cardKeys)
        if (LoadIsWinWithTheCard(key)) cardWinSet.insert(key);
    eng::Log::Info("LoadCardWinSet耗时：" + std::to_string(eng::Time::unscaledTime() - start));
}

void GameStatCollectorORV::MetEnemyInStage(const std::string& key) { Add(MetKey(key)); }
void GameStatCollectorORV::AddMetEnemyStatBatch(const std::vector<std::string>* keyList) {
    if (!keyList) return;
    // Repeated keys count separately: a list naming the same enemy twice raises its count by 2.
    for (const auto& key : *keyList) MetEnemyInStage(key);
}
int GameStatCollectorORV::GetEnemyMetCount(const std::string& key) const { return Get(MetKey(key)); }
bool GameStatCollectorORV::HaveMetThisEnemy(const std::string& key) const { return GetEnemyMetCount(key) > 0; }
bool GameStatCollectorORV::HaveMetThisEnemy(const std::string& templateKey, const std::string& nameKey) const {
    // A kill under the name key also proves a meeting, even if no meeting was counted. The
    // template key is tested for meetings only.
    return HaveMetThisEnemy(templateKey) || HaveMetThisEnemy(nameKey) || HasKilledTheEnemy(nameKey);
}

void GameStatCollectorORV::AddKillEnemyStat(const std::string& key) {
    if (!key.empty()) Add(KilledKey(key));
}
void GameStatCollectorORV::AddKillEnemyStatBatch(const std::vector<std::string>* keyList) {
    if (!keyList) return;
    // Empty entries are skipped one by one in AddKillEnemyStat, so they do not stop the rest of
    // the list.
    for (const auto& key : *keyList) AddKillEnemyStat(key);
}
int GameStatCollectorORV::GetEnemyKilledCount(const std::string& key) const { return Get(KilledKey(key)); }
bool GameStatCollectorORV::HasKilledTheEnemy(const std::string& key) const { return GetEnemyKilledCount(key) > 0; }

void GameStatCollectorORV::AddMetBossConfStatBatch(const std::vector<std::string>* confNames) {
    if (!confNames) return;
    // The literal prefix must stay equal to the one in HaveMetThisBossConf, since no helper joins
    // the two.
    for (const auto& name : *confNames) Add("BossConfStat/Met/" + name);
}
bool GameStatCollectorORV::HaveMetThisBossConf(const std::string& key) const {
    return Get("BossConfStat/Met/" + key) > 0;
}

void GameStatCollectorORV::AddMetManualStage(const std::string& key) {
    // HaveMetThisManualStage repeats this expression, so both have to change together.
    Add("FightStat/" + Defs::Name(Defs::EFightStat::Cnt_ManualStage) + "/" + key);
}
bool GameStatCollectorORV::HaveMetThisManualStage(const std::string& key) const {
    return Get("FightStat/" + Defs::Name(Defs::EFightStat::Cnt_ManualStage) + "/" + key) > 0;
}

// The category is part of the key, so the same key under two categories has two counters. The
// visited, received and used counts differ only in the middle word.
void GameStatCollectorORV::AddVisitedCount(ECategory category, const std::string& key) {
    if (!key.empty()) Add(CountKey(category, "VisitedCount", key));
}
int GameStatCollectorORV::GetVisitedCount(ECategory category, const std::string& key) const {
    return Get(CountKey(category, "VisitedCount", key));
}
void GameStatCollectorORV::AddReceivedCount(ECategory category, const std::string& key) {
    if (!key.empty()) Add(CountKey(category, "ReceivedCount", key));
}
int GameStatCollectorORV::GetReceivedCount(ECategory category, const std::string& key) const {
    return Get(CountKey(category, "ReceivedCount", key));
}
void GameStatCollectorORV::AddUsedCount(ECategory category, const std::string& key) {
    if (!key.empty()) Add(CountKey(category, "UsedCount", key));
}
int GameStatCollectorORV::GetUsedCount(ECategory category, const std::string& key) const {
    return Get(CountKey(category, "UsedCount", key));
}

#pragma once
// The counters of the application, of a profile and of a run. Keys are built from the names of
// the GameStatDefines enumerations; numbers in keys are decimal.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/persistence/GameStatCollector.h"
#include "game/persistence/GameStatDefines.h"

class GameStatCollectorORV : public GameStatCollector {
public:
    using ECategory = GameStatDefines::ECategory;

    // What a winning deck's card adds to the statistics: its key and the keys of the related
    // cards its definition names. The card model fills it from its definitions.
    struct CardWinKeys {
        std::string LocNameKey;
        std::vector<std::string> RelCardKeys;
    };

    // The keys of the cards that have been in a winning deck.
    std::unordered_set<std::string> cardWinSet;

    void AddDeadStat(bool isInFighting, int stageType, int difficulty);
    void AddProfileWinOrLoseStat(bool isWin);
    int GetProfileWinTimes() const;
    void AddClassWinOrLose(const std::string& classKey, bool isWin);
    int GetClassWinOrLoseAmt(const std::string& classKey, bool isWin) const;
    void AddCharactorWinOrLose(const std::string& charactorKey, bool isWin);
    int GetCharactorWinOrLoseAmt(const std::string& charactorKey, bool isWin) const;

    void AddEnemyKillPlayerStat(const std::string& enemyKey);
    int GetEnemyKillPlayerCount(const std::string& enemyKey) const;
    // Counts what killed the player at the end of a run (the run state's KilledByKey).
    template <class Session>
    void RecCharactorPlayEndStat(const Session* sess) {
        if (sess) AddEnemyKillPlayerStat(sess->KilledByKey);
    }

    void AddChapterEnterCnt(int chapNo);
    int GetChapterEnterCnt(int chapNo) const;
    void AddChapterPassCnt(int chapNo);
    int GetChapterPassCnt(int chapNo) const;
    void AddCharactorChapterPassCnt(const std::string& charactorKey, int chapNo);
    int GetCharactorChapterPassCnt(const std::string& charactorKey, int chapNo) const;
    void AddCharactorChapter3BossKillCnt(const std::string& charactorKey, const std::string& bossKey);
    int GetCharactorChapter3BossKillCnt(const std::string& charactorKey, const std::string& bossKey) const;
    int GetChapter3BossKillCnt(const std::string& bossKey) const;

    void SavePassedDifficulty(const std::string& charactorKey, const std::string& classKey, int passedLv);
    void CheckAndSaveMaxPassedDifficultyV2Level(const std::string& charactorKey, const std::string& classKey,
                                                int passedLv);
    int GetMaxPassedDifficultyV2LevelOfChar(const std::string& charactorKey) const;
    int GetMaxPassedDifficultyV2LevelOfClass(const std::string& classKey) const;
    int GetPassedTimesDifficultyOfChar(const std::string& charactorKey, int passedLv) const;
    int GetPassedTimesDifficultyOfClass(const std::string& classKey, int passedLv) const;

    void AddCardWinStat(const std::string& cardKey);
    // Each card, then each of its related cards; a null list does nothing.
    void AddCardWinListStat(const std::vector<CardWinKeys>* cards);
    bool LoadIsWinWithTheCard(const std::string& cardKey) const;
    bool IsWinWithTheCard(const std::string& cardKey) const;
    // The won cards among the card index's (GameAPPGlobal::AllCardKeys), or among these keys.
    void LoadCardWinSet();
    void LoadCardWinSet(const std::vector<std::string>& cardKeys);

    void MetEnemyInStage(const std::string& key);
    void AddMetEnemyStatBatch(const std::vector<std::string>* keyList);
    int GetEnemyMetCount(const std::string& key) const;
    bool HaveMetThisEnemy(const std::string& key) const;
    // Met under either key, or killed under the name key.
    bool HaveMetThisEnemy(const std::string& templateKey, const std::string& nameKey) const;
    void AddKillEnemyStat(const std::string& key);
    void AddKillEnemyStatBatch(const std::vector<std::string>* keyList);
    int GetEnemyKilledCount(const std::string& key) const;
    bool HasKilledTheEnemy(const std::string& key) const;

    void AddMetBossConfStatBatch(const std::vector<std::string>* confNames);
    bool HaveMetThisBossConf(const std::string& key) const;
    void AddMetManualStage(const std::string& key);
    bool HaveMetThisManualStage(const std::string& key) const;

    void AddVisitedCount(ECategory category, const std::string& key);
    int GetVisitedCount(ECategory category, const std::string& key) const;
    void AddReceivedCount(ECategory category, const std::string& key);
    int GetReceivedCount(ECategory category, const std::string& key) const;
    void AddUsedCount(ECategory category, const std::string& key);
    int GetUsedCount(ECategory category, const std::string& key) const;
};

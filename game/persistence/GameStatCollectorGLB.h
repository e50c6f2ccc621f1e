#pragma once
// The global counters of the installation that the achievements watch ("GLBGameStat.stat").
#include <map>
#include <optional>
#include <string>

#include "game/persistence/GameStatCollector.h"

class GameStatCollectorGLB : public GameStatCollector {
public:
    enum class EGlbStatConstKeys : int {
        CNT_APP_START = 0,
        CNT_APP_ERR = 1,
        CNT_P_KILL_MONSTER = 2,
        CNT_P_TRAP_KILL = 3,
        CNT_P_DOUBLE_KILL = 4,
        CNT_P_TRIPLE_KILL = 5,
        CNT_P_QUADRA_KILL = 6,
        CNT_P_GIVEUP_CARDPICK = 7,
        CNT_P_PLAY_START = 8,
        CNT_P_ENTER_CHAP2 = 9,
        CNT_P_ENTER_CHAP3 = 10,
        CNT_P_ENTER_CHAP4 = 11,
        CNT_P_PMN_CHAP1 = 12,
        CNT_P_PMN_CHAP2 = 13,
        CNT_P_PMN_CHAP3 = 14,
        CNT_P_PMN_CHAP4 = 15,
        CNT_P_POISON_KILL = 16,
        CNT_TRCKSTR_GRENADE = 17,
        CNT_TRCKSTR_SNEAKE = 18,
        CNT_TRCKSTR_TRAPPUT = 19,
    };
    // "xxx" is replaced by a character, boss or elite word.
    enum class EGlbStatDynKeys : int {
        CNT_CHRCTR_xxx_START = 0,
        CNT_CHRCTR_xxx_DEFEAT = 1,
        CNT_CHRCTR_xxx_BREAK = 2,
        CNT_CHRCTR_xxx_WIN = 3,
        CNT_CHRCTR_xxx_PASS_CHAP1 = 4,
        CNT_CHRCTR_xxx_PASS_CHAP2 = 5,
        CNT_CHRCTR_xxx_PASS_CHAP3 = 6,
        CNT_CHRCTR_xxx_PASS_CHAP4 = 7,
        CNT_BOSS_xxx_VISIT = 8,
        CNT_BOSS_xxx_KILL_PLAYER = 9,
        CNT_BOSS_xxx_KILLED = 10,
        CNT_ELITE_xxx_VISIT = 11,
        CNT_ELITE_xxx_KILL_PLAYER = 12,
        CNT_ELITE_xxx_KILLED = 13,
    };

    // Boss and elite enemy keys to their statistic words; filled by every construction.
    static inline std::map<std::string, std::string> BossKeyToStatKeyDict;
    static inline std::map<std::string, std::string> EliteKeyToStatKeyDict;

    GameStatCollectorGLB();

    static std::string Name(EGlbStatConstKeys key);
    static std::string Name(EGlbStatDynKeys key);
    // The key's name with "xxx" replaced by `plc` in upper case.
    static std::string GetRepacedKey(EGlbStatDynKeys key, const std::string& plc);

    void AddStat(EGlbStatConstKeys key, int add);
    int GetStat(EGlbStatConstKeys key) const;
    void AddStat(const std::string& key, int add);
    int GetStat(const std::string& key) const;
    void AddStatDynmc(EGlbStatDynKeys key, const std::string& plc, int add);
    int GetStat(EGlbStatDynKeys key, const std::string& plc) const;

    // The statistic word, or nothing for other enemies.
    static std::optional<std::string> GetBossStatKey(const std::string& bossKey);
    static std::optional<std::string> GetEliteStatKey(const std::string& eliteKey);
};

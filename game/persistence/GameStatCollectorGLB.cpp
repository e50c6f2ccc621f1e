/*
 * Counts global statistics under text keys: an enumerator is turned into its name, a dynamic name
 * also gets a word put in place of "xxx", and the string overloads pass the result to the
 * inherited Add and Get. Two static tables translate enemy keys into such words. The constructor
 * fills them, so an instance must exist before the static lookups can find anything.
 */
#include "game/persistence/GameStatCollectorGLB.h"

#include "game/core/LocTextUtil.h"

#include <cctype>

#include "game/persistence/EnumNames.h"

namespace {

// Uses find rather than operator[], so asking for an unknown enemy leaves the shared table
// unchanged and gives nullopt.
std::optional<std::string> Find(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// The tables are static, so a further instance assigns the same entries again and adds no
// duplicates.
GameStatCollectorGLB::GameStatCollectorGLB() {
    BossKeyToStatKeyDict["e_boss_bear"] = "BEARS";
    BossKeyToStatKeyDict["e_boss_treeMan"] = "TREEMAN";
    BossKeyToStatKeyDict["e_boss_witch"] = "WITCH";
    BossKeyToStatKeyDict["e_boss_shaman"] = "SHAMANKING";
    BossKeyToStatKeyDict["e_boss_runeGolem"] = "RUNEGOLEM";
    BossKeyToStatKeyDict["e_boss_darkDragonKnight"] = "DDK";
    EliteKeyToStatKeyDict["e_elite_002_werewolf"] = "WEREWOLF";
    EliteKeyToStatKeyDict["e_elite_003_centipede"] = "CENTIPEDE";
    EliteKeyToStatKeyDict["e_elite_004_griffin"] = "GRIFFIN";
}

std::string GameStatCollectorGLB::Name(EGlbStatConstKeys key) {
    // The names stand in the order of the enumerator values, so a new key needs its name at the
    // same position; CNT_P_TRIPLE_KILL, for example, is 5 in both.
    static const char* const n[] = {
        "CNT_APP_START",     "CNT_APP_ERR",       "CNT_P_KILL_MONSTER",    "CNT_P_TRAP_KILL",    "CNT_P_DOUBLE_KILL",
        "CNT_P_TRIPLE_KILL", "CNT_P_QUADRA_KILL", "CNT_P_GIVEUP_CARDPICK", "CNT_P_PLAY_START",   "CNT_P_ENTER_CHAP2",
        "CNT_P_ENTER_CHAP3", "CNT_P_ENTER_CHAP4", "CNT_P_PMN_CHAP1",       "CNT_P_PMN_CHAP2",    "CNT_P_PMN_CHAP3",
        "CNT_P_PMN_CHAP4",   "CNT_P_POISON_KILL", "CNT_TRCKSTR_GRENADE",   "CNT_TRCKSTR_SNEAKE", "CNT_TRCKSTR_TRAPPUT"};
    return EnumName(key, n);
}

std::string GameStatCollectorGLB::Name(EGlbStatDynKeys key) {
    // Same order rule as the constant keys: CNT_BOSS_xxx_VISIT is 8 in the enumeration and at
    // index 8 here.
    static const char* const n[] = {
        "CNT_CHRCTR_xxx_START",      "CNT_CHRCTR_xxx_DEFEAT",     "CNT_CHRCTR_xxx_BREAK",
        "CNT_CHRCTR_xxx_WIN",        "CNT_CHRCTR_xxx_PASS_CHAP1", "CNT_CHRCTR_xxx_PASS_CHAP2",
        "CNT_CHRCTR_xxx_PASS_CHAP3", "CNT_CHRCTR_xxx_PASS_CHAP4", "CNT_BOSS_xxx_VISIT",
        "CNT_BOSS_xxx_KILL_PLAYER",  "CNT_BOSS_xxx_KILLED",       "CNT_ELITE_xxx_VISIT",
        "CNT_ELITE_xxx_KILL_PLAYER", "CNT_ELITE_xxx_KILLED"};
    return EnumName(key, n);
}

std::string GameStatCollectorGLB::GetRepacedKey(EGlbStatDynKeys key, const std::string& plc) {
    std::string name = Name(key);
    // Replaces the first "xxx" only, whatever the length of the new word: CNT_BOSS_xxx_KILLED with
    // "bears" becomes CNT_BOSS_BEARS_KILLED. Upper case makes spellings that differ only in case
    // share one counter.
    if (auto at = name.find("xxx"); at != std::string::npos) name.replace(at, 3, LocTextUtil::ToUpper(plc));
    return name;
}

void GameStatCollectorGLB::AddStat(EGlbStatConstKeys key, int add) { AddStat(Name(key), add); }
int GameStatCollectorGLB::GetStat(EGlbStatConstKeys key) const { return GetStat(Name(key)); }

void GameStatCollectorGLB::AddStat(const std::string& key, int add) { Add(key, add); }
int GameStatCollectorGLB::GetStat(const std::string& key) const { return Get(key); }

void GameStatCollectorGLB::AddStatDynmc(EGlbStatDynKeys key, const std::string& plc, int add) {
    AddStat(GetRepacedKey(key, plc), add);
}
int GameStatCollectorGLB::GetStat(EGlbStatDynKeys key, const std::string& plc) const {
    return GetStat(GetRepacedKey(key, plc));
}

std::optional<std::string> GameStatCollectorGLB::GetBossStatKey(const std::string& bossKey) {
    return Find(BossKeyToStatKeyDict, bossKey);
}
std::optional<std::string> GameStatCollectorGLB::GetEliteStatKey(const std::string& eliteKey) {
    return Find(EliteKeyToStatKeyDict, eliteKey);
}

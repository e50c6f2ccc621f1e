/*
 * Checks achievements against global statistics and unlocks those that reach their threshold. Key
 * overloads resolve the key to a definition first; a missing configuration or unknown key becomes
 * null, which the later steps accept. Unlocking goes through virtual calls, so a derived class can
 * change storage and keep these rules.
 */
#include "game/persistence/AchievementMgr.h"

#include "engine/core/Log.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"

namespace {
const AchievementDefine* FindDefine(const std::string& key) {
    auto& conf = GameAPPGlobal::Conf_Achievements;
    return conf ? conf->GetAchievementDefine(key) : nullptr;
}
}  // namespace

int AchievementMgr::GetRelStatVal(const std::string& key) const { return GetRelStatVal(FindDefine(key)); }

int AchievementMgr::GetRelStatVal(const AchievementDefine* def) const {
    if (!def || def->RelStatKey.empty()) return 0;
    const GameStatCollectorGLB* stat = GameCtrlQueries::Get().StatGLB();
    return stat ? stat->GetStat(def->RelStatKey) : 0;
}

void AchievementMgr::CheckAllStatAchievement() {
    auto& conf = GameAPPGlobal::Conf_Achievements;
    if (!conf) return;
    for (const auto& def : conf->AchDefineList) CheckStatAndUnlockAch(&def);
}

void AchievementMgr::CheckStatAndUnlockAch(const std::string& key) { CheckStatAndUnlockAch(FindDefine(key)); }

void AchievementMgr::CheckStatAndUnlockAch(const AchievementDefine* def) {
    // Definitions without a statistic must stop here: their value reads as 0, which would meet a
    // threshold of 0.
    if (!def || def->RelStatKey.empty() || IsThisAchievementUnlocked(def)) return;
    // With a threshold of 10, 9 does not unlock but 10 and 25 do, so a statistic may jump past it.
    if (GetRelStatVal(def) >= def->RelStatValUnlock) UnlockAchievement(def->Key);
}

// A derived class that saves unlocks must override this too, or the tip repeats on every check.
bool AchievementMgr::IsThisAchievementUnlocked(const AchievementDefine*) { return false; }

void AchievementMgr::UnlockAchievement(const std::string& key) {
    const AchievementDefine* def = FindDefine(key);
    if (!def || IsThisAchievementUnlocked(def)) return;
    ShowUnlockAchTip(def);
    SaveUnlockedAchievement(key);
}

void AchievementMgr::SaveUnlockedAchievement(const std::string&) {}

void AchievementMgr::ShowUnlockAchTip(const AchievementDefine* def) {
    if (def) eng::Log::Info("【成就】解锁: " + def->Key);
}

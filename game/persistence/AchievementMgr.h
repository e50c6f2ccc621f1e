#pragma once
// The achievement manager's rules: an achievement unlocks when its global statistic reaches
// the threshold of the configuration, or when game code names it. This base keeps nothing (no
// achievement is ever unlocked) and only logs its tip; AchievementMgrLocalFile keeps them.
#include <string>

class AchievementDefine;

class AchievementMgr {
public:
    virtual ~AchievementMgr() = default;

    // The value of the definition's global statistic; 0 without a definition or statistic.
    int GetRelStatVal(const std::string& key) const;
    int GetRelStatVal(const AchievementDefine* def) const;

    // Every definition of the configuration, in its order.
    virtual void CheckAllStatAchievement();
    virtual void CheckStatAndUnlockAch(const std::string& key);
    virtual void CheckStatAndUnlockAch(const AchievementDefine* def);
    virtual bool IsThisAchievementUnlocked(const AchievementDefine* def);
    // An unlisted or already unlocked key does nothing; otherwise the tip, then the save.
    virtual void UnlockAchievement(const std::string& key);
    virtual void SaveUnlockedAchievement(const std::string& key);
    virtual void ShowUnlockAchTip(const AchievementDefine* def);
};

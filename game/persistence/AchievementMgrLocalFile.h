#pragma once
// The installation's achievement manager: unlocked keys in the plain save file "AchGLB.sav"
// (one int 1 per key), the in-game tip on unlocking. The file keeps a copy-back backup like
// the other long-lived files; while it cannot be read during play nothing unlocks and nothing
// is written, so the unlocked keys it holds are never lost to a rewrite.
#include "engine/services/SaveFile.h"
#include "game/persistence/AchievementMgr.h"

class AchievementMgrLocalFile : public AchievementMgr {
public:
    static constexpr const char* kFileName = "AchGLB.sav";

    // The copy-back recovery of the file; once at start.
    void Init();

    static eng::SaveSettings GetSaveFileSetting() { return eng::SaveSettings(kFileName); }

    bool IsThisAchievementUnlocked(const AchievementDefine* def) override;
    void SaveUnlockedAchievement(const std::string& key) override;
    void ShowUnlockAchTip(const AchievementDefine* def) override;
};

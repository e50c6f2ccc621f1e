#include "game/persistence/AchievementMgrLocalFile.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/persistence/SaveFileCopyback.h"

namespace {
// Any key serves as the probe: it only has to make the service read the whole file.
constexpr const char* kProbeKey = "ACH_RICH";
}  // namespace

void AchievementMgrLocalFile::Init() { SaveFileCopyback::RecoverWithProbe(GetSaveFileSetting(), kProbeKey); }

bool AchievementMgrLocalFile::IsThisAchievementUnlocked(const AchievementDefine* def) {
    if (!def || def->Key.empty()) return false;
    try {
        return eng::SaveFile::Load<int>(def->Key, 0, GetSaveFileSetting()) > 0;
    } catch (const std::exception& e) {
        // Unknown counts as unlocked: no tip for what may be unlocked already, and no write
        // over the keys the file still holds.
        eng::Log::Warning(std::string("AchGLB.sav cannot be read: ") + e.what());
        return true;
    }
}

void AchievementMgrLocalFile::SaveUnlockedAchievement(const std::string& key) {
    try {
        eng::SaveFile::Save<int>(key, 1, GetSaveFileSetting());
    } catch (const std::exception& e) { eng::Log::Error("achievement " + key + " not saved: " + e.what()); }
}

void AchievementMgrLocalFile::ShowUnlockAchTip(const AchievementDefine* def) {
    AchievementMgr::ShowUnlockAchTip(def);
    if (def) PersistenceScreens::Get().ShowAchievementUnlock(def->Key, def->Key + "_desc");
}

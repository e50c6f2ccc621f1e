/*
 * Supplies the table that links the talent and achievement configurations to their loaders.
 */
#include "game/persistence/PersistenceConfAssets.h"

#include "game/core/GameAPPGlobal.h"
#include "game/persistence/AchievementDefineConfSO.h"
#include "game/persistence/UpgradeListDefConfSO.h"

const ConfAssetTable& PersistenceConfAssets() {
    // Built once, on the first call, and shared by reference. Each row's loader is a LoadInto
    // instance fixed to one configuration type and one GameAPPGlobal member.
    static const ConfAssetTable table = {
        {"Conf_Talent", "TalentUpgradeDefConf",
         &GameAPPGlobal::LoadInto<UpgradeListDefConfSO, GameAPPGlobal::Conf_Talent>},
        {"Conf_Achievements", "AchievementDefinesConf",
         &GameAPPGlobal::LoadInto<AchievementDefineConfSO, GameAPPGlobal::Conf_Achievements>},
    };
    return table;
}

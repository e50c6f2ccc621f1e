/*
 * Holds a one-row table that ties a configuration's name and asset path to the loader filling its
 * GameAPPGlobal slot.
 */
#include "game/combatants/CombatantsConfAssets.h"

#include "game/combatants/PlayerCharactorDefConf_SO.h"
#include "game/core/GameAPPGlobal.h"

const ConfAssetTable& CombatantsConfAssets() {
    static const ConfAssetTable table = {
        {"Conf_PlayerCharactorDefines", "Conf_Charactor/PlayerCharactorDefines",
         &GameAPPGlobal::LoadInto<PlayerCharactorDefConf_SO, GameAPPGlobal::Conf_PlayerCharactorDefines>},
    };
    return table;
}

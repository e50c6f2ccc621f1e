/*
 * Builds the asset table on the first call and returns the same one afterwards; its entry pairs
 * names with a loader.
 */
#include "game/map/MapConfAssets.h"

#include "game/core/GameAPPGlobal.h"
#include "game/map/ChapterStageMapEnvConfSO.h"

const ConfAssetTable& MapConfAssets() {
    static const ConfAssetTable table = {
        {"Conf_ChapterStageMapEnv", "Conf_Chapter/StageMapEnvConf",
         &GameAPPGlobal::LoadInto<ChapterStageMapEnvConfSO, GameAPPGlobal::Conf_ChapterStageMapEnv>},
    };
    return table;
}

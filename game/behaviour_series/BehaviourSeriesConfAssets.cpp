#include "game/behaviour_series/BehaviourSeriesConfAssets.h"

#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/core/GameAPPGlobal.h"

const ConfAssetTable& BehaviourSeriesConfAssets() {
    static const ConfAssetTable table = {
        {"Conf_AHSInfo", "ActorHoldingStateInfoConf",
         &GameAPPGlobal::LoadInto<ActorHoldingStateInfoConfSO, GameAPPGlobal::Conf_AHSInfo>},
    };
    return table;
}

/*
 * Ties the holding-state, attack, move and support configurations each to an asset path and to the
 * loader for its type and GameAPPGlobal slot.
 */
#include "game/behaviour_series/BehaviourSeriesConfAssets.h"

#include "game/behaviour_series/ActorHoldingStateInfoConfSO.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/core/GameAPPGlobal.h"

const ConfAssetTable& BehaviourSeriesConfAssets() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const ConfAssetTable table = {
        {"Conf_AHSInfo", "ActorHoldingStateInfoConf",
         &GameAPPGlobal::LoadInto<ActorHoldingStateInfoConfSO, GameAPPGlobal::Conf_AHSInfo>},
        {"Conf_AttBS", "Conf_BehaviourSeries/AttackBSDefine",
         &GameAPPGlobal::LoadInto<AttackBSDefineSO, GameAPPGlobal::Conf_AttBS>},
        {"Conf_MoveBS", "Conf_BehaviourSeries/MoveBSDefine",
         &GameAPPGlobal::LoadInto<MoveBSDefineSO, GameAPPGlobal::Conf_MoveBS>},
        {"Conf_SupBS", "Conf_BehaviourSeries/SupBSDefine", &GameAPPGlobal::LoadInto<SupBSDefineSO, GameAPPGlobal::Conf_SupBS>},
    };
    return table;
}

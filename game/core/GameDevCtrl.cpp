/*
 * Loads the developer configuration when it is first asked for and keeps it for the instance's
 * later calls.
 */
#include "game/core/GameDevCtrl.h"

#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"

DevConfSO* GameDevCtrl::DevConf() {
    if (!devConf) devConf = GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO");
    return devConf.get();
}

DevConfSO* GameDevCtrl::CurrDevConf() {
    GameDevCtrl* ctrl = Instance();
    return ctrl ? ctrl->DevConf() : nullptr;
}

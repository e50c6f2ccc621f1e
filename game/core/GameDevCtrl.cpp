#include "game/core/GameDevCtrl.h"

#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"

std::shared_ptr<DevConfSO> GameDevCtrl::devConf;

DevConfSO* GameDevCtrl::DevConf() {
    if (!devConf) devConf = GameAPPGlobal::LoadConfAsset<DevConfSO>("DevConfSO");
    return devConf.get();
}

void GameDevCtrl::Forget() { devConf.reset(); }

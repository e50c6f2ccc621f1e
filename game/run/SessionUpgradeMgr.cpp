/*
 * Loads the run's upgrade list and turns a bought level into a direct change of the session's
 * player values.
 */
#include "game/run/SessionUpgradeMgr.h"

#include "game/core/EventManager.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/GameSessionData.h"

void SessionUpgradeMgr::LoadAllUpgradeItems() {
    UpgradeItemList.clear();
    // A failed load leaves the list empty.
    if (auto conf = GameAPPGlobal::LoadConfAsset<UpgradeListDefConfSO>("SessUpgradeDefConf"))
        UpgradeItemList = conf->UpgradeItems;
    // Levels that came with the asset are overwritten.
    for (UpgradeItem& item : UpgradeItemList) item.CurrLevel = 0;
}

void SessionUpgradeMgr::SaveUpgradeLevel(UpgradeItem item) {
    GameSessionData* sess = GameCtrlQueries::Get().Session();
    if (!sess) return;
    const std::string& key = item.NameKey;
    if (key == "up_apUp")
        sess->PlayerMaxAP += 1;
    else if (key == "up_handCardAmt")
        sess->StageHandCardSlotAmt += 1;
    else if (key == "up_HPMax")
        sess->PlayerMaxHP += 10;
    else if (key == "up_cardLockAmt")
        sess->StageHandCardLockAmt += 1;
    else
        return;
    // Reached for the four known keys only, since the last branch returns first.
    EventManager::TriggerEvent("PlayerPropChanged");
}

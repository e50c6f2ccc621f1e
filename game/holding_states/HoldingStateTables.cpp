#include "game/holding_states/HoldingStateTables.h"

#include "game/core/ObjectMaker.h"
#include "game/holding_states/HSDefine_ListConf.h"
#include "game/holding_states/HSEvntDealer.h"

void RegisterHoldingStateTables() {
    // The list assets' reader (managers also make sure of it when they load a list first).
    HSDefine_ListConf::EnsureLoader();
    // Dealer families enter their classes here:
    //     ObjectMaker::Register<HSEvntDealer, HSActorDebuffDlr_OnFire>("HSActorDebuffDlr_OnFire");
    // Until they do, a definition's dealer class makes nothing and its states have no behaviour.
}

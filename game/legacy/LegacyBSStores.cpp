/*
 * Looks both stores up through the game controller at each call, giving null when there is no
 * controller, and puts the card notices on screen.
 */
#include "game/legacy/LegacyBSStores.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "game/core/GamePlayCtrl.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"

WeightBearingSpace* LegacyBSStores::WBS() {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl ? ctrl->WBS : nullptr;
}

Warehouse* LegacyBSStores::WH() {
    GamePlayCtrl* ctrl = GamePlayCtrl::Existing();
    return ctrl ? ctrl->WH : nullptr;
}

void ShowBSCardAlert(const std::string& key) {
    const std::string text = eng::Localization::Translate(key);
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    UIAlertMgr* alerts = canvas ? canvas->AlertMgr.Get() : nullptr;
    // A false return from ShowAlert ends in the same log line as a missing canvas.
    if (alerts && alerts->ShowAlert(text, true, 1.5f, 0.1f, 0.2f)) return;
    eng::Log::Warning("card alert without an alert manager: " + key);
}

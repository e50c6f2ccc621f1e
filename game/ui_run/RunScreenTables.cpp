/*
 * Fills the component registry for the screens between fights in one pass: the soul-orb stall is
 * registered directly, the others through the register function of their own class or screen
 * group. No state is kept here.
 */
#include "game/ui_run/RunScreenTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/AwardScreens.h"
#include "game/ui_run/CardPickerScreens.h"
#include "game/ui_run/RunEndScreens.h"
#include "game/ui_run/RunHudScreens.h"
#include "game/ui_run/RunNodeScreens.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UILegendArtifactList.h"
#include "game/ui_run/UIPanelEventDialog.h"
#include "game/ui_run/UIPanelSoulOrbsShop.h"
#include "game/ui_run/UITutorialMonitor.h"

void RegisterRunScreenComponents() {
    // The stall's reader takes in only the base panel's fields, under the name "UIPanel" rather
    // than its own class name.
    eng::ComponentRegistry::Register<UIPanelSoulOrbsShop>(
        "UIPanelSoulOrbsShop", [](UIPanel& p, const nlohmann::json& j) { UIPanel::ReadPanelFields(p, j, "UIPanel"); });
    UIDialogCtrl::RegisterComponent();
    UITutorialMonitor::RegisterComponent();
    UIPanelEventDialog::RegisterComponent();
    RegisterRunEndScreens();
    RegisterRunHudScreens();
    RegisterAwardScreenComponents();
    RegisterArtifactWidgets();
    RegisterBackpackComponents();
    RegisterCardPickerComponents();
    RegisterRunNodeScreens();
}

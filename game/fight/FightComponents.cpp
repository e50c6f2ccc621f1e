/*
 * Registers the stage controller, the round loop and the weather's components under their type
 * names; of the two registered directly, StageCtrl alone reads settings, its two delays, while
 * FTRoundCtrl takes none.
 */
#include "game/fight/FightComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundPlayerSteps.h"
#include "game/fight/StageCtrl.h"
#include "game/fight/WeatherThingsInStage.h"

void RegisterFightComponents() {
    eng::ComponentRegistry::Register<StageCtrl>("StageCtrl", [](StageCtrl& c, const nlohmann::json& j) {
        eng::ReadField(j, "StageCtrl", "StageInitDialogDelay", c.StageInitDialogDelay);
        eng::ReadField(j, "StageCtrl", "delayAfterGameOver", c.delayAfterGameOver);
    });
    eng::ComponentRegistry::Register<FTRoundCtrl>("FTRoundCtrl");
    RegisterWeatherComponents();
}

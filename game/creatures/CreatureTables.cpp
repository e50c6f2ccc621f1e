#include "game/creatures/CreatureTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"

void RegisterCreatureTables() {
    RegisterActorActs();
    RegisterActorActSeries();
    eng::ComponentRegistry::Register<ActionPhaseActMonitor>(
        "ActionPhaseActMonitor", [](ActionPhaseActMonitor& m, const nlohmann::json& j) {
            eng::ReadField(j, "ActionPhaseActMonitor", "DelayToEndPhase", m.DelayToEndPhase);
        });
}

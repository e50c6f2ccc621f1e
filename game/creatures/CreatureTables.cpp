#include "game/creatures/CreatureTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/ActorShiftPropCtrl.h"
#include "game/creatures/Creature.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapActorWalkPathfinder.h"

void RegisterCreatureTables() {
    // The grid's cost models ask the creatures through these.
    MapPathHooks::IsHoldingActState = [](const Creature* c, const std::string& key) {
        return c && c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->IsHoldingThisState(key);
    };
    MapPathHooks::StepPointCostOfPath = [](const Creature* c, const std::vector<Crdnt>& path) {
        return const_cast<Creature*>(c)->GetTotalStepPointCostOfPath(&path);
    };
    RegisterActorActs();
    RegisterActorActSeries();
    eng::ComponentRegistry::Register<ActionPhaseActMonitor>(
        "ActionPhaseActMonitor", [](ActionPhaseActMonitor& m, const nlohmann::json& j) {
            eng::ReadField(j, "ActionPhaseActMonitor", "DelayToEndPhase", m.DelayToEndPhase);
        });
    ActorShiftPropCtrl::EnsureRegistered();
}

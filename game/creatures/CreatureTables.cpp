/*
 * Ties creature classes to the component names that configuration uses, giving each name a
 * function that fills the component from its JSON. One entry point registers what a grid template
 * holds; the other registers acts, act series and the phase monitor. A single shared object
 * answers the grid's cost models by passing their questions on to the creature concerned.
 */
#include "game/creatures/CreatureTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/creatures/ActionPhaseActMonitor.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/ActorShiftPropCtrl.h"
#include "game/creatures/Creature.h"
#include "game/creatures/NPCInStage.h"
#include "game/creatures/NeutralCreature.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/map/MapComponents.h"

namespace {
// Walk and action points a turn can spend: beyond these a path or a loop over them runs away.
constexpr int kMaxTemplatePoints = 99;

// Shared by Creature and NeutralCreature; record tells the reads which of them is loading. Both
// point fields are read with the range 0 to 99.
void LoadCreature(Creature& c, const nlohmann::json& j, const char* record) {
    LoadHittableTemplateFields(c, j);
    eng::ReadFieldIn(j, record, "WalkStepPoint", c.WalkStepPoint, 0, kMaxTemplatePoints);
    eng::ReadFieldIn(j, record, "ActionPointMax", c.ActionPointMax, 0, kMaxTemplatePoints);
}
}  // namespace

void RegisterCreatureComponents() {
    using nlohmann::json;
    eng::ComponentRegistry::Register<Creature>("Creature",
                                               [](Creature& c, const json& j) { LoadCreature(c, j, "Creature"); });
    // Uses the hittable loader directly, so the bounded point reads of LoadCreature do not run for
    // this type.
    eng::ComponentRegistry::Register<NPCInStage>("NPCInStage", LoadHittableTemplateFields);
    eng::ComponentRegistry::Register<NeutralCreature>(
        "NeutralCreature", [](NeutralCreature& c, const json& j) { LoadCreature(c, j, "NeutralCreature"); });
}

namespace {
// The grid's cost models ask the creatures through this.
class CreatureWalkers final : public MapWalkerQueries {
public:
    // A null creature, or one without this manager, counts as not holding the state.
    bool IsHoldingActState(const Creature* c, const std::string& key) override {
        return c && c->ActBuffDebuffHSMgr && c->ActBuffDebuffHSMgr->IsHoldingThisState(key);
    }
    // Here c must not be null. The map argument plays no part in the cost.
    int StepPointCostOfPath(const Creature* c, const std::vector<Crdnt>& path, Map64Ctrl*) override {
        return const_cast<Creature*>(c)->GetTotalStepPointCostOfPath(&path);
    }
};
}  // namespace

MapWalkerQueries& CreatureWalkerQueries() {
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static CreatureWalkers walkers;
    return walkers;
}

void RegisterCreatureTables() {
    RegisterActorActs();
    RegisterActorActSeries();
    eng::ComponentRegistry::Register<ActionPhaseActMonitor>(
        "ActionPhaseActMonitor", [](ActionPhaseActMonitor& m, const nlohmann::json& j) {
            eng::ReadField(j, "ActionPhaseActMonitor", "DelayToEndPhase", m.DelayToEndPhase);
        });
    ActorShiftPropCtrl::EnsureRegistered();
}

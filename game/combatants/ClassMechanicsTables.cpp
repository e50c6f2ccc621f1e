/*
 * Ties class names given as strings to C++ types in two registries: components for game objects,
 * and dealers that ObjectMaker files under their base types, ThreatDealer and FengshuiDealer.
 * Three components register with no field reader, while TricksterCompatibility also brings one for
 * its template. A type has to be registered here before anything can ask for it by its name.
 */
#include "game/combatants/ClassMechanicsTables.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/combatants/MagePlayerCtrl.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/combatants/TricksterCompatibility.h"
#include "game/combatants/TricksterPlayerCtrl.h"
#include "game/core/ObjectMaker.h"

// Gives TricksterCompatibility the from_json that its registration below calls.
CG_RECORD_READ(TricksterCompatibility, OvOFTDealerParamOnDestroyMe)

void RegisterClassMechanicsTables() {
    eng::ComponentRegistry::Register<MagePlayerCtrl>("MagePlayerCtrl");
    eng::ComponentRegistry::Register<StarshieldPlayerCtrl>("StarshieldPlayerCtrl");
    eng::ComponentRegistry::Register<TricksterPlayerCtrl>("TricksterPlayerCtrl");
    eng::ComponentRegistry::Register<TricksterCompatibility>(
        "TricksterCompatibility", [](TricksterCompatibility& c, const nlohmann::json& j) { from_json(j, c); });
    ObjectMaker::Register<ThreatDealer, TD_DrawLess>("TD_DrawLess");
    ObjectMaker::Register<ThreatDealer, TD_DirtyCards>("TD_DirtyCards");
    ObjectMaker::Register<ThreatDealer, TD_ExtraInitThreat>("TD_ExtraInitThreat");
    ObjectMaker::Register<ThreatDealer, TD_NoMove>("TD_NoMove");
    ObjectMaker::Register<ThreatDealer, TD_SkipRound>("TD_SkipRound");
    ObjectMaker::Register<ThreatDealer, TD_Die>("TD_Die");
    ObjectMaker::Register<FengshuiDealer, FSD_Dmg>("FSD_Dmg");
}

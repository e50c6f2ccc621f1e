#pragma once
// The components a fight grid's templates name, registered folder by folder as start-up does:
// the core's, the grid's, the creatures', the combatants' and the floor things'; then the floor
// things wired to the holding-state dealers and the fight screen to the grid, as start-up does.
#include "game/combatants/CombatantsComponents.h"
#include "game/core/CoreComponents.h"
#include "game/creatures/CreatureTables.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/holding_states/HSFight.h"
#include "game/map/FightScreenView.h"
#include "game/ui_fight/panel/FightScreenJoin.h"
#include "game/map/MapComponents.h"

inline void RegisterGridComponents() {
    RegisterCoreComponents();
    RegisterMapComponents();
    RegisterCreatureComponents();
    RegisterCombatantsComponents();
    RegisterFloorThingsComponents();
    HSFloorThings::Use(&FloorThingsForDealers());
    FightScreenView::Use(&FightScreenViewOfScreen());
}

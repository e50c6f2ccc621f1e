#pragma once
// Registers the floor things' components by class name with their template fields. Call once at
// start-up, after the grid's components.
void RegisterFloorThingsComponents();
// The floor things as the fight asks for them: the drops still flying (game/boot sets it in use).
class FightFloorThings;
FightFloorThings& FloorThingsForFight();
// The floor things as the holding-state dealers ask for them (game/boot sets it in use).
class HSFloorThings;
HSFloorThings& FloorThingsForDealers();

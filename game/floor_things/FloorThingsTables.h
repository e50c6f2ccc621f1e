#pragma once
// Registers the floor things' components by class name with their template fields. Call once at
// start-up, after the grid's components; it wires the hooks
// below too.
void RegisterFloorThingsComponents();
// Sets the hooks lower subsystems left for the floor things (black gas lookups and planting).
void WireFloorThingsHooks();
// The floor things as the holding-state dealers ask for them (game/boot sets it in use).
class HSFloorThings;
HSFloorThings& FloorThingsForDealers();

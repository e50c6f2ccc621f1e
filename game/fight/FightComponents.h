#pragma once
// The component registry's entries of the fight flow: the stage controller and its round loop.
void RegisterFightComponents();
// What a map turn asks of the fight: the arrival step, the weather and the compass of the
// running stage (game/boot sets it as MapRotateListeners).
class MapRotateListeners;
MapRotateListeners& FightRotateListeners();

#pragma once
// The creatures layer's start-up tables: the acts and act series configuration names, and the
// components a stage template may hold (the action phase monitor).
void RegisterCreatureTables();
// The creatures' components a grid template names (the creature, the stage's NPC); call after
// RegisterMapComponents.
void RegisterCreatureComponents();
// The creatures as the grid's cost models ask of them (held states, step points), which
// game/boot wires.
class MapWalkerQueries;
MapWalkerQueries& CreatureWalkerQueries();

#pragma once
// The creatures layer's start-up tables: the acts and act series configuration names, and the
// components a stage template may hold (the action phase monitor).
void RegisterCreatureTables();
// The creatures' components a grid template names (the creature, the stage's NPC); call after
// RegisterMapComponents.
void RegisterCreatureComponents();

#pragma once
// The enemy's companion components by class name: its AI, its co-plans and its difficulty.
// Apart from Enemy.h so that start-up wiring names it without the enemy's whole class.
void RegisterCombatantsComponents();

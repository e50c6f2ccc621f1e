#pragma once
// Registers the components of the screens between fights by class name with their template
// fields: the soul-orb stall, the dialogues, the run's end and HUD screens, the awards, the
// artifact lists and the backpack. Call once at start-up, after the fight screen's.
void RegisterRunScreenComponents();

#pragma once
// Registers the menus' components by class name with their template fields (the title screen).
// Call once at start-up, after the fight screen's.
void RegisterMenuScreenComponents();

#pragma once
// The component registry's entries of the fight flow: the stage controller and its round loop.
void RegisterFightComponents();

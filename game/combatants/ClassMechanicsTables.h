#pragma once
// The table of the classes' own mechanics: the three class controllers by component name, the
// trickster's six threat tiers and its compass dealer by class name.
void RegisterClassMechanicsTables();

#pragma once
// Registers the forced-move and special-move act series by class name; called at start-up.
void RegisterBehaviourSeriesTables();

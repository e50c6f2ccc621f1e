#pragma once
// Registers the forced-move and special-move act series by class name, and the behaviour effect
// component; called at start-up.
void RegisterBehaviourSeriesTables();

#pragma once
// The holding-state layer's start-up table: the dealer classes that definitions name, each
// entered as an HSEvntDealer so that a definition can make it by class name.
void RegisterHoldingStateTables();

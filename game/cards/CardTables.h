#pragma once
// The card model's start-up tables: the upgrade dealers that card configurations name.
void RegisterCardTables();

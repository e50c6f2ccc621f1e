#pragma once
// The card model's start-up tables: the upgrade dealers, refreshers and usable filters that card
// configurations name, and the card play's components.
void RegisterCardTables();

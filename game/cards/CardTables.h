#pragma once
// The card model's start-up tables: the upgrade, refresh, after-draw, multi-card play and
// preview-zone dealers and usable filters that card configurations name, and the card play's
// components.
void RegisterCardTables();

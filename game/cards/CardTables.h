#pragma once
// The card model's start-up tables: the upgrade, after-draw, multi-card play and
// preview-zone dealers that card configurations name, and the card play's components.
void RegisterCardTables();

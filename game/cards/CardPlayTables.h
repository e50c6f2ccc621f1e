#pragma once
// The card play's start-up table: the effect carrier kinds and the tile animation effects that
// templates under "Prefabs/ActionEffectContainers/" and "Prefabs/ActionAnimEffectOnTile/" name,
// with their template fields, and the hook by which acts release a held carrier.
void RegisterCardPlayComponents();

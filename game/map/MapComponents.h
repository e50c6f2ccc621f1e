#pragma once
// Registers the grid's components by class name with their template fields. Call once at
// start-up (after RegisterCoreComponents) before the first grid template is built.
// The physics layer of the floors' colliders, named "TileFloor".
constexpr int kTileFloorLayer = 8;

void RegisterMapComponents();

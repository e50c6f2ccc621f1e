#pragma once
// Registers the grid's components by class name with their template fields. Call once at
// start-up (after RegisterCoreComponents) before the first grid template is built.
// The physics layer of the floors' colliders, named "TileFloor".
constexpr int kTileFloorLayer = 8;

#include <nlohmann/json_fwd.hpp>

class OnFloorThing;

void RegisterMapComponents();
// A thing's own template fields and child references, for the readers of kinds built on it.
void LoadOnFloorThingTemplateFields(OnFloorThing& c, const nlohmann::json& j);

#pragma once
// Registers the grid's components by class name with their template fields. Call once at
// start-up (after RegisterCoreComponents) before the first grid template is built; the creatures,
// combatants and floor things register the kinds built on these themselves.
// The physics layer of the floors' colliders, named "TileFloor".
constexpr int kTileFloorLayer = 8;

#include <nlohmann/json_fwd.hpp>

class OFTCanBeHit;
class OnFloorThing;

void RegisterMapComponents();
// A thing's own template fields and child references, for the readers of kinds built on it.
void LoadOnFloorThingTemplateFields(OnFloorThing& c, const nlohmann::json& j);
// A hittable thing's template fields (HPMax kept at least 1), for the kinds built on it.
void LoadHittableTemplateFields(OFTCanBeHit& c, const nlohmann::json& j);

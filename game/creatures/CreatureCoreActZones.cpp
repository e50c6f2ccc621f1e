// The creature's own place zone for its attacks; the zone records belong to the card model.
#include "game/cards/CardV3Define.h"
#include "game/creatures/Creature.h"

PlaceZoneParamsDefine Creature::GetMyAttCoreActPlaceZone() {
    if (CoreActPlaceZoneParams) return *CoreActPlaceZoneParams;
    PlaceZoneParamsDefine r;
    r.Length = 1;
    r.ZoneStyle = PlaceZoneParamsDefine::EZoneStyle::Cross;
    r.Offset = 1;
    return r;
}

#pragma once
// A chest on the grid: the map builder hands it the loot of its cell.
#include <optional>

#include "game/map/OnFloorThing.h"
#include "game/map/StageGenRecords.h"

class OFTChest : public OnFloorThing {
public:
    std::optional<ProduceResult> ContainThings;
};

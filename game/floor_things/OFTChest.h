#pragma once
// A chest on the grid: the map builder hands it the loot of its cell. Used from beside it, it
// costs 1 action point (only when the player has one) and dies: what it gives comes from its
// template (its on-die card, soul-orb producer and on-destroy handler); its loot and lock stay
// unread.
#include <optional>

#include "game/floor_things/OFTInteractiveThing.h"
#include "game/map/StageGenRecords.h"

class OFTChest : public OFTInteractiveThing {
public:
    bool IsLocked = false;
    std::optional<ProduceResult> ContainThings;
    void DoInteractive() override;
};

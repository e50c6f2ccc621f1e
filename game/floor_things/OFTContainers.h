#pragma once
// STAND-INS for the floor things the grid hands loot to or tests for: containers and chests
// (their loot from the stage data) and the fake enemy (a walking-cost surcharge). The
// floor-things subsystem replaces them.
#include <memory>
#include <optional>
#include <vector>

#include "game/map/OFTCanBeHit.h"
#include "game/map/StageGenRecords.h"

class CardV3Define;

class OFTContainer : public OFTCanBeHit {
public:
    std::optional<ProduceResult> ContainThing;
    // Cards that hit it and come back with its loot (the throwing knife).
    std::vector<std::shared_ptr<CardV3Define>> RelCards;
};

class OFTC_FakeEnemy : public OnFloorThing {};

// A rolling snowball: the ice reads how many cells it still rolls.
class OFTC_BigSnowBall : public OnFloorThing {
public:
    int rollGridsRuntime = 0;
};

#pragma once
// Hands out a loot roll's result at a thing of the grid: the money to the run, with a money pop
// over the thing's cell, and a drop description per card.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class OFTCanBeHit;
struct ProduceResult;

class UtilProduceDealer {
public:
    // One card a thing dropped: no receiver takes these yet.
    struct DropDesc {
        std::string CardKey;
        std::string DropperNameKey;
        eng::Vec2 At{};
    };
    UtilProduceDealer() = delete;
    // Nothing for a missing thing or result. Answers the card drops it described.
    static std::vector<DropDesc> DealOFTDropResult(OFTCanBeHit* oft, const ProduceResult* ret);
};

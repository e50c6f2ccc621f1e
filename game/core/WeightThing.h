#pragma once
// A weighted key (a stage key, an item key, a code) with a value carried along.
#include <optional>
#include <string>
#include <vector>

#include "game/core/IWeight.h"

class WeightThing : public IWeight {
public:
    std::string KeyStr;
    int IntVal = 0;
    int Weight = 1;

    int GetWeight() const override { return Weight; }

    // The weights in list order; nothing (not an empty array) for an empty list.
    static std::optional<std::vector<int>> GetWeightArr(const std::vector<WeightThing>& wtlist);
};

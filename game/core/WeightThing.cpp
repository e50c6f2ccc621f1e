/*
 * Copies the weights out in list order, so index 2 of the result belongs to entry 2.
 */
#include "game/core/WeightThing.h"

std::optional<std::vector<int>> WeightThing::GetWeightArr(const std::vector<WeightThing>& wtlist) {
    if (wtlist.empty()) return std::nullopt;
    std::vector<int> out;
    out.reserve(wtlist.size());
    for (const auto& w : wtlist) out.push_back(w.Weight);
    return out;
}

/*
 * Draws one entry by passing the IntParam weights on in list order, so that the index drawn is
 * also the entry's index.
 */
#include "game/core/UniversalParam.h"

#include "game/core/RandomUtil.h"

UniversalParam UniversalParam::PickOneAsWeightList(const std::vector<UniversalParam>& list) {
    if (list.empty()) return {};
    std::vector<int> weights;
    weights.reserve(list.size());
    for (const auto& p : list) weights.push_back(p.IntParam);
    int idx = RandomUtil::RandomIdxUseWeight(weights);
    // An index outside the list gives the default value, not a read out of bounds.
    if (idx < 0 || idx >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(idx)];
}

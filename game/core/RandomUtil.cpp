/*
 * Draws random numbers, indices and selections on top of eng::Random, whose integer Range leaves
 * out its upper end. The weighted list draw repeats the single weighted draw on a shrinking set of
 * rows, so no index comes up twice. Functions that return a list give an empty one when there is
 * nothing to pick from.
 */
#include "game/core/RandomUtil.h"

#include <cstdint>
#include <numeric>

using eng::Random;

bool RandomUtil::RandomBool() { return Random::Range(0, 2) == 0; }

int RandomUtil::Random1Or_1() { return Random::Range(0, 2) == 0 ? 1 : -1; }

int RandomUtil::RangeInclude(Crdnt rng) { return Random::Range(rng.x, rng.y + 1); }

int RandomUtil::RangeInclude(int x, int y) { return Random::Range(x, y + 1); }

// With no valid index the result is still 0, so a caller with an empty list must check for that
// before indexing.
int RandomUtil::RandomIdx(int max, bool includeMax) {
    int n = includeMax ? max + 1 : max;
    if (n < 1) return 0;
    return Random::Range(0, n);
}

// Collects the allowed indices first and draws once among them, so each is equally likely: max 5
// without 1 and 3 draws from 0, 2 and 4. Gives -1 when there are at least as many exceptions as
// indices.
int RandomUtil::RandomIdxWithException(int max, const std::vector<int>& exceptIdxArr, bool includeMax) {
    const int m = includeMax ? max + 1 : max;
    const int except = static_cast<int>(exceptIdxArr.size());
    if (except >= m) return -1;
    // Room for m - except candidates; duplicates or out-of-range exceptions leave the highest out.
    std::vector<int> room;
    room.reserve(m - except);
    for (int i = 0; i < m && static_cast<int>(room.size()) < m - except; ++i) {
        if (std::find(exceptIdxArr.begin(), exceptIdxArr.end(), i) == exceptIdxArr.end()) room.push_back(i);
    }
    return room[Random::Range(0, static_cast<int>(room.size()))];
}

// The draw is 0 to 99, so p of 0 or less never succeeds and 100 or more always does.
bool RandomUtil::RandomPercent(int p) { return Random::Range(0, 100) < p; }

// Walks the weights, taking each off v until v falls inside one. For weights 1 and 3 the sum is 4;
// a Value of 0.5 gives v = 2, which is past the first weight, then 1, which is below 3, so index
// 1. Empty weights give -1.
int RandomUtil::RandomIdxUseWeight(const std::vector<int>& weights) {
    if (weights.empty()) return -1;
    uint32_t sum = 0;  // a 32-bit sum that wraps, never undefined
    for (int w : weights) sum += static_cast<uint32_t>(w);
    float v = Random::Value() * static_cast<float>(static_cast<int32_t>(sum));
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        if (v < static_cast<float>(weights[i])) return i;
        v -= static_cast<float>(weights[i]);
    }
    // Reached when v is below no weight, as with weights that are all zero or after float
    // rounding; the last index is taken.
    return static_cast<int>(weights.size()) - 1;
}

std::vector<int> RandomUtil::RandomIdxListUseWeight(const std::vector<int>& weights, int amt) {
    const int count = static_cast<int>(weights.size());
    // Asking for as many as there are, or more, returns every index in ascending order without a
    // draw.
    if (amt >= count) {
        std::vector<int> all(count);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    if (amt == 0) return {};
    if (amt < 0) {
        eng::Log::Error("RandomIdxListUseWeight: negative amount " + std::to_string(amt));
        return {};
    }
    std::vector<int> result;
    std::vector<WeightTmpRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({weights[i], i});
    std::vector<int> ws;
    for (int j = 0; j < amt; ++j) {
        ws.clear();
        for (const WeightTmpRow& r : rows) ws.push_back(r.w);
        int pick = RandomIdxUseWeight(ws);
        // Positions in rows shift after each erase, so the original index travels with its weight:
        // once index 1 of three is taken, pick 1 means index 2.
        result.push_back(rows[pick].idx);
        rows.erase(rows.begin() + pick);
    }
    return result;
}

std::vector<int> RandomUtil::PickNInM(int n, int m) {
    if (m < 1) return {};
    // At least one index is picked even for n of 0 or less, and at most m; n = 5 with m = 3 gives
    // all three in random order.
    int k = std::clamp(n, 1, m);
    std::vector<int> candidates(m);
    std::iota(candidates.begin(), candidates.end(), 0);
    std::vector<int> result;
    for (int i = 0; i < k; ++i) {
        int j = Random::Range(0, static_cast<int>(candidates.size()));
        result.push_back(candidates[j]);
        candidates.erase(candidates.begin() + j);
    }
    return result;
}

std::vector<int> RandomUtil::PickNInMWithBadIdx(int, int, const std::vector<int>&) { return {}; }

std::vector<int> RandomUtil::RandomGroupPercents(std::vector<Crdnt>& limitPercentRules) {
    // Splits 100 into one part per rule at sorted random cut points. Nothing calls this; the
    // per-rule limits are only clamped into 0..100 and do not bound the parts.
    if (limitPercentRules.empty()) return {};
    int ySum = 0;
    for (const Crdnt& r : limitPercentRules) ySum += r.y;
    if (ySum < 100) return {};
    for (Crdnt& r : limitPercentRules) {
        r.x = std::max(r.x, 0);
        r.y = std::min(r.y, 100);
    }
    const int parts = static_cast<int>(limitPercentRules.size());
    std::vector<int> cuts;
    for (int i = 0; i < parts - 1; ++i) cuts.push_back(Random::Range(0, 101));
    std::sort(cuts.begin(), cuts.end());
    std::vector<int> result;
    int prev = 0;
    // Each part is the distance from the previous cut, so the parts add up to 100: cuts 30 and 70
    // give 30, 40 and 30. Equal cuts give a part of 0.
    for (int c : cuts) {
        result.push_back(c - prev);
        prev = c;
    }
    result.push_back(100 - prev);
    return result;
}

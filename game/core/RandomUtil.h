#pragma once
// Every random choice of the game outside the stage noise, all on the engine's one shared
// source, so a seed reproduces a whole run. "Nothing" below is an empty list, or the element
// type's default value (nullptr, 0, the cell (0, 0)).
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Crdnt.h"

class RandomUtil {
public:
    // A weight paired with the index of its candidate while candidates are filtered.
    struct WeightTmpRow {
        int w = 0;
        int idx = 0;
    };

    RandomUtil() = delete;

    static bool RandomBool();
    static int Random1Or_1();
    // Both ends included; x is the low end. A reversed range gives x (the source's low bound).
    static int RangeInclude(Crdnt rng);
    static int RangeInclude(int x, int y);
    // 0 .. max - 1 (0 .. max with includeMax); 0 without a draw when that range is empty.
    static int RandomIdx(int max, bool includeMax);
    static int RandomIdxWithException(int max, const std::vector<int>& exceptIdxArr, bool includeMax);
    // A draw of 0..99 below p.
    static bool RandomPercent(int p);
    // -1 for no weights.
    static int RandomIdxUseWeight(const std::vector<int>& weights);
    // amt distinct weighted indices in draw order; every index when amt >= the count.
    static std::vector<int> RandomIdxListUseWeight(const std::vector<int>& weights, int amt);
    // Distinct uniform indices of 0 .. m - 1 in draw order (at least one, at most m).
    static std::vector<int> PickNInM(int n, int m);
    // Never implemented by the game: always nothing.
    static std::vector<int> PickNInMWithBadIdx(int N, int M, const std::vector<int>& badIdxArr);
    static std::vector<int> RandomGroupPercents(std::vector<Crdnt>& limitPercentRules);

    // Every position in turn swaps with a draw over the WHOLE collection. This is biased (not a
    // Fisher-Yates shuffle), and kept so: the number and order of draws are part of what a seed
    // reproduces, so saved seeds and recorded runs deal the same decks.
    template <class T>
    static void Shuffle(std::vector<T>& deck) {
        const int n = static_cast<int>(deck.size());
        for (int i = 0; i < n; ++i) {
            int j = eng::Random::Range(0, n);
            std::swap(deck[i], deck[j]);
        }
    }

    template <class T>
    static T RandomOneFromList(const std::vector<T>& list) {
        if (list.empty()) {
            eng::Log::Error("RandomOneFromList: the list is empty");
            return T{};
        }
        return list[RandomIdx(static_cast<int>(list.size()), false)];
    }
    template <class T>
    static T RandomOne(const std::vector<T>& list) {
        return RandomOneFromList(list);
    }
    template <class T>
    static T RandomOneFromArr(const std::vector<T>& arr) {
        return RandomOneFromList(arr);
    }

    // Entries are IWeight records held by pointer (raw or smart) or value rows with GetWeight().
    template <class T>
    static int RandomIdxUseWeightList(const std::vector<T>& list) {
        if (list.empty()) return -1;
        std::vector<int> weights;
        weights.reserve(list.size());
        for (const T& e : list) weights.push_back(WeightOf(e));
        return RandomIdxUseWeight(weights);
    }
    template <class T>
    static T RandomItemUseWeightList(const std::vector<T>& list) {
        int idx = RandomIdxUseWeightList(list);
        if (idx < 0 || idx >= static_cast<int>(list.size())) return T{};
        return list[idx];
    }
    // Weighted picks without replacement that take the picked entries out of `list`. When pick
    // covers the whole list, the list is returned as it stands and left untouched.
    template <class T>
    static std::vector<T> PickNItemUseWeightList(std::vector<T>& list, int pick) {
        if (pick >= static_cast<int>(list.size())) return list;
        std::vector<T> result;
        while (static_cast<int>(result.size()) < pick) {
            T item = RandomItemUseWeightList(list);
            result.push_back(item);
            auto it = std::find(list.begin(), list.end(), item);
            if (it != list.end()) list.erase(it);
        }
        return result;
    }
    // Uniform picks without replacement, in draw order; the list is not changed.
    template <class T>
    static std::vector<T> PickNFromList(int n, const std::vector<T>& list) {
        std::vector<T> result;
        if (list.empty()) return result;
        int k = std::clamp(n, 1, static_cast<int>(list.size()));
        std::vector<T> copy = list;
        for (int i = 0; i < k; ++i) {
            int j = RandomIdx(static_cast<int>(copy.size()), false);
            result.push_back(copy[j]);
            copy.erase(copy.begin() + j);
        }
        return result;
    }

private:
    template <class T>
    static int WeightOf(const T& e) {
        if constexpr (std::is_pointer_v<T>) {
            return e != nullptr ? e->GetWeight() : 0;
        } else if constexpr (requires { e.get(); }) {
            return e ? e->GetWeight() : 0;
        } else {
            return e.GetWeight();
        }
    }
};

#pragma once
// Combinations and permutations of an array, in a fixed order, and their counts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

template <class T>
class PermutationAndCombination {
public:
    using Arrays = std::vector<std::vector<T>>;

    PermutationAndCombination() = delete;

    static void Swap(T& a, T& b) { std::swap(a, b); }

    // Every n-element combination, elements in index order, combinations in descending order of
    // their last index, then of the one before it: [a,b,c,d], 2 -> cd, bd, ad, bc, ac, ab.
    static Arrays GetCombination(const std::vector<T>& t, int n) {
        Arrays list;
        if (!SizeFits(t, n, "GetCombination")) return list;
        std::vector<int> b(n);
        GetCombination(list, t, static_cast<int>(t.size()), n, b, n);
        return list;
    }
    static void GetCombination(Arrays& list, const std::vector<T>& t, int n, int m, std::vector<int>& b, int M) {
        for (int i = n; i >= m; --i) {
            b[m - 1] = i - 1;
            if (m > 1) {
                GetCombination(list, t, i - 1, m - 1, b, M);
            } else {
                std::vector<T> one(M);
                for (int k = 0; k < M; ++k) one[k] = t[b[k]];
                list.push_back(std::move(one));
            }
        }
    }

    // Every arrangement of t[startIndex..endIndex], the rest in place: abc, acb, bac, bca, cba, cab.
    static Arrays GetPermutation(std::vector<T> t, int startIndex, int endIndex) {
        Arrays list;
        if (startIndex < 0 || endIndex > static_cast<int>(t.size()) - 1) return list;
        if (startIndex > endIndex) return list;
        GetPermutation(list, t, startIndex, endIndex);
        return list;
    }
    static Arrays GetPermutation(const std::vector<T>& t) {
        return GetPermutation(t, 0, static_cast<int>(t.size()) - 1);
    }
    // Every ordered selection of n elements: the arrangements of each combination in turn.
    static Arrays GetPermutation(const std::vector<T>& t, int n) {
        Arrays list;
        if (!SizeFits(t, n, "GetPermutation")) return list;
        for (std::vector<T>& c : GetCombination(t, n)) GetPermutation(list, c, 0, n - 1);
        return list;
    }
    // Leaves t as it found it.
    static void GetPermutation(Arrays& list, std::vector<T>& t, int startIndex, int endIndex) {
        if (startIndex == endIndex) {
            list.push_back(t);
            return;
        }
        for (int i = startIndex; i <= endIndex; ++i) {
            Swap(t[startIndex], t[i]);
            GetPermutation(list, t, startIndex + 1, endIndex);
            Swap(t[startIndex], t[i]);
        }
    }

    // The number of m-element combinations of n.
    static int64_t GetCombinationCnt(int m, int n) { return nCr(n, m); }
    static int64_t nCr(int n, int r) {
        int64_t f = Factorial(r);
        return f == 0 ? 0 : nPr(n, r) / f;  // r! wraps to 0 from 66 on
    }
    static int64_t nPr(int n, int r) { return FactorialDivision(n, n - r); }
    // topFactorial! / divisorFactorial!; 1 when top <= divisor. Wraps on overflow.
    static int64_t FactorialDivision(int topFactorial, int divisorFactorial) {
        uint64_t p = 1;
        for (int i = topFactorial; i > divisorFactorial; --i) p *= static_cast<uint64_t>(static_cast<int64_t>(i));
        return static_cast<int64_t>(p);
    }
    // 64-bit, wrapping above 20!.
    static int64_t Factorial(int i) {
        uint64_t p = 1;
        for (int k = i; k >= 2; --k) p *= static_cast<uint64_t>(k);
        return static_cast<int64_t>(p);
    }

private:
    // n larger than the array gives nothing quietly; below 1 is a caller's mistake, logged.
    static bool SizeFits(const std::vector<T>& t, int n, const char* what) {
        if (n > static_cast<int>(t.size())) return false;
        if (n < 1) {
            eng::Log::Error(std::string(what) + ": size must be at least 1, got " + std::to_string(n));
            return false;
        }
        return true;
    }
};

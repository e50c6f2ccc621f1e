/*
 * Pins the exact order and number of results from the combination and permutation helpers, and
 * their answers at the edges.
 */
#include "game/core/PermutationAndCombination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using PC = PermutationAndCombination<char>;

std::vector<std::string> Words(const PC::Arrays& arrays) {
    std::vector<std::string> out;
    for (const auto& a : arrays) out.emplace_back(a.begin(), a.end());
    return out;
}
}  // namespace

TEST(PermutationAndCombinationTest, Orders) {
    const std::vector<char> abcd{'a', 'b', 'c', 'd'};
    const std::vector<char> abc{'a', 'b', 'c'};
    // The last letter steps back from 'd', and for each one the letter before it steps back too.
    EXPECT_EQ(Words(PC::GetCombination(abcd, 2)), (std::vector<std::string>{"cd", "bd", "ad", "bc", "ac", "ab"}));
    EXPECT_EQ(Words(PC::GetPermutation(abc)), (std::vector<std::string>{"abc", "acb", "bac", "bca", "cba", "cab"}));
    // Only positions 1 to 2 are permuted, so 'a' stays in front.
    EXPECT_EQ(Words(PC::GetPermutation(abc, 1, 2)), (std::vector<std::string>{"abc", "acb"}));
    const auto pairs = Words(PC::GetPermutation(abcd, 2));
    ASSERT_EQ(pairs.size(), 12u);
    EXPECT_EQ(pairs[0], "cd");
    EXPECT_EQ(pairs[1], "dc");
    EXPECT_EQ(pairs[2], "bd");

    EXPECT_TRUE(PC::GetCombination(abc, 4).empty());
    EXPECT_TRUE(PC::GetPermutation(abc, 2, 1).empty());
    // End index 3 is past the last element, 2.
    EXPECT_TRUE(PC::GetPermutation(abc, 0, 3).empty());
    EXPECT_TRUE(PC::GetPermutation(std::vector<char>{}).empty());
    EXPECT_TRUE(PC::GetCombination(abc, 0).empty());  // logged, not a crash
}

TEST(PermutationAndCombinationTest, Counts) {
    // The pick count comes first here, but second in nPr and nCr.
    EXPECT_EQ(PC::GetCombinationCnt(2, 4), 6);
    EXPECT_EQ(PC::nPr(4, 2), 12);
    EXPECT_EQ(PC::Factorial(0), 1);
    EXPECT_EQ(PC::Factorial(1), 1);
    // The largest factorial that fits a signed 64-bit integer.
    EXPECT_EQ(PC::Factorial(20), 2432902008176640000LL);
    EXPECT_EQ(PC::FactorialDivision(3, 5), 1);
    EXPECT_EQ(PC::nCr(52, 5), 2598960);
}

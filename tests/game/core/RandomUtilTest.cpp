/*
 * Tests the random helpers that draw from one shared, seedable source. Cases with a single
 * possible answer are compared directly, and spread is checked by collecting results over many
 * draws. Exact sequences are tested by seeding again and repeating the calls, which makes the
 * number and order of draws part of what callers can rely on. The fixture seeds before each test,
 * so a run can be repeated.
 */
#include "game/core/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CrdntTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/IWeight.h"

namespace {

struct Weighted : IWeight {
    explicit Weighted(int w) : weight(w) {}
    int weight;
    int GetWeight() const override { return weight; }
};

// A value row, as some configuration rows are.
struct Row {
    // Has GetWeight() but does not derive from IWeight, so the list helpers must also accept plain
    // values that merely offer the method.
    int Weight = 0;
    int GetWeight() const { return Weight; }
    bool operator==(const Row&) const = default;
};

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Random::InitState(1234);
    }
    void TearDown() override { eng::Engine::Reset(); }
};

// True when f leaves the shared source where it was.
template <class F>
bool DrawsNothing(F f) {
    // After seeding, the next value is compared with the first value of the same seed. If f had
    // drawn once, the second value would be compared with the first. The shared source is left
    // seeded with 77 and one value further on.
    eng::Random::InitState(77);
    f();
    float after = eng::Random::Value();
    eng::Random::InitState(77);
    return after == eng::Random::Value();
}

constexpr int kDraws = 2000;

}  // namespace

TEST_F(RandomUtilTest, EdgeTable) {
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomUtil::RandomIdx(0, false), 0); }));
    EXPECT_TRUE(DrawsNothing([] { EXPECT_EQ(RandomUtil::RandomIdx(-3, true), 0); }));
    EXPECT_EQ(RandomUtil::RandomIdx(0, true), 0);
    EXPECT_EQ(RandomUtil::RangeInclude(5, 5), 5);
    EXPECT_EQ(RandomUtil::RangeInclude(Crdnt{7, 7}), 7);
    EXPECT_EQ(RandomUtil::RangeInclude(5, 3), 5);  // reversed: the low bound
    // With no weight to go by, the last index is returned, while an empty list gives -1.
    EXPECT_EQ(RandomUtil::RandomIdxUseWeight({0, 0, 0}), 2);
    EXPECT_EQ(RandomUtil::RandomIdxUseWeight({}), -1);
    // Asking for as many as there are, or more, returns each index once in list order, so the
    // weights play no part.
    EXPECT_EQ(RandomUtil::RandomIdxListUseWeight({3, 1}, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(RandomUtil::RandomIdxListUseWeight({3, 1}, 2), (std::vector<int>{0, 1}));
    EXPECT_TRUE(RandomUtil::RandomIdxListUseWeight({3, 1}, 0).empty());
    EXPECT_TRUE(RandomUtil::RandomIdxListUseWeight({}, 0).empty());
    // A request for 0 items still yields one here, unlike the weighted pick, which returns none.
    EXPECT_EQ(RandomUtil::PickNFromList(0, std::vector<char>{'x', 'y', 'z'}).size(), 1u);
    EXPECT_TRUE(RandomUtil::PickNFromList(2, std::vector<char>{}).empty());
    EXPECT_TRUE(RandomUtil::PickNInM(2, 0).empty());
    EXPECT_TRUE(RandomUtil::PickNInMWithBadIdx(2, 5, {1}).empty());
    // With each index excluded there is no answer, hence -1. Passing true widens the range to
    // include the count itself, so 2 is the one index left.
    EXPECT_EQ(RandomUtil::RandomIdxWithException(3, {0, 1, 2}, false), -1);
    EXPECT_EQ(RandomUtil::RandomIdxWithException(2, {0, 1}, true), 2);

    std::set<int> ranged, excepted, pickedIdx;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_FALSE(RandomUtil::RandomPercent(0));
        EXPECT_TRUE(RandomUtil::RandomPercent(100));
        EXPECT_EQ(RandomUtil::RandomIdxUseWeight({0, 5, 0}), 1);
        EXPECT_EQ(RandomUtil::RandomIdxListUseWeight({0, 4, 0}, 1), std::vector<int>{1});
        ranged.insert(RandomUtil::RangeInclude(Crdnt{2, 4}));
        excepted.insert(RandomUtil::RandomIdxWithException(5, {1, 3}, false));
        int r = RandomUtil::Random1Or_1();
        EXPECT_TRUE(r == 1 || r == -1);
    }
    EXPECT_EQ(ranged, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(excepted, (std::set<int>{0, 2, 4}));

    std::vector<int> three = RandomUtil::PickNInM(5, 3);
    // The order of the picks is random, so they are sorted before comparing. Five wanted out of
    // three gives each index once.
    std::sort(three.begin(), three.end());
    EXPECT_EQ(three, (std::vector<int>{0, 1, 2}));
}

TEST_F(RandomUtilTest, RandomOneOnAnEmptyListLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(RandomUtil::RandomOneFromList(std::vector<int>{}), 0);
    EXPECT_EQ(RandomUtil::RandomOne(std::vector<Weighted*>{}), nullptr);
    EXPECT_EQ(RandomUtil::RandomOneFromArr(std::vector<Crdnt>{}), (Crdnt{0, 0}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    EXPECT_EQ(RandomUtil::RandomOneFromList(std::vector<int>{42}), 42);
}

TEST_F(RandomUtilTest, WeightedListPicks) {
    // Only one item has any weight, so the outcome is fixed whatever is drawn.
    Weighted zero(0), heavy(7), other(0);
    const std::vector<Weighted*> list{&zero, &heavy, &other};
    const std::vector<std::shared_ptr<Weighted>> shared{std::make_shared<Weighted>(0), std::make_shared<Weighted>(3)};
    const std::vector<Row> rows{{0}, {0}, {9}, {0}};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomUtil::RandomItemUseWeightList(list), &heavy);
        EXPECT_EQ(RandomUtil::RandomIdxUseWeightList(shared), 1);
        EXPECT_EQ(RandomUtil::RandomIdxUseWeightList(rows), 2);
    }
    EXPECT_EQ(RandomUtil::RandomIdxUseWeightList(std::vector<Weighted*>{}), -1);
    EXPECT_EQ(RandomUtil::RandomItemUseWeightList(std::vector<Weighted*>{}), nullptr);

    // Covering the whole list hands it back as it is; a smaller pick consumes the given list.
    std::vector<Weighted*> pool = list;
    EXPECT_EQ(RandomUtil::PickNItemUseWeightList(pool, 3), list);
    EXPECT_EQ(pool, list);
    // The picked item is taken out of the caller's list: {zero, heavy, other} becomes {zero,
    // other}.
    EXPECT_EQ(RandomUtil::PickNItemUseWeightList(pool, 1), std::vector<Weighted*>{&heavy});
    EXPECT_EQ(pool, (std::vector<Weighted*>{&zero, &other}));
    EXPECT_TRUE(RandomUtil::PickNItemUseWeightList(pool, 0).empty());
    EXPECT_EQ(pool.size(), 2u);
}

TEST_F(RandomUtilTest, SeededSequencesRepeat) {
    // Seeds at its start, so two runs must agree on all four results. The calls share one source,
    // so an extra draw in one of them would shift those that follow.
    auto run = [] {
        eng::Random::InitState(99);
        std::vector<int> deck{0, 1, 2, 3, 4, 5, 6, 7};
        RandomUtil::Shuffle(deck);
        std::vector<int> picks = RandomUtil::PickNInM(4, 10);
        std::vector<int> weighted = RandomUtil::RandomIdxListUseWeight({5, 1, 3, 0, 2}, 3);
        std::vector<int> fromList = RandomUtil::PickNFromList(3, std::vector<int>{10, 11, 12, 13});
        return std::vector<std::vector<int>>{deck, picks, weighted, fromList};
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    std::vector<int> deck = first[0];
    std::sort(deck.begin(), deck.end());
    // Sorting brings back 0 to 7, so the shuffle neither lost nor doubled a card.
    EXPECT_EQ(deck, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A set drops repeats, so four entries from four picks means they all differ.
    EXPECT_EQ(std::set<int>(first[1].begin(), first[1].end()).size(), 4u);
    EXPECT_EQ(std::set<int>(first[2].begin(), first[2].end()).size(), 3u);
    EXPECT_EQ(std::find(first[2].begin(), first[2].end(), 3), first[2].end());  // weight 0 never drawn

    // The shuffle draws over the whole deck at every position, in order.
    eng::Random::InitState(99);
    std::vector<int> manual{0, 1, 2, 3, 4, 5, 6, 7};
    // Range leaves out its upper bound, so 8 can't be drawn. This replay matches because Shuffle
    // is the first to draw after the seed.
    for (int i = 0; i < 8; ++i) std::swap(manual[i], manual[eng::Random::Range(0, 8)]);
    EXPECT_EQ(manual, first[0]);
}

TEST_F(RandomUtilTest, GroupPercentsSplitAHundred) {
    std::vector<Crdnt> rules{{-5, 60}, {10, 150}};
    std::vector<int> parts = RandomUtil::RandomGroupPercents(rules);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0] + parts[1], 100);
    // The rules are clamped to 0 to 100 in the caller's own list: -5 becomes 0 and 150 becomes
    // 100.
    EXPECT_EQ(rules, (std::vector<Crdnt>{{0, 60}, {10, 100}}));
    // The upper bounds add up to only 90, so no split can reach 100 and the result is empty.
    std::vector<Crdnt> small{{0, 40}, {0, 50}};
    EXPECT_TRUE(RandomUtil::RandomGroupPercents(small).empty());
}

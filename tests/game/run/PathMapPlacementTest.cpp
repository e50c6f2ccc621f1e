// Placement of each kind on hand-built matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "PathMapFixture.h"
#include "game/core/RandomUtil.h"

namespace {

// Runs one or two placement steps at a time on small ladders and reads back which cells took the
// kind. Each test marks the boss or other taken cells by hand, seeds the random stream and calls
// the generator's static step. A step writes into the matrix, so each seed starts from a fresh
// one. Ladder already fills in distances from the start, but distances from the boss exist only
// after a scan, which therefore comes before the elite and rest steps. Where a set is gathered
// over many seeds, it must match exactly: a stray cell fails it, and so does a cell never drawn.
class PathMapPlacementTest : public PathMapTest {
protected:
    // Gives -1 for a cell that is not in the list, a value that fails both the index sets and the
    // lower bounds it is compared with.
    static int IndexIn(const Gen::NodeList& list, Crdnt c) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->Crdnt == c) return static_cast<int>(i);
        return -1;
    }
    // Cells come column by column, lower row first, so an expected list has to follow that order.
    static std::vector<Crdnt> CellsOf(const Gen::NodeMatrix& m, const std::string& kind) {
        std::vector<Crdnt> out;
        for (int x = 0; x < m.Width(); ++x)
            for (int y = 0; y < m.Height(); ++y)
                if (m.At(x, y)->TypeClassName == kind) out.push_back({x, y});
        return out;
    }
};

// On a ladder of width w the farthest distance F is w.
TEST_F(PathMapPlacementTest, TheBossSitsFarOut) {
    struct Case {
        int farthest;
        std::set<int> distances;
    };
    // The top third or so opens up only on a long ladder: at width 9 the boss may also stand at 7
    // or 8, while widths 4 to 6 leave it just (w - 1, 1), the one cell at distance w.
    const Case cases[] = {{4, {4}}, {5, {5}}, {6, {6}}, {9, {7, 8, 9}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Gen::NodeMatrix m = Ladder(c.farthest);
            ASSERT_EQ(Gen::ScanAndSetNodeDistance(m, {0, 0}), c.farthest);
            Seed(seed);
            const Crdnt boss = Gen::SetBossNodePos(m, {0, 0}, c.farthest);
            ASSERT_EQ(m.At(boss)->TypeClassName, "PMN_Boss") << c.farthest;
            seen.insert(m.At(boss)->DistanceFromStart);
        }
        EXPECT_EQ(seen, c.distances) << c.farthest;
    }
}

TEST_F(PathMapPlacementTest, BlockingCellsAreTheOnlyWaysThrough) {
    // A loop over columns 0 and 1, and (2, 1) hanging on (2, 0), which hangs on (1, 0).
    Gen::NodeMatrix m = Ladder(3);
    // A link is stored once, on its right or upper cell, so clearing this pointer cuts the way in
    // both directions. Ladder scanned with the link in place, hence the second scan.
    m.At(2, 1)->LinkLeft = nullptr;
    Gen::ScanNodesBlockOthers(m);
    for (Crdnt c : {Crdnt{1, 0}, Crdnt{2, 0}}) EXPECT_TRUE(m.At(c)->WillBlockOthers) << c.x << c.y;
    for (Crdnt c : {Crdnt{0, 0}, Crdnt{0, 1}, Crdnt{1, 1}, Crdnt{2, 1}})
        EXPECT_FALSE(m.At(c)->WillBlockOthers) << c.x << c.y;
}

TEST_F(PathMapPlacementTest, TheFirstEliteNeverCutsACellOffWithTheBoss) {
    // A ring of six cells with the boss at (2, 1): only its two neighbours can go without
    // splitting the ring.
    std::set<std::pair<int, int>> seen;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Gen::NodeMatrix m = Ladder(3);
        // Without the middle rung the ladder is a ring, and both scans must be repeated because
        // their results date from before the cut.
        m.At(1, 1)->LinkDown = nullptr;
        Gen::ScanAndSetNodeDistance(m, {0, 0});
        Gen::ScanNodesBlockOthers(m);
        m.At(2, 1)->TypeClassName = "PMN_Boss";
        Gen::ScanAndSetNodeDistanceFromBoss(m, {2, 1});
        Seed(seed);
        Gen::SetEliteFightNodePos(m, {2, 1}, 3);
        const std::vector<Crdnt> elites = CellsOf(m, "PMN_Elite");
        ASSERT_EQ(elites.size(), 1u);
        seen.insert({elites[0].x, elites[0].y});
    }
    // With (2, 1) gone the ring is a chain from (2, 0) round to (1, 1). Taking an end leaves the
    // rest joined, while taking (1, 0), for example, would strand (2, 0).
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{2, 0}, {1, 1}}));
}

TEST_F(PathMapPlacementTest, RestScoresAreLowBetweenTheAnchors) {
    struct Case {
        int d1, d2, score;
    };
    // With the sum held at 5, the score climbs as the two distances drift apart: 50 for 2 and 3,
    // 90 for 1 and 4, 170 for 0 and 5. The same holds at 6, where an even split gives 60 and 2 and
    // 4 give 80.
    for (Case c : {Case{3, 3, 60}, Case{2, 4, 80}, Case{2, 3, 50}, Case{1, 4, 90}, Case{0, 5, 170}})
        EXPECT_EQ(Gen::GetRestScore(c.d1, c.d2), c.score) << c.d1 << " " << c.d2;
}

TEST_F(PathMapPlacementTest, TheNearStartRestNeverTakesTheNearBossRestsCell) {
    // One cell passes the filter: the near-boss rest takes it, and the near-start rest, with
    // nothing left to draw from, is given up with one error.
    Gen::NodeMatrix m = Ladder(4);
    m.At(3, 1)->TypeClassName = "PMN_Boss";
    // The event fills the boss's other neighbour. Distances 3 and 4 from the start, which the
    // near-start rest uses in the next test, are held by (2, 1), this event and the boss, so both
    // rests want (2, 1).
    m.At(3, 0)->TypeClassName = "PMN_Event";
    Gen::ScanAndSetNodeDistanceFromBoss(m, {3, 1});
    lines.clear();
    Seed(1);
    Gen::SetRestNodePos(m, {3, 1}, 1);
    EXPECT_EQ(CellsOf(m, "PMN_Rest"), (std::vector<Crdnt>{{2, 1}}));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 1);
}

TEST_F(PathMapPlacementTest, RestsTakeTheirAnchorsAndSpreadBetweenThem) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Gen::NodeMatrix m = Ladder(9);
        m.At(8, 1)->TypeClassName = "PMN_Boss";
        Gen::ScanAndSetNodeDistanceFromBoss(m, {8, 1});
        lines.clear();
        Seed(seed);
        Gen::SetRestNodePos(m, {8, 1}, 3);
        const std::vector<Crdnt> rests = CellsOf(m, "PMN_Rest");
        ASSERT_EQ(rests.size(), 3u) << seed;
        EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);
        int nearBoss = 0, nearStart = 0;
        for (Crdnt r : rests) {
            // On this ladder the cells one step from the boss are (7, 1) and (8, 0); those three
            // or four steps from the start are (3, 0), (2, 1), (4, 0) and (3, 1).
            nearBoss += m.At(r)->DistanceFromBoss == 1;
            nearStart += m.At(r)->DistanceFromStart == 3 || m.At(r)->DistanceFromStart == 4;
            EXPECT_GE(m.At(r)->DistanceFromStart, 3);
        }
        // Lower bounds rather than exact counts, since the third rest may also land at one of
        // these distances.
        EXPECT_GE(nearBoss, 1);
        EXPECT_GE(nearStart, 1);
    }
}

TEST_F(PathMapPlacementTest, AFarPickLandsInTheFarthestCells) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        Gen::NodeMatrix m = Ladder(6);
        m.At(5, 1)->TypeClassName = "PMN_Boss";
        // Taken before the fight is placed, so that the index of the chosen cell can still be
        // looked up. Twelve cells less the start and the boss leave ten.
        const Gen::NodeList free = Gen::GetPosMaySetNode(m, false, true);
        ASSERT_EQ(free.size(), 10u);
        Gen::NormalFightAmountsConf conf;
        conf.FightForLAFragAmt = 1;
        Seed(seed);
        Gen::SetNormalFightNodePosV2(m, conf);
        const std::vector<Crdnt> fights = CellsOf(m, "PMN_Fight");
        ASSERT_EQ(fights.size(), 1u);
        EXPECT_EQ(m.At(fights[0])->ParamToParse->StrParam, "LAFrag");
        seen.insert(IndexIn(free, fights[0]));
    }
    // A fragment fight is picked with 0.7, as the replay in the richest-first test shows: 0.7 of
    // 10 cells is index 7, so the draw covers 7, 8 and 9.
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
    // With two free cells the artifact chest is either, drawn uniformly.
    std::unordered_set<Crdnt> chest;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Gen::NodeMatrix m = Ladder(2);
        m.At(1, 1)->TypeClassName = "PMN_Boss";
        Seed(seed);
        Gen::SetLgdArtifactChestNodePos(m, 1);
        for (Crdnt c : CellsOf(m, "PMN_LgdArtifactChest")) chest.insert(c);
    }
    EXPECT_EQ(chest.size(), 2u);
}

TEST_F(PathMapPlacementTest, ChestsKeepApartAndArtifactStoresStayInTheFarHalf) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Gen::NodeMatrix m = Ladder(9);
        m.At(8, 1)->TypeClassName = "PMN_Boss";
        Seed(seed);
        // The artifact chest goes first, because the money chest is the one checked for keeping
        // its distance.
        Gen::SetLgdArtifactChestNodePos(m, 1);
        Gen::SetMoneyChestNodePos(m, 1);
        const Crdnt money = FindKind(m, "PMN_MoneyChest");
        ASSERT_NE(money, (Crdnt{-1, -1}));
        for (const Node* nb : Gen::GetNBNodes(m, money)) EXPECT_NE(nb->TypeClassName, "PMN_LgdArtifactChest");
        // Both stores are measured against one list, read after the chests and before either
        // store. With 14 cells in it, for instance, a store needs index 7 or higher.
        const Gen::NodeList free = Gen::GetPosMaySetNode(m, false, true);
        Gen::SetLgdArtifactStoreNodePos(m, 2);
        const std::vector<Crdnt> stores = CellsOf(m, "PMN_LgdArtifactStore");
        ASSERT_EQ(stores.size(), 2u);
        for (Crdnt s : stores) EXPECT_GE(IndexIn(free, s), static_cast<int>(free.size() / 2));
    }
}

TEST_F(PathMapPlacementTest, ShopsKeepAwayFromTheStartInChapterOneOnly) {
    for (int c : {1, 2}) {
        // The fixture's GetChapterNo reads this field at each call, so the assignment changes the
        // chapter the generator sees.
        chapter = c;
        bool besideStart = false;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Gen::NodeMatrix m = Ladder(3);
            Seed(seed);
            Gen::SetCardStoreNodePos(m, 2);
            Gen::SetBlacksmithNodePos(m, 1);
            // The start's neighbours are (1, 0) and (0, 1). Barring them in chapter one leaves
            // three cells for three shops. In chapter two a single seed with a shop there is
            // enough.
            for (const Node* nb : Gen::GetNBNodes(m, {0, 0})) besideStart |= nb->HasKind();
        }
        EXPECT_EQ(besideStart, c != 1) << c;
    }
}

// The worked example: card 6, fragment 1, money 1, card-fragment 1, money-fragment 1.
TEST_F(PathMapPlacementTest, FightsArePlacedRichestFirstThenCardsPerSlice) {
    Gen::NormalFightAmountsConf conf;
    conf.FightForCardAmt = 6;
    conf.FightForLAFragAmt = 1;
    conf.FightForMoneyAmt = 1;
    conf.MergeFightForCardLAFragAmt = 1;
    conf.MergeFightForMoneyLAFragAmt = 1;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Gen::NodeMatrix m = Ladder(9);
        m.At(8, 1)->TypeClassName = "PMN_Boss";
        // Read before placement, as the replay below needs the list the generator started from: 18
        // cells less the start and the boss.
        Gen::NodeList work = Gen::GetPosMaySetNode(m, false, true);
        ASSERT_EQ(work.size(), 16u);
        lines.clear();
        Seed(seed);
        Gen::SetNormalFightNodePosV2(m, conf);

        // Replay the far picks: fragment 0.7, card-fragment 0.3, money-fragment 0.3, money 0.2.
        Seed(seed);
        std::vector<std::pair<Crdnt, std::string>> expected;
        for (auto [q, award] : {std::pair{0.7f, "LAFrag"}, std::pair{0.3f, "CardLAFrag"},
                                std::pair{0.3f, "MoneyLAFrag"}, std::pair{0.2f, "Money"}}) {
            const int idx = Gen::FarPickIdx(static_cast<int>(work.size()), q);
            expected.push_back({work[idx]->Crdnt, award});
            // Each pick shrinks the list, so the four draws run over 16, 15, 14 and 13 cells;
            // without the erase the later indices would drift.
            work.erase(work.begin() + idx);
        }
        for (auto& [cell, award] : expected) {
            ASSERT_EQ(m.At(cell)->TypeClassName, "PMN_Fight") << seed;
            EXPECT_EQ(m.At(cell)->ParamToParse->StrParam, award) << seed;
        }
        // Then one card fight in each sixth of the 12 cells left.
        std::vector<Crdnt> rest;
        for (const Node* n : work) rest.push_back(n->Crdnt);
        for (const std::vector<Crdnt>& seg : Gen::GetSplitSegList(rest, 6)) {
            int cards = 0;
            // A cell may hold no parameter, so the pointer is tested first. The comparison is with
            // the whole string, which keeps CardLAFrag out of the count.
            for (Crdnt c : seg) cards += m.At(c)->ParamToParse && m.At(c)->ParamToParse->StrParam == "Card";
            EXPECT_EQ(cards, 1);
        }
        EXPECT_EQ(CountAward(m, "Card"), 6);
        EXPECT_EQ(LinesWith("战斗节点CardLAFrag放在了"), 1);
        EXPECT_EQ(LinesWith("战斗节点MoneyLAFrag放在了"), 1);
    }
}

TEST_F(PathMapPlacementTest, FightsAreAllOrNothing) {
    Gen::NodeMatrix m = Ladder(3);
    Gen::NormalFightAmountsConf conf;
    conf.FightForCardAmt = 6;
    Gen::SetNormalFightNodePosV2(m, conf);
    EXPECT_TRUE(CellsOf(m, "PMN_Fight").empty());
    // Six cells less the start leave five, and six fights do not fit. The step then places none at
    // all instead of five, and logs wanted/free as 6/5.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "当前地图不够放置战斗节点：6/5"), 1);
}

TEST_F(PathMapPlacementTest, SegmentsRoundAgainstTheCellsTaken) {
    std::vector<Crdnt> cells;
    for (int i = 0; i < 17; ++i) cells.push_back({i, 0});
    std::vector<size_t> sizes;
    size_t next = 0;
    for (const std::vector<Crdnt>& seg : Gen::GetSplitSegList(cells, 7)) {
        sizes.push_back(seg.size());
        for (Crdnt c : seg) EXPECT_EQ(c.x, static_cast<int>(next++));
    }
    // Each boundary is the rounded share of the whole: 17/7 is 2.43 and gives 2, 34/7 is 4.86 and
    // gives 5, so the second segment holds 3. Rounding each size alone would give 2 seven times
    // and lose three cells.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 3, 2, 3, 2, 3, 2}));
    EXPECT_TRUE(Gen::GetSplitSegList(cells, 0).empty());
}

TEST_F(PathMapPlacementTest, ALegacyNodeSitsTwoOrThreeStepsOut) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Gen::NodeMatrix m = Ladder(6);
        Seed(seed);
        Gen::SetLegacyNodePos(m, 1);
        const Crdnt l = FindKind(m, "PMN_Legacy");
        // FindKind's answer for "not found" is off the grid, so the test must stop here before
        // using it as an index.
        ASSERT_NE(l, (Crdnt{-1, -1}));
        const int d = m.At(l)->DistanceFromStart;
        EXPECT_TRUE(d == 2 || d == 3) << d;
    }
}

}  // namespace

// Node counts, fight merges, the grid size and the order of the draws before the grid.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "PathMapFixture.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/RandomUtil.h"
#include "game/run/ChaosDefinesSO.h"

namespace {

// Adds nothing to the shared map fixture; it gives these tests a suite name of their own.
class PathMapCountsTest : public PathMapTest {};

TEST_F(PathMapCountsTest, ChapterOneCountsFollowTheirDraws) {
    // Two combinations are checked inside an if. The flags make the test fail when no seed
    // produces them, instead of passing without having looked.
    bool sawExample = false, sawNineFights = false;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Seed(seed);
        const Gen::NodeCounts n = Gen::GenNodeCounts();
        const auto& f = n.Fights;
        EXPECT_EQ(n.Elite, 1);
        EXPECT_EQ(n.Rest, 3);
        EXPECT_EQ(n.Blacksmith, 2);
        EXPECT_EQ(n.Event, 3);
        EXPECT_EQ(n.Legacy, 0);
        EXPECT_EQ(n.LgdArtifactChest, 1);
        // Two merged fights out of card fights + 3 fragment fights + the money fights.
        EXPECT_EQ(f.MergeFightForCardLAFragAmt + f.MergeFightForCardMoneyAmt + f.MergeFightForMoneyLAFragAmt, 2);
        for (int v : {f.FightForCardAmt, f.FightForLAFragAmt, f.FightForMoneyAmt}) EXPECT_GE(v, 0);
        // A merged fight pays out two things, so it counts once for each of them: here among the
        // cards, and again under money or fragments.
        const int cards = f.FightForCardAmt + f.MergeFightForCardLAFragAmt + f.MergeFightForCardMoneyAmt;
        const int money = f.FightForMoneyAmt + f.MergeFightForMoneyLAFragAmt + f.MergeFightForCardMoneyAmt;
        // A money chest takes the place of one of the two money fights.
        EXPECT_EQ(money, n.MoneyChest ? 1 : 2);
        // The two merged fights were counted twice, hence the minus 2: with 7 cards, 3 fragments
        // and 2 money, 7 + 3 + 2 - 2 = 10 fights.
        EXPECT_EQ(f.GetTotalAmt(), cards + 3 + money - 2);
        if (cards == 7 && n.CardStore == 1 && n.MoneyChest == 0 && n.LgdArtifactStore == 1) {
            sawExample = true;
            EXPECT_EQ(n.Total(), 24);
            // Earlier seeds have logged too; without clearing, the counts of exactly one line
            // would fail.
            lines.clear();
            Gen::NodeMatrix m = Gen::GenMapOnce(n);
            EXPECT_EQ(m.Width(), 7);
            EXPECT_EQ(LinesWith("总共需要节点数：24, 生成块的列数：7"), 1);
            EXPECT_EQ(LinesWith("要裁剪个数:4,"), 1);
        }
        if (cards == 7 && n.MoneyChest == 1) {
            sawNineFights = true;
            EXPECT_EQ(f.GetTotalAmt(), 9);
        }
    }
    EXPECT_TRUE(sawExample);
    EXPECT_TRUE(sawNineFights);
}

// The four widths agree with the total divided by 4 rows, rounded up, plus one spare column, and
// the cut is what is left over: 29 needs 8 columns, gets 9, and 36 - 29 = 7 cells are cut.
TEST_F(PathMapCountsTest, GridWidthAndCutsFollowTheTotal) {
    struct Case {
        int total, width, cut;
    };
    for (Case c : {Case{24, 7, 4}, Case{28, 8, 4}, Case{29, 9, 7}, Case{32, 9, 4}}) {
        Gen::NodeCounts n;
        n.Rest = 0;
        n.Fights.FightForCardAmt = 1;
        // Fills up with card fights, one node each, whatever the other counts start with; the
        // assertion below confirms the sum.
        n.Fights.FightForCardAmt += c.total - n.Total();
        ASSERT_EQ(n.Total(), c.total);
        lines.clear();
        Seed(7);
        Gen::NodeMatrix m = Gen::GenMapOnce(n);
        EXPECT_EQ(m.Width(), c.width) << c.total;
        EXPECT_EQ(m.Height(), 4);
        EXPECT_EQ(LinesWith("要裁剪个数:" + std::to_string(c.cut) + ","), 1) << c.total;
    }
}

TEST_F(PathMapCountsTest, ChapterTwoAlwaysHasTwoCardStores) {
    chapter = 2;
    std::set<int> events;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Seed(seed);
        const Gen::NodeCounts n = Gen::GenNodeCounts();
        EXPECT_EQ(n.CardStore, 2);
        EXPECT_EQ(n.Blacksmith, 1);
        events.insert(n.Event);
    }
    // Comparing the whole set shows that both 3 and 4 occur and nothing else does.
    EXPECT_EQ(events, (std::set<int>{3, 4}));
    // The talent adds one blacksmith to the chapter's single one.
    profile->SaveTalent("talV3_moreUpShopChap2", 1);
    EXPECT_EQ(Gen::GenNodeCounts().Blacksmith, 2);
}

TEST_F(PathMapCountsTest, ALegacyNodeOnlyWithTheTalentAndADeathInThisChapter) {
    struct Case {
        int talent, deadAt, chapter, legacy;
    };
    // The chapter of the last death must equal the current one: dying in 1 gives nothing in 2, and
    // a saved 0 matches no chapter.
    const Case cases[] = {{1, 2, 2, 1}, {0, 2, 2, 0}, {1, 1, 2, 0}, {1, 0, 1, 0}, {1, 3, 3, 1}};
    for (const Case& c : cases) {
        profile->SaveTalent("talV3_myLegacy", c.talent);
        profile->SaveLastPlayLegacy(sess.get(), c.deadAt);
        chapter = c.chapter;
        EXPECT_EQ(Gen::GenNodeCounts().Legacy, c.legacy) << c.talent << " " << c.deadAt << " " << c.chapter;
    }
}

TEST_F(PathMapCountsTest, RestsAndBlacksmithsFollowDifficultyAndChaos) {
    struct Case {
        int lessRestLv;
        bool witch;
        int intVal1, intVal2;
        int rest, restPlaced, blacksmith, warnings;
    };
    // Rests are 3 less the difficulty level less IntVal1, blacksmiths 2 plus IntVal2. Level 1 with
    // IntVal1 5 gives 3 - 1 - 5 = -3, kept to 0 with one warning. When a count falls back to the
    // chapter's own, the difficulty is dropped as well: level 1 with INT_MIN gives 3 rests, not 2.
    // The last row goes below 0 in both counts and warns twice.
    const Case cases[] = {
        {0, false, 0, 0, 3, 3, 2, 0}, {1, false, 0, 0, 2, 2, 2, 0}, {2, false, 0, 0, 1, 2, 2, 0},
        {0, true, 1, 1, 2, 2, 3, 0},  {2, true, 1, 1, 0, 0, 3, 0},  {1, true, 5, 0, 0, 0, 2, 1},
        {0, true, 0, -5, 3, 3, 0, 1},
        // Sizes no map holds, or sums past the int range: the chapter's counts, one line.
        {0, true, 0, 2000000000, 3, 3, 2, 1},   {0, true, -100, 0, 3, 3, 2, 1},
        {1, true, INT_MIN, 0, 3, 3, 2, 1},      {0, true, 0, INT_MAX, 3, 3, 2, 1},
        {0, true, INT_MAX, INT_MIN, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        // Profile, session and chaos configuration outlive a row, so each row sets all of them
        // again.
        profile->SetDifficultyLevel("dif_lessRest", c.lessRestLv);
        sess->ChaosOptions.clear();
        if (c.witch) sess->ChaosOptions.push_back("chaos_lessRestMoreWitch");
        for (ChaosOption& o : GameAPPGlobal::Conf_Chaos->ChaosOptionList)
            if (o.Key == "chaos_lessRestMoreWitch") {
                o.IntVal1 = c.intVal1;
                o.IntVal2 = c.intVal2;
            }
        lines.clear();
        const Gen::NodeCounts n = Gen::GenNodeCounts();
        EXPECT_EQ(n.Rest, c.rest) << c.lessRestLv << " " << c.intVal1;
        // A single rest is placed as two nodes, while 0, 2 and 3 are placed as they are.
        EXPECT_EQ(n.RestPlaced(), c.restPlaced);
        EXPECT_EQ(n.Blacksmith, c.blacksmith) << c.intVal2;
        EXPECT_EQ(CountLines(eng::LogLevel::Warning, ""), c.warnings);
    }
}

TEST_F(PathMapCountsTest, ChaosMoreEliteGivesTwoElites) {
    sess->ChaosOptions = {"chaos_moreElite"};
    EXPECT_EQ(Gen::GenNodeCounts().Elite, 2);
    // The option is still in the session, but the generator can no longer reach it and falls back
    // to one elite.
    TestGameCtrl().GetSessionData = {};
    EXPECT_EQ(Gen::GenNodeCounts().Elite, 1);  // no run state: no chaos option
}

TEST_F(PathMapCountsTest, AGridWiderThanElevenColumnsIsKeptToEleven) {
    Gen::NodeCounts n;
    n.Blacksmith = 30;
    lines.clear();
    Seed(3);
    Gen::NodeMatrix m = Gen::GenMapOnce(n);
    // By the widths seen above, more than 40 nodes would ask for a twelfth column.
    EXPECT_EQ(m.Width(), Gen::kMaxColumns);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "kept to 11"), 1);
}

// Replays the documented order of draws on the same seed and compares.
TEST_F(PathMapCountsTest, DrawsComeInTheirOrder) {
    for (int c = 1; c <= 3; ++c) {
        chapter = c;
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            Seed(seed);
            const Gen::NodeCounts n = Gen::GenNodeCounts();
            // Two further draws serve as a fingerprint of the random state: if the replay used one
            // number more or less than the generator, they would most likely differ at the end.
            const int startX = eng::Random::Range(0, 2);
            const int startY = eng::Random::Range(0, 4);

            Seed(seed);
            const int cards = RandomUtil::RangeInclude(7, 8);
            int stores = c == 2 ? 2 : 1;
            // The second draw happens just when cards is 7, so the order of the two conditions
            // matters. In chapter 2 its limit is 0 and it can never add a store, yet it must still
            // be made to keep the sequence in step.
            if (cards == 7 && RandomUtil::RandomIdx(100, false) < (c == 2 ? 0 : 60)) stores = 2;
            // Chapter 1 has a fixed number of events and uses no random number for it.
            const int events = c == 1 ? 3 : RandomUtil::RangeInclude(3, 4);
            const int moneyChest = RandomUtil::RandomPercent(35) ? 1 : 0;
            // One weight leaves one possible index, so the result is ignored; the call stays for
            // the number it may take from the sequence.
            RandomUtil::RandomIdxUseWeight({80});
            const int artifactStores = RandomUtil::RandomPercent(c == 3 ? 60 : 30) ? 2 : 1;
            const bool firstCardLAFrag = RandomUtil::RandomPercent(50);
            // The first merge uses a money fight unless it was card with fragment. With a chest
            // and a money merge, 1 - 1 = 0 are left, and the second merge can then only be card
            // with fragment, index 0.
            const int moneyLeft = (moneyChest ? 1 : 2) - (firstCardLAFrag ? 0 : 1);
            const int second = RandomUtil::RandomIdxUseWeight(moneyLeft >= 1 ? std::vector<int>{1000, 1000, 1000}
                                                                             : std::vector<int>{1000});
            EXPECT_EQ(n.CardStore, stores);
            EXPECT_EQ(n.Event, events);
            EXPECT_EQ(n.MoneyChest, moneyChest);
            EXPECT_EQ(n.LgdArtifactStore, artifactStores);
            // Index 0 is card with fragment, 1 money with fragment, 2 card with money. Both merges
            // can be of the same kind, which makes the count 2.
            const int cardLAFrag = (firstCardLAFrag ? 1 : 0) + (second == 0 ? 1 : 0);
            EXPECT_EQ(n.Fights.MergeFightForCardLAFragAmt, cardLAFrag) << seed;
            EXPECT_EQ(n.Fights.MergeFightForMoneyLAFragAmt, (firstCardLAFrag ? 0 : 1) + (second == 1 ? 1 : 0));
            EXPECT_EQ(n.Fights.MergeFightForCardMoneyAmt, second == 2 ? 1 : 0);
            EXPECT_EQ(
                n.Fights.FightForCardAmt + n.Fights.MergeFightForCardLAFragAmt + n.Fights.MergeFightForCardMoneyAmt,
                cards);
            EXPECT_EQ(eng::Random::Range(0, 2), startX);
            EXPECT_EQ(eng::Random::Range(0, 4), startY);
        }
    }
}

// The grid half draws the start cell first: the matrix starts where the replay says.
TEST_F(PathMapCountsTest, TheStartCellIsTheFirstDrawOfTheGrid) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Seed(seed);
        const Gen::NodeCounts n = Gen::GenNodeCounts();
        // Seeding again between the two halves makes the grid's draws independent of how many
        // numbers the counts used.
        Seed(seed * 31);
        const Gen::NodeMatrix m = Gen::GenMapOnce(n);
        Seed(seed * 31);
        // The column is drawn before the row; swapping the two calls would compare against another
        // cell.
        const int x = eng::Random::Range(0, 2);
        const int y = eng::Random::Range(0, 4);
        EXPECT_EQ(FindKind(m, "PMN_Start"), (Crdnt{x, y}));
    }
}

}  // namespace

/*
 * Checks that amounts add up per source name in the table picked by the current chapter number,
 * and that the other money tables stay empty.
 */
#include "ProfileFixture.h"
#include "game/persistence/InSessStatistic.h"

namespace {

class InSessStatisticTest : public ProfileTest {};

TEST_F(InSessStatisticTest, SourcesGoToTheCurrentChaptersTable) {
    int chapter = 0;
    TestGameCtrl().GetChapterNo = [&] { return chapter; };
    struct Case {
        int chapter;
        int expectTable;  // 1 to 4
    };
    // Chapters outside 1 to 4, here 0, 5 and -1, fall back to table 1.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {-1, 1}};
    for (const Case& c : cases) {
        InSessStatistic stat;
        // GetChapterNo reads this by reference, so set it before adding sources.
        chapter = c.chapter;
        stat.AddMoneySource(10, "GiveUpItem");
        stat.AddMoneySource(15, "GiveUpItem");
        stat.AddHPLoseSource(4, "LE_Poison");
        stat.AddHPLoseSource(-6, "LE_Poison");  // a heal records a negative loss
        for (int table = 1; table <= 4; ++table) {
            const bool hit = table == c.expectTable;
            EXPECT_EQ(stat.MoneySourceOf(table).size(), hit ? 1u : 0u) << c.chapter << " " << table;
            if (hit) {
                EXPECT_EQ(stat.MoneySourceOf(table).at("GiveUpItem"), 25);
                // 4 + (-6) = -2: the sum keeps its sign and isn't clamped at zero.
                EXPECT_EQ(stat.HPLoseSourceOf(table).at("LE_Poison"), -2);
            }
        }
    }
}

}  // namespace

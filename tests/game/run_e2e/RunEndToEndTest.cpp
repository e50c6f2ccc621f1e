// Whole runs played from the title through injected input only by the run driver: New Game, a
// character, the path map's nodes, the fights and their awards, each chapter's boss, on to the
// ending or a death and the title again. The run's end is written once: one history record, the
// soul orbs up once by what the run earned, one win or loss for the character, no run left to
// continue, and the title offers New Game. Each chapter's fights bring only that chapter's enemies.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "support/ChapterThreeKeys.h"
#include "support/ChapterTwoKeys.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

using run_driver::Report;

struct Case {
    const char* character;
    uint64_t seed;
    bool takeResets;  // a lost fight retried while resets are left
    bool easy;        // easy mode: the run ends after chapter two's boss
    int reaches;      // the chapter the run gets to at least (past chapter one's boss when 2)
    int devChapter = 0;  // the developer's chapter a new run starts in (none when 0)
};

using RunEndToEndTest = TempDirCase<Case>;

TEST_P(RunEndToEndTest, ARunFromTheTitleEndsOnceAndTheTitleOffersNewGame) {
    const Case c = GetParam();
    run_driver::Options o;
    o.character = c.character;
    o.seed = c.seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.fewestFights = true;
    o.playerChoices = true;
    // Tenth-of-a-second frames: a whole run is tens of thousands of frames even so.
    o.frameSeconds = 0.1f;
    o.takeResets = c.takeResets;
    o.easyMode = c.easy;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_NE(dev, nullptr);
    // The developer's configuration is shared by the program's cases: put back what was there.
    struct PutBack {
        DevConfSO* conf;
        int chapter;
        ~PutBack() { conf->DevChapterNo = chapter; }
    } putBack{dev, dev->DevChapterNo};
    if (c.devChapter) dev->DevChapterNo = c.devChapter;
    ASSERT_TRUE(driver.StartRun(why)) << why;
    const Report r = driver.Play();
    const std::string said = std::string(c.character) + " seed " + std::to_string(c.seed) + ": " + r.Describe();
    std::printf("%s\n", said.c_str());
    SCOPED_TRACE(said);
    EXPECT_TRUE(r.faults.empty());
    ASSERT_TRUE(r.end == Report::End::Ending || r.end == Report::End::Death);
    EXPECT_GT(r.fights, 0);
    EXPECT_GE(r.chapter, c.reaches);
    EXPECT_EQ(r.easyModeFinished, c.easy && r.end == Report::End::Ending);
    if (r.end == Report::End::Ending && c.easy) {
        // An easy run's win counts neither a win nor a loss.
        EXPECT_EQ(r.chapter, 2);
        EXPECT_EQ(r.winsAdded, 0);
        EXPECT_EQ(r.lossesAdded, 0);
    } else if (r.end == Report::End::Ending) {
        EXPECT_EQ(r.chapter, 3);
        EXPECT_EQ(r.winsAdded, 1);
        EXPECT_EQ(r.lossesAdded, 0);
    } else {
        EXPECT_EQ(r.winsAdded, 0);
        EXPECT_EQ(r.lossesAdded, 1);
    }
    // Each chapter's fights bring that chapter's enemies only.
    for (const auto& [chapter, keys] : r.enemiesMet)
        for (const auto& key : keys) {
            const bool second = ChapterTwoEnemyKeys().count(key) > 0, third = ChapterThreeEnemyKeys().count(key) > 0;
            EXPECT_TRUE(chapter == 2 ? second : chapter == 3 ? third : !second && !third)
                << "chapter " << chapter << ": " << key;
        }
    EXPECT_EQ(r.historyAdded, 1);
    EXPECT_EQ(r.orbsAdded, driver.Ctrl()->CalculateSoulOrbsToGet());
    EXPECT_FALSE(r.interruptFileLeft);
    EXPECT_TRUE(r.titleShowsNewGame);
    // Content not built yet logs its error lines (an enemy whose prefab is missing): shown, not failed.
    for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
}

INSTANTIATE_TEST_SUITE_P(Runs, RunEndToEndTest,
                         ::testing::Values(
                             // Past chapter one's boss, to a death in chapter two.
                             Case{"Warrior_Hero", 1, false, false, 2},
                             // Easy mode: through both bosses to the easy mode's end.
                             Case{"Warrior_Hero", 9, false, true, 2},
                             // A lost fight retried with the run's reset.
                             Case{"Wizard_Fire", 3, true, false, 1},
                             // From the developer's chapter three to the dark dragon knight or a death.
                             Case{"Warrior_Hero", 1, false, false, 3, 3}),
                         [](const auto& info) {
                             return std::string(info.param.character) + "_" + std::to_string(info.param.seed) +
                                    (info.param.easy ? "_easy" : "") +
                                    (info.param.devChapter ? "_chapter" + std::to_string(info.param.devChapter) : "");
                         });

}  // namespace

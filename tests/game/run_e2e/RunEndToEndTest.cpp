// Whole runs played from the title through injected input only by the run driver: New Game, a
// character, the path map's nodes, the fights and their awards, each chapter's boss, on to an
// end (a death, the easy mode's end, the ending of the dark dragon knight or of the dark mage)
// and the title again. The run's end is written once: one history record, the
// soul orbs up once by what the run earned, one win or loss for the character, no run left to
// continue, and the title offers New Game. Each chapter's fights bring only that chapter's enemies.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/ChapterThreeKeys.h"
#include "support/ChapterTwoKeys.h"
#include "support/RowSeed.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

using run_driver::Report;

enum class End { Death, Easy, BadEnding, XEnding };

struct Case {
    const char* character;
    uint64_t seed;
    End end;
    int reaches;             // the chapter the run gets to at least
    bool returning = false;  // from a returning player's profile (run_driver::ReturningPlayer)
    int difficulty = 0;      // the ladder's level (above 0 the profile holds the character's one win)
    bool takeResets = true;  // a lost fight retried while resets are left
    // A veteran: from a veteran's profile instead (run_driver::VeteranPlayer), reading the board
    // as a veteran does (fight_driver::Options::veteranTactics).
    bool veteran = false;
    // A stronger deck: the starting deck upgraded (run_driver::Options::upgradedDeck).
    bool upgradedDeck = false;
};

const char* EndName(End e) {
    return e == End::Death ? "death" : e == End::Easy ? "easy" : e == End::BadEnding ? "bad_ending" : "x_ending";
}

std::string RowName(const Case& c, uint64_t seed) {
    return std::string(c.character) + "_" + std::to_string(seed) + "_" + EndName(c.end);
}
std::string RowName(const Case& c) { return RowName(c, c.seed); }

void PrintTo(const Case& c, std::ostream* os) { *os << RowName(c); }

using RunEndToEndTest = TempDirCase<Case>;

TEST_P(RunEndToEndTest, ARunFromNewGameReachesItsEndAndWritesItOnce) {
    const Case c = GetParam();
    const uint64_t seed = row_seed::Played(c.seed);
    // A failing row says how to play it again, with the fight driver's trace.
    struct Replay {
        const Case& c;
        ~Replay() {
            if (::testing::Test::HasFailure())
                std::printf("replay: CG_FIGHT_TRACE=1 build/debug/tests/test_game_run_e2e "
                            "--gtest_filter='Runs/RunEndToEndTest.*/%s'\n",
                            RowName(c).c_str());
            if (::testing::Test::HasFailure() && getenv("CG_E2E_SEED"))
                std::printf("  with CG_E2E_SEED=%s\n", getenv("CG_E2E_SEED"));
        }
    } replay{c};
    run_driver::Options o;
    o.character = c.character;
    o.seed = seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.fewestFights = true;
    o.playerChoices = true;
    // Tenth-of-a-second frames: a whole run is tens of thousands of frames even so.
    o.frameSeconds = 0.1f;
    o.takeResets = c.takeResets;
    o.easyMode = c.end == End::Easy;
    o.returningPlayer = c.returning;
    o.veteranPlayer = c.veteran;
    o.veteranTactics = c.veteran;
    o.difficulty = c.difficulty;
    o.upgradedDeck = c.upgradedDeck;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    ASSERT_TRUE(driver.StartRun(why)) << why;
    const Report r = driver.Play();
    const std::string said = RowName(c, seed) + ": " + r.Describe();
    std::printf("%s\n", said.c_str());
    SCOPED_TRACE(said);
    EXPECT_TRUE(r.faults.empty());
    EXPECT_GT(r.fights, 0);
    EXPECT_GE(r.chapter, c.reaches);
    EXPECT_EQ(r.difficulty, c.end == End::Easy ? -1 : c.difficulty);
    EXPECT_EQ(r.easyModeFinished, c.end == End::Easy);
    switch (c.end) {
        case End::Death:
            EXPECT_EQ(r.end, Report::End::Death);
            EXPECT_EQ(r.winsAdded, 0);
            EXPECT_EQ(r.lossesAdded, 1);
            break;
        case End::Easy:
            // An easy run's win counts neither a win nor a loss.
            EXPECT_EQ(r.end, Report::End::Ending);
            EXPECT_EQ(r.chapter, 2);
            EXPECT_EQ(r.winsAdded, 0);
            EXPECT_EQ(r.lossesAdded, 0);
            break;
        case End::BadEnding:
        case End::XEnding:
            EXPECT_EQ(r.end, Report::End::Ending);
            EXPECT_EQ(r.chapter, 3);
            EXPECT_EQ(r.chapter3Boss, c.end == End::XEnding ? "DarkMage" : "DarkDragonKnight");
            EXPECT_EQ(r.winsAdded, 1);
            EXPECT_EQ(r.lossesAdded, 0);
            break;
    }
    // Chapter three's boss, when met: the dark mage on the ladder (for a character that never beat
    // it), else the dark dragon knight.
    if (!r.chapter3Boss.empty()) {
        EXPECT_EQ(r.chapter3Boss, c.difficulty >= 1 ? "DarkMage" : "DarkDragonKnight");
    }
    // Each chapter's fights bring that chapter's enemies only.
    for (const auto& [chapter, keys] : r.enemiesMet)
        for (const auto& key : keys) {
            const bool second = ChapterTwoEnemyKeys().count(key) > 0, third = ChapterThreeEnemyKeys().count(key) > 0;
            EXPECT_TRUE(chapter == 2 ? second : chapter == 3 ? third : !second && !third)
                << "chapter " << chapter << ": " << key;
        }
    // The run's end is written once.
    EXPECT_EQ(r.historyAdded, 1);
    EXPECT_EQ(r.orbsAdded, driver.Ctrl()->CalculateSoulOrbsToGet());
    EXPECT_FALSE(r.interruptFileLeft);
    EXPECT_TRUE(r.titleShowsNewGame);
    for (const std::string& e : driver.errorLines()) std::printf("  error line: %s\n", e.c_str());
}

// One row per end the player reaches, and every character in one row at least. A returning
// player's profile holds the talents bought with soul orbs (a fuller rest, more HP, the boss's
// heal, removal and the roast at a rest, more money, a cheaper card store, the card lock, more
// item slots, a second look at the awards, two resets) and chapter one passed with the hero and
// the fire wizard (run_driver::ReturningPlayer); at difficulty 1 it also holds the character's
// one win, which opens the ladder.
// A veteran (run_driver::VeteranPlayer, every talent at its top level, and the fight driver's
// veteran reading of the board) gets past chapter two's boss at the ladder's level 1 and meets the
// dark mage. The two rare endings also take a stronger deck, every card upgraded as it joins
// (Case::upgradedDeck): the dragon's fight at its full numbers (180, 120 and 160 HP) is beyond a
// returning player's runs (no hero's seed of 1 to 200 won it), and without that deck about one
// veteran seed in 100 of 1 to 200 won the bad ending or the X ending; with it about one seed in 20
// wins the bad ending and one in 6 the X ending.
INSTANTIATE_TEST_SUITE_P(Runs, RunEndToEndTest,
                         ::testing::Values(
                             // A fresh profile: a lost fight retried with the run's reset, then a death.
                             Case{"Wizard_Fire", 3, End::Death, 1},
                             // Easy mode, a fresh profile: through both bosses to the easy mode's end.
                             Case{"Warrior_Hero", 14, End::Easy, 2, false, 0, false},
                             // A returning player: through chapter two's boss to a death in chapter three.
                             Case{"Warrior_Hero", 5, End::Death, 3, true},
                             // A veteran trickster through the dragon, the knight and the dark dragon
                             // knight to the bad ending.
                             Case{"Trickster_FS", 6, End::BadEnding, 3, true, 0, true, true, true},
                             // Returning players' deaths in chapters two and one.
                             Case{"Warrior_Defense", 1, End::Death, 2, true},
                             Case{"Warrior_Berserker", 4, End::Death, 2, true},
                             Case{"Warrior_Vagrant", 2, End::Death, 1, true},
                             Case{"Trickster_FS", 4, End::Death, 2, true},
                             Case{"Wizard_Normal", 1, End::Death, 1, true},
                             // A returning player's artifact store whose artifact trades two cards
                             // for one, offered on its card confirm.
                             Case{"Wizard_Normal", 117, End::Death, 1, true},
                             // A returning player with a win: the ladder's level 1.
                             Case{"Wizard_Lightning", 1, End::Death, 1, true, 1},
                             // A veteran at the ladder's level 1: through chapter two's boss to a
                             // death at the dark mage.
                             Case{"Warrior_Berserker", 2, End::Death, 3, true, 1, true, true},
                             // A veteran at the ladder's level 1 beats the dark mage: the X ending.
                             Case{"Warrior_Berserker", 7, End::XEnding, 3, true, 1, true, true, true}),
                         [](const auto& info) { return RowName(info.param); });

}  // namespace

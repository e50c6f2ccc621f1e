// A first fight of each character, played end to end through injected input by the fight
// driver: the run started with no resets left, a chapter-one normal stage from a fixed seed,
// fought to a win or a defeat within a bound of game time. The end reaches the run exactly
// once either way. The hero's first player turn is saved to build/<preset>/screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Display.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using fight_driver::Report;

using FirstFightEndToEndTest = TempDirCase<std::string>;

// The seeded first fight of a run of the character, saving to the folder.
fight_driver::Options FirstFight(const std::string& character, const std::filesystem::path& saveDir) {
    fight_driver::Options o;
    o.character = character;
    o.seed = 20261227;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = saveDir;
    return o;
}

// The fight played to its end by the driver (a failure when it does not start), and what it reached.
Report PlayToTheEnd(const fight_driver::Options& o) {
    fight_driver::Driver driver(o);
    std::string why;
    if (!driver.Start(why)) {
        ADD_FAILURE() << why;
        return {};
    }
    return driver.Play();
}

TEST_P(FirstFightEndToEndTest, OneFightEndsInAWinOrADefeatThatReachesTheRunOnce) {
    const std::string character = GetParam();
    fight_driver::Options o = FirstFight(character, dir / "save");
    const bool hero = character == "Warrior_Hero";
    const std::string shot = std::string(CG_SCREENS_DIR) + "/first_player_turn.png";
    bool shotSaved = false;
    if (hero) {
        // The screen is opened for the shot only: the fight itself runs without drawing.
        o.onFirstPlayerTurn = [&] {
            std::filesystem::create_directories(CG_SCREENS_DIR);
            if (!eng::Display::Open({true, 720, 1280, "cardgrid"})) return;
            eng::Display::RenderNow();
            shotSaved = eng::Display::SaveScreenshot(shot);
            eng::Display::Close();
        };
    }
    const Report r = PlayToTheEnd(o);
    SCOPED_TRACE(character + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    ASSERT_NE(r.end, Report::End::None);
    EXPECT_TRUE(r.stageGone);
    // A wizard starts at 0 points and is never refilled: its free mana cards must get it going.
    EXPECT_GT(r.cardsPlayed, 0) << "the player's side played its cards";
    if (r.end == Report::End::Lost) {
        EXPECT_EQ(r.deathScreens, 1);
        EXPECT_EQ(r.awardScreens, 0);
        EXPECT_EQ(r.deathsAdded, 1);
        EXPECT_EQ(r.historyAdded, 1);
        EXPECT_EQ(r.defeatCountAdded, 1);
        EXPECT_TRUE(r.legacyOfThisRun);
        EXPECT_EQ(r.stageWinTriggers, 0);
    } else {
        EXPECT_EQ(r.awardScreens, 1);
        EXPECT_EQ(r.deathScreens, 0);
        EXPECT_EQ(r.stageWinTriggers, 1);
        EXPECT_EQ(r.fightFinishAdded, 1);
        EXPECT_EQ(r.historyAdded, 0);
        EXPECT_EQ(r.deathsAdded, 0);
    }
    if (hero) {
        EXPECT_TRUE(shotSaved);
        ASSERT_TRUE(std::filesystem::exists(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 1000u);
        std::printf("The hero's first player turn: %s\n", shot.c_str());
    }
}

// Chapter one's first normal fight holds no soul orbs and its second always holds 1: the fight
// hands it to an enemy of the board, which drops it when it dies, and it reaches the run and the
// fight's count before the award screen opens.
TEST_F(FirstFightEndToEndTest, AWonFightDropsItsShareOfTheChaptersSoulOrbsToTheRun) {
    struct Case {
        int normalFightsBefore, soulOrbs;
    };
    for (Case k : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE("after " + std::to_string(k.normalFightsBefore) + " normal fights");
        fight_driver::Options o = FirstFight("Warrior_Hero", dir / ("save" + std::to_string(k.normalFightsBefore)));
        o.normalFightsBefore = k.normalFightsBefore;
        const Report r = PlayToTheEnd(o);
        SCOPED_TRACE(r.Describe());
        EXPECT_TRUE(r.faults.empty());
        ASSERT_EQ(r.end, Report::End::Won);
        EXPECT_EQ(r.soulOrbBudget, k.soulOrbs);
        EXPECT_EQ(r.soulOrbsAdded, k.soulOrbs);
        EXPECT_EQ(r.soulOrbsCountedAtAward, k.soulOrbs);
    }
}

// The hero's first fight, won by a player who only points and taps at screen points: the start
// cell, the cards, their target cells (twice where a release cell asks for it), the walks, the
// unselect and end-round buttons (the end-round button in its shipped long-press form, held),
// and the award screen's items and buttons. No key is pressed.
TEST_F(FirstFightEndToEndTest, TheHerosFirstFightIsWonByTapsAtScreenPointsAlone) {
    fight_driver::Options o = FirstFight("Warrior_Hero", dir / "save");
    o.tapsOnly = true;
    const Report r = PlayToTheEnd(o);
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(r.end, Report::End::Won);
    EXPECT_EQ(r.awardScreens, 1);
    EXPECT_TRUE(r.stageGone);
    EXPECT_EQ(r.keys, 0);
    EXPECT_GT(r.cardsPlayed, 0);
    EXPECT_GT(r.rounds, 1) << "the turn was ended by the button";
    EXPECT_GT(r.taps, r.cardsPlayed);
}

// Not part of the suite: writes every enemy decision line of a few whole fights to the file
// CG_TRACE_OUT names, so a change to the enemy's decision can be diffed on generated
// chapter-one boards (run with --gtest_also_run_disabled_tests before and after).
TEST_F(FirstFightEndToEndTest, DISABLED_WritesTheEnemyDecisionsOfWholeFights) {
    const char* outPath = std::getenv("CG_TRACE_OUT");
    if (!outPath) GTEST_SKIP() << "CG_TRACE_OUT names no file";
    std::ofstream out(outPath, std::ios::binary);
    for (const char* character : {"Warrior_Hero", "Warrior_Berserker", "Warrior_Defense"})
        for (uint64_t seed : {20261227ull, 7ull, 1234ull}) {
            std::vector<std::string> lines;
            const int id = eng::Log::AddListener([&lines](eng::LogLevel, const std::string& text, const std::string&) {
                if (text.find("【AI】") != std::string::npos || text.find("使用卡牌") != std::string::npos)
                    lines.push_back(text);
            });
            fight_driver::Options o;
            o.character = character;
            o.seed = seed;
            o.assets = CG_TEST_ASSETS;
            o.saveDir = dir / (std::string(character) + std::to_string(seed));
            std::string why;
            {
                fight_driver::Driver driver(o);
                if (driver.Start(why)) {
                    const Report r = driver.Play();
                    out << "fight " << character << " " << seed << ": " << r.Describe() << "\n";
                } else {
                    out << "fight " << character << " " << seed << " did not start: " << why << "\n";
                }
            }
            eng::Log::RemoveListener(id);
            for (const auto& l : lines) out << l << "\n";
            GameAPPGlobal::Clear();
            eng::Engine::Reset();
        }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, FirstFightEndToEndTest, ::testing::ValuesIn(fight_driver::Characters()),
                         [](const auto& info) { return info.param; });

}  // namespace

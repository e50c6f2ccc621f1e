// A first fight of each character, played end to end through injected input by the fight
// driver: the run started with no resets left, a chapter-one normal stage from a fixed seed,
// fought to a win or a defeat within a bound of game time. The end reaches the run exactly
// once either way. The hero's first player turn is saved to build/<preset>/screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Display.h"
#include "support/FightDriver.h"

namespace {

using fight_driver::Report;

class FirstFightEndToEndTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cg-fight-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::Clear();
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_P(FirstFightEndToEndTest, OneFightEndsInAWinOrADefeatThatReachesTheRunOnce) {
    const std::string character = GetParam();
    fight_driver::Options o;
    o.character = character;
    o.seed = 20261227;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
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
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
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

INSTANTIATE_TEST_SUITE_P(EachCharacter, FirstFightEndToEndTest, ::testing::ValuesIn(fight_driver::Characters()),
                         [](const auto& info) { return info.param; });

}  // namespace

// Chapter two's normal fights played by the fight driver: the desert's enemies in a party of the
// first and of the last difficulty, for each character, end without a stall; the hero's first
// fight writes build/<preset>/screens/fight_chapter2.png.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "support/ChapterTwoKeys.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

using Report = fight_driver::Report;
using ChapterTwoFightEndToEndTest = TempDirCase<std::string>;

TEST_P(ChapterTwoFightEndToEndTest, AFightOfTheFirstAndOfTheLastDifficultyEndsWithTheDesertsEnemies) {
    const std::string character = GetParam();
    for (int difficulty : {1, 4}) {
        SCOPED_TRACE(character + " difficulty " + std::to_string(difficulty));
        fight_driver::Options o;
        o.character = character;
        o.seed = 20261229;
        o.chapter = 2;
        o.difficulty = difficulty;
        o.assets = CG_TEST_ASSETS;
        o.saveDir = dir / ("save" + std::to_string(difficulty));
        bool shotSaved = false;
        std::set<std::string> met;
        if (character == "Warrior_Hero" && difficulty == 1)
            o.onFirstPlayerTurn = [&] { shotSaved = Shot("fight_chapter2.png"); };
        o.onFrame = [&] {
            if (StageCtrl* stage = StageCtrl::Current()) {
                for (Enemy* e : stage->GetAllEnemies(false)) met.insert(e->NameKey);
            }
        };
        fight_driver::Driver driver(o);
        std::string why;
        ASSERT_TRUE(driver.Start(why)) << why;
        const Report r = driver.Play();
        SCOPED_TRACE(r.Describe());
        EXPECT_TRUE(r.faults.empty());
        EXPECT_NE(r.end, Report::End::None);
        EXPECT_TRUE(r.stageGone);
        ASSERT_FALSE(met.empty());
        for (const auto& key : met) EXPECT_TRUE(ChapterTwoEnemyKeys().count(key)) << key;
        if (character == "Warrior_Hero" && difficulty == 1) {
            EXPECT_TRUE(shotSaved);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoFightEndToEndTest,
                         ::testing::ValuesIn(fight_driver::Characters()));

}  // namespace

// Chapter two's normal fights played by the fight driver: the desert's enemies in a party of the
// first and of the last difficulty, for each character, end without a stall; the hero's first
// fight writes build/<preset>/screens/fight_chapter2.png. The rune golem's fight raises its pillars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/map/Map64Ctrl.h"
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

// Each elite and boss fight of chapter two, seeded, ends without a stall; in the rune golem's the
// golem raises its unstable pillars on the grid.
using ChapterTwoEliteAndBossEndToEndTest = TempDirCase<std::string>;

TEST_P(ChapterTwoEliteAndBossEndToEndTest, TheFightEndsAndTheRuneGolemRaisesItsPillars) {
    const std::string conf = GetParam();
    const bool golemFight = conf == "Boss_RuneGolem";
    fight_driver::Options o;
    o.seed = 20261229;
    o.chapter = 2;
    o.stageType = conf.rfind("Boss_", 0) == 0 ? StageKinds::EStageType::Boss : StageKinds::EStageType::Elite;
    o.fightConfName = conf;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    int mostPillars = 0;
    std::set<std::string> met;
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        if (!map) return;
        for (Enemy* e : stage->GetAllEnemies(false)) met.insert(e->NameKey);
        int pillars = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (const Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt({x, y}))
                    for (OnFloorThing* t : *here) pillars += dynamic_cast<OFTC_UnstablePillar*>(t) != nullptr;
        mostPillars = std::max(mostPillars, pillars);
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    const Report r = driver.Play();
    SCOPED_TRACE(conf + ": " + r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, Report::End::None);
    ASSERT_FALSE(met.empty());
    for (const auto& key : met) EXPECT_TRUE(ChapterTwoEnemyKeys().count(key)) << key;
    if (golemFight) {
        EXPECT_TRUE(met.count("e_boss_runeGolem"));
        EXPECT_GE(mostPillars, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFight, ChapterTwoEliteAndBossEndToEndTest,
                         ::testing::Values("Elite_Centipede", "Elite_LizardTyrant", "Boss_ShamanKing",
                                           "Boss_RuneGolem"));

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoFightEndToEndTest,
                         ::testing::ValuesIn(fight_driver::Characters()));

}  // namespace

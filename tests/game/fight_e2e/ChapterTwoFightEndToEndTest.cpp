// Chapter two's normal fights played by the fight driver: the desert's enemies in a party of the
// first and of the last difficulty, for each character, end without a stall; the hero's first
// fight writes build/<preset>/screens/fight_chapter2.png. The rune golem's fight raises its pillars;
// a held Tremorg rises under the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTExplodingProps.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "support/ChapterFight.h"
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
        fight_driver::Options o = fight_driver::ChapterTwoFight(character, difficulty, CG_TEST_ASSETS,
                                                                dir / ("save" + std::to_string(difficulty)));
        bool shotSaved = false;
        std::set<std::string> met;
        if (character == "Warrior_Hero" && difficulty == 1)
            o.onFirstPlayerTurn = [&] { shotSaved = Shot("fight_chapter2.png"); };
        const Report r = fight_driver::PlayNotingEnemies(std::move(o), ChapterTwoEnemyKeys(), met);
        EXPECT_NE(r.end, Report::End::None) << r.Describe();
        if (character == "Warrior_Hero" && difficulty == 1) { EXPECT_TRUE(shotSaved); }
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
        int pillars = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (const Map64Ctrl::OFTList* here = map->GetOnFloorThingsByCrdnt({x, y}))
                    for (OnFloorThing* t : *here) pillars += dynamic_cast<OFTC_UnstablePillar*>(t) != nullptr;
        mostPillars = std::max(mostPillars, pillars);
    };
    SCOPED_TRACE(conf);
    const Report r = fight_driver::PlayNotingEnemies(std::move(o), ChapterTwoEnemyKeys(), met);
    EXPECT_NE(r.end, Report::End::None) << r.Describe();
    if (golemFight) {
        EXPECT_TRUE(met.count("e_boss_runeGolem"));
        EXPECT_GE(mostPillars, 6);
    }
}

// A seeded fight of the third difficulty holds a Tremorg back: it arrives hidden under the cell
// the player stands on, with the warning there and no body on the grid, and later bursts out at
// the cell it warned of.
using ChapterTwoTremorgEndToEndTest = TempDirCase<int>;

TEST_F(ChapterTwoTremorgEndToEndTest, TheHeldTremorgRisesUnderThePlayerAndBurstsOutAtItsWarning) {
    fight_driver::Options o = fight_driver::ChapterTwoFight("Warrior_Hero", 3, CG_TEST_ASSETS, dir / "save");
    o.seed = 20261103;
    eng::Ref<Enemy> tremorg;
    bool heldAtStart = false, arrivedUnderPlayer = false, bodyOffGrid = false, cameOut = false;
    bool cameOutAtWarning = false;
    Crdnt warned{-1, -1}, warnedBeforeComingOut{-1, -1};
    o.onFirstPlayerTurn = [&] {
        if (StageCtrl* stage = StageCtrl::Current())
            for (const auto& rec : stage->DelayToBornOFTList)
                heldAtStart = heldAtStart || rec.OnFloorThingPath.find("Enemy028_Tremorg") != std::string::npos;
    };
    o.onFrame = [&] {
        StageCtrl* stage = StageCtrl::Current();
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        OnFloorThing* player = stage ? stage->PlayerRuntime.Get() : nullptr;
        if (!map || !player) return;
        if (!tremorg)
            for (Enemy* e : stage->GetAllEnemies(false))
                if (e->NameKey == "e_028_tremorg") tremorg = e;
        Enemy* t = tremorg.Get();
        if (!t || t->HasDead()) return;
        HSV3ZoneCtrl* zone = t->actionEarlyHLZoneCtrl.Get();
        const auto slices = zone ? zone->GetAllInfoInSlices() : std::vector<HighlightTileInfo>{};
        if (t->IsHidingSomewhere && !slices.empty()) {
            if (warned.x < 0) {
                // The first frame it is seen: its entrance has just put it under the player.
                warned = slices.front().Crdnt;
                arrivedUnderPlayer = warned == player->Crdnt && slices.front().SliceName == "ImpaleWarning";
                bodyOffGrid = map->GetOnFloorThingTypeHere<Enemy>(warned) != t;
            }
            warnedBeforeComingOut = slices.front().Crdnt;
        }
        if (!cameOut && warned.x >= 0 && !t->IsHidingSomewhere && !t->IsAnyActOrSeriesRunning()) {
            cameOut = true;
            cameOutAtWarning = t->Crdnt == warnedBeforeComingOut;
        }
    };
    std::set<std::string> met;
    const Report r = fight_driver::PlayNotingEnemies(std::move(o), ChapterTwoEnemyKeys(), met);
    SCOPED_TRACE(r.Describe());
    EXPECT_NE(r.end, Report::End::None);
    EXPECT_TRUE(heldAtStart);
    ASSERT_GE(warned.x, 0) << "the Tremorg never arrived hidden";
    EXPECT_TRUE(arrivedUnderPlayer) << warned.x << "," << warned.y;
    EXPECT_TRUE(bodyOffGrid);
    EXPECT_TRUE(cameOut);
    EXPECT_TRUE(cameOutAtWarning) << warnedBeforeComingOut.x << "," << warnedBeforeComingOut.y;
}

INSTANTIATE_TEST_SUITE_P(EachFight, ChapterTwoEliteAndBossEndToEndTest,
                         ::testing::Values("Elite_Centipede", "Elite_LizardTyrant", "Boss_ShamanKing",
                                           "Boss_RuneGolem"));

INSTANTIATE_TEST_SUITE_P(EachCharacter, ChapterTwoFightEndToEndTest, ::testing::ValuesIn(fight_driver::Characters()));

}  // namespace

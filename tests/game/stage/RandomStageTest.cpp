// The random stage generator: the recipe records, the height map, water shapes, smears,
// obstacles and connectivity, the player, enemies and traps, and a seeded sweep over chapters
// and map forms that every stage passes the final check.
#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "engine/core/Random.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/RandomUtil.h"
#include "game/map/Noise.h"
#include "game/map/StageGenerator.h"
#include "game/run/NormalModeCtrl.h"

namespace {
using EMapForm = ChapterStageTerrainBuildDef::EMapForm;

// The match is by substring, so one helper counts a single prefab by its name or a whole family by
// a piece of its folder, such as "Prefabs/Enemies/". A part that also begins a longer name counts
// that one too.
int CountPath(const StageGenerator::StageGenerateData& d, const std::string& part) {
    int n = 0;
    for (auto& t : d.TileDataList) n += t.OnFloorThingPath.find(part) != std::string::npos;
    return n;
}
int CountFloor(const std::vector<MapGenTileData>& tiles, const std::string& floor) {
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [&](auto& t) { return t.FloorName == floor; }));
}
// The cap is the largest number of tiles the floor may cover. The default of -1 leaves it open,
// which is how a single entry can floor all 64 cells, while a cap of 10 stops after ten.
TerrainFloorUseDef Use(const std::string& name, int lo, int hi, int cap = -1) {
    TerrainFloorUseDef u;
    u.FloorName = name;
    u.UseWeightRng = {lo, hi};
    u.AtMostIfPick = cap;
    return u;
}
// Each path becomes its own build define in one group, and the pick range says how many of them
// are drawn. With the defaults one path is picked, so a group with a single path has a known
// outcome.
TerrainBuildGroupDef Group(std::vector<std::string> paths, int pickLo = 1, int pickHi = 1, int rate = 50) {
    TerrainBuildGroupDef g;
    g.UseRate = rate;
    g.PickAmtRng = {pickLo, pickHi};
    for (auto& p : paths) {
        TerrainBuildDef d;
        d.OFTPath = p;
        g.BuildDefines.push_back(d);
    }
    return g;
}
const std::string kTree = "Prefabs/OnMapThings/Forest/Obstacles/OFT_Tree1";
const std::string kStone = "Prefabs/OnMapThings/Forest/Obstacles/OFT_StoneGray";
const std::string kGroupRock = "Prefabs/OnMapThings/Forest/Obstacles/OFT_GroupRock";
}  // namespace

class RandomStageTest : public StageTest {
protected:
    // The base fixture is set up first because the templates, the fight configuration and the run
    // used here come from it. Individual tests overwrite the budgets and the enemy list where they
    // need exact numbers.
    void SetUp() override {
        StageTest::SetUp();
        GameAPPGlobal::Conf_ChapterStageMapEnv =
            GameAPPGlobal::LoadConfAsset<ChapterStageMapEnvConfSO>("Conf_Chapter/StageMapEnvConf");
        ASSERT_TRUE(GameAPPGlobal::Conf_ChapterStageMapEnv);
        // This is a copy by value, taken before a test edits the global configuration. Tests that
        // empty or rewrite the live recipe list can still read the shipped recipes from it.
        shipped = *GameAPPGlobal::Conf_ChapterStageMapEnv;
        EnemyTemplate("Grunt", 50);
        EnemyTemplate("Brute", 100);
        EnemyTemplate("XGrunt", 60);
        conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        conf->EnemyConfs = {E("Grunt"), E("Brute")};
        conf->EnemyTypePickRng = {1, 2};
        conf->TotalFTPowOnStage = 200;
        conf->TotalFTPowThisFight = 300;
        // The counter is static and outlives a test, so it starts again at zero here. Several
        // tests compare it with an exact number.
        StageGenerator::PlainStageCount = 0;
    }
    void TearDown() override {
        GameAPPGlobal::Conf_ChapterStageMapEnv.reset();
        StageTest::TearDown();
    }
    // A one-recipe configuration for chapter 1 with a single grass zone.
    ChapterStageTerrainBuildDef& OwnRecipe() {
        // The live list is emptied first, so the recipe built here is the one the generator can
        // find. The caller receives a reference into that list and edits it in place; clearing or
        // growing the list afterwards leaves the reference dangling.
        auto& list = GameAPPGlobal::Conf_ChapterStageMapEnv->ChapterStageTerrainBuildDefines;
        list.clear();
        ChapterStageTerrainBuildDef r;
        r.ChapterNo = 1;
        r.IsFixedMapForm = true;
        r.FixedMapForm = EMapForm::Single;
        TerrainHeightSegDef seg;
        seg.Name = "S";
        seg.FloorsToUse = {Use("GrassLand", 100, 100)};
        r.HeightGroupDefList = {seg};
        list.push_back(r);
        return list.back();
    }
    // A missing result is recorded as a failure and replaced by an empty stage, so the caller's
    // loop goes on instead of dereferencing nothing. The defaulted parameters leave the chapter to
    // be set through the run.
    StageGenerator::StageGenerateData Gen(const StageGenParamDefine& p = {}) {
        auto d = StageGenerator::GenRandomStageData(p, conf);
        EXPECT_TRUE(d);
        return d ? *d : StageGenerator::StageGenerateData{};
    }

    ChapterStageMapEnvConfSO shipped;
    ConfStageFight* conf = nullptr;
};

TEST_F(RandomStageTest, RecipeRecords) {
    PerlinNoiseFloorConfDef bands;
    for (float h : {0.3f, 0.6f, 1.0f}) {
        PerlinNoiseFloorHRegionDef b;
        b.ToHeight = h;
        OverlayFloor f;
        // The name is the upper bound times ten, cut to an integer, giving B3, B6 and B10. The
        // checks below show that a bound belongs to its own band: 0.3 is still B3, 0.31 is B6, and
        // anything above the last bound has no name.
        f.FloorName = "B" + std::to_string(static_cast<int>(h * 10));
        b.PossibleFloorNames = {f};
        bands.RegionList.push_back(b);
    }
    EXPECT_EQ(bands.GetFloorNameByHeight(0.3f), "B3");
    EXPECT_EQ(bands.GetFloorNameByHeight(0.31f), "B6");
    EXPECT_EQ(bands.GetFloorNameByHeight(1.0f), "B10");
    EXPECT_EQ(bands.GetFloorNameByHeight(1.01f), "");

    ChapterStageTerrainBuildDef r;
    // All the weight lies on one form, so each of the twenty draws must return it whatever the
    // generator's state.
    r.MapFormRateSingle = 0;
    r.MapFormRateTwoPieces = 100;
    r.MapFormRateSubjectOverlay = 0;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.GetRandomMapForm(), EMapForm::TwoPieces);
    const auto before = eng::Random::Generator().Next();
    // The first value after seeding with 5 is noted, then the same seed is set again and the pick
    // is made on an empty list. If the pick consumed a draw, the next value would be the second of
    // the sequence and every later seeded result would shift.
    eng::Random::InitState(5);
    const auto expected = eng::Random::Generator().Next();
    eng::Random::InitState(5);
    EXPECT_EQ(r.PickRandomHeightSeg(), nullptr);  // no segment, no draw
    EXPECT_EQ(eng::Random::Generator().Next(), expected);
    (void)before;
}

TEST_F(RandomStageTest, HeightMap) {
    // With nothing summed all heights are equal, so the range used for normalising is zero. The
    // map must then hold plain zeros; a NaN from dividing by that range would fail the comparison.
    auto flat = Noise::GenerateNoiseMap(8, 8, 3, 4, 0, 0.5f, 2, {0, 0});
    for (auto& col : flat)
        for (float v : col) EXPECT_EQ(v, 0);
    // Scales of zero and below are expected to act like 0.0001, which keeps the coordinates from
    // being divided by zero. The three maps are therefore equal cell by cell.
    EXPECT_EQ(Noise::GenerateNoiseMap(8, 8, 9, 0, 2, 0.5f, 2, {3, 4}),
              Noise::GenerateNoiseMap(8, 8, 9, -5, 2, 0.5f, 2, {3, 4}));
    EXPECT_EQ(Noise::GenerateNoiseMap(8, 8, 9, 0, 2, 0.5f, 2, {3, 4}),
              Noise::GenerateNoiseMap(8, 8, 9, 0.0001f, 2, 0.5f, 2, {3, 4}));
    for (int seed = 1; seed < 40; ++seed) {
        auto m = Noise::GenerateNoiseMap(8, 8, seed, 3.5f, 3, 0.5f, 2, {17, 23});
        EXPECT_EQ(m, Noise::GenerateNoiseMap(8, 8, seed, 3.5f, 3, 0.5f, 2, {17, 23}));
        // Both start values lie outside 0 .. 1 on the wrong side, so the first cell replaces them.
        // The exact comparison with 0 and 1 holds because the extremes themselves are what the map
        // is normalised by.
        float lo = 2, hi = -1;
        for (auto& col : m)
            for (float v : col) lo = std::min(lo, v), hi = std::max(hi, v);
        EXPECT_EQ(lo, 0) << seed;
        EXPECT_EQ(hi, 1) << seed;
    }
    // Values rising along the visit order still normalise to 0 .. 1: the first cell is the lowest.
    auto ramp = Noise::GenerateNoiseMap(4, 1, 1, 1000, 1, 1, 1, {0.1f, 0.1f});
    float lo = 2, hi = -1;
    for (auto& col : ramp) lo = std::min(lo, col[0]), hi = std::max(hi, col[0]);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
}

// The test replays the generator's own draws from the same seed to learn both ends of the river,
// then seeds again and lets the generator run. It depends on the order and number of draws in
// GenARiverCross: one more draw ahead of these would make the predicted ends wrong.
TEST_F(RandomStageTest, RiverCrossRedrawsAnEqualEnd) {
    bool sawRedraw = false;
    for (int seed = 0; seed < 400; ++seed) {
        eng::Random::InitState(seed);
        const int a = eng::Random::Range(1, 8);
        int b = eng::Random::Range(1, 8);
        const bool redraw = a == b;
        // The upper bound is exclusive, so an equal end at 4 or above is drawn again from 1 .. 3,
        // and a lower one from 3 .. 7. An end of 3 can draw 3 once more, and the river then stays
        // straight.
        if (redraw) b = a >= 4 ? eng::Random::Range(1, 4) : eng::Random::Range(3, 8);
        eng::Random::InitState(seed);
        auto river = RandomMapSubjectGenerator::GenARiverCross();
        // The river crosses eight cells and adds one for each step between its ends: ends 2 and 6
        // give 8 + 4 = 12 tiles, equal ends give 8.
        EXPECT_EQ(static_cast<int>(river.size()), 8 + std::abs(b - a)) << seed;
        std::set<std::pair<int, int>> cells;
        for (auto& t : river) {
            EXPECT_EQ(t.FloorName, "Water");
            cells.insert({t.Crdnt.x, t.Crdnt.y});
        }
        // A repeated cell would shrink the set but not the list, so equal sizes prove that the
        // bend does not lay a tile twice.
        EXPECT_EQ(cells.size(), river.size());
        if (redraw && a == 5) {
            sawRedraw = true;
            EXPECT_GE(b, 1);
            EXPECT_LE(b, 3);
        }
    }
    // Without this the range check on the second draw could pass simply because no seed reached
    // it.
    EXPECT_TRUE(sawRedraw);
}

// Seeds are searched until the replayed draws lead to the angled style with the value 6, then the
// generator runs on that seed. The shape is compared as a set, so the order of the tiles does not
// matter.
TEST_F(RandomStageTest, AngleSideWithPSix) {
    bool seen = false;
    for (int seed = 0; seed < 2000 && !seen; ++seed) {
        eng::Random::InitState(seed);
        const int k = RandomUtil::RandomIdx(4, false);
        const int style = RandomUtil::RandomIdxUseWeight({10, 10});
        // The result is not needed, but the draw must be made: the generator takes it between the
        // style and the position, and leaving it out would shift the next Range.
        RandomUtil::RandomIdxUseWeight({80, 20});
        if (style != 0 || eng::Random::Range(0, 7) != 6) continue;
        seen = true;
        eng::Random::InitState(seed);
        auto side = RandomMapSubjectGenerator::GenRiverOrSwamptSides();
        const auto m = GridMapUtils::GetClockwiseRotateCrdntsAtRightAngles(k);
        std::set<std::pair<int, int>> expected, got;
        // The shape is written for the unrotated map and turned through the table for k. It covers
        // five cells of column 6 and all eight of column 7, thirteen in total.
        for (int y = 0; y <= 4; ++y) expected.insert({m[6][y].x, m[6][y].y});
        for (int y = 0; y <= 7; ++y) expected.insert({m[7][y].x, m[7][y].y});
        for (auto& t : side) got.insert({t.Crdnt.x, t.Crdnt.y});
        EXPECT_EQ(got, expected);
    }
    EXPECT_TRUE(seen);
}

TEST_F(RandomStageTest, SmearsAndTheirSecondLayer) {
    auto& r = OwnRecipe();
    auto& seg = r.HeightGroupDefList[0];
    seg.FloorSmearChancePercent = 100;
    TerrainFloorSmearDef s;
    s.FloorName = "Sand_L";
    s.SubFloorName = "Sand_H";
    s.SubFloorPercent = {50, 50};
    // Half of each smear goes to the second layer, and halves round to the even neighbour: 5 gives
    // 2.5 and so 2 cells with 3 left, 7 gives 3.5 and so 4 cells with 3 left. A smear of one cell
    // is expected to leave nothing.
    struct Case {
        int size, first, second;
    } cases[] = {{1, 0, 0}, {5, 3, 2}, {7, 3, 4}};
    for (auto& c : cases) {
        // Making the total equal to the amount per group leaves room for exactly one smear of the
        // wanted size, which keeps the counts below the same for each seed.
        s.TotalAmountRng = {c.size, c.size};
        s.AmountPerGroupRng = {c.size, c.size};
        seg.FloorSmearDefList = {s};
        for (int seed = 0; seed < 10; ++seed) {
            eng::Random::InitState(seed);
            std::vector<GenMapZone> zones;
            auto tiles = StageGenerator::GenMapEnvRandom({}, r, zones);
            ASSERT_TRUE(tiles);
            // Smears repaint existing tiles, so the map keeps its 64 entries.
            EXPECT_EQ(tiles->size(), 64u);
            EXPECT_EQ(CountFloor(*tiles, "Sand_L"), c.first) << c.size;
            EXPECT_EQ(CountFloor(*tiles, "Sand_H"), c.second) << c.size;
        }
    }
}

TEST_F(RandomStageTest, NoiseFloorsOnlyItsOwnZone) {
    // A two-piece map whose zones both floor by noise: still one floor per cell.
    auto& r = OwnRecipe();
    r.FixedMapForm = EMapForm::TwoPieces;
    r.HeightGroupDefList[0].FloorMethod = TerrainHeightSegDef::EFloorMethod::UseNoiseFloor;
    // The bands come from the saved copy because OwnRecipe has already emptied the live list.
    r.PerlinNoiseFloorConf = shipped.GetTerrainBuildDef(1)->PerlinNoiseFloorConf;
    r.PerlinNoiseFloorConf.RegionList.pop_back();  // heights above 0.75 lie in no band now
    for (int seed = 0; seed < 30; ++seed) {
        eng::Random::InitState(seed);
        auto d = Gen();
        EXPECT_EQ(StageGenerator::CheckFinishedStage(d, {}, GridMapUtils::GetFullMapCrdnts()), "");
        std::set<std::pair<int, int>> cells;
        for (auto& t : d.TileDataList) cells.insert({t.Crdnt.x, t.Crdnt.y});
        // Both counts are needed. A zone that floored the other zone's cells as well would add
        // entries to the list while the set of cells stayed at 64.
        EXPECT_EQ(cells.size(), 64u);
        EXPECT_EQ(d.TileDataList.size(), 64u);
        EXPECT_EQ(CountFloor(d.TileDataList, "LoessLand"), 0);  // the removed band's floor
    }
    // The plain stage would also have 64 cells, so this shows that the tiles really came from the
    // recipe and that a height without a band does not make the generator give up.
    EXPECT_EQ(StageGenerator::PlainStageCount, 0);
    EXPECT_GT(CountLines(eng::LogLevel::Warning, "lies in no band"), 0);
}

TEST_F(RandomStageTest, ZonesNeedTenUsableTilesForObstacles) {
    auto& r = OwnRecipe();
    r.MainZoneObstacleDensityRng = {0.3f, 0.3f};
    auto& seg = r.HeightGroupDefList[0];
    seg.OFTBuildGroups = {Group({kStone})};
    for (int usable : {9, 10}) {
        // The cap fixes how many cells can take an obstacle, and water fills the rest without
        // counting as usable. Nine usable cells must give the log line and no stone; ten must give
        // stones and no log line.
        seg.FloorsToUse = {Use("GrassLand", 100, 100, usable), Use("Water", 1, 1)};
        // The captured log is emptied so that a message from the pass with nine tiles is not
        // counted in the pass with ten.
        lines.clear();
        eng::Random::InitState(3);
        auto d = Gen();
        EXPECT_EQ(CountPath(d, "OFT_StoneGray") > 0, usable == 10) << usable;
        EXPECT_EQ(CountLines(eng::LogLevel::Log, "可放置环境障碍物对象的地块数低于10") > 0, usable == 9);
    }
}

TEST_F(RandomStageTest, ChapterTwoCapsObstaclesAfterAGroupObstacle) {
    auto& r = OwnRecipe();
    // The density is set high on purpose, so that a low count of stones in chapter two can only
    // come from the cap. Chapter one runs the same seeds and has to exceed five.
    r.MainZoneObstacleDensityRng = {0.9f, 0.9f};
    auto& seg = r.HeightGroupDefList[0];
    seg.OFTBuildGroups = {Group({kStone})};
    seg.GroupObsOFTBuildConfs = {Group({kGroupRock})};
    seg.GroupObsOFTBuildPercent = 100;
    for (int chapter : {1, 2}) {
        run->ChapterNo = chapter;
        for (int seed = 0; seed < 10; ++seed) {
            eng::Random::InitState(seed);
            auto d = Gen();
            // One group obstacle takes four cells: the rock itself and three slave entries that
            // hold the other cells.
            EXPECT_EQ(CountPath(d, "OFT_GroupRock"), 1);
            EXPECT_EQ(CountPath(d, "GroupObstacleSlave"), 3);
            if (chapter == 2) {
                EXPECT_LE(CountPath(d, "OFT_StoneGray"), 5);
            } else {
                EXPECT_GT(CountPath(d, "OFT_StoneGray"), 5);
            }
        }
    }
}

TEST_F(RandomStageTest, ABridgeOfFreeLandIsNeverBlocked) {
    // A wall of trees along x = 3 with one gap at (3, 5): the gap may never take an obstacle.
    std::vector<MapGenTileData> tiles;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        MapGenTileData t;
        t.Crdnt = c;
        t.FloorName = c.x == 2 ? "Water" : "GrassLand";
        if (c.x == 3 && c.y != 5) t.OnFloorThingPath = kTree;
        tiles.push_back(t);
    }
    // Cell (5, 5) has index 45 whichever axis runs first in the list, so this line does not depend
    // on the order of GetFullMapCrdnts.
    tiles[5 * 8 + 5].OnFloorThingPath = "Prefabs/OnMapThings/Forest/Shelters/OFT_Shrub";  // a bush counts as free
    // The list refers to the elements of the tiles vector, so what the calls below write shows up
    // there. The vector must not grow or shrink while the list or the dictionary is in use.
    auto all = StageGenerator::AllTiles(tiles);
    StageGenerator::RefreshObstaclePutable(all);
    auto dict = StageGenerator::GetFullMapDict(all);
    EXPECT_TRUE(dict[Crdnt(3, 5)]->DoNotPutObstacle);
    EXPECT_TRUE(dict[Crdnt(5, 5)]->DoNotPutObstacle);  // the bush itself
    EXPECT_FALSE(dict[Crdnt(0, 0)]->DoNotPutObstacle);
    EXPECT_FALSE(dict[Crdnt(2, 4)]->DoNotPutObstacle);  // water counts as land and has a way round
    // The walk of the refresh: from the left side through the gap to every free cell.
    std::unordered_map<Crdnt, bool> reached, stepInto{{Crdnt(5, 5), true}};
    StageGenerator::GetWalkableTilesFromHere({0, 0}, reached, dict, stepInto);
    // 57 cells are reached, everything but the seven trees. That includes the water column and the
    // bush, so the walk did pass the gap to the right side.
    EXPECT_EQ(reached.size(), 64u - 7u);
}

TEST_F(RandomStageTest, ForbiddenPairIsBannedInLaterZones) {
    auto& r = OwnRecipe();
    r.FixedMapForm = EMapForm::TwoPieces;
    r.MainZoneObstacleDensityRng = {0.2f, 0.2f};
    r.SubZoneObstacleDensityRng = {0.3f, 0.3f};
    // This has to be a copy, since the list it comes from is replaced a few lines further down.
    auto first = r.HeightGroupDefList[0];
    first.OFTBuildGroups = {Group({kTree})};
    auto second = first;
    second.Name = "T";
    second.OFTBuildGroups = {Group({kStone})};
    r.HeightGroupDefList = {first, second};
    BadOFTCombine combo;
    combo.OFTPaths = {kTree, kStone};
    r.BadOFTCombinations = {combo};
    for (int seed = 0; seed < 10; ++seed) {
        eng::Random::InitState(seed);
        auto d = Gen();
        // Whichever zone comes first bans the other kind for the zone after it.
        EXPECT_NE(CountPath(d, "OFT_Tree1") > 0, CountPath(d, "OFT_StoneGray") > 0);
    }
}

// The centre is the 4 x 4 block from 2 to 5 on both axes, sixteen cells. The density alone would
// put more than four stones there.
TEST_F(RandomStageTest, CentreKeepsAtMostFourObstacles) {
    auto& r = OwnRecipe();
    r.MainZoneObstacleDensityRng = {0.6f, 0.6f};
    r.HeightGroupDefList[0].OFTBuildGroups = {Group({kStone})};
    for (int seed = 0; seed < 20; ++seed) {
        eng::Random::InitState(seed);
        auto d = Gen();
        int centre = 0;
        for (auto& t : d.TileDataList)
            centre +=
                t.Crdnt.x >= 2 && t.Crdnt.x <= 5 && t.Crdnt.y >= 2 && t.Crdnt.y <= 5 && t.OnFloorThingPath == kStone;
        EXPECT_LE(centre, 4);
        // The whole map must still carry plenty of stones, otherwise a sparse stage would satisfy
        // the centre limit without testing it.
        EXPECT_GT(CountPath(d, "OFT_StoneGray"), 6);
    }
}

TEST_F(RandomStageTest, TrapSlotsCapsAndTheFirstTrapWithoutACell) {
    // Writes a trap template with just the fields the placement reads: how many slots one trap
    // uses up, how many may stand, which floors it refuses and its weight in the draw.
    auto trap = [&](const std::string& name, int slot, int maxAmt, std::vector<std::string> black = {},
                    int weight = 1000) {
        nlohmann::json t = {
            {"name", name},
            {"components",
             {{{"type", "OFTTrap"}, {"fields", {{"CanStepIn", true}}}},
              {{"type", "OFTPutConf"},
               {"fields",
                {{"AmtSlot", slot}, {"MaxAmt", maxAmt}, {"BlacklistFloorNames", black}, {"GenWeight", weight}}}}}}};
        WriteTemplate("Prefabs/OnMapThings/Comm/Traps/" + name, t);
    };
    trap("Triple", 3, 999);
    trap("Once", 1, 1);
    // The map below is all grass, so refusing grass leaves this trap no cell at all. Its weight of
    // a million against 1000 makes it the first draw in about 999 of 1000 cases.
    trap("Nowhere", 1, 999, {"GrassLand"}, 1000000);
    std::vector<MapGenTileData> tiles;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
        MapGenTileData t;
        t.Crdnt = c;
        t.FloorName = "GrassLand";
        tiles.push_back(t);
    }
    // An occupied cell is part of the setup, to check further down that no trap overwrites what
    // already stands on a tile.
    tiles[0].OnFloorThingPath = "Player";
    auto all = StageGenerator::AllTiles(tiles);
    // Two slots left never take a triple: only the single one, once.
    EXPECT_EQ(StageGenerator::PutTraps({"Triple", "Once"}, 2, all), 1);
    int once = 0, triple = 0;
    for (auto& t : tiles)
        once += t.OnFloorThingPath.find("Once") != std::string::npos,
            triple += t.OnFloorThingPath.find("Triple") != std::string::npos;
    EXPECT_EQ(once, 1);
    EXPECT_EQ(triple, 0);
    EXPECT_EQ(tiles[0].OnFloorThingPath, "Player");
    // The result counts slots, not traps: one Triple fills the whole budget of three.
    EXPECT_EQ(StageGenerator::PutTraps({"Triple"}, 3, all), 3);
    // Drawn first (by its weight) and finding no cell, it ends the placement though "Once" fits.
    for (int seed = 0; seed < 5; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        EXPECT_EQ(StageGenerator::PutTraps({"Nowhere", "Once"}, 4, all), 0);
    }
    EXPECT_EQ(StageGenerator::PutTraps({"Nowhere"}, 4, all), 0);
    EXPECT_EQ(StageGenerator::PutTraps({"Missing"}, 4, all), 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "Traps/Missing: skipped"), 1);
}

TEST_F(RandomStageTest, EnemiesWithoutACellAreHeldBack) {
    auto& r = OwnRecipe();
    // Grass is capped at five cells and the rest is water, so there is less land than the six
    // enemies of 50 that a budget of 300 pays for.
    r.HeightGroupDefList[0].FloorsToUse = {Use("GrassLand", 100, 100, 5), Use("Water", 1, 1)};
    conf->EnemyConfs = {E("Grunt")};
    conf->EnemyTypePickRng = {1, 1};
    conf->TotalFTPowOnStage = 300;
    conf->TotalFTPowThisFight = 300;  // six on the board at most
    bool sawShort = false;
    for (int seed = 0; seed < 40; ++seed) {
        eng::Random::InitState(seed);
        auto d = Gen();
        const int onMap = CountPath(d, "Prefabs/Enemies/");
        // Those on the board and those held back must add up to six for each seed, so an enemy
        // without a cell is neither lost nor placed twice.
        EXPECT_EQ(onMap + static_cast<int>(d.HoldingEnemies.size()), 6);
        sawShort |= onMap < 6;
    }
    EXPECT_TRUE(sawShort);
    EXPECT_GT(CountLines(eng::LogLevel::Log, "found no start cell and are held back"), 0);
}

TEST_F(RandomStageTest, PlayerEnemiesMutationAndMetStatistics) {
    StageGenParamDefine p;
    p.StartSituation = StageKinds::EStartSituation::BeSurpriseAttack;
    p.IsMumate = true;
    for (int seed = 0; seed < 30; ++seed) {
        eng::Random::InitState(seed);
        auto d = Gen(p);
        for (auto& t : d.TileDataList)
            if (t.OnFloorThingPath == "Player") {
                EXPECT_GE(t.Crdnt.x, 2);
                EXPECT_LE(t.Crdnt.x, 5);
                EXPECT_GE(t.Crdnt.y, 2);
                EXPECT_LE(t.Crdnt.y, 5);
            }
        // The flag has to agree with the board. SetUp registers a mutated template for Grunt but
        // none for Brute, so a stage may ask for a mutation and end without one, and must then say
        // so.
        EXPECT_EQ(d.IsMumated, CountPath(d, "Prefabs/Enemies/XGrunt") == 1);
    }
    // Met enemies count once per stage kept.
    EXPECT_EQ(profile->ProfileStat->GetEnemyMetCount("Grunt") + profile->ProfileStat->GetEnemyMetCount("Brute") >= 30,
              true);
    // Thirty stages with one or two enemy types each give a sum of at least 30, while one type can
    // reach 30 at most. Counting per enemy, or for attempts that were thrown away, could push it
    // past that.
    EXPECT_LE(profile->ProfileStat->GetEnemyMetCount("Grunt"), 30);
}

TEST_F(RandomStageTest, BadRecipesGiveThePlainStage) {
    auto plainOk = [&](const char* what) {
        eng::Random::InitState(1);
        auto d = Gen();
        // An empty list is compared through an empty name, so it fails with a count of 0 instead
        // of reading a first tile that does not exist.
        EXPECT_EQ(CountFloor(d.TileDataList, d.TileDataList.empty() ? "" : d.TileDataList[0].FloorName), 64) << what;
        EXPECT_EQ(CountPath(d, "Player"), 1) << what;
        EXPECT_EQ(CountPath(d, "OnMapThings"), 0) << what;
        EXPECT_EQ(StageGenerator::CheckFinishedStage(d, {}, GridMapUtils::GetFullMapCrdnts()), "") << what;
    };
    auto& r = OwnRecipe();
    r.HeightGroupDefList[0].FloorMethod = static_cast<TerrainHeightSegDef::EFloorMethod>(3);
    plainOk("method 3");
    // The method is put back first, because the floor list is what the next two cases break.
    r.HeightGroupDefList[0].FloorMethod = TerrainHeightSegDef::EFloorMethod::UseDefList;
    // The only floor stops at ten of 64 cells, so the list runs dry before the zone is covered.
    r.HeightGroupDefList[0].FloorsToUse = {Use("GreenLand", 100, 100, 10)};
    plainOk("list runs empty");
    // A stage that keeps failing its check (no land for the player) is made again, then plain.
    r.HeightGroupDefList[0].FloorsToUse = {Use("Water", 100, 100)};
    plainOk("all water");
    // The count spans the whole test so far, so it also shows that the two cases before this one
    // gave up without reaching the final check.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "generated stage rejected"), StageGenerator::kMaxGenAttempts);
    // This destroys the recipe that r refers to, so r must not be used from here on.
    GameAPPGlobal::Conf_ChapterStageMapEnv->ChapterStageTerrainBuildDefines.clear();
    plainOk("no recipe");
    EXPECT_EQ(StageGenerator::PlainStageCount, 4);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "a plain stage is used"), 4);
}

TEST_F(RandomStageTest, SeededSweepOverChaptersAndFormsPassesTheCheck) {
    int stages = 0;
    for (int chapter = 1; chapter <= 3; ++chapter)
        for (EMapForm form : {EMapForm::Single, EMapForm::TwoPieces, EMapForm::SubjectOverlay}) {
            // The form is forced on all recipes because the chapter set below decides which of
            // them is used.
            for (auto& r : GameAPPGlobal::Conf_ChapterStageMapEnv->ChapterStageTerrainBuildDefines) {
                r.IsFixedMapForm = true;
                r.FixedMapForm = form;
            }
            run->ChapterNo = chapter;
            for (int seed = 0; seed < 120; ++seed) {
                // The factor keeps the seeds of one chapter apart, and the chapter is added so
                // that the three chapters do not run on the same numbers.
                eng::Random::InitState(static_cast<uint64_t>(seed * 31 + chapter));
                StageGenParamDefine p;
                p.ChapterNo = chapter;
                // One stage in four starts with a surprise attack. The same parameters go to the
                // check, which needs them to judge the stage.
                if (seed % 4 == 0) p.StartSituation = StageKinds::EStartSituation::BeSurpriseAttack;
                auto d = Gen(p);
                EXPECT_EQ(StageGenerator::CheckFinishedStage(d, p, GridMapUtils::GetFullMapCrdnts()), "");
                std::set<std::pair<int, int>> cells;
                for (auto& t : d.TileDataList) cells.insert({t.Crdnt.x, t.Crdnt.y});
                EXPECT_EQ(cells.size(), 64u);
                ++stages;
            }
        }
    std::cout << "[ sweep    ] " << stages << " stages, plain stage needed " << StageGenerator::PlainStageCount
              << " times, retries " << CountLines(eng::LogLevel::Log, "generated stage rejected") << "\n";
    // Three chapters, three forms and 120 seeds make 1080 stages, so at most ten may fall back to
    // the plain stage. A recipe that fails often is noticed here although each plain stage passes
    // the check.
    EXPECT_LE(StageGenerator::PlainStageCount, stages / 100);
}

TEST_F(RandomStageTest, OneSeedOneStage) {
    StageGenParamDefine p;
    p.ChapterNo = 2;
    eng::Random::InitState(42);
    auto a = Gen(p);
    eng::Random::InitState(42);
    auto b = Gen(p);
    // Comparing the JSON covers all the fields that are written out. The first stage has already
    // changed the run's surroundings, so equality also means that nothing but the seed and the
    // parameters shapes the second.
    EXPECT_EQ(nlohmann::json(a), nlohmann::json(b));
}

TEST_F(RandomStageTest, TheShippedRecipesPlaceSpikesIceMinesAndPopUpTrapsFromTheirTemplates) {
    int spikes = 0, mines = 0, arrows = 0, gas = 0, ice = 0, icicles = 0;
    // The counts are summed over 90 stages, because a single stage need not contain any given
    // trap. The tests for more than zero are made on the sums.
    for (int chapter = 1; chapter <= 3; ++chapter) {
        run->ChapterNo = chapter;
        for (int seed = 0; seed < 30; ++seed) {
            eng::Random::InitState(static_cast<uint64_t>(seed * 17 + chapter));
            StageGenParamDefine p;
            p.ChapterNo = chapter;
            auto d = Gen(p);
            spikes += CountPath(d, "Comm/Traps/Trap_Spike");
            mines += CountPath(d, "Comm/Traps/Trap_IceMine");
            arrows += CountPath(d, "Comm/Traps/TrapPop_Arrows");
            gas += CountPath(d, "Comm/Traps/TrapPop_Poison");
            ice += CountPath(d, "Comm/Traps/Trap_IceLeafs");
            icicles += CountPath(d, "Highland/OFT_Icicle");
            if (chapter < 3) {
                EXPECT_EQ(CountPath(d, "Comm/Traps/Trap_IceMine"), 0) << "chapter three's alone";
            }
        }
    }
    EXPECT_GT(spikes, 0);
    EXPECT_GT(mines, 0);
    EXPECT_GT(arrows, 0);
    EXPECT_GT(gas, 0);
    EXPECT_GT(ice, 0) << "chapter three places its alive ice";
    EXPECT_GT(icicles, 0) << "chapter three's snowfields stand icicles among their decorations";
    // A trap without a template is skipped with a warning, so these checks point to the missing
    // file where a count of zero would not tell why.
    for (const char* t : {"TrapPop_Arrows", "TrapPop_Poison", "Trap_IceLeafs"})
        EXPECT_EQ(CountLines(eng::LogLevel::Warning, std::string("no trap template Prefabs/OnMapThings/Comm/Traps/") + t),
                  0)
            << t;
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "no trap template Prefabs/OnMapThings/Comm/Traps/Trap_Spike"), 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "no trap template Prefabs/OnMapThings/Comm/Traps/Trap_IceMine"), 0);
}

TEST_F(RandomStageTest, EveryTrapAChaptersRecipeNamesIsPlacedFromItsTemplate) {
    std::vector<std::pair<int, std::vector<std::string>>> lists;
    // The names are read from the saved copy, so a trap added to a shipped recipe is tested
    // without touching this test.
    for (const auto& recipe : shipped.ChapterStageTerrainBuildDefines)
        lists.emplace_back(recipe.ChapterNo, recipe.TrapPutConfList);
    ASSERT_EQ(lists.size(), 3u);
    for (const auto& [chapter, names] : lists) {
        run->ChapterNo = chapter;
        // The counts start afresh for each chapter, so a trap that two recipes name has to appear
        // in both.
        std::map<std::string, int> placed;
        for (int seed = 0; seed < 40; ++seed) {
            eng::Random::InitState(static_cast<uint64_t>(seed * 31 + chapter));
            StageGenParamDefine p;
            p.ChapterNo = chapter;
            auto d = Gen(p);
            for (const auto& n : names) placed[n] += CountPath(d, "Comm/Traps/" + n);
        }
        for (const auto& n : names) {
            // Forty stages must be enough for each named trap to turn up at least once. A trap
            // given a very small weight or few allowed floors can fail here although its template
            // is fine.
            EXPECT_GT(placed[n], 0) << "chapter " << chapter << " " << n;
            EXPECT_EQ(CountLines(eng::LogLevel::Warning, "no trap template Prefabs/OnMapThings/Comm/Traps/" + n), 0)
                << n;
        }
    }
}

// Hand-made stage generation: fixed and dynamic blocks, the fight-value budget, filling, the
// player, traps, the tutorial stage, unknown codes, and every shipped stage file.
#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "ManualStageFiles.h"
#include "StageFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameDevCtrl.h"
#include "game/map/ManualStageConf.h"
#include "game/map/StageGenerator.h"

using msf::Block;
using Data = StageGenerator::StageGenerateData;
using Codes = std::vector<std::pair<Crdnt, std::string>>;

namespace {
// The paths that the obstacle codes T01 and R01 stand for, so the tests can write a code and look
// for its path.
const std::string kTree = "Prefabs/OnMapThings/Forest/Obstacles/OFT_Tree1";
const std::string kStone = "Prefabs/OnMapThings/Forest/Obstacles/OFT_StoneGray";

// The cell must be in the tile list, since the search result is dereferenced directly. The
// reference points into d and holds only while d keeps its tiles.
const MapGenTileData& TileAt(const Data& d, Crdnt c) {
    return *std::find_if(d.TileDataList.begin(), d.TileDataList.end(), [&](auto& t) { return t.Crdnt == c; });
}
// Matches any part of the path, so a folder such as "Prefabs/Enemies/" counts whatever lies in it,
// and a full path narrows the count to one kind.
int CountPath(const Data& d, const std::string& part) {
    return static_cast<int>(std::count_if(d.TileDataList.begin(), d.TileDataList.end(),
                                          [&](auto& t) { return t.OnFloorThingPath.find(part) != std::string::npos; }));
}
// The default "x" suits dynamic blocks, where a mark merely names a candidate cell. Fixed blocks
// need a real code here.
Codes Cells(std::vector<Crdnt> cells, const std::string& code = "x") {
    Codes out;
    for (Crdnt c : cells) out.push_back({c, code});
    return out;
}
}  // namespace

// A test writes a stage text through Gen, which goes straight to the hand-made generator, and then
// inspects the tiles, the held enemies and the log. The fixture's conf is shared by the calls
// within a test, so budgets and keys set for one part stay in force for the next.
class ManualStageTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(UseShippedRecipes());
        EnemyTemplate("Grunt", 50);
        EnemyTemplate("Brute", 100);
        conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        conf->EnemyConfs = {E("Grunt")};
        conf->EnemyTypePickRng = {1, 1};
        // Of the fight's 300, up to 200 may stand on the board, and the rest waits in
        // HoldingEnemies. Tests that want a board without filled-in enemies set the fight's total
        // to 0.
        conf->TotalFTPowOnStage = 200;
        conf->TotalFTPowThisFight = 300;
    }
    // Returns a reference into the global recipe list, so a test that assigns through it changes
    // what the generator reads. A chapter without a recipe throws and fails the test.
    ChapterStageTerrainBuildDef& Recipe(int chapter = 1) {
        for (auto& r : GameAPPGlobal::Conf_ChapterStageMapEnv->ChapterStageTerrainBuildDefines)
            if (r.ChapterNo == chapter) return r;
        throw std::runtime_error("no recipe");
    }
    static std::string Floors(const std::string& code = "G01") { return Block("FixedFloors", msf::All(code), false); }
    // Writes the stage "S" of chapter 1 and builds it.
    std::optional<Data> Gen(const std::string& text, StageGenParamDefine p = {}) {
        // Each call overwrites the same file, so a test can build many stages in turn.
        WriteAll(root / "ManualStages" / "Ch_1" / "S.txt", text);
        WeightThing key;
        key.KeyStr = "S";
        // With a single key the draw has one outcome. This also replaces any key the test had set
        // before.
        conf->ManualStageKeys = {key};
        // An empty result means the generator refused the file. The tests read the reason from the
        // log.
        return StageGenerator::GenManualStageData(p, conf);
    }
    ConfStageFight* conf = nullptr;
};

TEST_F(ManualStageTest, FixedBlocksPutExactThingsAndRefuseBadFloorsOrEnemies) {
    // No fight value means no filling, so what stands on the board comes from the blocks, apart
    // from the player.
    conf->TotalFTPowThisFight = 0;
    auto d = Gen(msf::File("CanRotate=false\nWeatherForbid=true",
                           {Floors(), Block("FixedObstacles", {{{0, 0}, "T01"}}, false),
                            Block("FixedOFTsCanStepInto", {{{1, 0}, "Sh1"}}, false),
                            Block("FixedOFTsNotStepInto", {{{2, 0}, "M01"}}, false),
                            Block("FixedFloorAttachments", {{{3, 0}, "Forest"}}, false)}));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->TileDataList.size(), 64u);
    EXPECT_EQ(d->TileDataList.front().Crdnt, (Crdnt{0, 7}));  // the file's reading order
    EXPECT_EQ(TileAt(*d, {0, 0}).OnFloorThingPath, kTree);
    // Tiles set by a fixed block carry this mark.
    EXPECT_TRUE(TileAt(*d, {0, 0}).IsFixedGenPos);
    EXPECT_EQ(TileAt(*d, {1, 0}).OnFloorThingPath, "Prefabs/OnMapThings/Forest/Shelters/OFT_Shrub");
    EXPECT_EQ(TileAt(*d, {2, 0}).OnFloorThingPath, "Prefabs/OnMapThings/Comm/Traps/Trap_DynamiteBarrel");
    EXPECT_EQ(TileAt(*d, {3, 0}).FloorAttachmentTag, "Forest");
    EXPECT_EQ(d->Weather, StageKinds::EWeather::Forbid);
    EXPECT_EQ(CountPath(*d, "Player"), 1);
    EXPECT_EQ(d->UsingFightConf.Get(), conf);

    // 63 floors, or 64 with one the floor table does not know: refused.
    Codes floors = msf::All("G01");
    // All goes through x and then y, so the last pair is (7, 7) and removing it leaves that cell
    // without a floor.
    floors.pop_back();
    EXPECT_FALSE(Gen(msf::File("ID=A", {Block("FixedFloors", floors, false)})));
    // The same cell comes back with a code in lower case, which the floor table does not hold. The
    // count is 64 again, so the code alone is at fault.
    floors.push_back({{7, 7}, "g01"});
    EXPECT_FALSE(Gen(msf::File("ID=A", {Block("FixedFloors", floors, false)})));
    EXPECT_FALSE(Gen("ID=OnlyMeta\n"));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "固定地板配置异常：ManualStages/Ch_1/S"), 2);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "line 4: the code \"g01\" is not in the floor table"), 1);
    // A known enemy code whose template does not load refuses the stage.
    EXPECT_FALSE(Gen(msf::File("ID=A", {Floors(), Block("FixedEnemies", {{{3, 3}, "S03"}}, false)})));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "配置有误，找不到的敌人Prefab名称：Prefabs/Enemies/Enemy_Servitor_LittleDryad"), 1);
    // A missing file.
    WeightThing key;
    key.KeyStr = "Nope";
    conf->ManualStageKeys = {key};
    EXPECT_FALSE(StageGenerator::GenManualStageData({}, conf));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "无法加载人工关卡配置：ManualStages/Ch_1/Nope"), 1);
}

// The codes show that the tables are separate: Sh1 is a thing but not an obstacle, and R01 is an
// obstacle but not a thing. Two cells are marked, so the test also proves that a repeated code is
// reported once.
TEST_F(ManualStageTest, AnUnknownCodeRefusesTheFileWithOneLineNamingItsFirstLine) {
    conf->TotalFTPowThisFight = 0;
    struct Case {
        std::string block;
        bool dynamic;
        std::string code;
        const char* table;
    } cases[] = {
        {"FixedObstacles", false, "Sh1", "obstacle"},
        {"FixedOFTsNotStepInto", false, "R01", "thing"},
        {"FixedOFTsCanStepInto", false, "ZZ", "thing"},
        {"FixedEnemies", false, "007", "enemy"},
        {"DynFloors", true, "w01", "floor"},
        {"DynObstacles", true, "Sh1", "obstacle"},
        {"DynOFTsCanStepInto", true, "T13", "thing"},
    };
    const std::vector<Crdnt> marked{{3, 3}, {4, 4}};
    for (const auto& c : cases) {
        // The log is emptied for each case, since the counts below are meant per file.
        lines.clear();
        // A dynamic block holds its codes in the weight list and marks its cells with "x". A fixed
        // block has the code in the cells themselves.
        const std::string b =
            c.dynamic ? Block(c.block, Cells(marked), true, {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=" + c.code + ",1"})
                      : Block(c.block, Cells(marked, c.code), false);
        auto d = c.dynamic ? Gen(msf::File("CanRotate=false", {Floors()}, {b}))
                           : Gen(msf::File("CanRotate=false", {Floors(), b}));
        EXPECT_FALSE(d) << c.block;
        // Fixed blocks: the first row holding the code (y = 4); dynamic ones: the list's line.
        const std::string line = c.dynamic ? "line 23" : "line 17";
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "ManualStages/Ch_1/S " + line + ": the code \"" + c.code +
                                                       "\" is not in the " + c.table + " table"),
                  1)
            << c.block;
        EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 1) << c.block;
    }
}

// Damaged copies of a shipped stage file, drawn by the fight's configuration: one error line
// naming the file, and the fight gets a generated stage all the same.
TEST_F(ManualStageTest, ADamagedShippedStageIsPlayedAsAGeneratedOne) {
    const std::string shipped = *eng::Resources::LoadText("ManualStages/Ch_1/Forest_Clearing");
    // Changes the first occurrence only. The check that the text was found matters: if the shipped
    // file changes its wording, the case reports it here instead of testing an undamaged copy
    // without notice.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = shipped;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        // A std::string, since the binary case contains zero bytes. It is built with its length of
        // 16, because the constructor without a length would stop at the first zero, after 8
        // bytes.
        std::string text;
        const char* line;  // what the one error line says
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"blank", "\n \n\t\n", "the file is empty"},
        {"cut short in a block", shipped.substr(0, shipped.find("FixedObstacles") + 60), "a block cut short"},
        {"cut short in a row", shipped.substr(0, shipped.find("G02 G02\n") + 4), "a block cut short"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a text file"},
        {"not UTF-8", replaced("Forest_Clearing", "Forest\xff"), "not a text file"},
        {"an unknown key", replaced("CanRotate=true", "CanRotate=true\nColour=green"),
         "line 3: the key \"Colour\" is not a stage key"},
        {"an unknown dynamic key", replaced("FILL_RATE_RNG=20-50", "FILL_RATE_RNG=20-50\nSPEED=3"),
         "the key \"SPEED\" is not a key of DynFloors"},
        {"an unknown code", replaced("... ... T01", "... ... T99"),
         "line 17: the code \"T99\" is not in the obstacle table"},
        {"an unknown listed code", replaced("G01,100;M01,30", "G01,100;Q01,30"),
         "the code \"Q01\" is not in the floor table"},
        {"a row of the wrong width", replaced("W01 W02 G01", "W01 G01"), "line 8: a row of 7 entries, not 8"},
        {"a fill rate out of range", replaced("FILL_RATE_RNG=20-50", "FILL_RATE_RNG=20-5000"),
         "FILL_RATE_RNG \"20-5000\" is not a range"},
        {"a huge fight value", replaced("GEN_FIGHT_VAL=150", "GEN_FIGHT_VAL=2147483647"), "GEN_FIGHT_VAL"},
        {"a reversed trap range", replaced("TrapOvAmt=1-2", "TrapOvAmt=2-1"), "TrapOvAmt \"2-1\""},
        {"a huge trap amount", replaced("TrapOvAmt=1-2", "TrapOvAmt=1-99999"), "TrapOvAmt"},
        {"a huge weight", replaced("T03,60", "T03,99999999999"), "\"T03,99999999999\" is not a code and a weight"},
    };
    // At 100 percent the entry tries the hand-made file for each case. With less, some cases could
    // pass over the damaged file and log nothing.
    conf->ManualStagePercent = 100;
    WeightThing key;
    key.KeyStr = "Broken";
    conf->ManualStageKeys = {key};
    StageGenParamDefine p;
    for (const auto& c : cases) {
        WriteAll(root / "ManualStages" / "Ch_1" / "Broken.txt", c.text);
        lines.clear();
        eng::Random::InitState(5);
        // The entry function is used here, not Gen, because the step from a refused file to a
        // generated stage lies there. GenManualStageData by itself would return nothing.
        auto d = StageGenerator::GenStageDataV2(p, conf);
        ASSERT_TRUE(d) << c.what;
        // The three counts belong together: one error in total, and that one both names the file
        // and gives the expected reason. A second, follow-on error would fail the first check.
        EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 1) << c.what;
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "ManualStages/Ch_1/Broken"), 1) << c.what;
        EXPECT_EQ(CountLines(eng::LogLevel::Error, c.line), 1) << c.what;
        std::vector<Crdnt> all;
        for (auto& t : d->TileDataList) all.push_back(t.Crdnt);
        // The replacement must pass the same finished-stage check as the shipped stages do, with
        // the coordinates of its tiles as the area.
        EXPECT_EQ(StageGenerator::CheckFinishedStage(*d, p, all), "") << c.what;
        EXPECT_EQ(CountPath(*d, "Player"), 1) << c.what;
    }
    // The undamaged copy is read as the shipped file is.
    WriteAll(root / "ManualStages" / "Ch_1" / "Broken.txt", shipped);
    // Proves that the cases above fail because of their damage and not because of the shipped text
    // itself.
    EXPECT_EQ(ManualStageConf::FindUnreadable(shipped), std::nullopt);
}

TEST_F(ManualStageTest, DynamicFloorsAndObstacles) {
    conf->TotalFTPowThisFight = 0;
    // A fill range that gives 0 cells still changes one.
    for (int seed = 0; seed < 6; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        auto d = Gen(msf::File(
            "ID=F", {Floors()},
            {Block("DynFloors", Cells({{1, 1}, {2, 2}, {3, 3}}), true, {"FILL_RATE_RNG=0-10", "ID_WGHT_LIST=SN1,1"})}));
        ASSERT_TRUE(d);
        // The fixed floors are G01 throughout, so a Snow tile can come only from the dynamic
        // block. At most 10 percent of 3 cells is 0.3, which rounds to 0, and the lower limit of
        // one cell applies.
        EXPECT_EQ(std::count_if(d->TileDataList.begin(), d->TileDataList.end(),
                                [](auto& t) { return t.FloorName == "Snow"; }),
                  1);
    }
    // Two obstacle blocks over the same cell: the first in the file puts its obstacle, the
    // second finds the cell taken.
    auto d = Gen(msf::File(
        "CanRotate=false", {Floors()},
        {Block("DynObstacles", Cells({{3, 3}}), true, {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=T01,1"}),
         Block("DynObstacles", Cells({{3, 3}, {5, 5}}), true, {"FILL_RATE_RNG=50-50", "ID_WGHT_LIST=R01,1"})}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TileDataList.size(), 64u);
    EXPECT_EQ(TileAt(*d, {3, 3}).OnFloorThingPath, kTree);
    // Half of the second block's two cells is one. Since (3, 3) is taken, that one must go to (5,
    // 5).
    EXPECT_EQ(TileAt(*d, {5, 5}).OnFloorThingPath, kStone);
    // A block over taken cells only: the line, and nothing placed.
    lines.clear();
    d = Gen(msf::File(
        "CanRotate=false", {Floors(), Block("FixedObstacles", Cells({{2, 2}, {5, 2}}, "T02"), false)},
        {Block("DynObstacles", Cells({{2, 2}, {5, 2}}), true, {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=T01,1"})}));
    ASSERT_TRUE(d);
    // Both marked cells already hold T02, and a fixed thing is not replaced by a dynamic one.
    EXPECT_EQ(CountPath(*d, "OFT_Tree1"), 0);
    // Logged at the Log level, not as an error: running out of cells is allowed and the stage is
    // still built.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "设定范围内不够放障碍物了"), 1);
    // Obstacles never cut the free land: a full wall of marks across the board leaves a gap.
    std::vector<Crdnt> wall;
    for (int x = 0; x < 8; ++x) wall.push_back({x, 4});
    d = Gen(msf::File("ID=W", {Floors()},
                      {Block("DynObstacles", Cells(wall), true, {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=R01,1"})}));
    ASSERT_TRUE(d);
    // The list asks for all 8 cells of the row, but the eighth stone would split the board in two,
    // so 7 are placed. Rotation does not matter, as a full column would split it as well.
    EXPECT_EQ(CountPath(*d, "OFT_StoneGray"), 7);
    // A forbidden pair: once a Tree3 stands, the list loses its thorns entry (the recipe pairs them).
    Recipe().BadOFTCombinations = {BadOFTCombine{{"Prefabs/OnMapThings/Forest/Obstacles/OFT_Tree3", kStone}}};
    for (int seed = 0; seed < 6; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        d = Gen(msf::File("ID=B", {Floors()},
                          {Block("DynObstacles", Cells({{1, 1}, {3, 3}, {5, 5}, {1, 5}}), true,
                                 {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=T03,1;R01,1"})}));
        ASSERT_TRUE(d);
        // Which of the two kinds appears depends on the seed. The rule is that they do not stand
        // on one board together.
        EXPECT_FALSE(CountPath(*d, "OFT_Tree3") > 0 && CountPath(*d, "OFT_StoneGray") > 0) << seed;
    }
}

TEST_F(ManualStageTest, EnemiesWithinTheBudget) {
    // Worth 300, the same as the fight's whole budget in this fixture.
    EnemyTemplate("Enemy002_Skeleton", 300);
    // A fixed enemy worth the whole budget: no dynamic enemy and no filling.
    auto d = Gen(msf::File("CanRotate=false", {Floors(), Block("FixedEnemies", {{{3, 3}, "002"}}, false)},
                           {Block("DynEnemies", Cells({{5, 5}, {5, 4}}), true,
                                  {"GEN_FIGHT_VAL=100", "TYPE_PICK_RNG=1-1", "ID_WGHT_LIST=Grunt,1"})}));
    ASSERT_TRUE(d);
    EXPECT_EQ(CountPath(*d, "Prefabs/Enemies/"), 1);
    EXPECT_EQ(TileAt(*d, {3, 3}).OnFloorThingPath, "Prefabs/Enemies/Enemy002_Skeleton");
    // With the budget spent, nothing is held back for later either, although the dynamic block
    // still asks for 100.
    EXPECT_TRUE(d->HoldingEnemies.empty());
    EXPECT_FALSE(d->ManualEnemyZoneInit);

    // A dynamic block spends its value in its cells, filling the rest inside the block's zone.
    for (int seed = 0; seed < 5; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        const std::vector<Crdnt> zone{{5, 5}, {5, 4}, {5, 3}, {6, 3}, {6, 4}, {6, 5}};
        // The block spends its 100 on one Brute, leaving 200 of the 300. The board may hold 200,
        // so two Grunts of 50 join the Brute, and the last 100 waits as two held Grunts. Rotation
        // is off so that the zone can be compared by coordinates.
        d = Gen(msf::File("CanRotate=false", {Floors()},
                          {Block("DynEnemies", Cells(zone), true,
                                 {"GEN_FIGHT_VAL=100", "TYPE_PICK_RNG=1-1", "ID_WGHT_LIST=Brute,1"})}));
        ASSERT_TRUE(d);
        EXPECT_EQ(CountPath(*d, "Prefabs/Enemies/Brute"), 1);
        EXPECT_EQ(CountPath(*d, "Prefabs/Enemies/Grunt"), 2);  // filling: 200 left, 100 of it on the board
        EXPECT_EQ(d->HoldingEnemies.size(), 2u);
        ASSERT_TRUE(d->ManualEnemyZoneInit);
        // In the block's reading order.
        EXPECT_EQ(*d->ManualEnemyZoneInit, (std::vector<Crdnt>{{5, 5}, {6, 5}, {5, 4}, {6, 4}, {5, 3}, {6, 3}}));
        // The player must start outside the enemy zone.
        for (Crdnt c : zone) EXPECT_NE(TileAt(*d, c).OnFloorThingPath, "Player");
    }

    // Filling without dynamic blocks: the 36 cells from (1, 1) to (6, 6), and what has no cell
    // waits.
    EnemyTemplate("Tiny", 1);
    conf->EnemyConfs = {E("Tiny")};
    // Forty enemies of value 1 against a board limit of 1000, so the number of cells is what
    // limits the filling: 36 are placed and 4 remain.
    conf->TotalFTPowThisFight = 40;
    conf->TotalFTPowOnStage = 1000;
    d = Gen(msf::File("ID=Fill", {Floors()}));
    ASSERT_TRUE(d);
    EXPECT_EQ(CountPath(*d, "Prefabs/Enemies/Tiny"), 36);
    for (auto& t : d->TileDataList)
        if (!t.OnFloorThingPath.empty() && t.OnFloorThingPath != "Player") {
            // Checks that the outer ring stays clear of enemies. Empty tiles and the player are
            // left out, as the player may stand on the ring.
            EXPECT_TRUE(t.Crdnt.x >= 1 && t.Crdnt.x <= 6 && t.Crdnt.y >= 1 && t.Crdnt.y <= 6);
        }
    EXPECT_EQ(d->HoldingEnemies.size(), 4u);
    EXPECT_FALSE(d->ManualEnemyZoneInit);

    // Three enemy limits force three kinds.
    EnemyTemplate("C", 10);
    EnemyTemplate("D", 10);
    EnemyTemplate("F", 10);
    conf->TotalFTPowThisFight = 200;
    for (int seed = 0; seed < 5; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        // The conf itself allows one kind and names Tiny. The file's limits override both, and
        // even C, with a weight of 1 in 106, must show up for each seed.
        d = Gen(msf::File("EnemyLimits=C-1,D-5,F-100", {Floors()}));
        ASSERT_TRUE(d);
        std::set<std::string> kinds;
        for (auto& t : d->TileDataList)
            if (t.OnFloorThingPath.rfind("Prefabs/Enemies/", 0) == 0) kinds.insert(t.OnFloorThingPath);
        // Held enemies store a bare name, so the folder is added to compare them with tile paths.
        // Without them, a kind that is only waiting would look as if it were missing.
        for (auto& h : d->HoldingEnemies) kinds.insert("Prefabs/Enemies/" + h.FTEnemyConf.EnemyName);
        EXPECT_EQ(kinds, (std::set<std::string>{"Prefabs/Enemies/C", "Prefabs/Enemies/D", "Prefabs/Enemies/F"}));
    }
}

TEST_F(ManualStageTest, MutationPlayerAndTraps) {
    // The mutated form is found by the prefix X on the enemy's name, so this template has to exist
    // before the stage is built.
    EnemyTemplate("XGrunt", 60);
    StageGenParamDefine p;
    p.IsMumate = true;
    auto d = Gen(msf::File("ID=M", {Floors()}), p);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->IsMumated);
    // Exactly one enemy is mutated. The full path keeps ordinary Grunts out of the count.
    EXPECT_EQ(CountPath(*d, "Prefabs/Enemies/XGrunt"), 1);

    // A surprised player starts in the centre.
    p = {};
    p.StartSituation = StageKinds::EStartSituation::BeSurpriseAttack;
    for (int seed = 0; seed < 5; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        d = Gen(msf::File("ID=P", {Floors()}), p);
        ASSERT_TRUE(d);
        auto it = std::find_if(d->TileDataList.begin(), d->TileDataList.end(),
                               [](auto& t) { return t.OnFloorThingPath == "Player"; });
        // Must come before the iterator is used, since a missing player would leave it at the end.
        ASSERT_NE(it, d->TileDataList.end());
        // The centre is the 4 by 4 square from (2, 2) to (5, 5).
        EXPECT_TRUE(it->Crdnt.x >= 2 && it->Crdnt.x <= 5 && it->Crdnt.y >= 2 && it->Crdnt.y <= 5);
    }
    // No cell left for the player at all: one line, and no stage.
    conf->TotalFTPowThisFight = 0;
    lines.clear();
    // Stones on all 64 cells. Fixed blocks are placed as written, without the rule that keeps free
    // land connected, so they can fill the board.
    EXPECT_FALSE(Gen(msf::File("ID=Full", {Floors(), Block("FixedObstacles", msf::All("R01"), false)})));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "no cell is left for the player"), 1);
    // The Log line gives the number of cells left after the search was loosened, here 0. The error
    // follows from it.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "玩家初始点位异常，没有位置可用。放宽后：0"), 1);

    // The file's trap amount when 1 or more, else the recipe's range; limits pick put settings.
    nlohmann::json trap = {{"name", "Trap_Spike"},
                           {"components",
                            {{{"type", "OFTTrap"}, {"fields", {{"CanStepIn", true}}}},
                             {{"type", "OFTPutConf"}, {"fields", {{"MaxAmt", 99}, {"GenWeight", 100}}}}}}};
    WriteTemplate("Prefabs/OnMapThings/Comm/Traps/Trap_Spike", trap);
    // Both ends are 3, so falling back to the recipe gives an exact number to check.
    Recipe().TrapAmtRange = {3, 3};
    Recipe().TrapPutConfList = {"Trap_Spike"};
    // 0-0 counts as no override and gives the recipe's 3. Limits filter the recipe's list:
    // Trap_Fire alone matches nothing there, so none is placed although the amount is 2, while
    // naming Trap_Spike as well gives 2.
    const std::pair<std::string, int> cases[] = {{"TrapOvAmt=0-0", 3},
                                                 {"TrapOvAmt=5-5", 5},
                                                 {"ID=NoOverride", 3},
                                                 {"TrapOvAmt=2-2\nTrapLimits=Trap_Fire", 0},
                                                 {"TrapOvAmt=2-2\nTrapLimits=Trap_Fire,Trap_Spike", 2}};
    for (const auto& [meta, placed] : cases) {
        d = Gen(msf::File("CanAutoFillTraps=true\n" + meta, {Floors()}));
        ASSERT_TRUE(d);
        EXPECT_EQ(CountPath(*d, "Trap_Spike"), placed) << meta;
    }
    d = Gen(msf::File("TrapOvAmt=5-5", {Floors()}));
    EXPECT_EQ(CountPath(*d, "Trap_Spike"), 0);  // the file does not ask for traps
    // The log was last emptied before the full-board stage, so the six lines are counted over that
    // build, the five cases and the build just above.
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "动态机关陷阱生成OK"), 6);
}

TEST_F(ManualStageTest, TheTutorialStage) {
    StageGenParamDefine p;
    p.IsTutorialStage = true;
    p.StageType = StageKinds::EStageType::Tutorial;
    p.StartSituation = StageKinds::EStartSituation::TutorialInit;
    WeightThing key;
    // The tutorial flag must win over the conf's key. This key belongs to no stage the test
    // writes.
    key.KeyStr = "Elsewhere";
    conf->ManualStageKeys = {key};
    for (int seed = 0; seed < 4; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        auto d = StageGenerator::GenManualStageData(p, conf);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->TileDataList.size(), 64u);
        // A fixed cell for each seed, unlike the drawn start of other stages. This holds only
        // because the file does not turn.
        EXPECT_EQ(TileAt(*d, {5, 6}).OnFloorThingPath, "Player");
        EXPECT_EQ(CountPath(*d, "Player"), 1);
        EXPECT_EQ(CountPath(*d, "Enemies"), 0);  // filling placed Grunts; the tutorial clears them
        // The scripted skeleton waits off the board, so the player meets an empty field first.
        ASSERT_EQ(d->HoldingEnemies.size(), 1u);
        EXPECT_EQ(d->HoldingEnemies[0].FTEnemyConf.EnemyName, "TutorialSkeleton");
        EXPECT_EQ(d->HoldingEnemies[0].FTVal, 300);
        EXPECT_FALSE(d->HoldingEnemies[0].CanAutoCalculateOnHolding);
        // The cells the scripted steps use are free, and the walk from the start to (6, 4) is
        // open; the file does not turn.
        for (Crdnt c : {Crdnt{6, 4}, Crdnt{6, 3}, Crdnt{7, 3}, Crdnt{7, 4}})
            EXPECT_TRUE(TileAt(*d, c).OnFloorThingPath.empty()) << c.x << "," << c.y;
        // Despite the name, this takes the coordinates of the whole board, as the check needs the
        // area to examine.
        std::vector<Crdnt> zone0;
        for (auto& t : d->TileDataList) zone0.push_back(t.Crdnt);
        EXPECT_EQ(StageGenerator::CheckFinishedStage(*d, {}, zone0), "");
    }
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);
}

// Every shipped stage file reads without an error line and builds a checked stage of 64 cells,
// and every key a chapter names has its file.
TEST_F(ManualStageTest, ShippedStages) {
    const auto tree =
        nlohmann::json::parse(ReadAll(std::filesystem::path(CG_TEST_ASSETS) / "Prefabs" / "NormalModeCtrl.json"));
    std::map<int, std::set<std::string>> named;
    // A std::function, because the lambda calls itself. The chapter is passed by value: a node
    // called Chapter_2 sets 2 for its own subtree, and its siblings keep the number of their
    // parent.
    std::function<void(const nlohmann::json&, int)> walk = [&](const nlohmann::json& o, int chapter) {
        const std::string name = o.value("name", "");
        // The prefix "Chapter_" has 8 characters, so the number starts at index 8.
        if (name.rfind("Chapter_", 0) == 0) chapter = std::stoi(name.substr(8));
        for (auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "ConfStageFight" && c.contains("fields") &&
                c["fields"].contains("ManualStageKeys"))
                for (auto& k : c["fields"]["ManualStageKeys"]) named[chapter].insert(k["KeyStr"].get<std::string>());
        for (auto& ch : o.value("children", nlohmann::json::array())) walk(ch, chapter);
    };
    walk(tree, 0);
    // Guards the walk itself: if the tree's layout changed and no keys were found, the loop below
    // would pass without testing anything.
    for (int chapter : {1, 2, 3}) EXPECT_GE(named[chapter].size(), 2u) << chapter;
    // The tutorial is chosen by a flag, so it is added by hand. In a set, a key already present
    // would do no harm.
    named[1].insert("Tutorial");

    for (auto& [chapter, keys] : named)
        for (const std::string& key : keys) {
            const std::string path = "ManualStages/Ch_" + std::to_string(chapter) + "/" + key;
            auto text = eng::Resources::LoadText(path);
            ASSERT_TRUE(text) << path;
            lines.clear();
            // Parsed once apart from generation, to check the reader's log and to learn which
            // enemies need templates.
            const ManualStageConf file(*text, path);
            EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0) << path;
            EXPECT_FALSE(file.ID.empty()) << path;
            // Fixture templates for the enemies the file names.
            for (auto& e : file.EnemyLimits) EnemyTemplate(e.EnemyName, 50);
            for (auto* b : file.Dyn<MSC_DynMC_Enemies>(ManualStageConf::EDynMatrixConf::DynEnemies))
                for (auto& w : b->WeightList.value_or(std::vector<WeightThing>{})) EnemyTemplate(w.KeyStr, 50);

            auto* c = Fight("Chapter_" + std::to_string(chapter) + "/EnemyAndDifficulty/Difficulty_1");
            c->EnemyConfs = {E("Grunt")};
            c->EnemyTypePickRng = {1, 1};
            WeightThing k;
            k.KeyStr = key;
            c->ManualStageKeys = {k};
            StageGenParamDefine p;
            p.ChapterNo = chapter;
            // Only the tutorial file is built with its flag. The other files are reached through
            // the key in the conf.
            p.IsTutorialStage = key == "Tutorial";
            for (int seed = 0; seed < 12; ++seed) {
                eng::Random::InitState(static_cast<uint64_t>(seed));
                // Emptied for each seed, so an error is reported with the seed that caused it.
                lines.clear();
                auto d = StageGenerator::GenManualStageData(p, c);
                ASSERT_TRUE(d) << path;
                EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0) << path << " seed " << seed;
                std::vector<Crdnt> all;
                for (auto& t : d->TileDataList) all.push_back(t.Crdnt);
                EXPECT_EQ(StageGenerator::CheckFinishedStage(*d, p, all), "") << path << " seed " << seed;
            }
        }
}

// Uses two files that are easy to tell apart: the developer's has snow floors and a stone at (4,
// 4), the drawn one has G01 floors and no obstacle.
TEST_F(ManualStageTest, TheDeveloperStageReplacesTheDrawnKey) {
    DevConfSO* dev = GameDevCtrl::CurrDevConf();
    ASSERT_TRUE(dev);
    dev->DebugManualStageConfName = "Dbg";
    WriteAll(root / "ManualStages" / "Ch_1" / "Dbg.txt",
             msf::File("CanRotate=false", {Floors("SN1"), Block("FixedObstacles", {{{4, 4}, "R03"}}, false)}));
    // Gen writes and selects the stage S, yet the checks below find the developer's stage.
    auto d = Gen(msf::File("ID=S", {Floors()}));
    ASSERT_TRUE(d);
    EXPECT_EQ(TileAt(*d, {4, 4}).OnFloorThingPath, "Prefabs/OnMapThings/Highland/OFT_StoneSnow");
    EXPECT_EQ(TileAt(*d, {0, 0}).FloorName, "Snow");
    // The entry takes the hand-made path for it without a percent.
    conf->ManualStagePercent = 0;
    d = StageGenerator::GenStageDataV2({}, conf);
    ASSERT_TRUE(d);
    EXPECT_EQ(TileAt(*d, {0, 0}).FloorName, "Snow");
    // Emptied so that the developer stage does not stay selected on this conf object.
    dev->DebugManualStageConfName.clear();
}

// Hand-made stage files: the meta keys, the matrices and their turning, the dynamic blocks'
// settings and fill counts, the code tables, and the lines bad input gives.
#include <set>

#include "ManualStageFiles.h"
#include "StageFixture.h"
#include "engine/core/Random.h"
#include "game/map/MSCCodeMapping.h"
#include "game/map/ManualStageConf.h"

using msf::Block;
using EFixed = ManualStageConf::EFixedMatrixConf;
using EDyn = ManualStageConf::EDynMatrixConf;

// Each test composes a stage text with the msf builders, parses it with ManualStageConf and
// compares the parsed fields and the logged lines. No stage is generated here, so a failure points
// at the reader or the code tables.
class ManualStageConfTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Reading a file can draw random numbers, for its turning and its trap amount, so a fixed
        // seed makes the draws repeat.
        eng::Random::InitState(5);
    }
    static std::string Floors() { return Block("FixedFloors", msf::All("G01"), false); }
};

TEST_F(ManualStageConfTest, OnlyTheValueTrueKeepsRotationOn) {
    // Each line is the whole meta section. The value is compared with its case, so TRUE turns
    // rotation off, while spaces around the equals sign do not matter. The last case has no
    // CanRotate key and keeps the default, on.
    const std::pair<std::string, bool> cases[] = {
        {"CanRotate=true", true}, {"CanRotate = true", true},   {"CanRotate=false", false}, {"CanRotate=False", false},
        {"CanRotate=yes", false}, {"CanRotate = false", false}, {"CanRotate =TRUE", false}, {"ID=A", true},
    };
    for (const auto& [line, rotates] : cases) {
        const ManualStageConf c(msf::File(line, {Block("FixedObstacles", {{{2, 7}, "T01"}}, false)}), "S");
        EXPECT_EQ(c.CanRotate, rotates) << line;
        // The position can be checked only with rotation off. With it on, the drawn turn may have
        // moved (2, 7) elsewhere.
        if (!rotates) { EXPECT_EQ(c.Fixed(EFixed::FixedObstacles)->ValidCodeList.at(0).Crdnt, (Crdnt{2, 7})) << line; }
    }
}

TEST_F(ManualStageConfTest, MatrixReadingTurningAndARowWithADoubleSpace) {
    // The first row's third entry is (2, 7); one clockwise turn takes it to (7, 5).
    ManualStageConf c(
        msf::File("CanRotate=false", {Block("FixedObstacles", {{{2, 7}, "T01"}, {{0, 0}, "R01"}}, false)}), "S");
    // A copy, so the turns below leave the matrix held by the conf as it was read.
    MSC_MatrixConf m = *c.Fixed(EFixed::FixedObstacles);
    // Codes are listed in reading order, top row first, so T01 at y = 7 comes before R01 at y = 0
    // although the block was given them in that order by chance of the test's list.
    ASSERT_EQ(m.ValidCodeList.size(), 2u);
    EXPECT_EQ(m.ValidCodeList[0].Code, "T01");
    EXPECT_EQ(m.ValidCodeList[0].Crdnt, (Crdnt{2, 7}));
    EXPECT_EQ(m.ValidCodeList[0].Line, 4);  // meta, separator, title, then the first row
    m.RotateMatrix(1);
    // A clockwise turn takes (x, y) to (y, 7 - x): (2, 7) becomes (7, 5), and (0, 0) becomes (0,
    // 7).
    EXPECT_EQ(m.ValidCodeList[0].Crdnt, (Crdnt{7, 5}));
    EXPECT_EQ(m.ValidCodeList[1].Crdnt, (Crdnt{0, 7}));
    // Zero turns keep the present coordinates and do not go back to those of the file.
    m.RotateMatrix(0);
    EXPECT_EQ(m.ValidCodeList[0].Crdnt, (Crdnt{7, 5}));

    // Nine entries in the third row: the matrix stops there, the rows above stay.
    std::string block = Block("FixedObstacles", {{{0, 7}, "T01"}, {{1, 6}, "T02"}, {{3, 3}, "T03"}}, false);
    // The three nested searches pass the ends of the title, the first row and the second row, so
    // this is the offset where the third row (y = 5) starts.
    const size_t row3 = block.find('\n', block.find('\n', block.find('\n') + 1) + 1) + 1;
    // Doubling one space makes an empty entry between the two, which raises the row's count from 8
    // to 9.
    block.replace(block.find(' ', row3), 1, "  ");
    ManualStageConf d(msf::File("CanRotate=false", {block}), "S");
    const auto& codes = d.Fixed(EFixed::FixedObstacles)->ValidCodeList;
    // T01 (y = 7) and T02 (y = 6) stand above the bad row and are kept. T03 at y = 3 comes after
    // it and is lost.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1].Crdnt, (Crdnt{1, 6}));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "S line 6: 元素个数不对：9"), 1);

    // All blocks of a file turn by the same draw.
    for (int seed = 0; seed < 8; ++seed) {
        eng::Random::InitState(seed);
        ManualStageConf r(msf::File("ID=R", {Block("FixedObstacles", {{{2, 7}, "T01"}}, false)},
                                    {Block("DynObstacles", {{{2, 7}, "x"}}, true, {"FILL_RATE_RNG=1-1"})}),
                          "S");
        // Both blocks mark the same cell and rotation is on by default. If each block drew its own
        // turn, the two coordinates would differ for some seeds.
        EXPECT_EQ(r.Fixed(EFixed::FixedObstacles)->ValidCodeList[0].Crdnt,
                  r.Dyn<MSC_DynMC_Obstacles>(EDyn::DynObstacles).at(0)->ValidCodeList[0].Crdnt);
    }
}

TEST_F(ManualStageConfTest, MetaKeys) {
    // Seeded once before the loop, so the 40 files read different draws from one stream. Seeding
    // inside the loop would repeat a single amount.
    eng::Random::InitState(3);
    std::set<int> amounts;
    for (int i = 0; i < 40; ++i) {
        const ManualStageConf c(msf::File("ID = Ruins\nCanAutoFillTraps=true\nTrapOvAmt=2-4\nWeatherForbid=true\n"
                                          "TrapLimits=Trap_Spike,Trap_Fire\nEnemyLimits=A-10,B,C-5\nOther=1",
                                          {Floors()}),
                                "S");
        EXPECT_EQ(c.ID, "Ruins");
        EXPECT_TRUE(c.CanAutoFillTraps && c.WeatherForbid);
        EXPECT_EQ(c.TrapLimits, (std::vector<std::string>{"Trap_Spike", "Trap_Fire"}));
        ASSERT_EQ(c.EnemyLimits.size(), 2u);  // "B" has no weight
        EXPECT_EQ(c.EnemyLimits[1].EnemyName, "C");
        EXPECT_EQ(c.EnemyLimits[1].Weight, 5);
        // Drawn once when the file is read, and kept.
        EXPECT_GE(c.OvTrapAmt, 2);
        EXPECT_LE(c.OvTrapAmt, 4);
        amounts.insert(c.OvTrapAmt);
    }
    // The range 2-4 includes both ends, so the draws must show 2, 3 and 4.
    EXPECT_EQ(amounts.size(), 3u);
    const ManualStageConf d(msf::File("CanAutoFillTraps=yes\nTrapOvAmt=3", {Floors()}), "S");
    EXPECT_FALSE(d.CanAutoFillTraps);
    // A single number is not a range. The override stays at -1, its value when no amount is set.
    EXPECT_EQ(d.OvTrapAmt, -1);
    // The unknown key Other, the value "yes" and the single number are passed over without an
    // error line.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);
}

TEST_F(ManualStageConfTest, DynamicBlocksAndTheirFillCounts) {
    // Marks n cells along the row y = 1, starting at x = 0. With 8 columns, n must not go above 8.
    auto cells = [](int n) {
        std::vector<std::pair<Crdnt, std::string>> out;
        for (int i = 0; i < n; ++i) out.push_back({{i, 1}, "x"});
        return out;
    };
    const ManualStageConf c(
        msf::File(
            "ID=D", {Floors()},
            {Block("DynObstacles", cells(7), true, {"FILL_RATE_RNG=100-100", "ID_WGHT_LIST=T01,5;R01,1"}),
             Block("DynObstacles", cells(5), true, {"FILL_RATE_RNG = 30-30"}),
             Block("DynFloors", cells(3), true, {"FILL_RATE_RNG=30-30"}),
             Block("DynSomething", cells(3), true, {"FILL_RATE_RNG=30-30"}),
             Block("DynEnemies", cells(2), true, {"GEN_FIGHT_VAL=250", "TYPE_PICK_RNG=1-2", "ID_WGHT_LIST=Grunt,100"}),
             Block("DynOFTsCanStepInto", cells(2), true)}),
        "S");
    const auto obstacles = c.Dyn<MSC_DynMC_WtList>(EDyn::DynObstacles);
    ASSERT_EQ(obstacles.size(), 2u);  // in file order
    // The result is a number of cells, not a percentage: 100 percent of 7 marked cells is 7.
    EXPECT_EQ(obstacles[0]->GetRandomFillRate(), 7);
    ASSERT_TRUE(obstacles[0]->WeightList);
    ASSERT_EQ(obstacles[0]->WeightList->size(), 2u);
    EXPECT_EQ((*obstacles[0]->WeightList)[1].KeyStr, "R01");
    EXPECT_EQ((*obstacles[0]->WeightList)[0].Weight, 5);
    EXPECT_EQ(obstacles[1]->GetRandomFillRate(), 2);                                    // 1.5 rounds to 2
    EXPECT_EQ(c.Dyn<MSC_DynMC_WtList>(EDyn::DynFloors).at(0)->GetRandomFillRate(), 1);  // 0.9 rounds to 1
    // A block with an unknown title is dropped without an error line, and the blocks after it are
    // still read.
    EXPECT_FALSE(c.DynMatrixConfDict.count("DynSomething"));
    const auto enemies = c.Dyn<MSC_DynMC_Enemies>(EDyn::DynEnemies);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->GenFightVal, 250);
    EXPECT_EQ(enemies[0]->TypePickRng.y, 2);
    // Without key=value lines the list is absent and the range (0, 0).
    const auto steps = c.Dyn<MSC_DynMC_WtList>(EDyn::DynOFTsCanStepInto);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FALSE(steps[0]->WeightList);
    EXPECT_EQ(steps[0]->FillRateRng.y, 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 0);

    // A one-section file has no matrices; a short dynamic block ends the dynamic section.
    EXPECT_TRUE(ManualStageConf("ID=Only\n", "S").FixedMatrixConfDict.empty());
    // The first dynamic block has one row instead of eight. The complete block behind it is not
    // read either, so the dictionary stays empty.
    const ManualStageConf e(
        msf::File("ID=E", {Floors()}, {"DynFloors\n. . . . . . . .", Block("DynFloors", cells(2), true)}), "S");
    EXPECT_TRUE(e.DynMatrixConfDict.empty());
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "动态矩阵配置无法正常读取"), 1);
}

TEST_F(ManualStageConfTest, BadInputIsOneLineNamingTheFileAndTheLine) {
    const std::string meta = "ID=Bad\nCanRotate=false\nTrapOvAmt=2-x";
    const ManualStageConf c(msf::File(meta,
                                      {Block("FixedObstacles", {{{0, 0}, "T01"}}, false),
                                       Block("FixedObstacles", {{{1, 1}, "R01"}}, false)},
                                      {Block("DynEnemies", {{{3, 3}, "x"}}, true,
                                             {"GEN_FIGHT_VAL=1e3", "FILL_RATE_RNG=+5-10", "TYPE_PICK_RNG=1-2-3",
                                              "ID_WGHT_LIST=A,1;B;C,x", "NoEquals"})}),
                            "Ch_1/Bad");
    EXPECT_EQ(c.OvTrapAmt, -1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 3: \"x\" is not a decimal integer"), 1);
    // The second block of a title: one line at its title, the first block kept.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 15: a second fixed block \"FixedObstacles\""), 1);
    EXPECT_EQ(c.Fixed(EFixed::FixedObstacles)->ValidCodeList.at(0).Code, "T01");
    const auto* d = c.Dyn<MSC_DynMC_Enemies>(EDyn::DynEnemies).at(0);
    // A value that does not parse leaves its field at 0 and does not stop the lines after it from
    // being read.
    EXPECT_EQ(d->GenFightVal, 0);
    EXPECT_EQ(d->FillRateRng.x, 0);
    EXPECT_EQ(d->TypePickRng.x, 0);  // three parts: ignored without a line
    ASSERT_EQ(d->WeightList->size(), 1u);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 34: \"1e3\" is not a decimal integer"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 35: \"+5\" is not a decimal integer"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 37: 存在错误的权重对象配置：B"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 37: \"x\" is not a decimal integer"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Ch_1/Bad line 38: 存在错误的配置等式:NoEquals"), 1);
    // The total equals the seven lines checked one by one above, so no other error was logged.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 7);
}

TEST_F(ManualStageConfTest, CodeTablesMatchWholeCodes) {
    EXPECT_EQ(MSCCodeMapping::GetEnvObstaclePath("T01"), "Prefabs/OnMapThings/Forest/Obstacles/OFT_Tree1");
    // The same code can stand in two tables with different meanings: T01 is a tree as an obstacle
    // and a bear trap as a floor thing. The block's title decides which table applies.
    EXPECT_EQ(MSCCodeMapping::GetOFTPath("T01"), "Prefabs/OnMapThings/Comm/Traps/Trap_BearTrap");
    EXPECT_EQ(MSCCodeMapping::GetFloorName("W01"), "Water");
    EXPECT_EQ(MSCCodeMapping::GetEnvObstaclePath("W01"), "Prefabs/OnMapThings/Highland/OFT_Wood");
    EXPECT_FALSE(MSCCodeMapping::GetFloorName("w01"));
    // Codes are not trimmed or changed in case before the lookup.
    EXPECT_FALSE(MSCCodeMapping::GetFloorName("W01 "));
    EXPECT_FALSE(MSCCodeMapping::GetOFTPath("T13"));
    EXPECT_FALSE(MSCCodeMapping::GetEnvObstaclePath("Sh1"));
    EXPECT_EQ(MSCCodeMapping::GetEnemyPrefabName("B0M"), "Boss_DarkMage");
    EXPECT_EQ(MSCCodeMapping::GetEnemyPath("002"), "Prefabs/Enemies/Enemy002_Skeleton");
    EXPECT_EQ(MSCCodeMapping::GetEnemyPrefabName("007"), "");
    // For an unknown code the path is the bare folder, not an empty string. Whether a code is
    // known must be read from the prefab name.
    EXPECT_EQ(MSCCodeMapping::GetEnemyPath("007"), "Prefabs/Enemies/");
    EXPECT_EQ(MSCCodeMapping::GetEnemyPath("B04"), "Prefabs/Enemies/");
}

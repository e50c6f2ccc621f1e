// The stage enemy picker on fixture templates: forced types, drawn types, top-up, bonus, recency
// weights and the split into the board and the held-back enemies.
#include <algorithm>
#include <map>

#include "StageFixture.h"
#include "engine/core/Random.h"
#include "game/map/FTStageEnemyPicker.h"
#include "game/map/StageGenHooks.h"
#include "game/map/StageGenRecords.h"
#include "game/run/NormalModeCtrl.h"
#include "support/StageGenTap.h"

namespace {
// Keeps the order of the picks, so comparing the result with a list also checks the order in which
// enemies were chosen.
std::vector<std::string> Names(const FTStageEnemyPicker::PickList& l) {
    std::vector<std::string> out;
    for (auto& e : l) out.push_back(e.FTEnemyConf.EnemyName);
    return out;
}
// The names are stored first so that begin and end belong to the same vector; two calls to Names
// would give iterators into two different ones.
int Count(const FTStageEnemyPicker::PickList& l, const std::string& n) {
    const auto names = Names(l);
    return static_cast<int>(std::count(names.begin(), names.end(), n));
}
}  // namespace

// Gives the tests a small fight with known costs: A is worth 100 and at least two are forced, B is
// worth 50, and the budget is 300. Tests alter the configuration in place before they call the
// picker. The bonus list is emptied, so a bonus enemy appears only where a test adds one.
class EnemyPickerTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        EnemyTemplate("A", 100);
        EnemyTemplate("B", 50);
        conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
        conf->TotalFTPowThisFight = 300;
        conf->BonusEnemyConfs.clear();
        auto a = E("A");
        a.AtLeastAmt = 2;
        conf->EnemyConfs = {a, E("B")};
    }
    ConfStageFight* conf = nullptr;
    StageGenParamDefine params;
};

// With one type, two forced A cost 200 and the forced type uses up the type count, so the last 100
// goes to a third A. With two types, B is drawn next for 250 in total, and the remaining 50 fits
// only another B. Each step has a single possible outcome, so all seeds agree.
TEST_F(EnemyPickerTest, ForcedTypeThenDrawnTypesThenTopUpWithinTheBudget) {
    for (int seed = 0; seed < 20; ++seed) {
        eng::Random::InitState(seed);
        conf->EnemyTypePickRng = {1, 1};
        auto one = FTStageEnemyPicker::PickEnemies(conf, params);
        ASSERT_TRUE(one);
        EXPECT_EQ(Names(*one), (std::vector<std::string>{"A", "A", "A"}));
        conf->EnemyTypePickRng = {2, 2};
        auto two = FTStageEnemyPicker::PickEnemies(conf, params);
        ASSERT_TRUE(two);
        EXPECT_EQ(Names(*two), (std::vector<std::string>{"A", "A", "B", "B"}));
    }
}

TEST_F(EnemyPickerTest, AtMostAndIfChosenAmounts) {
    auto a = E("A");
    a.AtMostAmt = 2;
    auto b = E("B");
    b.IfChosenAtLeastAmt = 3;
    // Two types are asked for but one is listed. The picker makes do with what there is and does
    // not fail.
    conf->EnemyTypePickRng = {2, 2};
    conf->TotalFTPowThisFight = 1000;
    conf->EnemyConfs = {a};
    for (int seed = 0; seed < 10; ++seed) {
        eng::Random::InitState(seed);
        auto r = FTStageEnemyPicker::PickEnemies(conf, params);
        ASSERT_TRUE(r);
        EXPECT_EQ(Count(*r, "A"), 2);  // drawn once, topped up once, then capped
    }
    // Three B at once even though three exceed the rest of a budget of 120.
    conf->EnemyConfs = {b};
    conf->TotalFTPowThisFight = 120;
    auto r = FTStageEnemyPicker::PickEnemies(conf, params);
    ASSERT_TRUE(r);
    EXPECT_EQ(Count(*r, "B"), 3);
    // 3 x 50 = 150: the minimum for a chosen type goes before the budget of 120, which would have
    // room for only two.
    EXPECT_EQ(FTStageEnemyPicker::GetTotalFTVal(&*r), 150);
}

// A rate of 10000 always adds the bonus enemy and 0 never does, unless the developer switch forces
// it.
TEST_F(EnemyPickerTest, BonusEnemyByRateOrDeveloperSwitch) {
    conf->BonusEnemyConfs = {E("Bonus")};  // no template: the bonus enemy is never loaded
    struct Case {
        int rate;
        bool devSwitch;
        bool expectBonus;
    } cases[] = {{10000, false, true}, {0, false, false}, {0, true, true}};
    for (auto& c : cases) {
        conf->BonusEnemyRate = c.rate;
        bool sw = c.devSwitch;
        // The hook holds its own copy of the flag, as it stays installed after the loop variable
        // is gone.
        TestStageGen().MustBonusEnemySwitch = [sw] { return sw; };
        for (int seed = 0; seed < 20; ++seed) {
            eng::Random::InitState(seed);
            auto r = FTStageEnemyPicker::PickEnemies(conf, params);
            ASSERT_TRUE(r);
            EXPECT_EQ(Count(*r, "Bonus"), c.expectBonus ? 1 : 0) << c.rate << " " << c.devSwitch;
            if (c.expectBonus) {
                // The bonus enemy comes last and has the value 0, so it takes nothing from the
                // fight's budget.
                EXPECT_EQ(r->back().FTVal, 0);
                EXPECT_TRUE(r->back().CanAutoCalculateOnHolding);
            }
        }
    }
}

TEST_F(EnemyPickerTest, MissingTemplateOrEmptyNameGivesNoneWithTheErrorLine) {
    conf->EnemyConfs = {E("A"), E("")};
    // One bad entry spoils the whole pick: A is valid, but the result is still empty. The logged
    // text says that the configuration is wrong and the enemy prefab was not found.
    EXPECT_FALSE(FTStageEnemyPicker::PickEnemies(conf, params));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "配置有误，找不到的敌人Prefab名称："), 1);
    conf->EnemyConfs = {E("Nope")};
    EXPECT_FALSE(FTStageEnemyPicker::PickEnemies(conf, params));
    conf->EnemyConfs.clear();
    EXPECT_FALSE(FTStageEnemyPicker::PickEnemies(conf, params));
    FTStageEnemyPicker::ManualDynEnemyPickConf manual;
    manual.TotalFTVal = 100;
    manual.EnemyTypePickRng = {1, 1};
    manual.EnemyPickWtList = {E("Nope")};
    EXPECT_FALSE(FTStageEnemyPicker::PickManualDynEnemies(params, manual));
    // The earlier failure for the same name in a fight configuration does not add to this count,
    // as its line lacks the full path.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Prefabs/Enemies/Nope"), 1);  // whole path for hand-made
}

TEST_F(EnemyPickerTest, RecentEnemiesWeighLess) {
    struct Case {
        int weight;
        int last, lastLast;
    } cases[] = {{10000, 5000, 7500}, {5, 2, 4}, {3, 2, 2}};
    for (auto& c : cases) {
        auto e = E("A");
        e.Weight = c.weight;
        // Created once per case. The weight is worked out from the run's two sets at each call, so
        // changing the sets is enough.
        FTEnemyPickInfo info(e, 100, true);
        run->AppearedEnemyLastStage.clear();
        run->AppearedEnemyLastLastStage = {"A"};
        EXPECT_EQ(info.GetWeight(), c.lastLast);
        // The name is now in both sets, but only the stronger reduction applies: 10000 gives 5000,
        // not 3750.
        run->AppearedEnemyLastStage = {"A"};
        EXPECT_EQ(info.GetWeight(), c.last);
        run->AppearedEnemyLastStage.clear();
        run->AppearedEnemyLastLastStage.clear();
        EXPECT_EQ(info.GetWeight(), c.weight);
    }
}

TEST_F(EnemyPickerTest, SplitOnTheBoardAndHeldBack) {
    auto a = E("A");
    auto h = E("H");
    h.IsHoldingEnemy = true;
    h.AtLeastInStageInitAmt = 1;
    FTStageEnemyPicker::PickList all = {{a, 100, true}, {h, 50, true}, {a, 100, true}, {h, 50, true}, {h, 50, true}};
    FTStageEnemyPicker::PickList on, hold;
    // With a budget of 0, one H still goes on the board because of its start minimum, and the
    // other four picks are held back.
    FTStageEnemyPicker::PickOnStageEnemyList(all, 0, on, hold);
    ASSERT_EQ(on.size(), 1u);  // only the start minimum
    EXPECT_EQ(on[0].FTEnemyConf.EnemyName, "H");
    EXPECT_EQ(hold.size(), 4u);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "强制满足最低开局出场个数：H"), 1);

    // With a budget the other copies of the held-back type join the random fill.
    for (int seed = 0; seed < 20; ++seed) {
        eng::Random::InitState(seed);
        // The lists are reused without clearing, and the sum of sizes shows that each call starts
        // them afresh. The picks total 350. The fill may go past 250: H, H and A make 200, and
        // another A brings it to 300.
        FTStageEnemyPicker::PickOnStageEnemyList(all, 250, on, hold);
        EXPECT_EQ(on.size() + hold.size(), all.size());
        EXPECT_EQ(on[0].FTEnemyConf.EnemyName, "H");
        EXPECT_GE(FTStageEnemyPicker::GetTotalFTVal(&on), 250);
    }
}

// Only the key and the weight come from the input. The upper limit of 999 and the minimum of 1 are
// the defaults of a new entry.
TEST_F(EnemyPickerTest, ParseWtListMakesDefaultEntries) {
    FTStageEnemyPicker::ManualDynEnemyPickConf p;
    WeightThing w;
    w.KeyStr = "A";
    w.Weight = 7;
    auto& list = p.ParseWtList({w});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].EnemyName, "A");
    EXPECT_EQ(list[0].Weight, 7);
    EXPECT_EQ(list[0].AtMostAmt, 999);
    EXPECT_EQ(list[0].IfChosenAtLeastAmt, 1);
}

// Soul-orb drops: the pop-and-fly timing, the wait held on the player, receiving, the drop a
// dying producer spawns, and how producers roll and share a fight's budget.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameAPPGlobal.h"
#include "game/fight/FightFloorThings.h"
#include "game/floor_things/DropThingOnStage.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/map/NormalModeConfMGR.h"
#include "support/GameCtrlTap.h"
#include "support/CurrentFight.h"
#include "game/run/DifficultyV2DefinesSO.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"

namespace {
// Measures soul-orb drops in frames, at 60 to the second, and checks how producers arrive at the
// amounts they drop. Drops pay into a session owned by the fixture, which the shared controller
// hands out during a test, so received orbs are read from there. The stage is asked separately
// whether a drop is still under way, because a fight may not end before then. The later tests need
// no flying drops: they set a ladder percent, create producers with a fixed range and compare the
// resulting amounts.
class DropsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        LayCellsOneUnitApart();  // one cell along x is one world unit
        TestGameCtrl().GetSessionData = [this] { return &session; };
        FightFloorThings::Use(&FloorThingsForFight());
    }
    void TearDown() override {
        // The ladder is a global that some tests replace, so it is cleared here along with the
        // session and floor-thing hooks, before the next test can see them.
        GameAPPGlobal::Conf_DifficultyV2.reset();
        TestGameCtrl().GetSessionData = nullptr;
        FightFloorThings::Use(nullptr);
        FightFixture::TearDown();
    }
    // The run at a ladder level whose soul-orb percent is p.
    void UseSoulOrbPercent(int p) {
        // The ladder has a single level holding a single item, and the session is set to level 1
        // so that this percent is the one in force. Calling it again replaces the previous ladder.
        auto ladder = std::make_shared<DifficultyV2DefinesSO>();
        DifficultyV2LevelDefine lv1;
        lv1.RelDiffV2ItemList.push_back({"", UtilProduceV4MB::kSoulOrbsPercentKey, p});
        ladder->DifficultyLevels.push_back(lv1);
        GameAPPGlobal::Conf_DifficultyV2 = ladder;
        session.DifficultyV2Lv = 1;
    }
    UtilProduceV4MB* Producer(int lo, int hi) {
        auto* p = eng::GameObject::Create("Producer")->AddComponent<UtilProduceV4MB>();
        // Equal limits leave the random roll only one possible result, which makes the expected
        // amounts exact.
        p->SoulOrbsProduceLimit = {lo, hi};
        return p;
    }
    // Frames until the orbs are received, at most 10 s.
    float SecondsUntil(int orbs) {
        for (int f = 0; f < 600; ++f) {
            // The check comes before the frame is run, so orbs already received give 0. If 600
            // frames pass without them the result is -1, which callers must treat as a failure.
            if (session.SoulOrbsTemp >= orbs) return static_cast<float>(f) / 60.0f;
            Frames(1);
        }
        return -1;
    }
    GameSessionData session;
};
}  // namespace

TEST_F(DropsTest, ADropThreeUnitsAwayLandsAfterTwoSecondsAndHoldsThePlayerLonger) {
    const int before = session.SoulOrbsTemp;
    // The player stands on {3, 3} and cells are one unit apart, so {6, 3} is three units away.
    ASSERT_NE(DropThingOnStage::SpawnSoulOrbs(4, {6, 3}), nullptr);
    EXPECT_TRUE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
    Frames(117);  // 1.95 s
    EXPECT_EQ(session.SoulOrbsTemp, before);
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    Frames(6);  // 2.05 s
    EXPECT_EQ(session.SoulOrbsTemp, before + 4);
    Frames(6);  // 2.15 s: the wait lasts 2.2 s
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    // These six frames bring the total to 135, or 2.25 s, just past the 2.2 s wait. The player is
    // therefore held a little longer than the flight of about 2 s.
    Frames(6);
    EXPECT_FALSE(player->IsAnyActOrSeriesRunning());
    EXPECT_FALSE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
}

TEST_F(DropsTest, ADropOnThePlayersCellIsReceivedAfterOnePointOneSeconds) {
    DropThingOnStage::SpawnSoulOrbs(2, player->Crdnt);
    // The target is computed after the spawn but before any frame, so it is the old amount plus 2
    // as long as the drop does not pay out within the spawn call. A timeout returns -1 and fails
    // the comparison.
    const float t = SecondsUntil(session.SoulOrbsTemp + 2);
    EXPECT_NEAR(t, 1.1f, 0.05f);
}

TEST_F(DropsTest, TwoDropsBothCountAndTheStageWaitsForBoth) {
    DropThingOnStage::SpawnSoulOrbs(3, {6, 3});
    DropThingOnStage::SpawnSoulOrbs(5, {3, 3});
    // The fight's end check asks the floor things.
    FightFloorThings& things = FightFloorThings::Get();
    // At 1.5 s the near drop of 5 has landed after its 1.1 s, while the far drop of 3 needs about
    // 2 s. The session holds 5 and the stage must still report a drop in flight.
    Frames(90);
    EXPECT_EQ(session.SoulOrbsTemp, 5);
    EXPECT_TRUE(things.IsAnyDropFlying(*stage));
    // That makes 150 frames, or 2.5 s, so both have landed: 5 + 3 = 8. The fight's own statistic
    // must show the same total.
    Frames(60);
    EXPECT_EQ(session.SoulOrbsTemp, 8);
    EXPECT_EQ(stage->Stat.PlayerSoulOrbsGet, 8);
    Frames(1);
    EXPECT_FALSE(things.IsAnyDropFlying(*stage));
}

TEST_F(DropsTest, ADropWithoutAFightIsReceivedAtOnceAndNeverHoldsTheEnd) {
    MakeFightCurrent([] { return static_cast<StageCtrl*>(nullptr); });
    auto* go = eng::GameObject::Create("Idle", stage->FXRuntimeParent.Get());
    auto* drop = go->AddComponent<DTSoulOrbs>();
    Param3Types info;
    info.IntParam = 6;
    // With no current fight the orbs are paid within this call, before any frame has run.
    drop->SetAndRun(info, {6, 3});
    EXPECT_EQ(session.SoulOrbsTemp, 6);
    Frames(1);
    EXPECT_FALSE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
}

TEST_F(DropsTest, DieWithAProducerSpawnsItsDrop) {
    auto* jar = Thing<OFTCanBeHit>("Jar", {5, 3});
    auto* producer = jar->gameObject()->AddComponent<UtilProduceV4MB>();
    producer->SoulOrbsProduceLimit = {3, 3};
    // The amount is rolled before the jar dies, and dying spawns a drop of that amount.
    producer->RndSoulOrbs();
    EXPECT_EQ(producer->RT_SoulOrbsToProduce, 3);
    jar->Die();
    EXPECT_TRUE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
    // Any result of zero or more means that the orbs arrived, since only a timeout is negative.
    EXPECT_GE(SecondsUntil(3), 0);
}

TEST_F(DropsTest, ANegativeLadderPercentKeepsItsShareOfBudgetsAndRolls) {
    struct Case {
        int amount, percent, expected;
    };
    // A negative percent keeps that share, rounded down: 7 at -40 is 2.8 and gives 2, 3 at -10 is
    // 0.3 and gives 0, and 3 at -50 is 1.5 and gives 1. Zero and positive percents leave the
    // amount as it was, so 7 at 40 stays 7.
    for (Case k : {Case{7, -40, 2}, Case{7, 40, 7}, Case{7, 0, 7}, Case{5, -100, 5}, Case{3, -10, 0}, Case{3, -50, 1},
                   Case{10, -70, 7}}) {
        SCOPED_TRACE(std::to_string(k.amount) + " at " + std::to_string(k.percent) + " %");
        EXPECT_EQ(UtilProduceV4MB::ScaleBySoulOrbsPercent(k.amount, k.percent), k.expected);
        // A producer's roll is scaled the same way.
        UseSoulOrbPercent(k.percent);
        UtilProduceV4MB* p = Producer(k.amount, k.amount);
        p->RndSoulOrbs();
        EXPECT_EQ(p->RT_SoulOrbsToProduce, k.expected);
    }
}

TEST_F(DropsTest, ABudgetIsServedInOrderAndTheLastProducerServedIsCut) {
    struct Case {
        int budget;
        std::vector<int> rolls;  // each producer's range is that one amount
        int percent;
        std::vector<int> served;
        int left;
    };
    // With a budget of 2 and rolls of 1, 3 and 2, the first producer takes 1, the second is cut to
    // the remaining 1 and the third gets 0. In the last case the rolls scale to 0, 1 and 1, which
    // leaves 1 of the 3, so the budget itself is not scaled by this call.
    const std::vector<Case> cases = {
        {2, {1, 3, 2}, 0, {1, 1, 0}, 0},
        {7, {3, 3, 3}, 0, {3, 3, 1}, 0},
        {5, {1, 1}, 0, {1, 1}, 3},
        {0, {2, 2}, 0, {0, 0}, 0},
        // Rolls of 7 at -40 % give 2 each; a roll scaled to 0 takes nothing and the walk goes on.
        {2, {7, 7, 7}, -40, {2, 0, 0}, 0},
        {3, {1, 2, 2}, -50, {0, 1, 1}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("budget " + std::to_string(k.budget) + " at " + std::to_string(k.percent) + " %");
        UseSoulOrbPercent(k.percent);
        std::vector<UtilProduceV4MB*> producers;
        for (int roll : k.rolls) producers.push_back(Producer(roll, roll));
        // The producers are not rolled beforehand, because serving rolls and scales each one
        // itself. The return value is the part of the budget nobody took.
        EXPECT_EQ(UtilProduceV4MB::ServeSoulOrbsBudget(producers, k.budget), k.left);
        std::vector<int> served;
        for (auto* p : producers) served.push_back(p->RT_SoulOrbsToProduce);
        EXPECT_EQ(served, k.served);
    }
}

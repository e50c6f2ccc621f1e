// Soul-orb drops: the pop-and-fly timing, the wait held on the player, receiving, and the drop a
// dying producer spawns.
#include <gtest/gtest.h>

#include "game/floor_things/DropThingOnStage.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/persistence/GameSessionData.h"
#include "game/persistence/PersistenceHooks.h"
#include "game/support/FightFixture.h"

namespace {
class DropsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        LayCellsOneUnitApart();  // one cell along x is one world unit
        PersistenceHooks::GetSessionData = [this] { return &session; };
    }
    void TearDown() override {
        PersistenceHooks::GetSessionData = nullptr;
        FightFixture::TearDown();
    }
    // Frames until the orbs are received, at most 10 s.
    float SecondsUntil(int orbs) {
        for (int f = 0; f < 600; ++f) {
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
    ASSERT_NE(DropThingOnStage::SpawnSoulOrbs(4, {6, 3}), nullptr);
    EXPECT_TRUE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
    Frames(117);  // 1.95 s
    EXPECT_EQ(session.SoulOrbsTemp, before);
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    Frames(6);  // 2.05 s
    EXPECT_EQ(session.SoulOrbsTemp, before + 4);
    Frames(6);  // 2.15 s: the wait lasts 2.2 s
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    Frames(6);
    EXPECT_FALSE(player->IsAnyActOrSeriesRunning());
    EXPECT_FALSE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
}

TEST_F(DropsTest, ADropOnThePlayersCellIsReceivedAfterOnePointOneSeconds) {
    DropThingOnStage::SpawnSoulOrbs(2, player->Crdnt);
    const float t = SecondsUntil(session.SoulOrbsTemp + 2);
    EXPECT_NEAR(t, 1.1f, 0.05f);
}

TEST_F(DropsTest, TwoDropsBothCountAndTheStageWaitsForBoth) {
    DropThingOnStage::SpawnSoulOrbs(3, {6, 3});
    DropThingOnStage::SpawnSoulOrbs(5, {3, 3});
    // The fight's end check asks through this hook.
    ASSERT_TRUE(StageCtrl::IsFlyingDropActiveHook);
    Frames(90);
    EXPECT_EQ(session.SoulOrbsTemp, 5);
    EXPECT_TRUE(StageCtrl::IsFlyingDropActiveHook(nullptr));
    Frames(60);
    EXPECT_EQ(session.SoulOrbsTemp, 8);
    Frames(1);
    EXPECT_FALSE(StageCtrl::IsFlyingDropActiveHook(nullptr));
}

TEST_F(DropsTest, ADropWithoutAFightIsReceivedAtOnceAndNeverHoldsTheEnd) {
    StageCtrl::CurrentGetter = [] { return static_cast<StageCtrl*>(nullptr); };
    auto* go = eng::GameObject::Create("Idle", stage->FXRuntimeParent.Get());
    auto* drop = go->AddComponent<DTSoulOrbs>();
    Param3Types info;
    info.IntParam = 6;
    drop->SetAndRun(info, {6, 3});
    EXPECT_EQ(session.SoulOrbsTemp, 6);
    Frames(1);
    EXPECT_FALSE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
}

TEST_F(DropsTest, DieWithAProducerSpawnsItsDrop) {
    auto* jar = Thing<OFTCanBeHit>("Jar", {5, 3});
    auto* producer = jar->gameObject()->AddComponent<UtilProduceV4MB>();
    producer->SoulOrbsProduceLimit = {3, 3};
    producer->RndSoulOrbs();
    EXPECT_EQ(producer->RT_SoulOrbsToProduce, 3);
    jar->Die();
    EXPECT_TRUE(DropThingOnStage::IsAnyDropOnStage(stage.Get()));
    EXPECT_GE(SecondsUntil(3), 0);
}

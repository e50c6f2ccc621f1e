/*
 * Lays floor kinds from their templates on a fight map, moves creatures or a snowball onto them,
 * and checks what arriving there does. Movement goes through TransOnFloorThing, and slides also
 * depend on the last standing cell, which gives the direction. Results are read back from the
 * cell's current tile, the mover's holding states and the recorded tips and sounds. Some effects
 * are expected as soon as the move returns, while slides and rolls need frames to finish.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "game/combatants/PlayerHooks.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/StageGenHooks.h"
#include "game/run/NormalModeCtrl.h"
#include "game/support/FightFixture.h"
#include "support/HandTap.h"
#include "support/StageGenTap.h"
#include "support/CurrentFight.h"

namespace {
// The player stands at (3, 3) on plain floors; a test lays the kinds it needs from their
// templates.
class FloorKindsTest : public FightFixture {
protected:
    void TearDown() override {
        // The hook set by SetChapter captures this fixture, so it must be gone before the fixture
        // is.
        ResetTestStageGen();
        FightFixture::TearDown();
    }
    void Lay(Crdnt c, const std::string& templ) { map->ChangeFloorRuntime(c, templ); }
    template <class T>
    T* FloorAt(Crdnt c) {
        // Null when the cell holds another kind, so the result doubles as a kind check. Fetch it
        // again after any change of floor, since the cell may then hold a different tile.
        return dynamic_cast<T*>(map->GetFloorGOByCrdnt(c));
    }
    // A step from `from` onto `to`, as a walk makes it, then frames until every act is over.
    void Step(Creature* c, Crdnt from, Crdnt to) {
        if (!(c->Crdnt == from)) map->TransOnFloorThing(c, from);
        // Ice takes the slide direction from this cell: {3, 3} to {4, 3} is (+1, 0), so the slide
        // ends on {5, 3}. It is set after the optional move to `from` so that it is the value in
        // force on arrival.
        c->SetLastStandingCrdnt(from);
        map->TransOnFloorThing(c, to);
        // At 60 frames a second the limit is 4 seconds.
        FramesUntil([&] { return !c->IsAnyActOrSeriesRunning(); }, 240);
        Frames(2);
    }
    HoldingStateMgr& States(Creature* c) { return *c->ActBuffDebuffHSMgr; }
    void SetChapter(int chapter) {
        auto* go = eng::GameObject::Create("NormalModeCtrl");
        run = go->AddComponent<NormalModeCtrl>();
        run->ChapterNo = chapter;
        // The lambda reads `run` at each call, so the controller created last is the one returned.
        TestStageGen().GetRunCtrl = [this] { return run.Get(); };
    }
    eng::Ref<NormalModeCtrl> run;
};
}  // namespace

TEST_F(FloorKindsTest, TheTemplatesCarryTheirKinds) {
    // The column follows the list order, so "Ice" lands on {0, 1} and "DarkSand" on {5, 1}.
    int x = 0;
    for (const char* templ : {"Ice", "IceCracked", "Water", "SnowThick", "SwamptLand", "DarkSand"})
        Lay({x++, 1}, templ);
    EXPECT_TRUE(FloorAt<IceTile>({0, 1}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({1, 1}));
    EXPECT_TRUE(FloorAt<WaterFloorTile>({2, 1}));
    EXPECT_TRUE(FloorAt<SnowThickTile>({3, 1}));
    EXPECT_TRUE(FloorAt<SwamptLandTile>({4, 1}));
    ASSERT_TRUE(FloorAt<BlackSandFloorTile>({5, 1}));
    EXPECT_EQ(map->GetFloorGOByCrdnt({5, 1})->NameKey, "flr_blackSand");
    EXPECT_EQ(map->GetFloorGOByCrdnt({2, 1})->NameKey, "flr_water");
}

TEST_F(FloorKindsTest, IceSlidesAWalkerOneCellOnAlongItsStepAndCracks) {
    int redetects = 0;
    auto tap = std::make_unique<HandTap>();
    tap->onInPlayStateWithNoSelection = [&] {
        ++redetects;
        return false;
    };
    Lay({4, 3}, "Ice");
    Step(player, {3, 3}, {4, 3});
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 3}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({4, 3}));
    // The flag is raised only for the slide's own landing. Left on, it would make the next
    // ordinary step miss its arrival effect.
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_ice_sliding")), 1);
    EXPECT_EQ(Count(sounds, "Weather/IceCrack"), 1);
    EXPECT_GE(redetects, 1);
    EXPECT_TRUE(player->WalkSnapshot());
    tap.reset();

    // At the right edge there is no cell to slide into: the ice only cracks.
    Lay({7, 3}, "Ice");
    // The player stands on {5, 3} after the first slide, so Step puts it on {6, 3} first. A slide
    // from {7, 3} would need column 8, and the columns end at 7.
    Step(player, {6, 3}, {7, 3});
    EXPECT_EQ(player->Crdnt, (Crdnt{7, 3}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({7, 3}));
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime);
}

TEST_F(FloorKindsTest, ASlideOntoASecondIceCellDoesNotChain) {
    Lay({4, 3}, "Ice");
    Lay({5, 3}, "Ice");
    Step(player, {3, 3}, {4, 3});
    // A chained slide would have ended on {6, 3}.
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 3}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({4, 3}));
    EXPECT_TRUE(FloorAt<IceTile>({5, 3}));  // neither slides nor cracks
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_ice_sliding")), 1);
}

TEST_F(FloorKindsTest, NoSlideWithTheArtifactOrFromACellOutOfLine) {
    artifacts.push_back("la_noKnockBackOrDrag");
    Lay({4, 3}, "Ice");
    Step(player, {3, 3}, {4, 3});
    // The artifact stops only the movement: the ice still cracks, and the artifact's own tip is
    // shown in place of the sliding one.
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({4, 3}));
    EXPECT_EQ(Count(tips, eng::Localization::Translate("la_noKnockBackOrDrag")), 1);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("tip_ice_sliding")), 0);
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime);

    // An enemy is not kept by the player's artifact, but a diagonal arrival gives no slide.
    Lay({5, 1}, "Ice");
    // The step is (-1, +1), a change on both axes, so there is no straight line to continue.
    Step(enemyA, {6, 0}, {5, 1});
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 1}));
    EXPECT_TRUE(FloorAt<IceCrackedTile>({5, 1}));
    EXPECT_FALSE(enemyA->IsSkipWalkStepIntoEffThisTime);
}

TEST_F(FloorKindsTest, CrackedIceBreaksIntoWaterUnderAWalkerAndKeepsThePlayerBusy) {
    Lay({4, 3}, "IceCracked");
    // Moved directly rather than with Step, because Step waits for the acts to end and the check
    // for a running act would then fail. No frame passes here, so the new floor, the sound and the
    // weakening must all be in place when the call returns.
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(FloorAt<WaterFloorTile>({4, 3}));
    EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
    EXPECT_EQ(Count(sounds, "Weather/FloorToWater"), 1);
    // The player now stands in water: weakened.
    EXPECT_TRUE(States(player).IsHoldingThisState("hs_envDebuff_increaseDmg"));
}

TEST_F(FloorKindsTest, WaterPutsOutFireAndWeakensUntilTheCreatureLeaves) {
    Lay({4, 3}, "Water");
    States(player).AddState(nullptr, "hs_actDebuff_onFire", -1, 2);
    // Without this, the later check that the fire is gone would also pass if it had never been
    // added.
    ASSERT_TRUE(States(player).IsHoldingThisState("hs_actDebuff_onFire"));
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_FALSE(States(player).IsHoldingThisState("hs_actDebuff_onFire"));
    EXPECT_EQ(Count(tips, eng::Localization::Translate("hs_onFireDestroy")), 1);
    EXPECT_TRUE(States(player).IsHoldingThisState("hs_envDebuff_increaseDmg"));
    EXPECT_FALSE(States(player).IsHoldingThisState("hs_actDebuff_cold"));  // not chapter 3
    map->TransOnFloorThing(player, {5, 3});
    EXPECT_FALSE(States(player).IsHoldingThisState("hs_envDebuff_increaseDmg"));

    // The swamp does the same.
    Lay({6, 3}, "SwamptLand");
    map->TransOnFloorThing(player, {6, 3});
    EXPECT_TRUE(States(player).IsHoldingThisState("hs_envDebuff_increaseDmg"));
    map->TransOnFloorThing(player, {7, 3});
    EXPECT_FALSE(States(player).IsHoldingThisState("hs_envDebuff_increaseDmg"));
}

TEST_F(FloorKindsTest, ChapterThreeWaterChillsUnlessEnteredByASlide) {
    // The chapter is set before the water is laid and entered. With no run controller, as in the
    // previous test, the same water weakens but does not chill.
    SetChapter(3);
    Lay({4, 3}, "Water");
    Frames(1);
    EXPECT_EQ(map->GetFloorGOByCrdnt({4, 3})->DescKey, "flr_water_ch3Desc");
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(States(player).IsHoldingThisState("hs_actDebuff_cold"));

    Lay({1, 5}, "Ice");
    Lay({1, 4}, "Water");
    // Enemy B starts on {1, 6}, so the step is (0, -1) and the slide carries it from {1, 5} to the
    // water on {1, 4}. Only the chill is skipped on such a landing; the weakening still applies.
    Step(enemyB, {1, 6}, {1, 5});
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{1, 4}));
    EXPECT_TRUE(States(enemyB).IsHoldingThisState("hs_envDebuff_increaseDmg"));
    EXPECT_FALSE(States(enemyB).IsHoldingThisState("hs_actDebuff_cold"));
    EXPECT_FALSE(enemyB->IsSkipWalkStepIntoEffThisTime);
}

TEST_F(FloorKindsTest, ThickSnowChillsAndPutsOutFire) {
    Lay({4, 3}, "SnowThick");
    States(player).AddState(nullptr, "hs_actDebuff_onFire", -1, 2);
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_FALSE(States(player).IsHoldingThisState("hs_actDebuff_onFire"));
    EXPECT_TRUE(States(player).IsHoldingThisState("hs_actDebuff_cold"));
}

TEST_F(FloorKindsTest, FreezingNeedsAFreeCellAndDetectingNeedsIceNextToIt) {
    Lay({2, 1}, "Water");
    Thing<TrapPopTrigger>("Trigger", {2, 1});
    ASSERT_TRUE(FloorAt<WaterFloorTile>({2, 1}));
    // Each call freezes by one stage, water to cracked ice and then cracked ice to whole ice. The
    // trigger on the cell does not block Freeze, whereas a creature does, as enemy B shows below.
    EXPECT_TRUE(FloorAt<WaterFloorTile>({2, 1})->Freeze());
    EXPECT_TRUE(FloorAt<IceCrackedTile>({2, 1}));
    EXPECT_EQ(Count(sounds, "Weather/FloorFreeze"), 1);
    EXPECT_TRUE(FloorAt<IceCrackedTile>({2, 1})->Freeze());
    EXPECT_TRUE(FloorAt<IceTile>({2, 1}));

    Lay({1, 6}, "Water");  // enemy B stands there
    EXPECT_FALSE(FloorAt<WaterFloorTile>({1, 6})->Freeze());
    EXPECT_TRUE(FloorAt<WaterFloorTile>({1, 6}));

    Lay({5, 5}, "Water");
    EXPECT_FALSE(FloorAt<WaterFloorTile>({5, 5})->DetectAndFreeze());
    Lay({5, 4}, "IceCracked");
    // Cracked ice on the neighbouring {5, 4} already counts as ice for detection.
    EXPECT_TRUE(FloorAt<WaterFloorTile>({5, 5})->DetectAndFreeze());
    EXPECT_TRUE(FloorAt<IceCrackedTile>({5, 5}));
    // A pop-trap trigger is enough to refuse detection.
    Lay({2, 2}, "Water");
    Thing<TrapPopTrigger>("Trigger2", {2, 2});
    // The ice made earlier on {2, 1} touches this cell, so the refusal comes from the trigger and
    // not from a lack of ice.
    EXPECT_FALSE(FloorAt<WaterFloorTile>({2, 2})->DetectAndFreeze());

    // Kept to the end because the steps above need a current fight. Without one, Freeze must
    // return false and not fail.
    MakeFightCurrent(nullptr);
    EXPECT_FALSE(FloorAt<WaterFloorTile>({2, 2})->Freeze());
}

TEST_F(FloorKindsTest, BlackSandCountsItsExplosionCooldown) {
    Lay({5, 5}, "DarkSand");
    auto* sand = FloorAt<BlackSandFloorTile>({5, 5});
    ASSERT_TRUE(sand);
    EXPECT_TRUE(sand->CanExplosionSpreadNow());
    sand->NTFExplosion();
    EXPECT_FALSE(sand->CanExplosionSpreadNow());
    // This bounds the cooldown from above only: any length that has run out after these frames
    // passes.
    Frames(10);  // 1/6 s
    EXPECT_TRUE(sand->CanExplosionSpreadNow());
}

TEST_F(FloorKindsTest, ASnowballRollsItsRemainingCellsOverIceAndCracksIt) {
    Lay({3, 5}, "Ice");
    auto* ball = Thing<OFTC_BigSnowBall>("Ball", {2, 5});
    // The count covers the cells beyond the ice: from {3, 5}, three more columns end on {6, 5},
    // where a walker would go just one.
    ball->rollGridsRuntime = 3;
    ball->SetLastStandingCrdnt({2, 5});
    map->TransOnFloorThing(ball, {3, 5});
    // Checked before any frame runs, so the ice must crack on arrival and not when the roll ends.
    EXPECT_TRUE(FloorAt<IceCrackedTile>({3, 5}));
    FramesUntil([&] { return !ball->IsAnyActOrSeriesRunning(); }, 240);
    EXPECT_EQ(ball->Crdnt, (Crdnt{6, 5}));
    EXPECT_FALSE(ball->IsSkipWalkStepIntoEffThisTime);

    // Onto cracked ice it breaks the floor into water.
    Lay({7, 5}, "IceCracked");
    map->TransOnFloorThing(ball, {7, 5});
    EXPECT_TRUE(FloorAt<WaterFloorTile>({7, 5}));
}

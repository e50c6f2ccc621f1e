// The bushes, the ice plant, the thorns and the snowy tree on the small fixture fight, from their
// shipped templates.
#include <gtest/gtest.h>

#include <string>

#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/support/FightFixture.h"

namespace {
// Checks the cover plants by planting them from their shipped templates and moving creatures on
// and off them with direct map transfers. Each transfer runs the plant's entry or exit effect at
// once, so the walking tests need no frames in between. Player states are read from the player
// itself, while the thorns are tested with an enemy that stores incoming records and never applies
// them. The snowy tree is the exception to the immediate style: its drop plays out over frames, so
// those tests advance time before looking at floors and states.
constexpr const char* kThings = "Prefabs/OnMapThings/";

class CoverPlantsTest : public FightFixture {
protected:
    template <class T>
    T* Plant(const std::string& path, Crdnt at) {
        // The thing is parented under the stage's runtime parent for floor things and is already
        // on its cell when this returns. The result is null, with a failure logged, if the
        // template cannot be spawned.
        return FromShippedTemplate<T>(kThings + path, stage->OnFloorThingRuntimeParent.Get(), at);
    }
    void Walk(Creature* c, Crdnt to) { map->TransOnFloorThing(c, to); }
    bool Holds(Creature* c, const char* key) { return c->IsHoldingActBuffDebuff(key); }
};

TEST_F(CoverPlantsTest, ABushGivesOneRoundOfReductionAndLeavingRemovesEveryReduction) {
    // Two bushes on different cells give two separate sources for the same state key, which is
    // what the removal check below depends on.
    auto* bush = Plant<OFTShrub>("Forest/Shelters/OFT_Shrub", {3, 4});
    auto* other = Plant<OFTShrub>("Forest/Shelters/OFT_Shrub", {3, 5});
    ASSERT_TRUE(bush && other);
    Walk(player, {3, 4});
    ASSERT_TRUE(Holds(player, "hs_envBuff_reduceDmg"));
    EXPECT_EQ(player->ActBuffDebuffHSMgr->GetHSByKey("hs_envBuff_reduceDmg")->RuntimeCountdownInt, 1);
    EXPECT_FLOAT_EQ(bush->SR->color.a, 0.6f);
    // A second reduction from the other bush goes too when the first bush is left.
    player->ActBuffDebuffHSMgr->AddState(other, "hs_envBuff_reduceDmg", -1, 1);
    // The target cell holds neither bush, so this is a pure exit. The state added with the other
    // bush as its source must go as well, which shows that removal works by key and not by source.
    Walk(player, {3, 3});
    EXPECT_FALSE(Holds(player, "hs_envBuff_reduceDmg"));
    EXPECT_FLOAT_EQ(bush->SR->color.a, 1.0f);
}

TEST_F(CoverPlantsTest, ASnowyBushChillsAFloaterAnIcePlantDoesNotAndAWalkResetChillsNeither) {
    struct Case {
        const char* path;
        bool floating, skip, chilled;
    };
    // Each case pairs a plant with one player condition. Floating separates the two plants: the
    // snowy bush still chills a floater and the ice plant does not, though it does chill a walker.
    // With the skip flag set, neither plant chills.
    for (Case k : {Case{"Highland/OFT_ShrubSnow", true, false, true}, Case{"Highland/OFT_SnowPlant", true, false, false},
                   Case{"Highland/OFT_SnowPlant", false, false, true}, Case{"Highland/OFT_ShrubSnow", false, true, false},
                   Case{"Highland/OFT_SnowPlant", false, true, false}}) {
        SCOPED_TRACE(std::string(k.path) + (k.floating ? " floating" : "") + (k.skip ? " walk reset" : ""));
        Plant<OnFloorThing>(k.path, {3, 4});
        // Both flags are set after planting and before the move, since the entry effect reads them
        // during the transfer.
        player->IsFloating = k.floating;
        player->IsSkipWalkStepIntoEffThisTime = k.skip;
        Walk(player, {3, 4});
        EXPECT_EQ(Holds(player, "hs_actDebuff_cold"), k.chilled);
        EXPECT_EQ(player->IsSkipWalkStepIntoEffThisTime, k.skip);  // the plants leave the flag
        // The whole fight is rebuilt between cases so that no cold state, flag or plant carries
        // over. The last pass also ends in a SetUp, which leaves a live fight for the framework's
        // own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CoverPlantsTest, ThornsCostThreeInAndThreeOutAndGiveStrikeBackFourWhileInside) {
    auto* thorns = Plant<OFTThorns>("Forest/Shelters/OFT_Thorns", {3, 4});
    ASSERT_NE(thorns, nullptr);
    // The recording enemy keeps the thorns' records without settling them, so it neither loses
    // health nor gains the strike-back. That is why the state is added by hand further down.
    auto* e = Thing<RecordingEnemy>("Walker", {4, 4});
    Walk(e, {3, 4});
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_EQ(Eff(e->got[0]).AttPreview->DamageConstVal, 3);
    ASSERT_TRUE(Eff(e->got[0]).BuffDebuffToHold);
    EXPECT_EQ(Eff(e->got[0]).BuffDebuffToHold->KeyName, "hs_actBuff_strikeBack");
    EXPECT_EQ(Eff(e->got[0]).BuffDebuffToHold->OvEffectVal, 4);
    EXPECT_TRUE(e->got[0]->IsFromEnv());
    // The strike-back as the record would give it, then lowered by 4 on the way out.
    e->ActBuffDebuffHSMgr->AddState(thorns, "hs_actBuff_strikeBack", 6, -1);
    // Leaving sends a second record with the same damage of 3 and lowers the strike-back directly
    // on the creature: 6 - 4 = 2.
    Walk(e, {4, 4});
    ASSERT_EQ(e->got.size(), 2u);
    EXPECT_EQ(Eff(e->got[1]).AttPreview->DamageConstVal, 3);
    EXPECT_TRUE(e->got[1]->TriggerAndEffects.front()->EffectFrom == EEffectFrom::Trap);
    ASSERT_TRUE(e->IsHoldingActBuffDebuff("hs_actBuff_strikeBack"));
    EXPECT_EQ(e->ActBuffDebuffHSMgr->GetHSByKey("hs_actBuff_strikeBack")->RuntimeEffectValue, 2);
    // Going in again only stores another record, so the value is still 2 on the way out. Lowering
    // 2 by 4 leaves nothing, and the state must then be removed rather than kept at a negative
    // value.
    Walk(e, {3, 4});
    Walk(e, {4, 4});
    EXPECT_FALSE(e->IsHoldingActBuffDebuff("hs_actBuff_strikeBack"));
}

TEST_F(CoverPlantsTest, ATreeShakenTwiceDropsOnceSlowingANeighbourAndThickeningSnowFloors) {
    auto* tree = Plant<OFTSnowyTree>("Highland/OFT_Tree1", {4, 4});
    ASSERT_NE(tree, nullptr);
    auto* e = Thing<Enemy>("Below", {4, 5});
    // Both neighbouring floors are made snow so that the only difference between them is the wall
    // placed on {4, 3}.
    map->GetFloorGOByCrdnt({5, 4})->NameKey = "flr_snow";
    map->GetFloorGOByCrdnt({4, 3})->NameKey = "flr_snow";
    Thing<OnFloorThing>("Wall", {4, 3})->CanStepIn = false;  // a wall, nothing hittable: its floor stays
    tree->ShakeSnowDown(true);
    // The new keys and the lost hiding place apply within the call itself, while the slow, the
    // floors and the sprite are checked only after 30 frames. The player is held busy in the
    // meantime.
    EXPECT_EQ(tree->NameKey, "oft_highland_treeNoLeaf1");
    EXPECT_EQ(tree->DescKey, "oft_highland_treeNoLeaf1_desc");
    EXPECT_FALSE(tree->CanCreatureHideOut);
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    EXPECT_FALSE(e->IsHoldingActBuffDebuff("hs_actDebuff_lessMove"));
    Frames(30);
    EXPECT_TRUE(e->IsHoldingActBuffDebuff("hs_actDebuff_lessMove"));
    EXPECT_NE(map->GetFloorGOByCrdnt({5, 4})->PrefabFrom.find("SnowThick"), std::string::npos);
    EXPECT_EQ(map->GetFloorGOByCrdnt({4, 3})->NameKey, "flr_snow");
    ASSERT_TRUE(tree->SR && tree->SR->sprite);
    EXPECT_EQ(tree->SR->sprite->path(), tree->AfterSnowDownSprite);
    // The count is kept so that the second shake can be compared with it. An unchanged count after
    // another 30 frames shows that a bare tree drops nothing more.
    const int drops = Count(sounds, "EnvInteractives/TreeSnowDrop");
    EXPECT_EQ(drops, 1);
    tree->ShakeSnowDown(true);
    Frames(30);
    EXPECT_EQ(Count(sounds, "EnvInteractives/TreeSnowDrop"), drops);
}

TEST_F(CoverPlantsTest, ACreatureThrownAgainstATreeShakesItAndAnImpactDestroyThickensItsOwnCell) {
    auto* tree = Plant<OFTSnowyTree>("Highland/OFT_Tree2", {4, 4});
    ASSERT_NE(tree, nullptr);
    auto* e = Thing<Enemy>("Mover", {4, 5});
    // The knock only starts an action on the mover, so the tree's flag is polled for up to 30
    // frames instead of being read at once.
    KnockInto(e, {4, 4});
    EXPECT_TRUE(FramesUntil([&] { return tree->hasSnowDown; }, 30));

    auto* second = Plant<OFTSnowyTree>("Highland/OFT_Tree1", {1, 1});
    // Unlike a shake, destruction by impact must finish its work inside the call: the flag and the
    // thick snow on the tree's own cell are checked without running a frame.
    second->ImpactDestroy();
    EXPECT_TRUE(second->hasSnowDown);
    EXPECT_NE(map->GetFloorGOByCrdnt({1, 1})->PrefabFrom.find("SnowThick"), std::string::npos);
}

}  // namespace

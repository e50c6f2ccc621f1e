// The floor changers, cold air and the hailstones on the small fixture fight with the shipped
// floor templates; the hail's side blows are recorded, not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combatants/Enemy.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapFires.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorKinds.h"
#include "game/map/FloorTile.h"
#include "game/map/OFTPlacementConfs.h"
#include "game/support/TileEffectsFixture.h"

namespace {
// Adds short readers for floors and things to the tile effects fixture, which supplies Run, the
// recorded sounds and the recorded shots.
class FloorsHailTest : public TileEffectsFixture {
protected:
    FloorTile* Floor(Crdnt c) { return map->GetFloorGOByCrdnt(c); }
    // Answers "-" for a cell without a floor, so a failed comparison prints something readable
    // instead of reading through null.
    std::string Key(Crdnt c) { return Floor(c) ? Floor(c)->NameKey : "-"; }
    // A thing put on the cell without meeting what lies there.
    template <class T>
    T* Quietly(const std::string& name, Crdnt c) {
        // The order of these calls on one cell is the order in which an effect meets the things
        // there, which the ice test relies on.
        T* t = eng::GameObject::Create(name, stage->OnFloorThingRuntimeParent.Get())->template AddComponent<T>();
        map->PutOnFloorThingQuietly(c, t);
        return t;
    }
    int ColdAirs() { return static_cast<int>(AllOnMap<OFTColdAir>().size()); }
};
}  // namespace

TEST_F(FloorsHailTest, DarkSandSparesItsOwnKindAndFloorBoundThings) {
    map->ChangeFloorRuntime({3, 5}, "DarkSand");
    // The tile object itself is kept, to tell a spared floor from one replaced by a new tile of
    // the same kind.
    FloorTile* centre = Floor({3, 5});
    // Bound to its floor, so this cell has to keep its grass although it is a neighbour of the
    // centre.
    Quietly<OnFloorThing>("Bound", {3, 6})->IsBindOnFloor = true;
    Run("LET_DarkSandFloorX", {}, {3, 5});
    EXPECT_EQ(Floor({3, 5}), centre);
    for (Crdnt c : {Crdnt{2, 5}, Crdnt{4, 5}, Crdnt{3, 4}}) EXPECT_EQ(Key(c), "flr_blackSand");
    EXPECT_EQ(Key({3, 6}), "flr_grass");
    // One sound for the whole effect, not one for each changed cell.
    EXPECT_EQ(Count(sounds, "StepSounds/Sand"), 1);
}

TEST_F(FloorsHailTest, IceSkipsABoundThingsCellButPutsOutTheFireBeforeItAndNeverIcesIceOrSnow) {
    // Three things on one cell, in this order: a fire, a bound thing, a second fire. The effect
    // walks them in turn and stops at the bound one, so only the first fire goes out.
    auto* fire = Quietly<TrapFire>("Fire", {4, 5});
    Quietly<OnFloorThing>("Wall", {4, 5})->IsBindOnFloor = true;
    auto* late = Quietly<TrapSmallFire>("Late", {4, 5});  // after the bound thing: not reached
    // Each arm of the plus around {3, 5} now has its own reason to keep its floor: thick snow,
    // snow road, ice and, at {4, 5}, the bound thing.
    map->ChangeFloorRuntime({3, 6}, "SnowThick");
    map->ChangeFloorRuntime({2, 5}, "SnowRoad");
    map->ChangeFloorRuntime({3, 4}, "Ice");
    map->ChangeFloorRuntime({3, 5}, "IceCracked");
    FloorTile* ice = Floor({3, 4});
    Run("LET_IceFloorX", {}, {3, 5});
    EXPECT_TRUE(fire->IsDestroying());
    EXPECT_FALSE(late->IsDestroying());
    EXPECT_EQ(Key({4, 5}), "flr_grass");
    // The same tile object as before, so existing ice is not made anew.
    EXPECT_EQ(Floor({3, 4}), ice);
    EXPECT_EQ(Key({3, 6}), "flr_snowThick");
    EXPECT_EQ(Key({2, 5}), "flr_snowRoad");
    EXPECT_NE(dynamic_cast<IceTile*>(Floor({3, 5})), nullptr);  // cracked ice freezes again
    EXPECT_EQ(Count(sounds, "Weather/FloorToIce"), 1);

    // A thing whose put configuration refuses ice keeps its cell's floor; a fire after it still goes.
    auto* picky = Quietly<OnFloorThing>("Picky", {7, 1});
    // Here the refusal comes from the put configuration, not from being bound. It protects the
    // floor too, but the walk over the cell's things goes on, so the fire behind it is put out.
    picky->gameObject()->AddComponent<OFTPutConf>()->BlacklistFloorNames = {"Ice"};
    auto* after = Quietly<TrapSmallFire>("After", {7, 1});
    // Both {7, 1} and enemyA's cell {6, 0} are arms of this plus.
    Run("LET_IceFloorX", {}, {6, 1});
    EXPECT_EQ(Key({7, 1}), "flr_grass");
    EXPECT_TRUE(after->IsDestroying());
    EXPECT_NE(dynamic_cast<IceTile*>(Floor({6, 0})), nullptr);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<Enemy>({6, 0}), enemyA);  // put back on the ice, where it was
}

TEST_F(FloorsHailTest, WaterPutsOutFiresAndBurningOnItsPlus) {
    // Moves the enemy onto an arm of the plus, so the effect has to reach past its centre.
    map->TransOnFloorThing(enemyA, {4, 5});
    enemyA->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_onFire", 2, 2);
    // Without this the later check that the burning is gone would also pass if it had never
    // started.
    ASSERT_TRUE(enemyA->IsHoldingActBuffDebuff("hs_actDebuff_onFire"));
    auto* fire = Quietly<TrapFire>("Fire", {3, 5});
    auto* small = Quietly<TrapSmallFire>("Small", {3, 6});
    Run("LET_WaterFloorX", {}, {3, 5});
    EXPECT_TRUE(fire->IsDestroying());
    EXPECT_TRUE(small->IsDestroying());
    EXPECT_FALSE(enemyA->IsHoldingActBuffDebuff("hs_actDebuff_onFire"));
    // The flag `true` adds the centre to the four neighbours, so five cells are checked.
    for (Crdnt c : GridMapUtils::GetNB4Grid({3, 5}, true)) EXPECT_EQ(Key(c), "flr_water");
    EXPECT_EQ(Count(sounds, "Weather/FloorToWater"), 1);
}

TEST_F(FloorsHailTest, ThickSnowTakesASnowCellUnderACreatureButNotUnderAnObstacle) {
    for (Crdnt c : {Crdnt{6, 0}, Crdnt{5, 5}, Crdnt{4, 5}}) map->ChangeFloorRuntime(c, "Snow");
    // An obstacle on a snow cell, so only the obstacle can be the reason for refusing it.
    Block({5, 5});
    // Makes the effect without running it, so that its cell check can be asked first.
    auto snow = Let("LET_ThickSnowFloor", {}, {6, 0});
    EXPECT_TRUE(snow->IsThisPosValid({6, 0}));   // enemyA stands there
    EXPECT_TRUE(snow->IsThisPosValid({4, 5}));   // open snow
    EXPECT_FALSE(snow->IsThisPosValid({5, 5}));  // blocked, nothing to hit
    EXPECT_FALSE(snow->IsThisPosValid({2, 2}));  // not snow
    // The creature on {6, 0} does not stop the change of floor either.
    snow->RunEffect();
    EXPECT_EQ(Key({6, 0}), "flr_snowThick");
}

TEST_F(FloorsHailTest, ColdAirGoesOnlyWhereNoneIsAndHereReplacesTheOldOne) {
    const std::vector<Crdnt> around = GridMapUtils::GetNB4Grid({5, 2}, false);
    // Fills three of the four neighbours of {5, 2} and leaves {5, 3} free for the later step.
    for (Crdnt c : around)
        if (c != Crdnt{5, 3}) Run("LET_MakeColdAirHere", {}, c);
    ASSERT_EQ(ColdAirs(), 3);
    OFTColdAir* old = map->GetOnFloorThingTypeHere<OFTColdAir>({4, 2});
    // This effect works on its own cell and replaces what is there: the old one is being destroyed
    // and the count stays at 3.
    Run("LET_MakeColdAirHere", {}, {4, 2});
    EXPECT_TRUE(old->IsDestroying());
    EXPECT_EQ(ColdAirs(), 3);
    // This one works on the neighbours of its cell and fills only those without cold air, so 3
    // becomes 4 and {5, 2} itself gets none.
    Run("LET_MakeColdAir", {}, {5, 2});
    EXPECT_EQ(ColdAirs(), 4);
    EXPECT_NE(map->GetOnFloorThingTypeHere<OFTColdAir>({5, 3}), nullptr);
    // All four neighbours are taken now, so a second run adds nothing.
    Run("LET_MakeColdAir", {}, {5, 2});
    EXPECT_EQ(ColdAirs(), 4);
}

TEST_F(FloorsHailTest, ABigHailstoneTurnsIceToWaterAndBlowsItsNeighboursOutward) {
    map->ChangeFloorRuntime({3, 4}, "Ice");
    Run("LET_BigHailStone", {}, {3, 4});
    EXPECT_NE(dynamic_cast<IceTile*>(Floor({3, 4})), nullptr);  // it lands half a second later
    // A little more than the half second of the fall.
    Seconds(0.6f);
    EXPECT_NE(dynamic_cast<WaterFloorTile*>(Floor({3, 4})), nullptr);
    ASSERT_EQ(shots.size(), 4u);
    for (const auto& s : shots) {
        EXPECT_EQ(s.card, "nc_weather_bigHailSide");
        // The direction from the stone to the struck cell, so each blow pushes away from the
        // centre. Its enum number is the last part of the series text.
        const int dir = static_cast<int>(GridMapUtils::GetRelDirection({3, 4}, s.at));
        EXPECT_EQ(s.series, "AAS_MvAP_BeBlowAway|BlowByTrap;1;0.15;" + std::to_string(dir));
    }
    EXPECT_EQ(Count(sounds, "Weather/IceCrack"), 1);
    // A corner has two neighbours.
    shots.clear();
    // shots adds up over a test, so it is cleared before this second stone.
    Run("LET_BigHailStone", {}, {7, 7});
    Seconds(0.6f);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(FloorsHailTest, SmallHailstonesCrackIceThenMeltItAndSpareAHiddenPopUpTrap) {
    map->ChangeFloorRuntime({2, 2}, "Ice");
    // A Ref, not a plain pointer, because the trap may be gone by the last check and the Ref can
    // then still be asked.
    eng::Ref<TrapPop> hidden(Quietly<TrapPop>("Hidden", {2, 2}));
    Run("LET_SmallHailStone", {}, {2, 2});
    Seconds(0.6f);
    EXPECT_NE(dynamic_cast<IceCrackedTile*>(Floor({2, 2})), nullptr);
    EXPECT_FALSE(hidden->IsDestroying());
    // Once the trap is out of hiding, the next stone does hit it.
    hidden->state = TrapPop::EState::Ready;
    Run("LET_SmallHailStone", {}, {2, 2});
    Seconds(0.6f);
    // Two steps in all: ice cracks under the first stone, and cracked ice turns to water under the
    // second.
    EXPECT_NE(dynamic_cast<WaterFloorTile*>(Floor({2, 2})), nullptr);
    // Either the object is already gone or it is still marked for destruction; both count as hit.
    EXPECT_TRUE(!hidden || hidden->IsDestroying());
}

TEST_F(FloorsHailTest, TheHailsSideBlowsPushTheCreaturesBesideItOneCellOutward) {
    // The side blows are really played here instead of only being recorded.
    LetPlaysRun();
    // The enemy is now one cell to the +x side of the stone at {3, 4}, and the player stands on
    // the -y side.
    map->TransOnFloorThing(enemyA, {4, 4});
    Run("LET_BigHailStone", {}, {3, 4});
    // One cell outward each: the enemy's x goes from 4 to 5 and the player's y from 3 to 2. The
    // wait gives up after 600 frames, and the message then shows where both ended.
    EXPECT_TRUE(FramesUntil([&] { return enemyA->Crdnt == Crdnt{5, 4} && player->Crdnt == Crdnt{3, 2}; }, 600))
        << enemyA->Crdnt.x << "," << enemyA->Crdnt.y << " / " << player->Crdnt.x << "," << player->Crdnt.y;
    EXPECT_LT(enemyA->HPCurr, enemyA->HPMax);
}

TEST_F(FloorsHailTest, ABigHailstoneOnASnowyTreeShakesItsSnowDown) {
    auto* tree = Quietly<OFTSnowyTree>("Tree", {3, 4});
    Run("LET_BigHailStone", {}, {3, 4});
    EXPECT_FALSE(tree->hasSnowDown);  // it lands half a second later
    Seconds(0.6f);
    EXPECT_TRUE(tree->hasSnowDown);
    // The tree is described by another name once its snow is off.
    EXPECT_EQ(tree->NameKey, "oft_highland_treeNoLeaf1");
}

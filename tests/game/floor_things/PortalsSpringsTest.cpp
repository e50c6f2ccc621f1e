// The sand portal and the two springs on the small fixture fight, from their shipped templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TrapPortalsSprings.h"
#include "game/support/FightFixture.h"

namespace {
// Steps creatures and containers onto traps built from their prefabs, runs the fight forward by
// frames, then checks where the rider ended up, what hit it, which sounds played and what is being
// destroyed. Walls go up first where a test needs the choice of an exit or landing cell to be
// forced or impossible. The portal tests reach the far end through the entry's Exit(), and the
// spring tests set the plain spring against the one that also hits. The frame counts follow from
// the traps' delays at about 60 frames a second.
constexpr const char* kTraps = "Prefabs/OnMapThings/Comm/Traps/";

class PortalsSpringsTest : public FightFixture {
protected:
    template <class T>
    T* FromTemplate(const std::string& name, Crdnt at) {
        return FromShippedTemplate<T>(kTraps + name, stage->OnFloorThingRuntimeParent.Get(), at);
    }
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    // Walls on every free cell of the list but the kept one.
    void WallIn(const std::vector<Crdnt>& cells, Crdnt keep = {-1, -1}) {
        // The default keep of (-1, -1) is no cell of the grid, so without that argument the whole
        // list is walled.
        for (Crdnt c : cells)
            if (c != keep && map->CanStepInto(c)) Thing<OFTCanBeHit>("Wall", c)->CanStepIn = false;
    }
    // A creature made beside the cell, then stepping onto it (a thing being made has no act
    // manager yet, so it could not be thrown).
    RecordingEnemy* StepOn(Crdnt at, const std::string& name = "Rider") {
        // The start cell is one row lower, except on row 0, where y - 1 would leave the grid: (5,
        // 4) is entered from (5, 3), but (2, 0) from (2, 1).
        auto* e = Victim({at.x, at.y == 0 ? 1 : at.y - 1}, name);
        map->TransOnFloorThing(e, at);
        return e;
    }
    AchievementsTap achievements;
    // A reference into the member above, which therefore has to stay declared first.
    RecordingAch& ach = achievements.ach;
};

TEST_F(PortalsSpringsTest, APortalWithNoFarFreeCellRemovesItself) {
    // The fixture's creatures go first, so that none of them holds a far cell when WallIn asks
    // which cells are free.
    for (OnFloorThing* o : {static_cast<OnFloorThing*>(player), static_cast<OnFloorThing*>(enemyA),
                            static_cast<OnFloorThing*>(enemyB)})
        o->DestroyMe();
    Frames(2);
    std::vector<Crdnt> far;
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (GridMapUtils::GetBlockCntDistance(c, {0, 0}) >= 4) far.push_back(c);
    WallIn(far, {7, 7});
    Thing<TrapSpike>("Spike", {7, 7});  // a trap makes the last far cell no exit either
    auto* entry = FromTemplate<TrapPortalEntry>("Trap_SandPortal", {0, 0});
    ASSERT_NE(entry, nullptr);
    Frames(20);
    EXPECT_TRUE(entry->IsDestroying());
    // Giving up leaves no half of the pair behind: the entry goes and no exit was made.
    EXPECT_EQ(entry->Exit(), nullptr);
}

TEST_F(PortalsSpringsTest, ACreatureWaitsWhileTheExitIsTakenAndIsCarriedInHalfASecondOnceItIsFree) {
    auto* entry = FromTemplate<TrapPortalEntry>("Trap_SandPortal", {1, 1});
    ASSERT_NE(entry, nullptr);
    Frames(20);
    TrapPortalExit* exit = entry->Exit();
    ASSERT_NE(exit, nullptr);
    const Crdnt out = exit->Crdnt;
    EXPECT_GE(GridMapUtils::GetBlockCntDistance(out, {1, 1}), 4);
    auto* blocker = map->GetOnFloorThingTypeHere<Creature>(out);
    // The exit may have come up under a creature of the fixture, which then serves as the blocker;
    // a second one is made only on an empty cell.
    if (!blocker) blocker = Victim(out, "Blocker");
    auto* rider = StepOn({1, 1});
    Frames(40);
    EXPECT_EQ(rider->Crdnt, (Crdnt{1, 1}));
    // A blocked exit does not use up the portal, so a later step in can still carry the rider.
    EXPECT_FALSE(entry->IsDestroying());

    blocker->DestroyMe();
    Frames(2);
    // The rider already stands on the entry and cannot step onto it again, so the trample call is
    // made by hand.
    entry->OnBeTrampled(rider);  // the next step in
    // Half a second of transport between a fade out and in of 0.15 s each.
    Frames(36);
    // 36 frames are 0.6 s, still short of the 0.15 + 0.5 = 0.65 s before the fade in; the 16 after
    // them bring it to about 0.87 s, past the full 0.8 s.
    EXPECT_EQ(rider->Crdnt, (Crdnt{1, 1}));
    Frames(16);
    EXPECT_EQ(rider->Crdnt, out);
    EXPECT_TRUE(entry->IsDestroying());
    EXPECT_TRUE(exit->IsDestroying());
}

TEST_F(PortalsSpringsTest, AnEntryWhoseExitWasDestroyedElsewhereCarriesNothing) {
    auto* entry = FromTemplate<TrapPortalEntry>("Trap_SandPortal", {1, 1});
    ASSERT_NE(entry, nullptr);
    Frames(20);
    ASSERT_NE(entry->Exit(), nullptr);
    entry->Exit()->DestroyMe();
    Frames(2);
    EXPECT_EQ(entry->Exit(), nullptr);
    auto* rider = StepOn({1, 1});
    Frames(40);
    EXPECT_EQ(rider->Crdnt, (Crdnt{1, 1}));
    // Losing the exit later differs from never finding one: here the entry stays in place and is
    // merely without effect.
    EXPECT_FALSE(entry->IsDestroying());
}

TEST_F(PortalsSpringsTest, AWalledInSpringThrowsNothingWhileTheHittingOneStillHurts) {
    for (const char* name : {"Trap_Spring", "Trap_SpringHit"}) {
        SCOPED_TRACE(name);
        const bool hits = std::string(name) == "Trap_SpringHit";
        WallIn(GridMapUtils::GetCircleGridsRadius({5, 4}, 1, 5));
        auto* spring = FromTemplate<OFTTrap>(name, {5, 4});
        ASSERT_NE(spring, nullptr);
        auto* rider = StepOn({5, 4});
        Frames(40);
        EXPECT_EQ(rider->Crdnt, (Crdnt{5, 4}));
        // The blocked throw does not cancel the hit. ASSERT guards the access to got[0] below.
        ASSERT_EQ(rider->got.size(), hits ? 1u : 0u);
        if (hits) {
            EXPECT_EQ(Eff(rider->got[0]).AttPreview->DamageConstVal, 10);
        }
        // The sound belongs to a throw that happens, not to the step onto the spring.
        EXPECT_EQ(Count(sounds, "TrapSounds/SpringTrap"), 0);
        EXPECT_FALSE(spring->IsDestroying());
        // The second trap needs a fresh fight without the walls of the first; the pointers taken
        // above must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(PortalsSpringsTest, AContainerJumpsOnASpringAndBreaksOnTheHittingOne) {
    auto* spring = FromTemplate<TrapRandomJump>("Trap_Spring", {5, 4});
    ASSERT_NE(spring, nullptr);
    auto* box = Thing<OFTContainer>("Box", {5, 3});
    map->TransOnFloorThing(box, {5, 4});
    Frames(40);
    const int d = GridMapUtils::GetBlockCntDistance(box->Crdnt, {5, 4});
    EXPECT_GE(d, 2);
    EXPECT_LE(d, 5);
    EXPECT_FALSE(box->IsDestroying());
    EXPECT_FALSE(spring->IsDestroying());

    FromTemplate<TrapRandomJumpAndHit>("Trap_SpringHit", {2, 1});
    auto* second = Thing<OFTContainer>("Box2", {2, 0});
    map->TransOnFloorThing(second, {2, 1});
    // No frames run in between, so the box breaks within the move itself.
    EXPECT_TRUE(second->IsDestroying());
}

TEST_F(PortalsSpringsTest, ACreatureThrownOntoASpikeUnlocksTheAchievement) {
    // With (5, 6) as the one cell left open, the random throw has a known end. A spike does not
    // rule a cell out for a spring, as it does for a portal exit.
    WallIn(GridMapUtils::GetCircleGridsRadius({5, 4}, 1, 5), {5, 6});
    Thing<TrapSpike>("Spike", {5, 6});
    FromTemplate<TrapRandomJump>("Trap_Spring", {5, 4});
    auto* rider = StepOn({5, 4});
    // Checked before any frame runs: the unlock comes when the throw is started, not when the
    // rider lands.
    EXPECT_EQ(Count(ach.Unlocked, "ACH_SPRINGANDHIT"), 1);
    Frames(40);
    EXPECT_EQ(rider->Crdnt, (Crdnt{5, 6}));
    EXPECT_EQ(Count(sounds, "TrapSounds/SpringTrap"), 1);
}

}  // namespace

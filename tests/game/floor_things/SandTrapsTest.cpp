// The sand hole, the big sand bug and its moving sands on the small fixture fight, from their
// shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/services/Localization.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTDealers.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/OFTInteractiveThing.h"
#include "game/floor_things/TrapPop.h"
#include "game/floor_things/TrapPortalsSprings.h"
#include "game/floor_things/TrapSand.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/map/FloorTile.h"
#include "game/support/FightFixture.h"

namespace {
// Lays sand under and around things and checks who is carried where, who is bitten and how holes
// spread. The big bug lays a whirl of moving sands a moment after it is placed; a sand holds what
// stands on it and carries it one cell along its direction, in the end onto the bug, which bites
// and throws. Holes work on their own: a step hurts what they hold and may dig neighbours. Tests
// set obstacles and riders before the bug, or switch a hole's digging off, so that one effect
// shows at a time.
constexpr const char* kTraps = "Prefabs/OnMapThings/Comm/Traps/";
using D = EAxisDirection;

class SandTrapsTest : public FightFixture {
protected:
    template <class T>
    T* FromTemplate(const std::string& name, Crdnt at) {
        return FromShippedTemplate<T>(kTraps + name, stage->OnFloorThingRuntimeParent.Get(), at);
    }
    TrapBigSandBug* Bug(Crdnt at) {
        auto* bug = FromTemplate<TrapBigSandBug>("Trap_BigSandBug", at);
        Frames(15);  // the whirl comes 0.2 s after placement
        return bug;
    }
    // 40 points are more than the strongest hit here, the 18 of the upgraded bite.
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->HPMax = e->HPCurr = 40;
        return e;
    }
    // Every sand of the bug by cell, with its direction.
    static std::map<std::pair<int, int>, D> Whirl(TrapBigSandBug* bug) {
        std::map<std::pair<int, int>, D> out;
        for (const auto& s : bug->RelMoveSandTraps)
            if (s) out[{s->Crdnt.x, s->Crdnt.y}] = s->Direction;
        return out;
    }
    // Changes the key alone; the tile itself is not replaced.
    void Floor(Crdnt c, const char* nameKey) { map->GetFloorGOByCrdnt(c)->NameKey = nameKey; }
    // One environment step of every hole on the grid, over the list as it stood before.
    void HoleStep() {
        // Holes dug during the step are not in this list, so they first act in the next step,
        // which keeps the spread to one cell per step.
        for (TrapSandHole* h : map->GetAllOnMapByType<TrapSandHole>()) h->RefreshOnMyTurnStart();
    }
    int Holes() { return static_cast<int>(map->GetAllOnMapByType<TrapSandHole>().size()); }
};

TEST_F(SandTrapsTest, ABugInTheOpenLaysEightArmAndFourCornerSandsAllPointingInward) {
    TrapBigSandBug* bug = Bug({4, 4});
    ASSERT_NE(bug, nullptr);
    // Each corner leads to an inner arm cell of its own: (5, 5) goes down to (5, 4), (5, 3) left
    // to (4, 3), (3, 3) up to (3, 4) and (3, 5) right to (4, 5). The four turn one way round the
    // bug.
    const std::map<std::pair<int, int>, D> want{
        {{3, 4}, D::X_Positive}, {{2, 4}, D::X_Positive}, {{5, 4}, D::X_Negative}, {{6, 4}, D::X_Negative},
        {{4, 3}, D::Y_Positive}, {{4, 2}, D::Y_Positive}, {{4, 5}, D::Y_Negative}, {{4, 6}, D::Y_Negative},
        {{5, 5}, D::Y_Negative}, {{5, 3}, D::X_Negative}, {{3, 3}, D::Y_Positive}, {{3, 5}, D::X_Positive}};
    EXPECT_EQ(Whirl(bug), want);
    // The player at (3, 3) stands on a corner sand, which holds him; the floors run with sand.
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapMoveSand>({3, 3})->OftOnMe(), player);
    EXPECT_NE(map->GetFloorGOByCrdnt({4, 4})->PrefabFrom.find("Sand_L"), std::string::npos);
    EXPECT_NE(map->GetFloorGOByCrdnt({6, 4})->PrefabFrom.find("Sand_L"), std::string::npos);
    // The shown value matches the damage of a bite without the upgrade.
    EXPECT_EQ(bug->GetDispIntVal1(), 15);
}

TEST_F(SandTrapsTest, CellsOffTheGridOnWaterAPortalOrAnInteractiveThingGetNoSandWhileATrapsCellDoes) {
    struct Case {
        const char* what;
        Crdnt bug;
        std::vector<std::pair<int, int>> none;  // cells that get no sand
        std::vector<std::pair<int, int>> some;  // cells that do
        size_t count;
    };
    // The full whirl has 12 sands. At the edge two arm cells and two corners fall off the grid,
    // which leaves 8; in the corner two arms and one corner sand remain, 2 + 2 + 1 = 5. Water on
    // an inner arm cell costs the outer one too, which gives 10, while a blocked outer cell costs
    // just itself, which gives 11.
    for (const Case& k : {
             Case{"edge", {0, 4}, {}, {{1, 4}, {2, 4}, {1, 3}, {1, 5}, {0, 2}}, 8},
             Case{"corner", {0, 0}, {}, {{1, 0}, {0, 1}, {1, 1}}, 5},
             Case{"water", {4, 4}, {{5, 4}, {6, 4}}, {{5, 5}, {5, 3}}, 10},
             Case{"portal", {4, 4}, {{4, 6}}, {{4, 5}}, 11},
             Case{"interactive", {4, 4}, {{2, 4}}, {{3, 4}}, 11},
             Case{"spike", {4, 4}, {}, {{6, 4}}, 12},
         }) {
        SCOPED_TRACE(k.what);
        const std::string what = k.what;
        // The obstacles have to be there before the bug, which looks at the cells when it lays its
        // sands.
        if (what == "water") Floor({5, 4}, "flr_water");
        if (what == "portal") Thing<TrapPortalExit>("Exit", {4, 6});
        if (what == "interactive") Thing<OFTInteractiveThing>("Table", {2, 4})->CanStepIn = false;
        if (what == "spike") Thing<TrapSpike>("Spike", {6, 4});
        TrapBigSandBug* bug = Bug(k.bug);
        ASSERT_NE(bug, nullptr);
        const auto whirl = Whirl(bug);
        EXPECT_EQ(whirl.size(), k.count);
        for (auto c : k.none) EXPECT_EQ(whirl.count(c), 0u) << c.first << "," << c.second;
        for (auto c : k.some) EXPECT_EQ(whirl.count(c), 1u) << c.first << "," << c.second;
        if (what == "water") {
            // In the open this corner points down to (5, 4). With no sand there it turns to its
            // other neighbour, (4, 5).
            EXPECT_EQ(whirl.at({5, 5}), D::X_Negative);  // into the up arm, the right one missing
            EXPECT_EQ(whirl.at({5, 3}), D::X_Negative);  // into the down arm
        }
        for (const auto& s : bug->RelMoveSandTraps) {
            ASSERT_TRUE(s);
            EXPECT_TRUE(GridMapUtils::IsInMap(s->Crdnt));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SandTrapsTest, OfTwoThingsBoundForOneArmCellTheEarlierSandsMovesAndTheOtherWaits) {
    // The sand at (3, 3) would otherwise hold him and carry him along in the same step.
    player->DestroyMe();  // keeps the corner at (3, 3) out of the way
    auto* armRider = Victim({6, 4}, "ArmRider");
    auto* cornerRider = Victim({5, 5}, "CornerRider");
    TrapBigSandBug* bug = Bug({4, 4});
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapMoveSand>({5, 5})->OftOnMe(), cornerRider);
    // Both riders are bound for (5, 4): one goes left from (6, 4), the other down from (5, 5). The
    // arm sands come before the corner ones, so the arm rider takes the cell.
    bug->RefreshOnMyTurnStart();
    Frames(70);  // one carry lasts 1 s
    EXPECT_EQ(armRider->Crdnt, (Crdnt{5, 4}));
    EXPECT_EQ(cornerRider->Crdnt, (Crdnt{5, 5}));
}

TEST_F(SandTrapsTest, ACreatureCarriedOntoTheBugLandsWithinThreeBittenAndCrippledWithTheUpgrade) {
    auto* rider = Victim({5, 4}, "Rider");
    TrapBigSandBug* bug = Bug({4, 4});
    ASSERT_NE(bug, nullptr);
    ASSERT_TRUE(bug->EditConf());
    // The middle value is added to the bite: 15 + 3 = 18.
    bug->EditConf()->RuntimeParam1 = Param3Types{"", 3, 0};
    bug->RefreshOnMyTurnStart();
    // The bite comes after the carry of 1 s, so up to 2 s are allowed.
    ASSERT_TRUE(FramesUntil([&] { return !rider->got.empty(); }, 120));
    ASSERT_EQ(rider->got.size(), 1u);
    const auto& eff = Eff(rider->got[0]);
    ASSERT_TRUE(eff.AttPreview && eff.BuffDebuffToHold);
    EXPECT_EQ(eff.AttPreview->DamageConstVal, 18);
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_legTorn");
    EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 1);
    EXPECT_TRUE(rider->got[0]->TriggerAndEffects.front()->EffectFrom == EEffectFrom::Trap);
    // The bite is recorded before the throw is over, so the landing cell can be read only after
    // these frames.
    Frames(40);  // the 0.4 s throw
    EXPECT_NE(rider->Crdnt, (Crdnt{4, 4}));
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(rider->Crdnt, {4, 4}), 3);
}

TEST_F(SandTrapsTest, ACreatureWithNoLandingCellIsBittenWhereItStands) {
    TrapBigSandBug* bug = Bug({4, 4});
    ASSERT_NE(bug, nullptr);
    // Walls on the free cells within the throw's reach of 3 leave the bug nowhere to put its
    // victim. They come after the whirl, which is laid in the open.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 4}, 3, true))
        if (map->CanStepInto(c)) Thing<OFTCanBeHit>("Wall", c)->CanStepIn = false;
    // Put straight onto the bug: being there is enough for a bite, without a sand carrying it.
    auto* rider = Victim({4, 4}, "Rider");
    ASSERT_TRUE(FramesUntil([&] { return !rider->got.empty(); }, 60));
    // No upgrade is set here, so the bite stays at 15.
    EXPECT_EQ(Eff(rider->got[0]).AttPreview->DamageConstVal, 15);
    Frames(30);
    EXPECT_EQ(rider->Crdnt, (Crdnt{4, 4}));
}

TEST_F(SandTrapsTest, ATrapOnTheBugIsDestroyedAWaspIsNotAndAContainerIsHit) {
    TrapBigSandBug* bug = Bug({4, 4});
    ASSERT_NE(bug, nullptr);
    auto* box = Thing<OFTContainer>("Box", {4, 4});
    box->HPMax = box->HPCurr = 40;
    // With this off the bite is taken from the points as damage: 40 - 15 = 25.
    box->IsHPAsTimes = false;
    Frames(20);
    EXPECT_EQ(box->HPCurr, 25);
    box->DestroyMe();  // a spike would break it
    Frames(2);
    auto* spike = Thing<TrapSpike>("Spike", {4, 4});
    auto* wasp = Thing<OFTWasp>("Wasp", {4, 4});
    Frames(20);
    EXPECT_TRUE(spike->IsDestroying());
    // Both stand on the same cell for the same frames, so the wasp is spared for what it is.
    EXPECT_FALSE(wasp->IsDestroying());
}

TEST_F(SandTrapsTest, AProtectedPlayerStaysOnTheSandSeesTheTipLaterAndIsLetGo) {
    artifacts.push_back("la_noKnockBackOrDrag");
    auto* sand = FromTemplate<TrapMoveSand>("Trap_MoveSand", {3, 3});
    ASSERT_NE(sand, nullptr);
    // The sand takes hold of what already stands on the cell when it is placed.
    ASSERT_EQ(sand->OftOnMe(), player);
    sand->MoveOFTOnMe();
    Frames(60);
    // Nothing shows for the first second, the length of a carry; the tip comes in the 20 frames
    // after it.
    EXPECT_TRUE(tips.empty());
    Frames(20);
    // Compared through Translate, so the check does not depend on the language in use.
    EXPECT_EQ(Count(tips, eng::Localization::Translate("la_noKnockBackOrDrag")), 1);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
    // Although nobody was moved, the sand gives up its hold, just as when it points off the grid.
    EXPECT_EQ(sand->OftOnMe(), nullptr);
}

TEST_F(SandTrapsTest, ASandPointingOffTheGridCarriesNothingAndTurnsAQuarterWithTheMap) {
    auto* rider = Victim({7, 3}, "Rider");
    auto* sand = FromTemplate<TrapMoveSand>("Trap_MoveSand", {7, 3});
    ASSERT_NE(sand, nullptr);
    sand->Direction = D::X_Positive;
    // From (7, 3) the next cell would be (8, 3), outside the grid, and (-1, -1) stands for no
    // target.
    EXPECT_EQ(sand->GetToGoCrdnt(), (Crdnt{-1, -1}));
    ASSERT_EQ(sand->OftOnMe(), rider);
    sand->MoveOFTOnMe();
    Frames(70);
    EXPECT_EQ(rider->Crdnt, (Crdnt{7, 3}));
    EXPECT_EQ(sand->OftOnMe(), nullptr);
    // One row holds a start direction, then the result of a clockwise and of a counterclockwise
    // turn. Four clockwise turns lead back to the start: X+, Y-, X-, Y+, X+.
    for (auto [from, cw, ccw] : {std::tuple{D::X_Positive, D::Y_Negative, D::Y_Positive},
                                 std::tuple{D::Y_Negative, D::X_Negative, D::X_Positive},
                                 std::tuple{D::X_Negative, D::Y_Positive, D::Y_Negative},
                                 std::tuple{D::Y_Positive, D::X_Positive, D::X_Negative}}) {
        sand->Direction = from;
        // The cell is passed as both old and new place, so the direction is all that can change.
        sand->RefreshOnRotateChangeCrdnt(true, {}, sand->Crdnt, sand->Crdnt);
        EXPECT_EQ(sand->Direction, cw);
        // The clockwise call has already turned the sand, so the start direction is set again.
        sand->Direction = from;
        sand->RefreshOnRotateChangeCrdnt(false, {}, sand->Crdnt, sand->Crdnt);
        EXPECT_EQ(sand->Direction, ccw);
    }
}

// ---- sand hole ----

TEST_F(SandTrapsTest, AHoleHurtsFivePerStepNotOnEntryAndAContainerLosesFiveHP) {
    auto* hole = FromTemplate<TrapSandHole>("Trap_SandHole", {5, 3});
    ASSERT_NE(hole, nullptr);
    // Not being a core stops the dig at the start, and 0 percent stops the spread, which leaves
    // the damage alone to be seen.
    hole->IsCoreTrap = false;
    hole->ExpandPercent = 0;
    EXPECT_NE(map->GetFloorGOByCrdnt({5, 3})->PrefabFrom.find("DarkSand"), std::string::npos);
    auto* e = Victim({5, 3});
    // Standing on the hole costs nothing yet; the two steps below give one hit of 5 each.
    EXPECT_TRUE(e->got.empty());
    EXPECT_EQ(hole->OftOnMe(), e);
    hole->RefreshOnMyTurnStart();
    hole->RefreshOnMyTurnStart();
    ASSERT_EQ(e->got.size(), 2u);
    EXPECT_EQ(Eff(e->got[1]).AttPreview->DamageConstVal, 5);

    auto* boxHole = FromTemplate<TrapSandHole>("Trap_SandHole", {1, 1});
    // IsCoreTrap can stay as it is here, since no frames run in which a core could dig.
    boxHole->ExpandPercent = 0;
    auto* box = Thing<OFTContainer>("Box", {1, 1});
    box->HPMax = box->HPCurr = 12;
    boxHole->RefreshOnMyTurnStart();
    // The same 5 comes off the points of the box: 12 - 5 = 7.
    EXPECT_EQ(box->HPCurr, 7);
}

TEST_F(SandTrapsTest, ACoreHoleDigsOneNeighbourAtTheStart) {
    auto* hole = FromTemplate<TrapSandHole>("Trap_SandHole", {5, 2});
    ASSERT_NE(hole, nullptr);
    ASSERT_TRUE(hole->IsCoreTrap);
    Frames(15);
    ASSERT_EQ(Holes(), 2);
    for (TrapSandHole* h : map->GetAllOnMapByType<TrapSandHole>())
        if (h != hole) {
            EXPECT_EQ(GridMapUtils::GetBlockCntDistance(h->Crdnt, {5, 2}), 1);
            // The dug hole is not a core itself, otherwise each new one would dig another and the
            // chain would not end.
            EXPECT_FALSE(h->IsCoreTrap);
            EXPECT_EQ(h->PrefabFrom, TrapSandHole::kPath);
        }
}

TEST_F(SandTrapsTest, AHoleThatAlwaysSpreadsFillsThreeCrossStepsAndStops) {
    auto* hole = FromTemplate<TrapSandHole>("Trap_SandHole", {4, 4});
    ASSERT_NE(hole, nullptr);
    // Without this the start would dig a neighbour of its own and blur the count.
    hole->IsCoreTrap = false;
    hole->ExpandPercent = 100;
    // Spread holes come from the template: every one spreads for sure.
    for (int step = 0; step < 3; ++step) {
        for (TrapSandHole* h : map->GetAllOnMapByType<TrapSandHole>()) h->ExpandPercent = 100;
        HoleStep();
    }
    int within = 0;
    // The false keeps the centre in the list, so the cells counted can be compared with the number
    // of holes.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 4}, 3, false)) {
        ++within;
        EXPECT_NE(map->GetOnFloorThingTypeHere<TrapSandHole>(c), nullptr) << c.x << "," << c.y;
    }
    // Spreading to the four neighbours gives 1, 5, 13 and then 25 holes after three steps.
    EXPECT_EQ(Holes(), within);
    for (TrapSandHole* h : map->GetAllOnMapByType<TrapSandHole>()) h->ExpandPercent = 100;
    HoleStep();
    // Even at 100 percent a fourth step adds none: the spread ends three cells from the first
    // hole.
    EXPECT_EQ(Holes(), within);
}

TEST_F(SandTrapsTest, TheCellTestClearsASpikeOnAFailedRollSparesAPopTrapAndRefusesBrickWaterAndIce) {
    auto* hole = FromTemplate<TrapSandHole>("Trap_SandHole", {4, 4});
    ASSERT_NE(hole, nullptr);
    hole->IsCoreTrap = false;
    hole->ExpandPercent = 0;
    auto* spike = Thing<TrapSpike>("Spike", {5, 4});
    auto* pop = Thing<TrapPop>("Pop", {3, 4});
    hole->RefreshOnMyTurnStart();
    // The neighbour is tested before the roll, and the test itself removes the spike. So asking
    // whether a hole fits can change the map, even when no hole follows.
    EXPECT_TRUE(spike->IsDestroying());
    EXPECT_FALSE(pop->IsDestroying());
    EXPECT_EQ(Holes(), 1);
    for (const char* key : {"flr_desertBrick", "flr_water", "flr_ice"}) {
        SCOPED_TRACE(key);
        Floor({1, 1}, key);
        EXPECT_FALSE(TrapSandHole::IsPosCanCreate({1, 1}));
    }
    Floor({1, 1}, "flr_grass");
    // The same cell with grass is accepted, which shows that the refusals above came from the
    // floor and the next one comes from the portal exit.
    EXPECT_TRUE(TrapSandHole::IsPosCanCreate({1, 1}));
    Thing<TrapPortalExit>("Exit", {1, 1});
    EXPECT_FALSE(TrapSandHole::IsPosCanCreate({1, 1}));
}

TEST_F(SandTrapsTest, TheSandHoleDealerDigsHolesThatNeverSpreadOnTheEnemysCross) {
    auto* e = Victim({2, 2}, "Digger");
    Thing<TrapSpike>("Spike", {2, 3});  // cleared by the cell test, then holed
    map->GetFloorGOByCrdnt({1, 2})->NameKey = "flr_water";
    OFTD_MakeSandHoles().Deal(e);
    // The cross around (2, 2) has five cells with its centre; water takes out (1, 2), and the
    // spike's cell counts again once it is cleared.
    EXPECT_EQ(Holes(), 4);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSandHole>({1, 2}), nullptr);
    // The digger gets a hole under its own feet and is held by it.
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSandHole>({2, 2})->OftOnMe(), e);
    for (TrapSandHole* h : map->GetAllOnMapByType<TrapSandHole>()) {
        EXPECT_FALSE(h->IsCoreTrap);
        EXPECT_EQ(h->aliveRoundCnt, 99);
    }
    // The frames give a core the time to dig and the step gives a spread its chance; the count
    // stays at 4 through both.
    Frames(15);
    HoleStep();
    EXPECT_EQ(Holes(), 4);
}

}  // namespace

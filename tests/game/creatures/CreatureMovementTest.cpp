/*
 * Checks what moving costs a creature and where it can go. The first tests cover the two purses,
 * action points and walk step points, which treat a cost they cannot meet in different ways. Floor
 * costs then feed path totals, path cropping and the search for reachable cells, by walking or by
 * teleport. The last test looks at the pathfinder's own cost numbers, where floors and traps are
 * weighed together. All of them lean on the board of the shared fixture: the player on (3, 3),
 * enemies on (6, 0) and (1, 6), and dear floor at (5, 6) and (6, 6).
 */
#include <gtest/gtest.h>

#include "game/creatures/Creature.h"
#include "game/floor_things/OFTTrap.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorTile.h"
#include "game/map/MapActorWalkPathfinder.h"
#include "game/support/FightFixture.h"

namespace {
using CreatureTest = FightFixture;
}  // namespace

TEST_F(CreatureTest, ActionPointsArePaidOnlyInFullAndZeroRaisesNoEvent) {
    int events = 0;
    player->AddOnSomePropChanged([&events] { ++events; });
    struct Case {
        int have, cost, left, events;
    };
    // A cost above the balance takes nothing but still raises the event: 2 less 3 leaves 2. A
    // balance below zero comes up to 0, and a cost of 0 passes in silence.
    for (const Case& k : {Case{2, 3, 2, 1}, Case{3, 3, 0, 1}, Case{2, 0, 2, 0}, Case{-1, 2, 0, 1}, Case{5, 2, 3, 1}}) {
        player->ActionPointCurr = k.have;
        // Cleared after the balance is set, so that only the payment's own event is counted.
        events = 0;
        player->CostActionPoint(k.cost);
        EXPECT_EQ(player->ActionPointCurr, k.left) << k.have << " - " << k.cost;
        EXPECT_EQ(events, k.events) << k.have << " - " << k.cost;
    }
    player->ActionPointCurr = 2;
    player->RegenerateActionPoint(3);
    EXPECT_EQ(player->ActionPointCurr, 5);  // no cap at the maximum
}

TEST_F(CreatureTest, WalkStepPointsAnswerWhetherTheyCoveredTheCostAndNeverGoNegative) {
    player->walkStepPointRuntime = 3;
    // Unlike action points, walk points are drained by a cost they cannot cover: 3 against 4
    // answers false and leaves 0.
    EXPECT_FALSE(player->CostWalkStepPoint(4));
    EXPECT_EQ(player->GetWalkStepPoint(), 0);
    player->walkStepPointRuntime = 3;
    EXPECT_TRUE(player->CostWalkStepPoint(3));
    EXPECT_EQ(player->GetWalkStepPoint(), 0);
    player->AddWalkStepPoint(-1);
    EXPECT_EQ(player->GetWalkStepPoint(), -1);  // any sign, as given
}

TEST_F(CreatureTest, StepCostsFollowTheFloorUnlessFloatingOrDarkKing) {
    EXPECT_EQ(player->GetStepCostIntoThisTile({5, 6}), 3);
    EXPECT_EQ(player->GetStepCostIntoThisTile({4, 6}), 1);
    EXPECT_EQ(player->GetStepCostIntoThisTile({9, 9}), 0);  // no floor
    auto darkKing = std::make_shared<HoldingState>();
    darkKing->Define = std::make_shared<HoldingStateDefine>();
    // The key alone is enough for the cheap step, so the rest of the definition stays at its
    // defaults.
    darkKing->Define->InfoBase.NameKey = "hs_actBuff_darkKing";
    player->ActBuffDebuffHSMgr->AddState(darkKing);
    EXPECT_EQ(player->GetStepCostIntoThisTile({5, 6}), 1);
    // Taken away again because the path total of 7 below needs the player to pay the floor's
    // price.
    player->ActBuffDebuffHSMgr->RemoveAllHSByKey("hs_actBuff_darkKing");

    enemyB->IsFloating = true;
    EXPECT_EQ(enemyB->GetStepCostIntoThisTile({5, 6}), 1);
    // For a walker this path costs 3 + 3 + 1 = 7, and for a floating creature 1 for each cell, so
    // 3.
    std::vector<Crdnt> path{{5, 6}, {6, 6}, {4, 6}};
    EXPECT_EQ(enemyB->GetTotalStepPointCostOfPath(&path), 3);
    EXPECT_EQ(player->GetTotalStepPointCostOfPath(&path), 7);
    EXPECT_EQ(player->GetTotalStepPointCostOfPath(nullptr), 0);
    // Cropping keeps whole steps from the front. The first cell costs 3, so 2 points reach nothing
    // and 3 points keep one node; the order (4, 6), (5, 6) costs 1 + 3 and fits into 4.
    EXPECT_EQ(player->CropPathNodesByStepPoint(path, 2), std::vector<Crdnt>{});
    EXPECT_EQ(player->CropPathNodesByStepPoint(path, 3).size(), 1u);
    EXPECT_EQ(player->CropPathNodesByStepPoint({{4, 6}, {5, 6}}, 4).size(), 2u);

    // Standing on the cost-3 floor: a floating creature pays 1, a walker the floor's 3.
    map->TransOnFloorThing(enemyB, {5, 6});
    enemyB->ActionPointCurr = 2;
    enemyB->CostActionPointOnStandCrdnt();
    EXPECT_EQ(enemyB->ActionPointCurr, 1);
    // With nothing left to pay from, the balance stays at 0 and does not go negative.
    enemyB->ActionPointCurr = 0;
    enemyB->CostActionPointOnStandCrdnt();
    EXPECT_EQ(enemyB->ActionPointCurr, 0);
    enemyB->IsFloating = false;
    enemyB->ActionPointCurr = 3;
    enemyB->CostActionPointOnStandCrdnt();
    EXPECT_EQ(enemyB->ActionPointCurr, 0);
}

TEST_F(CreatureTest, WalkableCellsStayWithinTheStepPointsAndAroundObstacles) {
    // Zero points give an empty list, without even the start cell.
    EXPECT_TRUE(player->GetAllWalkablePos(player->Crdnt, 0, nullptr, nullptr, nullptr).empty());
    auto open = player->GetAllWalkablePos(player->Crdnt, 3, nullptr, nullptr, nullptr);
    // Within 3 steps in four directions lie 2 x 3 x 4 = 24 cells, the start left out, and nothing
    // on the board stands in the way.
    EXPECT_EQ(open.size(), 24u);
    for (auto& info : open) {
        ASSERT_TRUE(info.PathSteps);
        EXPECT_EQ(info.PathSteps->back(), info.Crdnt);
        // Paths leave out the start and end on the cell itself. Since the floors in reach all cost
        // 1, the cost equals the number of steps.
        EXPECT_EQ(info.StepCost, static_cast<int>(info.PathSteps->size()));
        EXPECT_NE(info.Crdnt, player->Crdnt);
    }
    // From a corner: only the cells of the board; near the cost-3 floor: fewer still.
    EXPECT_EQ(player->GetAllWalkablePos({0, 0}, 3, nullptr, nullptr, nullptr).size(), 9u);
    // Entering (5, 6) uses up all 3 points, so (6, 6) behind it stays out of reach. The way round
    // it needs three cheap steps before the dear one, which is too much as well.
    auto nearDear = player->GetAllWalkablePos({4, 6}, 3, nullptr, nullptr, nullptr);
    for (auto& info : nearDear) EXPECT_NE(info.Crdnt, (Crdnt{6, 6}));
    bool enters53 = false;
    for (auto& info : nearDear) enters53 |= info.Crdnt == Crdnt{5, 6};
    EXPECT_TRUE(enters53);  // exactly 3

    // The black list is honoured, the white list opens an occupied cell.
    std::vector<Crdnt> black{{3, 4}}, white{{6, 0}};
    // Of the four neighbours the listed one drops out.
    auto blocked = player->GetAllWalkablePos(player->Crdnt, 1, nullptr, &black, nullptr);
    EXPECT_EQ(blocked.size(), 3u);
    // The goal is occupied by an enemy, so the path exists only through the white list. Without
    // it, or with goal and start the same, the path is empty.
    auto toEnemy = player->GetWalkStepPath({6, 2}, {6, 0}, &white, nullptr, nullptr);
    EXPECT_EQ(toEnemy, (std::vector<Crdnt>{{6, 1}, {6, 0}}));
    EXPECT_TRUE(player->GetWalkStepPath({6, 2}, {6, 0}, nullptr, nullptr, nullptr).empty());
    EXPECT_TRUE(player->GetWalkStepPath({3, 3}, {3, 3}, nullptr, nullptr, nullptr).empty());
}

TEST_F(CreatureTest, TeleportTargetsLeaveOutTheStartAndIgnoreTheBlackList) {
    std::vector<Crdnt> black{{3, 4}}, white{{6, 0}};
    auto cells = player->GetAllTeleportablePos({6, 1}, 1, &white, &black);
    std::vector<Crdnt> got;
    for (auto& c : cells) {
        got.push_back(c.Crdnt);
        EXPECT_EQ(c.StepCost, 1);
        EXPECT_FALSE(c.PathSteps);
    }
    // The order is part of the check: row by row with rising y, and with rising x inside a row.
    // The occupied (6, 0) is there because of the white list.
    EXPECT_EQ(got, (std::vector<Crdnt>{{6, 0}, {5, 1}, {7, 1}, {6, 2}}));
    auto near = player->GetAllTeleportablePos({3, 3}, 1, nullptr, &black);
    EXPECT_EQ(near.size(), 4u);  // (3, 4) stays: a teleport passes over the black list

    // Teleport goes by TeleportRadius and not by the 3 points passed in, so 4 cells come back.
    // Walking with the same arguments gives 24.
    player->MoveMethod = Creature::EMoveMethod::Teleport;
    player->TeleportRadius = 1;
    EXPECT_EQ(player->GetAllMoveReachablePos({3, 3}, 3, nullptr, nullptr)->size(), 4u);
    player->MoveMethod = Creature::EMoveMethod::Walk;
    EXPECT_EQ(player->GetAllMoveReachablePos({3, 3}, 3, nullptr, nullptr)->size(), 24u);
    // A value that is neither of the two methods gives no list at all, which callers must tell
    // apart from an empty one.
    player->MoveMethod = static_cast<Creature::EMoveMethod>(7);
    EXPECT_FALSE(player->GetAllMoveReachablePos({3, 3}, 3, nullptr, nullptr));
}

TEST_F(CreatureTest, OnlyACreatureInFakeDeathCanBeSteppedInto) {
    EXPECT_FALSE(map->CanStepInto(enemyA->Crdnt));
    // The flag by itself opens the cell; no fake death has to be run.
    enemyA->isInFakeDeath = true;
    EXPECT_TRUE(map->CanStepInto(enemyA->Crdnt));
    EXPECT_TRUE(enemyA->IsMovableReal());
    EXPECT_TRUE(player->IsMyOpponent(enemyA));  // the player's opponents are the enemies
    EXPECT_FALSE(enemyA->IsMyOpponent(enemyB));
    // A default-built record counts as coming from an opponent.
    EXPECT_TRUE(player->IsFromOpponent(Creature::ToReceiveActEffect{}));
    EXPECT_EQ(player->GetHSMgr("ActorBuffDebuff"), player->ActBuffDebuffHSMgr.get());
    EXPECT_EQ(player->GetHSMgr("Nope"), nullptr);
    EXPECT_FALSE(player->GetTranslatedTalkWords());
}

TEST_F(CreatureTest, TheWalkingCostModelCountsFloorsInHundredsAndSteersAroundTraps) {
    // Floor cost 2 weighs 200 and a heeded trap adds 1000, hence the 1200 in the table. Switching
    // TrapAttention off removes the 1000 for a normal trap but not for one that must be heeded.
    map->GetFloorGOByCrdnt({4, 4})->StepCost = 2;
    auto* trap = Thing<OFTTrap>("Trap", {4, 4});
    struct Case {
        OFTTrap::EAttentionLv lv;
        int on, off;
    };
    for (const Case& k :
         {Case{OFTTrap::EAttentionLv::Normal, 1200, 200}, Case{OFTTrap::EAttentionLv::MustAttention, 1200, 1200},
          Case{OFTTrap::EAttentionLv::Ignore, 200, 200}}) {
        trap->AttentionLv = k.lv;
        MapActorWalkPathfinder f(player);
        EXPECT_EQ(f.GetGVal({4, 4}, 0), k.on);
        // The second argument is the cost gathered so far and is added on top: 1200 + 7.
        EXPECT_EQ(f.GetGVal({4, 4}, 7, {4, 3}), k.on + 7);
        f.TrapAttention = false;
        EXPECT_EQ(f.GetGVal({4, 4}, 0), k.off);
    }
    trap->AttentionLv = OFTTrap::EAttentionLv::Normal;
    Thing<OFTTrap>("Trap2", {4, 4});
    // A second trap on the cell does not add another 1000. The sum only rises from 1200 to 1202.
    EXPECT_EQ(MapActorWalkPathfinder(player).GetGVal({4, 4}, 0), 200 + 1000 + 2);

    enemyB->IsFloating = true;
    EXPECT_EQ(enemyB->GetWalkStepPathFinder(nullptr, nullptr)->GetGVal({5, 6}, 0), 100);
    MapActorWalkPathfinder skip(player);
    // Skipping step costs drops the floor's 200 and the trap's 1000 alike, leaving the plain 100
    // of one step.
    skip.SkipStepCost = true;
    EXPECT_EQ(skip.GetGVal({4, 4}, 0), 100);

    // One list serves as both white and black list, so the occupied cell is opened and forbidden
    // at once.
    std::vector<Crdnt> both{{6, 0}};
    MapActorWalkPathfinder lists(both, both, player);
    auto around = lists.GetAllWalkableNeighborNodesCrdnt({6, 1});
    EXPECT_NE(std::find(around.begin(), around.end(), Crdnt{6, 0}), around.end());  // white wins

    // An enemy that ignores traps walks around a trap it must heed; the player only pays for it.
    trap->AttentionLv = OFTTrap::EAttentionLv::MustAttention;
    MapActorWalkPathfinder enemyWay(enemyA);
    enemyWay.TrapAttention = false;
    auto n = enemyWay.GetAllWalkableNeighborNodesCrdnt({4, 3});
    EXPECT_EQ(std::find(n.begin(), n.end(), Crdnt{4, 4}), n.end());
    MapActorWalkPathfinder playerWay(player);
    playerWay.TrapAttention = false;
    // For the player the trap works through the cost alone, so the cell must stay among the
    // neighbours.
    auto m = playerWay.GetAllWalkableNeighborNodesCrdnt({4, 3});
    EXPECT_NE(std::find(m.begin(), m.end(), Crdnt{4, 4}), m.end());
}

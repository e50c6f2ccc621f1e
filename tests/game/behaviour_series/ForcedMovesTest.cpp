/*
 * Exercises the series that move a creature against its will, such as knock-backs, pulls, throws,
 * drags and strong pushes, plus a marker series that keeps its holder busy. Most tests place
 * things on the grid, start a series through Run with a semicolon-separated string, pump frames
 * until the end counter rises, and then compare cells and hit points. Assigning artifacts in the
 * middle of a test changes the rules for what runs after it. Two tests skip part of that path: one
 * calls the damage formula directly, the other reads a parsed path without running it.
 */
#include <gtest/gtest.h>

#include "SeriesFixture.h"
#include "engine/services/Localization.h"
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"
#include "game/behaviour_series/AAS_ThrowJumpPushDrag.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/creatures/ActorActs.h"

namespace {
class ForcedMovesTest : public SeriesFixture {
protected:
    // Tips are matched by their translated text, so the key is translated first.
    int TipCount() const { return Count(tips, eng::Localization::Translate("la_noKnockBackOrDrag")); }
    // A context carrying the damage of the hit that set the move off.
    static std::shared_ptr<ActorActAndSeriesContextUtil> Hit(int dmg) {
        auto ctx = std::make_shared<ActorActAndSeriesContextUtil>();
        ctx->DmgEffPreview.emplace();
        ctx->DmgEffPreview->DamageVal = dmg;
        return ctx;
    }
    // Registers a series by name on `who` and answers a counter of its end callback.
    std::shared_ptr<int> Run(OnFloorThing* who, const std::string& cls, const std::string& str, OnFloorThing* giver,
                             std::shared_ptr<ActorActAndSeriesContextUtil> ctx = nullptr) {
        // The callback holds its own share of the counter, so it stays valid even after a test
        // reassigns its pointer for a second run. A count, unlike a flag, also reveals an end that
        // is reported twice.
        auto ended = std::make_shared<int>(0);
        who->ActSeriesMgr->RegisterAndRun(
            cls, str, giver, [ended] { ++*ended; }, std::move(ctx));
        return ended;
    }
    std::shared_ptr<AAImpactTo> Impact(Creature* c) {
        // The cast turns an act of another type into null, so tests can poll this until the impact
        // starts.
        return std::dynamic_pointer_cast<AAImpactTo>(c->ActMgr->GetOneRunningAct("AAImpactTo"));
    }
};
}  // namespace

TEST_F(ForcedMovesTest, ATrapKnockBackStopsAtTheEdgeOrCrashesIntoItWithTheArtifact) {
    map->TransOnFloorThing(enemyA, {4, 1});
    // The last field picks the direction: 1 heads toward -y here, while 3 heads toward +y in the
    // wall test. Three cells are asked for, but from (4,1) only (4,0) is left before the edge.
    auto ended = Run(enemyA, "AAS_MvAP_BeBlowAway", "BlowByTrap;3;0;1", nullptr);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 60));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 0}));
    EXPECT_EQ(*ended, 1);
    Frames(2);
    EXPECT_FALSE(enemyA->ActMgr->IsAnyActRunning());

    artifacts = {"la_moreBeBlowAwayEff"};
    map->TransOnFloorThing(enemyA, {4, 1});
    ended = Run(enemyA, "AAS_MvAP_BeBlowAway", "BlowByTrap;3;0;1", nullptr, Hit(13));
    // Polling stops as soon as the impact is running, because its parameters can be fetched only
    // while the manager still lists the act.
    ASSERT_TRUE(FramesUntil([&] { return Impact(enemyA) != nullptr; }, 60));
    const auto& p = Impact(enemyA)->GetParam();
    // With the artifact the edge counts as an obstacle, so the impact aims one cell off the grid.
    // It also carries the full 13 of the hit, where the usual thirty percent would give 4.
    EXPECT_EQ(p.ImpactToCrdnt, (Crdnt{4, -1}));
    EXPECT_FLOAT_EQ(p.MoveDuration, 0.1f * 0.3f);
    EXPECT_EQ(p.DamageValToMe, 13);
    EXPECT_EQ(p.DamageValToObstacle, 13);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 60));
    EXPECT_EQ(*ended, 1);
}

TEST_F(ForcedMovesTest, ImpactDamageIsThirtyPercentHalfToEvenWithTheArtifactFloors) {
    struct Case {
        std::vector<std::string> arts;
        int total;
        bool onPlayer;
        int want;
    };
    // Thirty percent of 25 is 7.5, which becomes 8, and 1.5 becomes 2; a total of 0 still costs 1.
    // One artifact lifts the result for an enemy to at least 10, so 8 becomes 10 while 12 stays,
    // and the other passes on the whole 25. The player gets 8 with either of them.
    const std::vector<Case> cases = {
        {{}, 25, false, 8},
        {{}, 25, true, 8},
        {{}, 0, false, 1},
        {{}, 5, false, 2},
        {{"la_leastBeBlowAwayAtt"}, 25, false, 10},
        {{"la_leastBeBlowAwayAtt"}, 25, true, 8},
        {{"la_leastBeBlowAwayAtt"}, 40, false, 12},
        {{"la_moreBeBlowAwayEff"}, 25, false, 25},
        {{"la_moreBeBlowAwayEff"}, 25, true, 8},
    };
    for (const auto& c : cases) {
        artifacts = c.arts;
        // Casting one branch to the base pointer gives both branches of the conditional a common
        // type.
        OnFloorThing* who = c.onPlayer ? static_cast<OnFloorThing*>(player) : enemyA;
        EXPECT_EQ(AAS_MvAP_BeBlowAway::GetImpactDmg(c.total, who), c.want) << c.total << " " << c.onPlayer;
    }
}

TEST_F(ForcedMovesTest, AKnockBackIntoAWallHurtsBothAndStopsTheRestOfThePath) {
    auto* wall = Thing<OFTCanBeHit>("Wall", {4, 3});
    wall->CanStepIn = false;
    map->TransOnFloorThing(enemyA, {4, 1});
    // The path would run through (4,2), (4,3) and (4,4). The wall on the second cell leaves the
    // enemy at (4,2), and both sides take 30% of 25, rounded to 8.
    auto ended = Run(enemyA, "AAS_MvAP_BeBlowAway", "BlowByTrap;3;0.1;3", nullptr, Hit(25));
    ASSERT_TRUE(FramesUntil([&] { return Impact(enemyA) != nullptr; }, 60));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 2}));
    EXPECT_EQ(Impact(enemyA)->GetParam().DamageValToMe, 8);
    EXPECT_EQ(Impact(enemyA)->GetParam().DamageValToObstacle, 8);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 60));
    // The extra frames give any leftover steps time to show up, so the same cell and a count of 1
    // afterwards mean the path was really dropped.
    Frames(30);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 2}));
    EXPECT_EQ(*ended, 1);
}

TEST_F(ForcedMovesTest, APushByTheGiverGoesAwayFromItAndADiagonalGiverPicksOneAxis) {
    map->TransOnFloorThing(enemyA, {4, 4});
    map->TransOnFloorThing(enemyB, {2, 2});
    std::vector<Crdnt> seen;
    // The giver is two cells away on both axes, so either axis is a valid way out. The series is
    // built repeatedly to let both choices appear, and since it is never registered, enemyA stays
    // at (4,4) for each build.
    for (int i = 0; i < 12; ++i) {
        auto s = ObjectMaker::MakeObjectByName<ActorActSeries>("AAS_MvAP_BeBlowAway");
        // Executor and giver are set before parsing because the path depends on the cells of both.
        s->Executor = enemyA;
        s->Giver = enemyB;
        s->ParseStrParams("PushByGiver;2;0.2");
        auto* m = dynamic_cast<AAS_MoveAlongPath*>(s.get());
        ASSERT_TRUE(m->Param());
        seen.push_back(m->Param()->PathNodes->front());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), Crdnt{4, 5}), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Crdnt{5, 4}), seen.end());
    for (Crdnt c : seen) EXPECT_TRUE(c == (Crdnt{4, 5}) || c == (Crdnt{5, 4}));
}

TEST_F(ForcedMovesTest, APullDragsTowardTheGiverHurtingAfterEachStepAndStopsInFrontOfIt) {
    map->TransOnFloorThing(enemyA, {6, 3});  // three cells right of the player at (3, 3)
    auto ended = Run(enemyA, "AAS_MvAP_Pull", "PullByGiver;5;0.1;50", player, Hit(9));
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    Frames(2);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 3}));
    // Five steps are allowed, but the enemy takes two, to (5,3) and (4,3), since the next cell is
    // the giver's. Each step costs 50% of the hit of 9, and 4.5 becomes 4.
    EXPECT_EQ(enemyA->HPCurr, 100 - 4 - 4);
    EXPECT_EQ(*ended, 1);

    // A diagonal giver and a string of three fields build nothing.
    map->TransOnFloorThing(enemyB, {5, 5});
    for (const std::string& str : {std::string("PullByGiver;5;0.1;50"), std::string("PullByGiver;5;0.1")}) {
        auto none = Run(enemyB, "AAS_MvAP_Pull", str, player);
        // A series that builds no path must still report its end, or whoever waits on the callback
        // would hang.
        ASSERT_TRUE(FramesUntil([&] { return *none > 0; }, 10));
        EXPECT_EQ(enemyB->Crdnt, (Crdnt{5, 5}));
    }
}

TEST_F(ForcedMovesTest, AProtectedPlayerIsNeverMovedAndAPullShowsTheTipTwice) {
    artifacts = {"la_noKnockBackOrDrag"};
    map->TransOnFloorThing(enemyA, {6, 3});
    auto knock = Run(player, "AAS_MvAP_BeBlowAway", "BlowByTrap;2;0.1;0", nullptr);
    // Read before any frame has run, so the tip must appear while the series is being registered.
    // The knock-back adds one tip and the pull adds two, which makes three.
    EXPECT_EQ(TipCount(), 1);
    auto pull = Run(player, "AAS_MvAP_Pull", "PullByGiver;5;0.1;50", enemyA);
    EXPECT_EQ(TipCount(), 3);
    ASSERT_TRUE(FramesUntil([&] { return *knock > 0 && *pull > 0; }, 20));
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
}

TEST_F(ForcedMovesTest, AnOverarmThrowLandsBehindTheGiverAndHurtsWithItsAnger) {
    map->TransOnFloorThing(player, {3, 3});
    map->TransOnFloorThing(enemyA, {2, 3});
    player->SetAngerBeforeUseCards(6);
    auto ended = Run(enemyA, "AAS_BeOverarmThrow", "", player);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    Frames(2);
    // The giver at (3,3) is the mirror point: from (2,3) the enemy lands on the opposite side at
    // (4,3).
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{4, 3}));
    EXPECT_EQ(enemyA->HPCurr, 100 - 6);

    // Blocked behind the giver: a hop in place, unharmed.
    map->TransOnFloorThing(enemyA, {2, 3});
    auto* rockB = Thing<OFTCanBeHit>("RockB", {4, 3});
    rockB->CanStepIn = false;
    ended = Run(enemyA, "AAS_BeOverarmThrow", "", player);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    Frames(2);
    // The loss of 6 is left over from the first throw; the blocked one must add nothing to it.
    EXPECT_EQ(enemyA->HPCurr, 100 - 6);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{2, 3}));
}

TEST_F(ForcedMovesTest, AThrowOutGoesToAFreeCellAwayFromTheGiverOrNowhere) {
    map->TransOnFloorThing(enemyA, {4, 3});  // right of the player: thrown toward +x
    auto* block = Thing<OFTCanBeHit>("Block", {6, 3});
    block->CanStepIn = false;
    auto ended = Run(enemyA, "AAS_BeThrowOut", "", player);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    // The throw would carry on toward +x, but with (6,3) blocked the free cell it finds is (5,3).
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 3}));

    auto* block2 = Thing<OFTCanBeHit>("Block2", {7, 3});
    block2->CanStepIn = false;
    map->TransOnFloorThing(block, {6, 3});
    ended = Run(enemyA, "AAS_BeThrowOut", "", player);
    // With (6,3) and (7,3) both taken there is nowhere to land, so the series has to end within a
    // few frames and leave the enemy in place.
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 10));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 3}));
}

TEST_F(ForcedMovesTest, ADragPullsThePlayerAlongForEveryStepWithItsDamage) {
    map->TransOnFloorThing(enemyA, {3, 2});  // below the player: walks toward -y
    map->TransOnFloorThing(player, {3, 3});
    enemyA->WalkTileDuration = 0.1f;
    auto ended = Run(enemyA, "AAS_DragAlongDirection", "DragPlayer;2;4", nullptr);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    Frames(2);
    // The dragger walks two cells to y = 0 and the player trails one cell behind, paying 4 for
    // each step.
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{3, 0}));
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 1}));
    EXPECT_EQ(player->HPCurr, 100 - 4 - 4);

    artifacts = {"la_leastBeBlowAwayAtt"};
    map->TransOnFloorThing(enemyB, {5, 5});
    map->TransOnFloorThing(enemyA, {5, 4});
    map->TransOnFloorThing(player, {0, 0});
    // Built from parameters instead of a string: the cell of the dragged thing, three steps, and 4
    // damage a step. The player has been moved out of this column first.
    auto s = std::make_shared<AAS_DragAlongDirection>(AAS_DragAlongDirection::ParamsDefine{{5, 5}, 3, 4});
    int done = 0;
    enemyA->ActSeriesMgr->RegisterAndRun(s, nullptr, [&] { ++done; });
    ASSERT_TRUE(FramesUntil([&] { return done > 0; }, 120));
    Frames(2);
    // The artifact raises each step's 4 to 10 for an enemy, so three steps cost 30 instead of 12.
    EXPECT_EQ(enemyB->HPCurr, 100 - 30);
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 1}));
}

TEST_F(ForcedMovesTest, TheBusyMarkerHoldsUntilStoppedByType) {
    auto ended = Run(enemyA, "AAS_Empty", "", nullptr);
    // This series has no end of its own, so it must survive a long wait; stopping it by type is
    // what fires the callback, once.
    Frames(120);
    EXPECT_TRUE(enemyA->ActSeriesMgr->IsRunningThis("AAS_Empty"));
    EXPECT_TRUE(enemyA->IsAnyActOrSeriesRunning());
    EXPECT_EQ(*ended, 0);
    enemyA->ActSeriesMgr->StopActSeriesByType("AAS_Empty");
    Frames(2);
    EXPECT_EQ(*ended, 1);
    EXPECT_FALSE(enemyA->IsAnyActOrSeriesRunning());
}

TEST_F(ForcedMovesTest, AStrongPushKnocksOneCellAndTheGiverFollows) {
    map->TransOnFloorThing(enemyA, {4, 3});
    auto ended = Run(enemyA, "AAS_BePushedStrong", "PushByGiver;0.2", player);
    ASSERT_TRUE(FramesUntil([&] { return *ended > 0; }, 120));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{5, 3}));
    // The giver's follow-up step is waited for separately, as the pushed enemy's series may end
    // before the giver has arrived.
    ASSERT_TRUE(FramesUntil([&] { return !player->IsAnyActOrSeriesRunning(); }, 120));
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));
    EXPECT_EQ(*ended, 1);
}

/*
 * Checks walks whose path is chosen for the creature or handed in ready-made: fleeing, being
 * lured, dashing into things and passing through obstacles. The first two go through Forced, which
 * runs a series on enemyA with the player as giver and answers the final cell. The others fill in
 * path nodes themselves and register the series object on a plain floor thing. Where several cells
 * are equally good, the tests compare the distance to the player instead of a fixed cell.
 */
#include <gtest/gtest.h>

#include "SeriesFixture.h"
#include "game/behaviour_series/AAS_ForcedPathMoves.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActSeriesMgr.h"

namespace {
class ForcedPathMovesTest : public SeriesFixture {
protected:
    // Runs a forced walk on enemyA with the player as giver and answers where it ended.
    Crdnt Forced(const std::string& cls, const std::string& str) {
        int ended = 0;
        enemyA->ActSeriesMgr->RegisterAndRun(
            cls, str, player, [&] { ++ended; }, nullptr);
        // A fatal assertion needs a function that returns void, so this helper uses the non-fatal
        // form and still answers a cell.
        EXPECT_TRUE(FramesUntil([&] { return ended > 0; }, 240));
        EXPECT_EQ(ended, 1);
        return enemyA->Crdnt;
    }
    int ToPlayer(Crdnt c) const { return GridMapUtils::GetBlockCntDistance(c, player->Crdnt); }
};
}  // namespace

TEST_F(ForcedPathMovesTest, AScaredMoveAlwaysFleesToTheFarthestReachableCell) {
    // One step from (6,0) reaches (7,0), which is 4 + 3 = 7 from the player at (3,3); the other
    // neighbours are only 5 away.
    EXPECT_EQ(Forced("AAS_MvAP_ScardMove", "1"), (Crdnt{7, 0}));
    // From the corner every reachable cell is nearer, and it still moves.
    const Crdnt after = Forced("AAS_MvAP_ScardMove", "1");
    EXPECT_NE(after, (Crdnt{7, 0}));
    // Both (6,0) and (7,1) lie 6 away, so either is a correct answer.
    EXPECT_EQ(ToPlayer(after), 6);
}

TEST_F(ForcedPathMovesTest, ABewitchedMoveStepsNearerOrStaysWhenAlreadyBeside) {
    const Crdnt after = Forced("AAS_MvAP_BewitchingMove", "0");  // 0 still looks one step far
    // From a distance of 6, one step to (5,0) or (6,1) gives 5, and neither is preferred.
    EXPECT_EQ(ToPlayer(after), 5);
    map->TransOnFloorThing(enemyA, {4, 3});
    // Already next to the player, the enemy has no nearer cell to take. The series must still end,
    // which Forced checks too.
    EXPECT_EQ(Forced("AAS_MvAP_BewitchingMove", "2"), (Crdnt{4, 3}));
    EXPECT_EQ(Forced("AAS_MvAP_BewitchingMove", "2;1"), (Crdnt{4, 3}));
}

TEST_F(ForcedPathMovesTest, TheIceDashHitsTheCreatureItMeetsAndStopsAtARock) {
    auto* ice = Thing<OnFloorThing>("Ice", {2, 0});
    ice->DmgFromMyImpact = 5;
    ice->NameKey = "trap_aliveIce";
    charactorCategoryKey = "Trickster";
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    // The path leads through enemyA's cell at (6,0) and beyond it, so the dash has to break off at
    // (5,0), the last free cell before it.
    p->PathNodes = std::vector<Crdnt>{{3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
    p->OneTileMoveDuration = 0.2f;
    std::vector<std::shared_ptr<Creature::ToReceiveActEffect>> got;
    int ended = 0;
    ice->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_DashAndHit>(p), ice, [&] {
        ++ended;
        // The records are copied at the moment the dash ends, because the list belongs to the
        // current frame and may have changed by the time the wait returns.
        got = enemyA->toRcvActEffRecsThisFrame;
    });
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 240));
    EXPECT_EQ(ice->Crdnt, (Crdnt{5, 0}));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->KeyTag, "trap_aliveIce");
    // One group carries the whole hit: 5 points of force damage, a one-cell push to run on the
    // victim, and a mark to hold. The ice's NameKey travels along as the tag.
    const auto& group = *got[0]->TriggerAndEffects.front();
    EXPECT_EQ(group.EffectFrom, EEffectFrom::Trap);
    const auto& eff = *group.EffList.front();
    EXPECT_EQ(eff.AttPreview->DamageConstVal, 5);
    EXPECT_EQ(eff.AttPreview->AttAttribute, EAttackAttribute::Force);
    EXPECT_EQ(eff.ActSeriesToRun->ClassName, "AAS_MvAP_BeBlowAway");
    EXPECT_EQ(eff.ActSeriesToRun->StrParams, "PushByGiver;1;0.15");
    ASSERT_TRUE(eff.BuffDebuffToHold);
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_trapHitMark");
    EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 2);

    auto* ice2 = Thing<OnFloorThing>("Ice2", {0, 5});
    auto p2 = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    p2->PathNodes = std::vector<Crdnt>{{0, 6}, {0, 7}};
    int ended2 = 0;
    // Taken before the dash, so the comparison does not depend on how many hit points the rock
    // starts with.
    const int rockHP = rock->HPCurr;
    ice2->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_DashAndHit>(p2), ice2, [&] { ++ended2; });
    ASSERT_TRUE(FramesUntil([&] { return ended2 > 0; }, 120));
    Frames(2);
    EXPECT_EQ(ice2->Crdnt, (Crdnt{0, 6}));
    EXPECT_EQ(rock->HPCurr, rockHP);
}

TEST_F(ForcedPathMovesTest, IgnoringObstaclesWalksThroughABlockedCell) {
    auto* bubble = Thing<OnFloorThing>("Bubble", {4, 0});
    auto* wall = Thing<OFTCanBeHit>("Wall", {5, 0});
    wall->CanStepIn = false;
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    p->PathNodes = std::vector<Crdnt>{{5, 0}, {5, 1}};
    int ended = 0;
    bubble->ActSeriesMgr->RegisterAndRun(std::make_shared<AAS_MvAP_IgnoreObstacle>(p), nullptr, [&] { ++ended; });
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 120));
    // The first node is the blocked cell itself, so reaching the second one proves the bubble
    // passed through it.
    EXPECT_EQ(bubble->Crdnt, (Crdnt{5, 1}));
}

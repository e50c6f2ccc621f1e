/*
 * Runs single moves and bumps on the fight fixture's map and checks where they aim, when they end
 * and what damage they leave. MoveByName and Bump register an act with the actor's ActMgr and hand
 * it back, so a test can read its target before a frame passes. Frames or FramesUntil then drive
 * the act to its end. Bumps leave their result in toRcvActEffRecsThisFrame of the mover and the
 * obstacle, which Damage flattens into pairs. Cases within one test share the map, so cells and
 * records are put back between them.
 */
#include <gtest/gtest.h>

#include "game/cards/CardV3Actuator.h"

#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/floor_things/OFTStarWall.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
class MoveTest : public FightFixture {
protected:
    // The manager builds the act from its name and string, so it is fetched back by class name,
    // which finds the new act only if no earlier AAMoveTo is still listed. An act with nowhere to
    // go can be fetched too, because it ends only on the next frame.
    std::shared_ptr<AAMoveTo> MoveByName(OnFloorThing* who, const std::string& str, OnFloorThing* giver,
                                         std::function<void()> onEnd = nullptr) {
        who->ActMgr->RegisterAndRun("AAMoveTo", str, giver, std::move(onEnd), nullptr);
        return std::dynamic_pointer_cast<AAMoveTo>(who->ActMgr->GetOneRunningAct("AAMoveTo"));
    }
    // The caller keeps a share of the act, so HasEndRun can still be asked after the manager is
    // done with it. The kind decides whether toMe and toObstacle are both dealt, only toMe, or
    // neither callback nor hit follows.
    std::shared_ptr<AAImpactTo> Bump(Creature* who, Crdnt at, AAImpactTo::EOnImpactObstacleDoType kind, int toMe,
                                     int toObstacle, std::function<void()> onHit = nullptr) {
        AAImpactTo::ParamDefine p;
        p.ImpactToCrdnt = at;
        p.OnImpactObstacleDo = kind;
        p.DamageValToMe = toMe;
        p.DamageValToObstacle = toObstacle;
        p.OnImpactHitDo = std::move(onHit);
        auto act = std::make_shared<AAImpactTo>(p);
        who->ActMgr->RegisterAndRun(act, who, nullptr);
        return act;
    }
    // A star wall as its template makes it: a wall.
    OFTStarWall* Wall(const std::string& name, Crdnt at) {
        auto* wall = Thing<OFTStarWall>(name, at);
        wall->CanStepIn = false;
        return wall;
    }
    // The constant damage and whether fire comes with each record the creature holds.
    static std::vector<std::pair<int, bool>> Damage(Creature* c) {
        // A record must hold at least one trigger entry for front(), and only that first entry is
        // read. Fire is true only for hs_actDebuff_onFire with a countdown of exactly 1; the same
        // state with countdown 2 would give false.
        std::vector<std::pair<int, bool>> out;
        for (auto& rec : c->toRcvActEffRecsThisFrame)
            for (auto& e : rec->TriggerAndEffects.front()->EffList)
                out.emplace_back(e->AttPreview->DamageConstVal,
                                 e->BuffDebuffToHold && e->BuffDebuffToHold->KeyName == "hs_actDebuff_onFire" &&
                                     e->BuffDebuffToHold->OvCountdownInt == 1);
        return out;
    }
};
}  // namespace

TEST_F(MoveTest, AChessWalkOfThePlayerPaysTheFloorCountsAStepAndCommitsTheCellAtTheEnd) {
    int stepsAtEnd = -1;
    AAMoveTo::ParamsDefine p;
    p.SRMoveAnimStyle = AAMoveTo::ESRMoveAnimStyle::ChessWalk;
    p.ToGoCrdnt = {3, 4};
    p.MoveDuration = 0.2f;
    // The callback reads the step count while the move is ending, so the 1 expected below shows
    // that the step is counted before the callback runs.
    player->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(p), nullptr,
                                   [&] { stepsAtEnd = player->StepCntFromLastCardPlayCache(); });
    Frames(2);
    EXPECT_TRUE(player->IsInMovingAct);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));  // still on its old cell during the move
    EXPECT_EQ(player->MovingTo, (Crdnt{3, 4}));
    ASSERT_TRUE(FramesUntil([&] { return stepsAtEnd >= 0; }, 30));
    EXPECT_EQ(stepsAtEnd, 1);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 4}));
    EXPECT_EQ(player->GetWalkStepPoint(), 2);
    EXPECT_FALSE(player->IsInMovingAct);
    EXPECT_FALSE(player->WalkSnapshot());  // a plain step takes no snapshot
}

TEST_F(MoveTest, ThrowBackLandsBeyondTheGiverOrEndsAtOnce) {
    map->TransOnFloorThing(enemyA, {3, 6});  // the giver, two cells to the right of EnemyB at (1, 6)
    int ended = 0;
    auto act = MoveByName(enemyB, "ThrowBack", enemyA, [&] { ++ended; });
    ASSERT_TRUE(act);
    // The landing cell is one beyond the giver, seen from the thrown one: from x = 1 over the
    // giver at x = 3 to x = 4, with y staying 6.
    EXPECT_EQ(act->GetParam()->ToGoCrdnt, (Crdnt{4, 6}));
    EXPECT_EQ(act->GetParam()->SRMoveAnimStyle, AAMoveTo::ESRMoveAnimStyle::HighJump);
    EXPECT_FALSE(act->GetParam()->ShouldCostStepPoint);
    ASSERT_TRUE(FramesUntil([&] { return ended == 1; }, 60));
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{4, 6}));
    // MoveByName looks acts up by class name alone, so the finished move has to be gone before the
    // next lookup.
    Frames(1);

    map->TransOnFloorThing(enemyB, {1, 6});
    auto blocker = Thing<OFTCanBeHit>("Block", {4, 6});
    blocker->CanStepIn = false;
    auto blocked = MoveByName(enemyB, "ThrowBack", enemyA, [&] { ++ended; });
    EXPECT_EQ(blocked->GetParam()->ToGoCrdnt, (Crdnt{1, 6}));
    Frames(1);
    EXPECT_EQ(ended, 2);  // ended in its start
    Frames(1);
    auto noGiver = MoveByName(enemyB, "ThrowBack", nullptr);
    EXPECT_EQ(noGiver->GetParam()->ToGoCrdnt, (Crdnt{1, 6}));
}

TEST_F(MoveTest, AFrogJumpLastsAtMostOneSecondAndLandsOnAFreeCellInReach) {
    LogCapture log(eng::LogLevel::Warning);
    bool landed = false;
    auto act = MoveByName(enemyB, "FrogJump;2.5;2", nullptr, [&] { landed = true; });
    ASSERT_TRUE(act);
    // The string asks for 2.5 seconds and a reach of 2; the duration is cut to 1, while the reach
    // stays 2.
    EXPECT_EQ(act->GetParam()->MoveDuration, 1.0f);
    const Crdnt to = act->GetParam()->ToGoCrdnt;
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(to, {1, 6}), 2);
    EXPECT_NE(to, (Crdnt{1, 6}));
    EXPECT_TRUE(map->CanStepInto(to));
    Frames(1);
    const float start = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return landed; }, 120));
    // The clock is read a frame after registration and the wait checks once a frame, hence the
    // slack of two frames at 60 a second.
    EXPECT_NEAR(eng::Time::time() - start, 1.0f, 2.0f / 60);
    EXPECT_EQ(enemyB->Crdnt, to);

    auto bad = MoveByName(enemyA, "Hop", nullptr);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->GetParam());  // matches no form: nothing to move
    Frames(1);
    EXPECT_TRUE(bad->HasEndRun());
    EXPECT_EQ(log.Count("AAMoveTo: the parameter string \"Hop\" matches no form"), 1);
}

TEST_F(MoveTest, MoveCrossGoesBeyondThePivotOrToItsFirstFreeNeighbourOrBumps) {
    map->TransOnFloorThing(player, {3, 5});
    // The pivot comes from the player's last release preview, as the string holds no cell and
    // there is no giver.
    player->lastReleasePosPreview = std::make_shared<ActReleasePosPreview>();
    player->lastReleasePosPreview->ReleaseAtCrdnt = {4, 5};
    auto beyond = MoveByName(player, "MoveCross", nullptr);
    EXPECT_EQ(beyond->GetParam()->ToGoCrdnt, (Crdnt{5, 5}));
    Frames(40);
    map->TransOnFloorThing(player, {3, 5});
    // With (5, 5) walled, the pivot's neighbours are tried. (4, 6) is free as well, so the answer
    // (4, 4) also shows the order in which they are taken.
    Wall("Wall", {5, 5});
    auto neighbour = MoveByName(player, "MoveCross", nullptr);
    EXPECT_EQ(neighbour->GetParam()->ToGoCrdnt, (Crdnt{4, 4}));  // (3, 5) is its own cell
    Frames(40);
    map->TransOnFloorThing(player, {3, 5});
    Wall("Wall2", {4, 4});
    Wall("Wall3", {4, 6});
    // The pivot's three other neighbours are walled now, so the move keeps its own cell and a bump
    // towards the pivot is started beside it.
    auto stay = MoveByName(player, "MoveCross", nullptr);
    EXPECT_EQ(stay->GetParam()->ToGoCrdnt, (Crdnt{3, 5}));
    auto bump = std::dynamic_pointer_cast<AAImpactTo>(player->ActMgr->GetOneRunningAct("AAImpactTo"));
    ASSERT_TRUE(bump);
    EXPECT_EQ(bump->GetParam().ImpactToCrdnt, (Crdnt{4, 5}));
    EXPECT_EQ(bump->GetParam().OnImpactObstacleDo, AAImpactTo::EOnImpactObstacleDoType::Nothing);
    EXPECT_TRUE(bump->HasThisTag(EActorActTag::Proactive));
}

TEST_F(MoveTest, ABurningImpactorPassesFireWithCountdownOneAndBeHitHurtsOnlyTheMover) {
    map->TransOnFloorThing(player, {2, 6});
    enemyB->ActBuffDebuffHSMgr->AddState(nullptr, "hs_actDebuff_onFire", -1, 1);
    int hits = 0;
    Bump(enemyB, {2, 6}, AAImpactTo::EOnImpactObstacleDoType::HitEachOther, 2, 3, [&] { ++hits; });
    ASSERT_TRUE(FramesUntil([&] { return hits == 1; }, 30));
    // HitEachOther deals 3 to the obstacle and 2 to the mover. Fire passes from the burning mover
    // to the one it hits, so the mover's own record carries none.
    EXPECT_EQ(Damage(player), (std::vector<std::pair<int, bool>>{{3, true}}));
    EXPECT_EQ(Damage(enemyB), (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_impact")), 1);
    auto& rec = *enemyB->toRcvActEffRecsThisFrame.front();
    EXPECT_EQ(rec.Executor.Get(), enemyB);
    EXPECT_EQ(rec.TriggerAndEffects.front()->EffList.front()->AttPreview->AttAttribute, EAttackAttribute::Force);
    // The player's death slows the game to 0.3 for a while.
    ASSERT_TRUE(FramesUntil([&] { return !enemyB->IsAnyActOrSeriesRunning(); }, 200));
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{1, 6}));  // a bump never changes the cell

    // Damage reads whatever the lists hold, so records left from the first bump would mix with
    // those of the second.
    player->toRcvActEffRecsThisFrame.clear();
    enemyB->toRcvActEffRecsThisFrame.clear();
    Bump(enemyB, {2, 6}, AAImpactTo::EOnImpactObstacleDoType::BeHit, 2, 3, [&] { ++hits; });
    ASSERT_TRUE(FramesUntil([&] { return hits == 2; }, 30));
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    EXPECT_EQ(Damage(enemyB), (std::vector<std::pair<int, bool>>{{2, false}}));

    int nothing = 0;
    Bump(enemyB, {2, 6}, AAImpactTo::EOnImpactObstacleDoType::Nothing, 2, 3, [&] { ++nothing; });
    Frames(40);
    EXPECT_EQ(nothing, 0);  // no hit callback for Nothing
}

TEST_F(MoveTest, ThePlayerTakesNothingFromAStarWallAndAnEnemyTakesItsExtra) {
    auto* wall = Wall("Wall", {3, 4});
    wall->NameKey = "oft_starWall";
    int hits = 0;
    // The same kind with the same 2 for the mover left a record on an enemy in the test above;
    // here the list stays empty, though the hit callback still runs.
    Bump(player, {3, 4}, AAImpactTo::EOnImpactObstacleDoType::HitEachOther, 2, 1, [&] { ++hits; });
    ASSERT_TRUE(FramesUntil([&] { return hits == 1; }, 30));
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());

    map->TransOnFloorThing(enemyA, {4, 4});
    Bump(enemyA, {3, 4}, AAImpactTo::EOnImpactObstacleDoType::BeHit, 2, 0, [&] { ++hits; });
    ASSERT_TRUE(FramesUntil([&] { return hits == 2; }, 30));
    EXPECT_EQ(Damage(enemyA), (std::vector<std::pair<int, bool>>{{8, false}}));  // 2 and the wall's 6
    EXPECT_EQ(enemyA->toRcvActEffRecsThisFrame.front()->KeyTag, "oft_starWall");
}

TEST_F(MoveTest, AnOffMapBumpGoesThreeQuartersOfTheEdgeOffsetAndStillHurtsTheMover) {
    const eng::Vec2 start = enemyA->transform().position();  // (6, 0): the bottom edge
    eng::Vec2 atHit{};
    Bump(enemyA, {6, -1}, AAImpactTo::EOnImpactObstacleDoType::BeHit, 1, 0,
         [&] { atHit = enemyA->transform().position(); });
    ASSERT_TRUE(FramesUntil([&] { return atHit.x != 0; }, 30));
    // The way to the cell off the map counts as (0.4, -0.28), and three quarters of it shift the
    // mover by (0.3, -0.21) at the moment of the hit.
    EXPECT_NEAR(atHit.x - start.x, 0.75f * 0.4f, 1e-4f);
    EXPECT_NEAR(atHit.y - start.y, 0.75f * -0.28f, 1e-4f);
    EXPECT_EQ(Damage(enemyA), (std::vector<std::pair<int, bool>>{{1, false}}));
    ASSERT_TRUE(FramesUntil([&] { return !enemyA->IsAnyActOrSeriesRunning(); }, 60));
    EXPECT_NEAR(enemyA->transform().position().x, start.x, 1e-4f);
}

TEST_F(MoveTest, AThingThatCannotMoveDoesNotBump) {
    auto act = Bump(static_cast<Creature*>(enemyA), enemyA->Crdnt, AAImpactTo::EOnImpactObstacleDoType::BeHit, 1, 0);
    Frames(1);
    EXPECT_TRUE(act->HasEndRun());  // already on the cell
    auto* pot = Thing<OFTCanBeHit>("Pot", {5, 5});
    AAImpactTo::ParamDefine p;
    // This is not the pot's own cell, so its early end has another cause than the case above.
    p.ImpactToCrdnt = {5, 4};
    auto still = std::make_shared<AAImpactTo>(p);
    pot->ActMgr->RegisterAndRun(still, nullptr, nullptr);
    Frames(1);
    EXPECT_TRUE(still->HasEndRun());
}

/*
 * Checks how a thing's act runner starts, ticks, lists and ends acts, together with the direction
 * helpers for the grid. Tests register acts on the player or an enemy, step frames, and read the
 * act's own state beside a counter raised by the end callback. Registering only queues an act: it
 * starts in a later tick, gets its first update in the tick after that, and leaves the list in the
 * tick after its end. Across early ends, destroyed owners, killed tweens and time limits, the end
 * callback has to come exactly once.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/creatures/ActorActHelper.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
// An act that counts its starts and ticks and ends only when told.
class ProbeAct : public ActorAct {
public:
    int runs = 0, updates = 0;
    void RunAct() override {
        ActorAct::RunAct();
        ++runs;
    }
    // Does not call EndRun, so a probe keeps running until a test ends it or the runner's time
    // limit does.
    void DealOnUpdate() override { ++updates; }
};
// Adds nothing to its base; it is there to show that counting by class name does not include
// derived classes.
class MyMove : public AAMoveTo {};

using ActRunnerTest = FightFixture;
}  // namespace

TEST_F(ActRunnerTest, AnActStartsOnTheNextTickAndIsListedOneTickAfterItEnds) {
    LogCapture log;
    auto act = std::make_shared<ProbeAct>();
    int ended = 0;
    player->ActMgr->RegisterAndRun(act, enemyA, [&ended] { ++ended; });
    EXPECT_EQ(act->runs, 0);
    EXPECT_EQ(act->Executor.Get(), player);
    EXPECT_EQ(act->Giver.Get(), enemyA);
    Frames(1);
    EXPECT_EQ(act->runs, 1);
    Frames(1);
    // Two frames have passed but there is only one update, because the starting tick does not also
    // update the act.
    EXPECT_EQ(act->updates, 1);
    act->EndRun();
    act->EndRun();  // a second end finds no callback
    EXPECT_EQ(ended, 1);
    // The act has ended but stays listed until the runner's next tick. Code that asks right after
    // an end still gets true.
    EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    Frames(1);
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
    Frames(3);
    // The reset after the last act is logged once, on the tick that empties the list, and not
    // again on the idle frames that follow.
    EXPECT_EQ(log.Count("Player动作已完成，重置归位"), 1);
}

TEST_F(ActRunnerTest, AnActEndedBeforeItsFirstTickNeverStarts) {
    LogCapture log;
    auto now = std::make_shared<ProbeAct>();
    auto delayed = std::make_shared<ProbeAct>();
    int ended = 0;
    player->ActMgr->RegisterAndRun(now, nullptr, [&ended] { ++ended; });
    player->ActMgr->RegisterDelayRunAct(delayed, 0.02f, [&ended] { ++ended; });
    // Ending an act that has not started still calls its callback, so whoever waits for it is not
    // left hanging. The five frames below outlast the 0.02 s delay and show that the delayed act
    // does not start afterwards either.
    now->EndRun();  // ended from outside, as a hold is, before the runner got to it
    delayed->EndRun();
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(now->HasEndRun());
    Frames(5);
    EXPECT_EQ(now->runs, 0);
    EXPECT_EQ(delayed->runs, 0);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(player->ActMgr->IsAnyActRunning());
    EXPECT_EQ(log.Count("still running after"), 0);
}

TEST_F(ActRunnerTest, TheLastActsEndResetsTheSpriteButAHidingEnemyKeepsColourAndPlace) {
    eng::GameObject* node = enemyA->SpriteNode();
    enemyA->IsHidingSomewhere = true;
    enemyA->SR->color = {0.2f, 1, 1, 0.3f};
    enemyA->transform().SetPosition({50, 50});
    node->transform().SetLocalPosition({0.5f, 0.5f});
    node->transform().SetLocalScale({2, 2});
    player->SR->color = {1, 0, 0, 0.5f};
    player->transform().SetPosition({40, 40});
    player->ChangeFacing(OnFloorThing::EFacing::Right);
    player->SR->gameObject()->transform().SetLocalScale({3, 3});
    // A wait of zero seconds is the shortest way to a last act: it ends almost at once and
    // triggers the reset. The casts give both creatures one pointer type, which the list in this
    // loop needs.
    for (OnFloorThing* t : {static_cast<OnFloorThing*>(enemyA), static_cast<OnFloorThing*>(player)})
        t->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.0f), nullptr, nullptr);
    Frames(2);

    EXPECT_EQ(node->transform().localPosition().x, 0);
    EXPECT_EQ(node->transform().localScale().x, 1);
    // The runner keeps a hiding enemy's colour; the enemy itself keeps its alpha at 0 while idle.
    EXPECT_FLOAT_EQ(enemyA->SR->color.r, 0.2f);
    EXPECT_FLOAT_EQ(enemyA->SR->color.a, 0);
    EXPECT_EQ(enemyA->transform().position().x, 50);
    EXPECT_FLOAT_EQ(player->SR->color.a, 1);
    EXPECT_FLOAT_EQ(player->SR->color.g, 1);
    EXPECT_EQ(player->SR->gameObject()->transform().localScale().x, player->facingRightXScale);  // facing again
    // The player was moved to (40, 40) and is put back on the tile of its own cell, (3, 3). The
    // hiding enemy stays at x = 50, although its sprite node was reset like the player's.
    EXPECT_EQ(player->transform().position().x, map->GetPosOnTile({3, 3}, false).x);
}

TEST_F(ActRunnerTest, ADueDelayedActStartsInThatTickAndWaitingCountsAsRunning) {
    auto act = std::make_shared<ProbeAct>();
    const float due = eng::Time::time() + 0.05f;
    player->ActMgr->RegisterDelayRunAct(act, 0.05f, nullptr);
    EXPECT_FALSE(act->Giver);
    EXPECT_TRUE(player->ActMgr->IsAnyActRunning());
    ASSERT_TRUE(FramesUntil([&] { return act->runs > 0; }, 10));
    EXPECT_GE(eng::Time::time(), due);
    // The act starts in the first tick at or after the due time, so it can be late by less than
    // one frame. The bound of one and a half frames of 1/60 s leaves room for rounding.
    EXPECT_LT(eng::Time::time(), due + 1.5f / 60);
    EXPECT_EQ(act->updates, 0);
    Frames(1);
    EXPECT_EQ(act->updates, 1);
}

TEST_F(ActRunnerTest, RunningActsAreCountedByTheirExactClassAndMadeByName) {
    player->ActMgr->RegisterAndRun(std::make_shared<AAMoveTo>(AAMoveTo::ParamsDefine{}), nullptr, nullptr);
    player->ActMgr->RegisterAndRun(std::make_shared<MyMove>(), nullptr, nullptr);
    // By name, the act's parameters come as text, here a wait of half a second. The two calls
    // below use an unknown and an empty name, which the runner has to take without failing.
    player->ActMgr->RegisterAndRun("AAJustWait", "0.5", nullptr, nullptr, nullptr);
    player->ActMgr->RegisterAndRun("NoSuchAct", "", nullptr, nullptr, nullptr);
    player->ActMgr->RegisterAndRun("", "", nullptr, nullptr, nullptr);
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("AAMoveTo"), 1);
    EXPECT_EQ(player->ActMgr->GetRunningActAmt("MyMove"), 1);
    EXPECT_TRUE(player->ActMgr->IsRunningThis("AAJustWait"));
    EXPECT_FALSE(player->ActMgr->IsRunningThis("NoSuchAct"));
    auto wait = player->ActMgr->GetOneRunningAct("AAJustWait");
    ASSERT_TRUE(wait);
    EXPECT_TRUE(wait->HasThisTag(EActorActTag::Wait));
    EXPECT_FALSE(wait->HasThisTag(EActorActTag::Moving));
    EXPECT_TRUE(FramesUntil([&] { return wait->HasEndRun(); }, 40));
    EXPECT_GE(eng::Time::time(), 0.5f);
}

TEST_F(ActRunnerTest, DirectionHelpers) {
    // The path leaves out the starting cell and stops at the map's edge: from column 6, five steps
    // are asked for but only (7, 3) exists. Downwards from row 2 it ends at row 0.
    EXPECT_EQ(ActorActHelper::GetPathAlongAxisDir({6, 3}, EAxisDirection::X_Positive, 5), (std::vector<Crdnt>{{7, 3}}));
    EXPECT_EQ(ActorActHelper::GetPathAlongAxisDir({2, 2}, EAxisDirection::Y_Negative, 5),
              (std::vector<Crdnt>{{2, 1}, {2, 0}}));
    EAxisDirection dir = EAxisDirection::Y_Positive;
    EXPECT_FALSE(ActorActHelper::GetAxisDir({1, 1}, {1, 1}, dir));
    EXPECT_FALSE(ActorActHelper::GetAxisDir({1, 1}, {2, 2}, dir));
    // When there is no single axis direction, as for equal or diagonal cells, the result is false
    // and the output keeps its earlier value. Callers must look at the result before using the
    // direction.
    EXPECT_EQ(dir, EAxisDirection::Y_Positive);
    EXPECT_TRUE(ActorActHelper::GetAxisDir({1, 1}, {0, 1}, dir));
    EXPECT_EQ(dir, EAxisDirection::X_Negative);
    EXPECT_TRUE(ActorActHelper::GetAxisDir({1, 1}, {1, 5}, dir));
    EXPECT_EQ(dir, EAxisDirection::Y_Positive);
    // Unlike the path, a single step is not checked against the map and may leave it, here to (-1,
    // 0). An unknown direction gives back the same cell.
    EXPECT_EQ(ActorActHelper::GetNextCrdntInAxisDir({0, 0}, EAxisDirection::X_Negative), (Crdnt{-1, 0}));
    EXPECT_EQ(ActorActHelper::GetNextCrdntInAxisDir({0, 0}, static_cast<EAxisDirection>(9)), (Crdnt{0, 0}));
}

TEST_F(ActRunnerTest, NoActOutlivesItsBound) {
    LogCapture log(eng::LogLevel::Warning);
    auto probe = std::make_shared<ProbeAct>();
    auto hold = std::make_shared<AAJustHold>();
    int probeEnded = 0, holdEnded = 0;
    player->ActMgr->RegisterAndRun(probe, nullptr, [&] { ++probeEnded; });
    enemyA->ActMgr->RegisterAndRun(hold, nullptr, [&] { ++holdEnded; });
    const float start = eng::Time::time();
    // At 60 frames a second, 700 frames are about 11.7 s, enough to pass the general limit. The
    // hold is registered alongside and must outlast it, because an act that waits for an outside
    // end has its own, longer bound.
    ASSERT_TRUE(FramesUntil([&] { return probe->HasEndRun(); }, 700));
    EXPECT_GE(eng::Time::time() - start, ActorAct::MAX_DURATION);
    EXPECT_EQ(probeEnded, 1);
    EXPECT_EQ(log.Count("Player's act ProbeAct still running"), 1) << log.Joined();
    EXPECT_FALSE(hold->HasEndRun());
    ASSERT_TRUE(FramesUntil([&] { return hold->HasEndRun(); }, 60 * 60));
    EXPECT_GE(eng::Time::time() - start, ActWaitBounds::Get().OutsideEndBound);
    EXPECT_EQ(holdEnded, 1);
    bool error = false;
    // The texts are read at error level, since running past the longer bound is reported as an
    // error and a count over the whole capture would not show the level.
    for (auto& t : log.Texts(eng::LogLevel::Error)) error |= t.find("EnemyA's act AAJustHold") != std::string::npos;
    EXPECT_TRUE(error) << log.Joined();
}

TEST_F(ActRunnerTest, ActsEndOnceWhenTheirThingGoesOrTheirTweenIsKilled) {
    int moveEnded = 0;
    AAMoveTo::ParamsDefine p;
    p.ToGoCrdnt = {3, 4};
    p.MoveDuration = 1;
    auto move = std::make_shared<AAMoveTo>(p);
    player->ActMgr->RegisterAndRun(move, nullptr, [&] { ++moveEnded; });
    Frames(3);
    // The move lasts 1 s and is cut off after 3 frames. An act that waited only for its tween to
    // complete would hang here, so a killed tween has to end it too.
    eng::Tweens::Kill(player->gameObject());
    Frames(1);
    EXPECT_EQ(moveEnded, 1);
    EXPECT_TRUE(move->HasEndRun());

    int waits = 0, delayed = 0;
    enemyA->ActMgr->RegisterAndRun(std::make_shared<AAJustHold>(), nullptr, [&] { ++waits; });
    enemyA->ActMgr->RegisterDelayRunAct(std::make_shared<AAJustWait>(1.0f), 5, [&] { ++delayed; });
    Frames(2);
    // One act is running and the other still has most of its 5 s delay ahead. Destroying the owner
    // ends both, and the 400 frames afterwards, about 6.7 s, run past that delay to show that
    // neither callback comes again.
    eng::Destroy(enemyA->gameObject());
    Frames(1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(delayed, 1);
    Frames(400);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(delayed, 1);
}

TEST_F(ActRunnerTest, AShakeLastsItsDurationAndPutsTheSpriteBack) {
    int ended = 0;
    player->ActMgr->RegisterAndRun(
        "AAJustShake", "0.2", nullptr, [&] { ++ended; }, nullptr);
    Frames(6);
    EXPECT_EQ(ended, 0);
    const float start = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 30));
    // Six frames, about 0.1 s, have already gone by, so less than the full 0.2 s may remain. When
    // the shake ends, the sprite has to be back at its local origin, or the offsets would add up
    // over several shakes.
    EXPECT_LT(eng::Time::time() - start, 0.2f);
    EXPECT_EQ(player->SR->gameObject()->transform().localPosition().x, 0);
    EXPECT_EQ(player->SR->gameObject()->transform().localPosition().y, 0);

    enemyA->HPCurr = 0;  // a dead creature does not shake
    auto shake = std::make_shared<AAJustShake>(1.0f);
    enemyA->ActMgr->RegisterAndRun(shake, nullptr, nullptr);
    Frames(1);
    // With no health left, the one-second shake ends in its first tick instead of running its
    // time.
    EXPECT_TRUE(shake->HasEndRun());
}

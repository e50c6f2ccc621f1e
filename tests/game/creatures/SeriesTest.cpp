/*
 * Checks series of acts, alone and chained: walks along a path, knock-backs, pulls, throws and
 * pushes. A series takes its parameters from an object, as in Walk, or from a string that it
 * parses against its Executor. The ActSeriesMgr runs it over the frames, and a path becomes one
 * AAMoveTo per cell. Knock-backs that meet are merged or one gives way, and series set off
 * together are linked through NextToRun. Many tests count end callbacks, because a second or a
 * lost one would upset whatever waits for the series.
 */
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "game/behaviour_series/AAS_MvAP_BeBlowAway.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/AAS_PushAlongDirection.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/support/FightFixture.h"
#include "game/creatures/RunQueries.h"
#include "support/LogCapture.h"
#include "support/RunQueriesTap.h"

namespace {
class SeriesTest : public FightFixture {
protected:
    static std::shared_ptr<AAS_MoveAlongPath> Walk(std::vector<Crdnt> path, float secs = 0.1f) {
        auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
        p->PathNodes = std::move(path);
        p->OneTileMoveDuration = secs;
        return std::make_shared<AAS_MoveAlongPath>(p);
    }
    // Executor has to be set before the parse, because the path is worked out from its cell:
    // "BlowByTrap;1;0.1;0" for enemyB at (1, 6) gives the node (2, 6).
    std::shared_ptr<ActorActSeries> Made(const std::string& cls, OnFloorThing* exe, const std::string& str) {
        std::shared_ptr<ActorActSeries> s = ObjectMaker::MakeObjectByName<ActorActSeries>(cls);
        s->Executor = exe;
        s->ParseStrParams(str);
        return s;
    }
};
}  // namespace

TEST_F(SeriesTest, APathMakesOneMoveActPerCellAndEndsRightAfterTheLast) {
    LogCapture log;
    int ended = 0;
    enemyB->ActSeriesMgr->RegisterAndRun(Walk({{1, 5}, {2, 5}, {2, 4}}), player, [&] { ++ended; });
    EXPECT_TRUE(enemyB->ActSeriesMgr->IsRunningThis("AAS_MoveAlongPath"));
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 120));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Count("EnemyB run act: AAMoveTo"), 3);
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{2, 4}));
    EXPECT_EQ(enemyB->GetWalkStepPoint(), 0);
    Frames(2);
    EXPECT_FALSE(enemyB->IsAnyActOrSeriesRunning());

    int none = 0;
    // An empty path is accepted: the series ends and calls back without making a move.
    enemyB->ActSeriesMgr->RegisterAndRun(Walk({}), nullptr, [&] { ++none; });
    Frames(2);
    EXPECT_EQ(none, 1);
}

TEST_F(SeriesTest, ABlockedCellHandsItsObstacleToTheHookAndACreatureThatMayNotMoveShowsATip) {
    struct Probe : AAS_MoveAlongPath {
        using AAS_MoveAlongPath::AAS_MoveAlongPath;
        OnFloorThing* met = nullptr;
        // The override replaces the base reaction to an obstacle, so the probe has to end the
        // series itself.
        void DealMeetObstacle(OnFloorThing* o) override {
            met = o;
            EndSeries();
        }
    };
    auto p = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
    p->PathNodes = std::vector<Crdnt>{{6, 1}};
    auto* pot = Thing<OnFloorThing>("Pot", {6, 1});
    pot->CanStepIn = true;
    auto* rockB = Thing<OnFloorThing>("RockB", {6, 1});
    rockB->CanStepIn = false;
    auto probe = std::make_shared<Probe>(p);
    enemyA->ActSeriesMgr->RegisterAndRun(probe, nullptr, nullptr);
    Frames(2);
    EXPECT_EQ(probe->met, rockB);  // the first that refuses, not the first on the cell

    enemyB->CanDoMove = false;
    int ended = 0;
    enemyB->ActSeriesMgr->RegisterAndRun(Walk({{1, 5}}), nullptr, [&] { ++ended; });
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Count(tips, eng::Localization::Translate("ui_tips_canNotMove")), 1);
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{1, 6}));
}

TEST_F(SeriesTest, AChainedSeriesIsParsedAgainWhenItIsRegistered) {
    auto first = Walk({{1, 5}});
    auto next = Made("AAS_MvAP_BeBlowAway", enemyB, "BlowByTrap;1;0.1;0");
    // Parsed at (1, 6) the string gives (2, 6). The walk then leads to (1, 5), and the second
    // parse at registration starts from there, so the knock-back ends on (2, 5).
    EXPECT_EQ(*std::static_pointer_cast<AAS_MoveAlongPath>(next)->Param()->PathNodes, (std::vector<Crdnt>{{2, 6}}));
    int nextEnded = 0;
    next->OnEndDo = [&] { ++nextEnded; };
    first->NextToRun = next;
    enemyB->ActSeriesMgr->RegisterAndRun(first, nullptr, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return nextEnded > 0; }, 120));
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{2, 5}));  // knocked on from where the walk left it
    EXPECT_EQ(nextEnded, 1);
}

TEST_F(SeriesTest, KnockBacksFromOneCellMergeAndTheMergedOneEndsWithTheFirst) {
    int a = 0, b = 0;
    auto first = Made("AAS_MvAP_BeBlowAway", player, "BlowByTrap;1;0.1;3");
    auto second = Made("AAS_MvAP_BeBlowAway", player, "BlowByTrap;1;0.1;3");
    player->ActSeriesMgr->RegisterAndRun(first, nullptr, [&] { ++a; });
    player->ActSeriesMgr->RegisterAndRun(second, nullptr, [&] { ++b; });
    EXPECT_EQ(player->ActSeriesMgr->RunningSeries().size(), 1u);
    // Two knock-backs of one cell each from (3, 3) become one path of two cells. The second
    // callback is tied to the first series, which is why b is already 1 when a is.
    EXPECT_EQ(*std::static_pointer_cast<AAS_MoveAlongPath>(first)->Param()->PathNodes,
              (std::vector<Crdnt>{{3, 4}, {3, 5}}));
    ASSERT_TRUE(FramesUntil([&] { return a > 0; }, 120));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 5}));
    Frames(1);

    // One from elsewhere empties the running one's path and runs itself.
    auto third = Made("AAS_MvAP_BeBlowAway", player, "BlowByTrap;1;0.1;0");
    // The last field differs from the third's, 2 against 0, so the two are not merged. The third
    // stays listed with its path emptied, which is why two series are counted.
    auto fourth = Made("AAS_MvAP_BeBlowAway", player, "BlowByTrap;1;0.1;2");
    player->ActSeriesMgr->RegisterAndRun(third, nullptr, nullptr);
    player->ActSeriesMgr->RegisterAndRun(fourth, nullptr, nullptr);
    EXPECT_EQ(player->ActSeriesMgr->RunningSeries().size(), 2u);
    EXPECT_TRUE(std::static_pointer_cast<AAS_MoveAlongPath>(third)->Param()->PathNodes->empty());
}

TEST_F(SeriesTest, SeriesSetOffTogetherRunThrowThenKnockBacksThenPull) {
    map->TransOnFloorThing(enemyA, {5, 3});
    // The pull stands first in the list and the throw third, so the chain checked below shows an
    // order by kind, not by position. The entry without a class name is skipped.
    std::vector<CommClassWithStrParamsConf> confs{{"AAS_MvAP_Pull", "PullByGiver;1;0.1;0"},
                                                  {"AAS_MvAP_BeBlowAway", "BlowByTrap;1;0.1;1"},
                                                  {"AAS_BeOverarmThrow", ""},
                                                  {"AAS_MvAP_BeBlowAway", "BlowByTrap;1;0.1;1"},
                                                  {"", "skipped"}};
    player->ActSeriesMgr->RegisterMultiAndRun(confs, enemyA, nullptr);
    const auto& list = player->ActSeriesMgr->RunningSeries();
    // Only the head of the chain is in the running list; the others hang on it through NextToRun
    // until their turn comes.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->ClassName(), "AAS_BeOverarmThrow");
    ASSERT_TRUE(list[0]->NextToRun);
    EXPECT_EQ(list[0]->NextToRun->ClassName(), "AAS_MvAP_BeBlowAway");
    ASSERT_TRUE(list[0]->NextToRun->NextToRun);
    EXPECT_EQ(list[0]->NextToRun->NextToRun->ClassName(), "AAS_MvAP_BeBlowAway");
    ASSERT_TRUE(list[0]->NextToRun->NextToRun->NextToRun);
    EXPECT_EQ(list[0]->NextToRun->NextToRun->NextToRun->ClassName(), "AAS_MvAP_Pull");
}

TEST_F(SeriesTest, APushAgainstAWalledCreatureKnocksItThreeTimesInOneTickWithoutMoving) {
    LogCapture log;
    map->TransOnFloorThing(enemyB, {2, 3});
    // The player on (3, 3) stands between the pusher and this wall, so it cannot give way. All 3
    // pushes are spent in the first frame and leave three records, the first with the 2 damage
    // from the string.
    Thing<OnFloorThing>("Wall", {4, 3})->CanStepIn = false;
    int ended = 0;
    enemyB->ActSeriesMgr->RegisterAndRun(
        "AAS_PushAlongDirection", "PushPlayer;3;2", nullptr, [&] { ++ended; }, nullptr);
    Frames(1);
    EXPECT_EQ(log.Count("Player Register Act Series by class name and param: AAS_MvAP_BeBlowAway: BlowByTrap;1;0.2;0"),
              3);
    ASSERT_EQ(player->toRcvActEffRecsThisFrame.size(), 3u);
    EXPECT_EQ(
        player->toRcvActEffRecsThisFrame[0]->TriggerAndEffects.front()->EffList.front()->AttPreview->DamageConstVal, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Count("EnemyB run act: AAMoveTo"), 0);
    Frames(60);
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{2, 3}));
}

TEST_F(SeriesTest, APushFollowsWhenTheCellIsFreeAndTheArtifactStopsIt) {
    map->TransOnFloorThing(enemyB, {2, 3});
    int ended = 0;
    enemyB->ActSeriesMgr->RegisterAndRun(
        "AAS_PushAlongDirection", "PushPlayer;2;0", nullptr, [&] { ++ended; }, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 200));
    // Two pushes take the pusher from x = 2 to 4 and the player from 3 to 5. The player is checked
    // 30 frames later, since its last knock-back may outlast the push.
    EXPECT_EQ(enemyB->Crdnt, (Crdnt{4, 3}));
    Frames(30);
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 3}));

    artifacts = {"la_noKnockBackOrDrag"};
    std::string played;
    TestRunQueries().PlayLAEffectAnim = [&](const std::string& k) { played = k; };
    enemyB->ActSeriesMgr->RegisterAndRun(
        "AAS_PushAlongDirection", "PushPlayer;2;0", nullptr, [&] { ++ended; }, nullptr);
    Frames(2);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(played, "la_noKnockBackOrDrag");
    const std::string tip = eng::Localization::Translate("la_noKnockBackOrDrag");  // the artifact's name
    EXPECT_EQ(Count(tips, tip), 0);
    Frames(75);  // 1.2 s later
    EXPECT_EQ(Count(tips, tip), 1);
    // The hook captures the local string by reference, so it must not outlive the test.
    TestRunQueries().PlayLAEffectAnim = nullptr;
}

TEST_F(SeriesTest, AStringOfNoFormBuildsNothingAndTheSeriesEndsAtItsFirstRun) {
    LogCapture log(eng::LogLevel::Warning);
    int ended = 0;
    enemyB->ActSeriesMgr->RegisterAndRun(
        "AAS_PushAlongDirection", "Shove;1,5", nullptr, [&] { ++ended; }, nullptr);
    // A string that matches no form does not call back during registration; the end comes with the
    // first frame.
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Count("AAS_PushAlongDirection: the parameter string \"Shove;1,5\" matches no form"), 1);
    enemyB->ActSeriesMgr->RegisterAndRun(
        "AAS_PushAlongDirection", "PushPlayer;1.5;0", nullptr, [&] { ++ended; }, nullptr);
    Frames(1);
    EXPECT_EQ(ended, 2);
}

TEST_F(SeriesTest, AThingThatGoesEndsItsSeriesAndTheirChains) {
    int first = 0, chained = 0;
    // At 0.3 s per cell the walker is still on its way to the first cell after 10 frames, so the
    // chained walk has not started when the thing goes.
    auto walk = Walk({{1, 5}, {1, 4}, {1, 3}}, 0.3f);
    auto next = Walk({{2, 3}});
    next->OnEndDo = [&] { ++chained; };
    walk->NextToRun = next;
    enemyB->ActSeriesMgr->RegisterAndRun(walk, nullptr, [&] { ++first; });
    Frames(10);
    eng::Destroy(enemyB->gameObject());
    Frames(2);
    EXPECT_EQ(first, 1);
    // The chained series gets its end callback although its turn never came, so nothing that waits
    // for it is left hanging.
    EXPECT_EQ(chained, 1);
    Frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(chained, 1);
}

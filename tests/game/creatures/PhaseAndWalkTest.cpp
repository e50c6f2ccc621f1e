/*
 * Drives action phases and path walks frame by frame and checks when they end and how often they
 * report it. A phase opened on the monitor closes after a short rest with nothing running, first
 * calling its callbacks and then sending AnyActionPhaseEnd, which the fixture counts and adds to
 * the order list. DoWalkToCrdnt opens such a phase itself, turns the path into single AAMoveTo
 * acts and pays step points cell by cell. WalkTest is the same fixture under a second name.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/services/Localization.h"
#include "game/core/EventManager.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
class PhaseTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        EventManager::StartListening("AnyActionPhaseEnd", EventCallback(this, "end", [this] {
                                         ++phaseEndEvents;
                                         order.push_back("event");
                                     }));
    }
    void TearDown() override {
        // The listener is matched by its owner and key, so the function can be left out. It has to
        // go while the fixture still exists, because the handler captures it.
        EventManager::StopListening("AnyActionPhaseEnd", EventCallback(this, "end", nullptr));
        FightFixture::TearDown();
    }
    int phaseEndEvents = 0;
    std::vector<std::string> order;
};
using WalkTest = PhaseTest;
}  // namespace

TEST_F(PhaseTest, APhaseEndsOnTheFirstFrameItsRestHasLastedThenCallsBackAndAnnouncesOnce) {
    const float start = eng::Time::time();
    float endedAt = -1;
    monitor->StartNewActionPhaseAct(player, "Quiet", [&] {
        endedAt = eng::Time::time();
        order.push_back("callback");
    });
    EXPECT_TRUE(monitor->IsAnyActRunning());
    // An open phase counts as something running only when the argument is true. No act runs here,
    // so false gives the opposite answer.
    EXPECT_FALSE(stage->IsNothingRunningByAction(true));
    EXPECT_TRUE(stage->IsNothingRunningByAction(false));
    ASSERT_TRUE(FramesUntil([&] { return endedAt >= 0; }, 30));
    // The first frame sees the rest start; the phase ends on the first frame 0.05 s after it.
    const float restFrom = start + eng::Time::kHeadlessStep;
    // The end can only fall on a frame, so it is expected within one step after the delay has
    // passed; the 1e-4 absorbs float rounding.
    EXPECT_GE(endedAt, restFrom + monitor->DelayToEndPhase - 1e-4f);
    EXPECT_LT(endedAt, restFrom + monitor->DelayToEndPhase + eng::Time::kHeadlessStep);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
    Frames(10);
    EXPECT_EQ(phaseEndEvents, 1);
    EXPECT_FALSE(monitor->IsAnyActRunning());
    monitor->AddExtraEventBeforeEnd([] { FAIL() << "no phase is open"; });
    Frames(5);
}

TEST_F(PhaseTest, MovementRestartsTheRestAndAnExtraEventThatStartsAnActDelaysTheEnd) {
    int ended = 0, extra = 0;
    monitor->StartNewActionPhaseAct(player, "Busy", [&] { ++ended; });
    Frames(2);
    player->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.2f), nullptr, nullptr);
    monitor->AddExtraEventBeforeEnd([&] {
        ++extra;
        // The event runs after the player's wait and the rest, at 0.25 s or later. The wait it
        // starts holds the phase open for another 0.2 s plus the rest, so the callback comes at
        // least 0.5 s after waitFrom.
        enemyA->ActMgr->RegisterAndRun(std::make_shared<AAJustWait>(0.2f), nullptr, nullptr);
    });
    const float waitFrom = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return extra == 1; }, 60));
    EXPECT_GE(eng::Time::time() - waitFrom, 0.2f + monitor->DelayToEndPhase);
    EXPECT_EQ(ended, 0);
    const float afterEvent = eng::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return ended == 1; }, 60));
    EXPECT_GE(eng::Time::time() - afterEvent, 0.2f + monitor->DelayToEndPhase);
    Frames(20);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(phaseEndEvents, 1);
}

TEST_F(PhaseTest, APhaseOpenedOverAnOpenOneKeepsBothCallbacksInOrderAndAnEndCanOpenTheNext) {
    LogCapture log(eng::LogLevel::Warning);
    monitor->StartNewActionPhaseAct(nullptr, "First", [&] { order.push_back("first"); });
    // Opening over a running phase logs a warning but does not lose the first callback: both run
    // at the same end, followed by a single event.
    monitor->StartNewActionPhaseAct(nullptr, "Second", [&] {
        order.push_back("second");
        monitor->StartNewActionPhaseAct(nullptr, "Third", [&] { order.push_back("third"); });
    });
    EXPECT_EQ(log.Count("前一个ActionPhase还没跑结束：First"), 1);
    ASSERT_TRUE(FramesUntil([&] { return order.size() >= 3; }, 30));
    // The third phase opens inside the second callback, so the old phase's event is sent while the
    // new one is already running. The third callback and its own event follow as entries four and
    // five.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "event"}));
    EXPECT_TRUE(monitor->IsAnyActRunning());  // the third one
    ASSERT_TRUE(FramesUntil([&] { return order.size() >= 5; }, 30));
    EXPECT_EQ(order.back(), "event");
    EXPECT_EQ(order[3], "third");
}

TEST_F(WalkTest, AWalkOfThreeCellsMakesThreeMovesPaysTheFloorsAndClosesItsPhase) {
    LogCapture log;
    int ended = 0;
    player->SetWalkToCrdnt({3, 6});
    player->DoWalkToCrdnt([&] { ++ended; });
    EXPECT_EQ(monitor->PhaseName(), "Player_WalkAlongPath");
    EXPECT_TRUE(monitor->IsAnyActRunning());
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 300));
    EXPECT_EQ(log.Count("Player run act: AAMoveTo"), 3);
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 6}));
    EXPECT_EQ(player->GetWalkStepPoint(), 0);
    EXPECT_EQ(log.Count("# end the action phase: Player_WalkAlongPath"), 1);
    EXPECT_EQ(phaseEndEvents, 1);

    // Dear floors are paid as they are entered.
    player->walkStepPointRuntime = 5;
    player->SetWalkToCrdnt({5, 6});
    player->DoWalkToCrdnt([&] { ++ended; });
    ASSERT_TRUE(FramesUntil([&] { return ended > 1; }, 300));
    EXPECT_EQ(player->Crdnt, (Crdnt{5, 6}));
    EXPECT_EQ(player->GetWalkStepPoint(), 1);

    // To its own cell: at once.
    player->DoWalkToCrdnt([&] { ++ended; });
    EXPECT_EQ(ended, 3);
}

TEST_F(WalkTest, TwoPointsStopBeforeADearCellWithoutATipAndAStoppedCreatureIsTold) {
    map->TransOnFloorThing(player, {3, 6});
    // Entering (4, 6) costs 1 and leaves 1, while (5, 6) costs 3, so the walk stops between them.
    // With 5 points in the test above both cells were paid, 4 in all, which left 1.
    player->walkStepPointRuntime = 2;
    player->SetWalkToCrdnt({5, 6});
    int ended = 0;
    player->DoWalkToCrdnt([&] { ++ended; });
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 300));
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 6}));
    EXPECT_EQ(player->GetWalkStepPoint(), 1);
    EXPECT_TRUE(tips.empty());

    // A creature that may not move still gets its end callback, and unlike the walk that ran short
    // of points it also shows a tip.
    player->CanDoMove = false;
    player->SetWalkToCrdnt({4, 4});
    player->DoWalkToCrdnt([&] { ++ended; });
    ASSERT_TRUE(FramesUntil([&] { return ended > 1; }, 300));
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 6}));
    EXPECT_EQ(tips, std::vector<std::string>{eng::Localization::Translate("ui_tips_canNotMove")});
}

TEST_F(WalkTest, DestroyingTheWalkerMidWalkEndsTheActTheSeriesAndThePhaseOnce) {
    LogCapture log;
    int ended = 0;
    enemyB->walkStepPointRuntime = 3;
    enemyB->SetWalkToCrdnt({1, 3});
    enemyB->DoWalkToCrdnt([&] { ++ended; });
    Frames(25);  // into the second cell
    eng::Destroy(enemyB->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 60));
    Frames(120);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(phaseEndEvents, 1);
    EXPECT_EQ(log.Count("EnemyB end act series:AAS_MoveAlongPath"), 1);
    // Acts started and acts ended must match, so the move cut off by the destruction has to be
    // ended too, not just dropped.
    EXPECT_EQ(log.Count("EnemyB run act: AAMoveTo"), log.Count("EnemyB's act AAMoveTo end run"));
    EXPECT_FALSE(monitor->IsAnyActRunning());
}

TEST_F(WalkTest, AFixtureRunSavesAHeadlessScreenshotMidWalk) {
    eng::Camera* cam = OpenHeadlessDisplay();
    ASSERT_NE(cam, nullptr);
    for (OnFloorThing* t : stage->GetAllOFT())
        if (t->SR) t->SR->sprite = eng::Sprite::Solid(8, 8, eng::Color{0.9f, 0.3f, 0.2f, 1});
    player->SetWalkToCrdnt({3, 6});
    player->DoWalkToCrdnt(nullptr);
    Frames(20);
    // The process id keeps test processes that run at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("cg_walk_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(eng::Display::SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    eng::Display::Close();
}

// The round loop on the small test fight: step order, round wrap, skips, overtaken waits, the
// two-idle-frame steps and the idle watchdog.
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/fight/FTRoundSteps.h"
#include "game/fight/RoundServices.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {
const std::string kPlayer = "FTRoundStepPlayerStep";
const std::string kENV = "FTRoundStepENV";

class RoundLoopTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        rounds = AddRoundLoop();
    }
    void TearDown() override {
        RoundServices::Use(nullptr);
        FightFixture::TearDown();
    }
    std::string Current() const { return rounds->CurrentStepName(); }
    // Keeps the stage busy for that many seconds.
    void Hold(float seconds) {
        player->ActMgr->RegisterAndRun(std::make_unique<AAJustWait>(seconds), nullptr, nullptr);
    }
    // A tile animation that never ends (the act managers bound their own acts).
    void HoldForever() { eng::GameObject::Create("StuckTileAnim", stage->ActAnimEffectOnTileRuntimeParent.Get()); }
    int Entered(const LogCapture& log, const std::string& step) const { return log.Count("NewState=" + step); }
    // Steps until the step is current; a player turn on the way is ended at once.
    void RunUntilStep(const std::string& step, int maxFrames = 600) {
        ASSERT_TRUE(FramesUntil(
            [&] {
                if (Current() == step) return true;
                if (Current() == kPlayer) player->EndMyTurn();
                return Current() == step;
            },
            maxFrames))
            << "stuck at " << Current();
    }

    FTRoundCtrl* rounds = nullptr;
};

TEST_F(RoundLoopTest, OpensRoundOneAtThePlayerStepAndWrapsToTheEnvironment) {
    EXPECT_FALSE(rounds->IsPlayerRoundStep());
    LogCapture log;
    rounds->GoStep(kPlayer, false);
    EXPECT_EQ(Current(), kPlayer);
    EXPECT_EQ(rounds->RoundNum, 1);
    EXPECT_TRUE(rounds->IsPlayerRoundStep());
    EXPECT_EQ(Entered(log, kENV), 0);
    RunUntilStep(kENV);
    EXPECT_EQ(rounds->RoundNum, 2);
    for (const char* s :
         {"FTRoundStepAfterPlayerStep", "FTRoundStepBeforeNPCStep", "FTRoundStepNPCStep", "FTRoundStepAfterNPCStep",
          "FTRoundStepBeforeEnemyStep", "FTRoundStepEnemyStep", "FTRoundStepAfterEnemyStep"})
        EXPECT_EQ(Entered(log, s), 1) << s;
    // Round 2 runs the steps round 1 left out, then reaches the player again.
    RunUntilStep(kPlayer);
    EXPECT_EQ(rounds->RoundNum, 2);
    for (const char* s : {"FTRoundStepInteractive", "FTRoundStepEnemyBorn", "FTRoundStepBeforePlayerStep"})
        EXPECT_EQ(Entered(log, s), 1) << s;

    rounds->JustGoNextRound();
    EXPECT_EQ(Current(), kENV);
    EXPECT_EQ(rounds->RoundNum, 3);
}

TEST_F(RoundLoopTest, UnknownStepNameDoesNothing) {
    rounds->GoStep("FTRoundStepNoSuch", true);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(rounds->currIdx, -1);
    EXPECT_EQ(rounds->RoundNum, 1);
    rounds->GoStep(kPlayer, false);
    stage->hasStageEnd = true;
    rounds->GoStep(kENV, true);
    EXPECT_EQ(Current(), kPlayer);
}

TEST_F(RoundLoopTest, SkippedEnemyTurnsGoStraightFromAfterNPCToTheEnvironment) {
    LogCapture log;
    rounds->SkipNextEnemyTurnTimes = 2;
    rounds->GoStep("FTRoundStepBeforeNPCStep", false);
    EXPECT_EQ(rounds->RoundNum, 2);
    RunUntilStep("FTRoundStepAfterPlayerStep");
    RunUntilStep(kENV);
    EXPECT_EQ(rounds->RoundNum, 3);
    EXPECT_EQ(rounds->SkipNextEnemyTurnTimes, 0);
    EXPECT_EQ(Entered(log, "FTRoundStepBeforeEnemyStep"), 0);
    RunUntilStep("FTRoundStepEnemyStep");
    EXPECT_EQ(rounds->RoundNum, 3);
}

TEST_F(RoundLoopTest, SkippedPlayerTurnLandsOnBeforeNPCUnlessDeathIsPending) {
    struct Case {
        bool dieOnNextTurn;
        const char* landsOn;
        bool skipLeft;
    };
    for (Case k : {Case{false, "FTRoundStepBeforeNPCStep", false}, Case{true, "FTRoundStepBeforePlayerStep", true}}) {
        rounds->InitStepSeq();
        rounds->SkipNextPlayerTurn = true;
        rounds->PlayerDieOnNextTurn = k.dieOnNextTurn;
        LogCapture log;
        // Nothing is held: the birth step goes on at once.
        rounds->GoStep("FTRoundStepEnemyBorn", false);
        EXPECT_EQ(log.Count("CurrentState=FTRoundStepEnemyBorn, NewState=" + std::string(k.landsOn)), 1) << k.landsOn;
        EXPECT_EQ(rounds->SkipNextPlayerTurn, k.skipLeft);
        EXPECT_EQ(Entered(log, kPlayer), 0);
    }
}

TEST_F(RoundLoopTest, OvertakenDelayedStepDoesNotAdvanceAgain) {
    Hold(5);
    rounds->GoStep(kENV, false);
    rounds->DelayNextStep(0.3f);
    rounds->DoNextStep();
    EXPECT_EQ(Current(), "FTRoundStepInteractive");
    Frames(40);  // past 0.3 s, the stage still busy
    EXPECT_EQ(Current(), "FTRoundStepInteractive");
}

TEST_F(RoundLoopTest, OvertakenPollDoesNotAdvanceAgain) {
    Hold(1);
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);  // its poll waits for the busy stage
    rounds->DoNextStep();  // through the NPC steps; the before-enemy step starts a poll of its own
    EXPECT_EQ(Current(), "FTRoundStepBeforeEnemyStep");
    ASSERT_TRUE(FramesUntil([&] { return Current() != "FTRoundStepBeforeEnemyStep"; }, 200));
    // One advance: to the enemy step, not past it.
    EXPECT_EQ(Current(), "FTRoundStepEnemyStep");
}

TEST_F(RoundLoopTest, EmptyBoardEndsTheEnvironmentStepInTheSecondCheckedFrame) {
    rounds->GoStep(kENV, false);
    Frames(1);
    EXPECT_EQ(Current(), kENV);
    Frames(1);
    EXPECT_EQ(Current(), "FTRoundStepInteractive");
    Frames(1);
    EXPECT_EQ(Current(), "FTRoundStepInteractive");
    Frames(1);
    // Nothing is held: the birth step went on at once.
    EXPECT_EQ(Current(), "FTRoundStepBeforePlayerStep");
    // A busy frame in between starts the count again.
    rounds->GoStep(kENV, false);
    Frames(1);
    Hold(0.01f);
    Frames(2);
    EXPECT_EQ(Current(), kENV);
    RunUntilStep("FTRoundStepInteractive", 10);
}

TEST_F(RoundLoopTest, WatchdogLetsAStuckStepGoOnOnce) {
    EXPECT_FLOAT_EQ(rounds->IdleWatchdogLimit, 20.0f);  // the shipped fight settings
    LogCapture log(eng::LogLevel::Warning);
    HoldForever();
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);
    Frames(60 * 19);
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
    EXPECT_EQ(log.Count("FTRoundCtrl:"), 0);
    RunUntilStep("FTRoundStepBeforeEnemyStep", 120);
    ASSERT_EQ(log.Count("FTRoundCtrl:"), 1);
    EXPECT_EQ(log.Count("FTRoundStepAfterPlayerStep waited 20 s"), 1);
    EXPECT_EQ(log.Count("still running: tile animations: 1"), 1);
}

TEST_F(RoundLoopTest, WatchdogEndsAnActionPhaseThatNeverEndsAndStillDeliversItsEndEvents) {
    LogCapture log(eng::LogLevel::Warning);
    HoldForever();
    std::vector<std::string> seen;
    monitor->StartNewActionPhaseAct(player, "Stuck", [&] { seen.push_back("end"); });
    // A teleport waiting for the phase's end, and one that queues another on its way.
    monitor->AddExtraEventBeforeEnd([&] { seen.push_back("teleport"); });
    monitor->AddExtraEventBeforeEnd([&] {
        seen.push_back("chain");
        monitor->AddExtraEventBeforeEnd([&] { seen.push_back("late"); });
    });
    rounds->GoStep(kENV, false);
    RunUntilStep("FTRoundStepInteractive", 60 * 21);
    EXPECT_EQ(seen, (std::vector<std::string>{"teleport", "chain", "end"}));
    EXPECT_EQ(log.Count("the action phase \"Stuck\""), 1);
    EXPECT_EQ(log.Count("dropped 1 events"), 1);

    // Nothing of the closed phase is left for the next one.
    eng::Destroy(stage->ActAnimEffectOnTileRuntimeParent->Find("StuckTileAnim"));
    seen.clear();
    monitor->StartNewActionPhaseAct(player, "Next", [&] { seen.push_back("next end"); });
    ASSERT_TRUE(FramesUntil([&] { return !monitor->IsAnyActRunning(); }, 60 * 25));
    EXPECT_EQ(seen, std::vector<std::string>{"next end"});
}

TEST_F(RoundLoopTest, WatchdogIsSilentWhileThePlayerChoosesAndAfterTheEnd) {
    LogCapture log(eng::LogLevel::Warning);
    HoldForever();
    bool choosing = true;
    struct Choosing : RoundServices {
        bool* on;
        explicit Choosing(bool* o) : on(o) {}
        bool IsWaitingForPlayer() override { return *on; }
    } waits(&choosing);
    RoundServices::Use(&waits);
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);
    Frames(60 * 30);
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
    choosing = false;
    stage->hasStageEnd = true;
    Frames(60 * 30);
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
    EXPECT_EQ(log.Count("FTRoundCtrl:"), 0);
}

TEST_F(RoundLoopTest, PollEndsWithoutAdvancingWhenThePlayerIsDead) {
    rounds->GoStep("FTRoundStepAfterPlayerStep", false);
    player->HPCurr = 0;
    Frames(5);
    EXPECT_EQ(Current(), "FTRoundStepAfterPlayerStep");
}
}  // namespace

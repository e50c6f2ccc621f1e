// The end of a fight on the small test fight: the money awards and their rounding, the per-frame
// check with its delays on the game clock, the win tests, defeat with the reset question, and
// that the end reaches the run lifecycle exactly once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/FightFloorThings.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenHooks.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/support/FightFixture.h"
#include "support/StageGenTap.h"

namespace {
using EMoney = InStageStat::EMoneyAwardTypes;

// Follows a fight from its last blow to the screen that closes it. Outcomes are read from calls,
// which a log listener fills in the order the screens are reached, so a test can check both what
// opened and that it opened once.
class FightEndTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The casts give the braced list one element type, which the loop needs. Living creatures
        // keep the fight from ending before a test wants it to.
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 10;
        conf = stage->gameObject()->AddComponent<ConfStageFight>();
        // The expected sums below rest on this 10: the plain base is 10, the raised one 22.
        conf->MoneyBase = 10;
        stage->UsingFightConf = conf;
        stage->AwardType = "Money";
        run = eng::GameObject::Create("Run")->AddComponent<NormalModeCtrl>();
        run->ChapterNo = 1;
        TestStageGen().GetRunCtrl = [this] { return run.Get(); };
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        // The screens the end of a fight reaches, in the order they are opened; without a
        // canvas each says so in the log and hands the run on as it would.
        logId = eng::Log::AddListener([this](eng::LogLevel, const std::string& text, const std::string&) {
            // Keeps the word after the prefix, so a line starting "UIPanelLevelComplete: 42 " is
            // recorded as "award 42". If no blank follows, substr simply runs to the end of the
            // text.
            const std::string award = "UIPanelLevelComplete: ";
            if (text.rfind(award, 0) == 0)
                calls.push_back("award " + text.substr(award.size(), text.find(' ', award.size()) - award.size()));
            else if (text == "an escaped fight returns to the path map")
                calls.push_back("escape");
            else if (text == "a lost fight: the death screen opens")
                calls.push_back("death");
            else if (text.rfind("no confirm dialog for", 0) == 0)
                calls.push_back("ask");
        });
    }
    // The listener writes into calls, so it goes first. The time scale is global and one test
    // slows it, so it is put back for the next test.
    void TearDown() override {
        eng::Log::RemoveListener(logId);
        TestStageGen().GetRunCtrl = nullptr;
        TestGameCtrl().ClearAll();
        eng::Time::SetTimeScale(1);
        FightFixture::TearDown();
    }
    void KillAllEnemies() {
        for (Enemy* e : {enemyA, enemyB}) eng::DestroyImmediate(e->gameObject());
    }
    // Steps until the game clock has gone `seconds` further.
    void Seconds(float seconds) { At(eng::Time::time() + seconds); }
    // Steps until the game clock reads at least t.
    void At(float t) {
        while (eng::Time::time() < t) Frames(1);
    }

    eng::Ref<ConfStageFight> conf;
    eng::Ref<NormalModeCtrl> run;
    GameSessionData sess;
    std::vector<std::string> calls;
    int logId = 0;
};

TEST_F(FightEndTest, MoneyAwardsFollowTheWorkedExamples) {
    // The flag raises the base from 10 to 22 when the award type is Money. The total of 42 is that
    // 22 plus 20 for FtMoneyAward.
    EXPECT_EQ(stage->GetBaseToGetMoney(1, true), 22);
    EXPECT_EQ(stage->GetBaseToGetMoney(1, false), 10);
    stage->CalMoneyAward();
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(EMoney::Base), 22);
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(EMoney::FtMoneyAward), 20);
    EXPECT_EQ(stage->GetTotalToGetMoney(), 42);

    stage->Stat.CleanMoneyAward();
    stage->StageType = StageCtrl::EStageType::Elite;
    stage->CalMoneyAward();
    // The elite award is three times the raised base, and 22 + 20 + 66 = 108.
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(EMoney::Elite), 66);
    EXPECT_EQ(stage->GetTotalToGetMoney(), 108);

    stage->StageType = StageCtrl::EStageType::Normal;
    EXPECT_EQ(stage->GetContinuousKillMoneyToGet(3), 10);
    EXPECT_EQ(stage->GetContinuousKillMoneyToGet(2), 9);
    // A single kill is no streak and pays nothing.
    EXPECT_EQ(stage->GetContinuousKillMoneyToGet(1), 0);
    EXPECT_EQ(stage->RecordEnvKillAward(), 14);
    // The session is read at each call, so the new category already lowers the next award, from 14
    // to 4.
    sess.CharactorCategoryKey = "Trickster";
    EXPECT_EQ(stage->RecordEnvKillAward(), 4);
    // The award stops growing at five kills: seven pay the same 110, which is 5 times 22.
    EXPECT_EQ(stage->RecordMultiKillMoneyAward(5), stage->RecordMultiKillMoneyAward(7));
    EXPECT_EQ(stage->RecordMultiKillMoneyAward(5), 110);

    run->ChapterNo = 2;
    EXPECT_EQ(stage->RecordMultiKillMoneyAward(2), 16);

    stage->Stat.CleanMoneyAward();
    stage->RecordExtraMoneyAward(3);
    stage->RecordExtraMoneyAward(4);
    // Extra awards add up under their type instead of replacing each other: 3 + 4 = 7.
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(EMoney::Extra), 7);
}

TEST_F(FightEndTest, OtherAwardTypesAndBossFightsPayOnlyTheBase) {
    stage->AwardType = "Card";
    // For a card award the flag changes nothing; the base stays at 10.
    EXPECT_EQ(stage->GetBaseToGetMoney(1, true), 10);
    stage->CalMoneyAward();
    EXPECT_EQ(stage->Stat.GetMoneyAwardVal(EMoney::FtMoneyAward), 0);
    EXPECT_EQ(stage->GetTotalToGetMoney(), 10);

    stage->Stat.CleanMoneyAward();
    stage->AwardType = "Money";
    stage->StageType = StageCtrl::EStageType::Boss;
    EXPECT_EQ(stage->RecordMultiKillMoneyAward(3), 0);
    EXPECT_EQ(stage->RecordEnvKillAward(), 0);
    stage->RecordContinuousKillMoneyAward(4);
    stage->RecordExtraMoneyAward(9);
    stage->CalMoneyAwardBoss();
    // The four records above must leave no entry, not even one of zero, so the base is the only
    // one.
    EXPECT_EQ(stage->Stat.MoneyAwardRecDict.size(), 1u);
    EXPECT_EQ(stage->GetTotalToGetMoney(), 22);
}

TEST_F(FightEndTest, RoundTagsKeepRepeatsAndIgnoreEmptyTags) {
    stage->Stat.AddRoundTag(2, "");
    EXPECT_TRUE(stage->Stat.RoundTagsDict.empty());
    stage->Stat.AddRoundTag(2, "LuopanEff");
    stage->Stat.AddRoundTag(2, "LuopanEff");
    EXPECT_EQ(stage->Stat.RoundTagsDict[2].size(), 2u);
    EXPECT_TRUE(stage->Stat.IsTheRoundContainsTheTag(2, "LuopanEff"));
    // Round 3 never got a tag, and asking about it must simply give false.
    EXPECT_FALSE(stage->Stat.IsTheRoundContainsTheTag(3, "LuopanEff"));
}

TEST_F(FightEndTest, AWinPaysBeforeWinWorkAtAQuarterAndTheAwardAtOneAndAHalfSeconds) {
    KillAllEnemies();
    Frames(1);
    // Taken after the frame in which the check notices the win, because the delays start there and
    // not at the kill.
    const float t0 = eng::Time::time();
    EXPECT_TRUE(stage->HasStageEnd());
    // Nothing moves any more, yet the ended stage reports itself busy.
    EXPECT_FALSE(stage->IsNothingRunningByAction(false));
    EXPECT_TRUE(stage->IsInvoking("DealBeforeFightWin"));
    At(t0 + 0.42f);
    EXPECT_TRUE(stage->IsInvoking("DealBeforeFightWin"));
    At(t0 + 0.48f);
    // The work before the win leaves the queue between 0.42 and 0.48 s, well ahead of the award,
    // which opens between 1.47 and 1.53 s.
    EXPECT_FALSE(stage->IsInvoking("DealBeforeFightWin"));
    EXPECT_TRUE(calls.empty());
    At(t0 + 1.47f);
    EXPECT_TRUE(calls.empty());
    At(t0 + 1.53f);
    EXPECT_EQ(calls, (std::vector<std::string>{"award 42"}));
    EXPECT_EQ(sess.InSessStat.FightCount, 1);
    EXPECT_EQ(run->GetStatChapter(NormalModeCtrl::EStatChapter::FightNormalPassCnt), 1);
    // The check goes on each frame; two more seconds show that it does not end the fight again.
    Seconds(2);
    EXPECT_EQ(calls.size(), 1u);
}

// Sets up one obstacle at a time with the others cleared, so each is shown to hold the win on its
// own. Only when the last one goes may the fight end.
TEST_F(FightEndTest, WhatKeepsANormalFightFromBeingWon) {
    // A dead enemy whose object is still active.
    enemyA->HPCurr = 0;
    // Removes enemyB so that the dead but still active enemyA is the sole obstacle.
    eng::DestroyImmediate(enemyB->gameObject());
    Frames(2);
    EXPECT_FALSE(stage->HasStageEnd());
    // A thing that must be waited for.
    eng::DestroyImmediate(enemyA->gameObject());
    rock->IsNeedToWaitMeEndStage = true;
    Frames(2);
    EXPECT_FALSE(stage->HasStageEnd());
    // Held enemies still to arrive.
    rock->IsNeedToWaitMeEndStage = false;
    // Even an empty record counts as an enemy still to come.
    stage->DelayToBornOFTList.emplace_back();
    Frames(2);
    EXPECT_FALSE(stage->HasStageEnd());
    // A drop still flying to the player.
    stage->DelayToBornOFTList.clear();
    bool flying = true;
    struct Flying : FightFloorThings {
        explicit Flying(bool& flying) : flying(flying) {}
        bool IsAnyDropFlying(StageCtrl&) override { return flying; }
        bool& flying;
    } drops(flying);
    FightFloorThings::Use(&drops);
    Frames(2);
    EXPECT_FALSE(stage->HasStageEnd());
    flying = false;
    Frames(1);
    EXPECT_TRUE(stage->HasStageEnd());
    // TearDown does not reset this pointer, and drops is a local, so it must be cleared before the
    // test returns.
    FightFloorThings::Use(nullptr);
}

TEST_F(FightEndTest, OnABossStageTheBossDeathAloneWins) {
    stage->StageType = StageCtrl::EStageType::Boss;
    enemyA->IsBoss = true;
    // enemyB alive and a held record would each block a normal win; here neither may.
    stage->DelayToBornOFTList.emplace_back();
    enemyA->HPCurr = 0;
    Frames(1);
    EXPECT_TRUE(stage->HasStageEnd());
    Seconds(1.6f);
    // A boss win pays the base of 22 without the 20 that a normal win adds.
    EXPECT_EQ(calls, (std::vector<std::string>{"award 22"}));
    // enemyB still stands after the win, so the player is made immortal, and its HP is carried
    // into the session.
    EXPECT_TRUE(player->IsImmortal);
    EXPECT_EQ(sess.PlayerCurrHP, player->HPCurr);
}

TEST_F(FightEndTest, AnEscapeReturnsAfterThreeQuartersOfASecondAndPaysNothing) {
    stage->EscapeFight();
    Frames(1);
    const float t0 = eng::Time::time();
    EXPECT_TRUE(stage->HasStageEnd());
    At(t0 + 0.72f);
    EXPECT_TRUE(calls.empty());
    At(t0 + 0.78f);
    EXPECT_EQ(calls, (std::vector<std::string>{"escape"}));
    EXPECT_EQ(stage->GetTotalToGetMoney(), 0);
    // An escape does not count as a fight in the session, unlike a win.
    EXPECT_EQ(sess.InSessStat.FightCount, 0);
}

TEST_F(FightEndTest, ADefeatWithAResetLeftAsksAndCancellingEndsTheRunOnce) {
    sess.UsableResetAmt = 1;
    // The end of the fight must put the scale back to 1. The delays run on the game clock, so at
    // 0.3 the 1.5 s before the question would last 5 s.
    eng::Time::SetTimeScale(0.3f);
    eng::DestroyImmediate(player->gameObject());
    Frames(1);
    const float t0 = eng::Time::time();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    At(t0 + 1.47f);
    EXPECT_TRUE(calls.empty());
    // Without a confirm dialog the question counts as cancelled.
    At(t0 + 1.53f);
    // Cancelling still uses up the remaining reset, and the death screen follows in the same step.
    EXPECT_EQ(sess.UsableResetAmt, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"ask", "death"}));
    // A second game over must add no call, so the run ends once.
    stage->DealGameOver();
    Seconds(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FightEndTest, ADefeatWithoutResetsEndsTheRunWithoutAsking) {
    sess.UsableResetAmt = 0;
    eng::DestroyImmediate(player->gameObject());
    Seconds(2);
    // With no reset left there is no "ask" entry before the death screen.
    EXPECT_EQ(calls, (std::vector<std::string>{"death"}));
}

TEST_F(FightEndTest, AProtectedNPCsDeathLosesOnlyAProtectTask) {
    auto* npc = Thing<NPCInStage>("NPC", {4, 4});
    npc->HPMax = npc->HPCurr = 5;
    stage->CurrStageTask = StageCtrl::EStageTask::ProtectNPCTrigger;
    npc->HPCurr = 0;
    Frames(2);
    EXPECT_FALSE(stage->HasStageEnd());
    // The NPC is already dead when the task changes, and one frame is enough: the check looks at
    // the present state each frame and does not wait for the death itself.
    stage->CurrStageTask = StageCtrl::EStageTask::ProtectNPC;
    Frames(1);
    EXPECT_TRUE(stage->HasStageEnd());
    sess.UsableResetAmt = 0;
    Seconds(1.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"death"}));
}

TEST_F(FightEndTest, AWinWhosePlayerDiedMeanwhileIsAGameOver) {
    KillAllEnemies();
    Frames(1);
    // The win is already noted when the player's HP drops to 0. The outcome is looked at again
    // when the delay runs out, so the death screen opens and no award does.
    player->HPCurr = 0;
    Seconds(1.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"death"}));
}
}  // namespace

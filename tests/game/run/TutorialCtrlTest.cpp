// The tutorial in a run without screens: a fresh profile's first chapter opens the scripted
// fight; the dialogues (no player for them) end at once, so the script runs to its first tip.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/combatants/PlayerHooks.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_run/UITutorialMonitor.h"
#include "RunFixture.h"
#include "support/LogCapture.h"

namespace {
using S = TutorialCtrl::ESteps;

class TutorialCtrlTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        PlayerRunServices::Use(&TutorialRunServices());
    }
    void TearDown() override {
        PlayerRunServices::Use(nullptr);
        RunTest::TearDown();
    }
    TutorialCtrl* Tut() const { return Run() ? Run()->TutCtrl.Get() : nullptr; }
    void StepUntil(S step, int bound = 900) {
        for (int i = 0; i < bound && Tut() && Tut()->GetCurrStep() != step; ++i) eng::Engine::Step();
    }
};

TEST_F(TutorialCtrlTest, TheScriptBuildsTheStageBringsTheSkeletonAndTakesOneChangeAFrame) {
    LogCapture log;
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    ASSERT_NE(Tut(), nullptr);
    EXPECT_EQ(Tut()->StepList.size(), 46u);
    EXPECT_EQ(Tut()->GetCurrStep(), S::StartTutorialStage);
    StageCtrl* stage = ctrl->FTStage.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->StageType, StageKinds::EStageType::Tutorial);

    StepUntil(S::TipTileInfo);
    ASSERT_EQ(Tut()->GetCurrStep(), S::TipTileInfo) << "the first tip waits for its continue control";
    ASSERT_TRUE(Sess()->ItemBackpack);
    bool apple = false;
    for (auto& item : Sess()->ItemBackpack->ItemSlots)
        if (item && item->Key == "item_hpRegen") apple = true;
    EXPECT_TRUE(apple);
    const auto enemies = stage->GetAllEnemies(true);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->Crdnt, (Crdnt{6, 3}));
    EXPECT_TRUE(stage->DelayToBornOFTList.empty());

    // Two requests between two per-frame checks: one change, the second logged.
    eng::Engine::Step();
    log.Clear();
    Tut()->GoNextStep();
    Tut()->GoNextStep();
    EXPECT_EQ(Tut()->GetCurrStep(), S::TipEnemyPlan);
    EXPECT_EQ(log.Count("当前帧已经执行过步骤了:TipEnemyPlan"), 1);
    eng::Engine::Step();
    Tut()->GoNextStep();
    EXPECT_EQ(Tut()->GetCurrStep(), S::TipRightClickEnemy);
    EXPECT_EQ(log.Count("Tutorial GoNextStep:TipRightClickEnemy"), 1);
}

}  // namespace

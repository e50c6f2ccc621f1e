// The tutorial in a run without screens: a fresh profile's first chapter opens the scripted
// fight; the dialogues (no player for them) end at once, so the script runs to its first tip.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/combatants/Enemy.h"
#include "game/fight/StageCtrl.h"
#include "game/combatants/PlayerHooks.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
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

// The overlay from its template: an unknown tip is reported and the shown one stays, and every
// tip the script opens is there; the step 16 check moves on only on (6, 4).
TEST_F(TutorialCtrlTest, TheMoveCheckAndTheOverlaysTips) {
    UITutorialMonitor::RegisterComponent();
    eng::GameObject* canvasGo = eng::GameObject::Create("Canvas");
    UITutorialMonitor* m = UITutorialMonitor::AddToCanvas(canvasGo);
    ASSERT_NE(m, nullptr);
    m->Init();
    LogCapture log;
    ASSERT_NE(m->FindAndOpenGO("TipMoveToPos"), nullptr);
    EXPECT_EQ(m->FindAndOpenGO("TipNobodyMade"), nullptr);
    EXPECT_EQ(log.Count("找不到tip错误：TipNobodyMade"), 1);
    EXPECT_TRUE(m->TipGOParent->Find("TipMoveToPos")->activeSelf()) << "the shown tip stays";
    // Every tip the script opens is there.
    for (int i = 0; i <= static_cast<int>(S::Finish); ++i) {
        const std::string name = TutorialCtrl::StepName(static_cast<S>(i));
        if (name.rfind("Tip", 0) == 0) {
            EXPECT_NE(m->TipGOParent->Find(name), nullptr) << name;
        }
    }
    EXPECT_NE(m->TipGOParent->Find("TipBadMovePos"), nullptr);
    EXPECT_NE(m->TipGOParent->Find("TipRightClickEnemy/ImgArrow_RightInfo"), nullptr);

    // The script's tips on this overlay.
    UIGameCanvas* canvas = UIGameCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    canvas->TutorialMonitor = m;
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    StepUntil(S::TipTileInfo);
    ASSERT_EQ(Tut()->GetCurrStep(), S::TipTileInfo);
    StageCtrl* stage = ctrl->FTStage.Get();
    while (Tut()->GetCurrStep() != S::TipMoveToPos) {
        eng::Engine::Step();
        Tut()->GoNextStep();
        if (Tut()->GetCurrStep() == S::Finish) break;
    }
    ASSERT_EQ(Tut()->GetCurrStep(), S::TipMoveToPos);
    OnFloorThing* player = stage->PlayerRuntime.Get();
    ASSERT_EQ(player->Crdnt, (Crdnt{5, 6}));
    auto shown = [m](const char* tip) {
        eng::GameObject* go = m->TipGOParent->Find(tip);
        return go && go->activeSelf();
    };
    // While something runs on the stage (an effect playing on a tile) the check waits.
    ASSERT_TRUE(stage->ActAnimEffectOnTileRuntimeParent);
    eng::GameObject* busy = eng::GameObject::Create("TileEffect", stage->ActAnimEffectOnTileRuntimeParent.Get());
    player->Crdnt = {5, 5};
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_FALSE(shown("TipBadMovePos")) << "nothing judged while the stage is busy";
    eng::Destroy(busy);
    struct Case {
        Crdnt at;
        const char* tip;
        S after;
    } cases[] = {{{5, 5}, "TipBadMovePos", S::TipMoveToPos},
                 {{5, 6}, "TipMoveToPos", S::TipMoveToPos},
                 {{6, 5}, "TipBadMovePos", S::TipMoveToPos},
                 {{6, 4}, nullptr, S::Wait1}};
    for (const Case& c : cases) {
        player->Crdnt = c.at;
        eng::Engine::Step();
        eng::Engine::Step();
        EXPECT_EQ(Tut()->GetCurrStep(), c.after) << c.at.x << "," << c.at.y;
        if (c.tip) {
            EXPECT_TRUE(shown(c.tip)) << c.at.x << "," << c.at.y;
        }
    }
    player->Crdnt = {5, 6};
}

// The skeleton's stage gone before it comes: one error line, the tutorial counted as done and
// the chapter's map in its place.
TEST_F(TutorialCtrlTest, ATutorialThatLosesItsStageEndsWithTheMapAndTheProfileMarked) {
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    ASSERT_NE(Tut(), nullptr);
    ctrl->EndFightStage();
    eng::Engine::Step();
    LogCapture log;
    Tut()->DelayBornEnemy();
    EXPECT_EQ(log.Count("the tutorial cannot go on"), 1);
    EXPECT_EQ(Tut(), nullptr);
    EXPECT_TRUE(Profile()->HasFinishTutorial());
    StepUntilMapReady();
    EXPECT_NE(Map(), nullptr) << "the chapter's map follows";
}

}  // namespace

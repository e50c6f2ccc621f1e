// The running game from the boot scene to chapter 1's path map and into its first fight, drawn
// on the headless screen and written where a new user finds it after scripts/test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BootToMainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/ui/Widgets.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/PathMapV3Node.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {

class FirstFightShotTest : public PersistenceTest {
protected:
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }
};

TEST_F(FirstFightShotTest, ANewRunOfTheHeroReachesItsPathMapAndItsFirstFight) {
    GamePlayCtrl* ctrl = BootToMainScene([this] { Restart(); }, 31);
    ASSERT_NE(ctrl, nullptr) << "the main scene loads";
    eng::Engine::StepFrames(10);

    // The title closes as the start-game flow closes it, and the run starts.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    ASSERT_TRUE(canvas && canvas->PanelCover);
    canvas->PanelCover->ClosePanel();
    // The chapter's story slides were seen, so the chapter goes on to its map at once.
    ctrl->GetProfileData()->Save<bool>("PPT_BeforeChapter_1", true);
    ctrl->GetProfileData()->SetFinishedTutorialStage();
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    // The map builds a cell a frame.
    for (int i = 0; i < 300 && !ctrl->IsReadyToPlay; ++i) eng::Engine::StepFrames(1);
    NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->ChapterNo, 1);
    PathMapV3Ctrl* map = run->PathMapV3.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(ctrl->IsReadyToPlay);

    // Chapter 1's first fight: a fight node the player may enter from the start.
    PathMapV3Node* first = nullptr;
    for (Crdnt c : map->GetFightNodeCrdnts()) {
        PathMapV3Node* node = map->GetNode(c);
        if (!first && node && node->Data && node->CanVisit && node->Data->ClassName() == "PMN_Fight") first = node;
    }
    ASSERT_NE(first, nullptr);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map.png"));

    // A click on the node opens its fight.
    map->OnNodeClick(*first);
    for (int i = 0; i < 120 && !ctrl->FTStage; ++i) eng::Engine::StepFrames(1);
    StageCtrl* stage = ctrl->FTStage.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->PlayerRuntime.Get(), nullptr);
    EXPECT_FALSE(map->gameObject()->activeSelf());
    eng::Engine::StepFrames(120);

    const std::string path = std::string(CG_SCREENS_DIR) + "/first_fight.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The hero's first fight: %s\n", path.c_str());
}

}  // namespace

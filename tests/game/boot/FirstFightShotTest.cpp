// The running game from the boot scene to chapter 1's path map and into its first fight, drawn
// on the headless screen and written where a new user finds it after scripts/test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
#include "game/ui_fight/UIGameCanvas.h"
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
    // The boot waits at its tip on the first two launches; the third goes to the main scene.
    GamePlayCtrl* ctrl = nullptr;
    for (int launch = 0; launch < 3 && !ctrl; ++launch) {
        Restart();
        eng::Random::InitState(31);
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        eng::SceneManager::LoadScene("BootScene");
        for (int i = 0; i < 600 && !ctrl; ++i) {
            eng::Engine::Step();
            if (eng::SceneManager::GetActiveScene()->name() == "MainScene") ctrl = GamePlayCtrl::Existing();
        }
    }
    ASSERT_NE(ctrl, nullptr) << "the main scene loads";
    eng::Engine::StepFrames(10);

    // The title closes as the start-game flow closes it, and the run starts.
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    ASSERT_TRUE(canvas && canvas->PanelCover);
    canvas->PanelCover->ClosePanel();
    // The chapter's story slides were seen, so the chapter goes on to its map at once.
    ctrl->GetProfileData()->Save<bool>("PPT_BeforeChapter_1", true);
    ctrl->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    eng::Engine::StepFrames(4);
    NormalModeCtrl* run = ctrl->ModeNormalCtrl.Get();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->ChapterNo, 1);
    PathMapV3Ctrl* map = run->PathMapV3.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(ctrl->IsReadyToPlay);

    // Chapter 1's first fight: the fight node nearest the start.
    Crdnt first{-1, -1};
    for (Crdnt c : map->GetFightNodeCrdnts())
        if (map->GetNode(c)->ClassName == "PMN_Fight" &&
            (first.x < 0 || std::abs(c.x - map->startCrdnt.x) + std::abs(c.y - map->startCrdnt.y) <
                                std::abs(first.x - map->startCrdnt.x) + std::abs(first.y - map->startCrdnt.y)))
            first = c;
    ASSERT_GE(first.x, 0);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map.png"));

    // A tap on the node's button opens its fight.
    eng::GameObject* button =
        canvas->gameObject()->Find("PathMapStandInView/" + std::to_string(first.x) + "_" + std::to_string(first.y));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    button->GetComponent<eng::Button>()->onClick.Invoke();
    StageCtrl* stage = ctrl->FTStage.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->PlayerRuntime.Get(), nullptr);
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_FALSE(button->activeInHierarchy()) << "the map's view hides with the map";
    eng::Engine::StepFrames(120);

    const std::string path = std::string(CG_SCREENS_DIR) + "/first_fight.png";
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("The hero's first fight: %s\n", path.c_str());
}

}  // namespace

// Renders a seeded chapter-1 path map, ready to play, to build/<preset>/screens/ for a new user
// to open, and checks that the nodes out of the fog are on the screen.
#include <filesystem>

#include "PathMapCtrlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "game/core/GameCameraCtrl.h"

namespace {

TEST_F(PathMapCtrlTest, TheChapterOneMapIsWrittenToAPicture) {
    ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Camera* cam = Cameras();
    ASSERT_NE(cam, nullptr);
    eng::Engine::StepFrames(1);
    GameCameraCtrl::Instance()->SwitchToPathMapCamera();
    StartRun();
    BuildReady();
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map_chapter1.png"));
    for (PathMapV3Node* n : map->GetAllValidNodesList()) {
        const eng::Vec2 p = cam->WorldToScreenPoint(n->transform().position());
        EXPECT_TRUE(p.x > 0 && p.x < 720 && p.y > 0 && p.y < 1280) << n->gameObject()->name();
    }
    eng::Display::Close();
}

}  // namespace

// Renders seeded path maps, ready to play, to build/<preset>/screens/ for a new user to open: the
// first chapter's, whose nodes out of the fog are on the screen, and a third chapter's with its
// boss preview.
#include <filesystem>

#include "PathMapCtrlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "game/core/GameCameraCtrl.h"

namespace {

// A portrait screen seen through the path-map camera, over a started run.
class PathMapShotTest : public PathMapCtrlTest {
protected:
    void OpenShotView() {
        ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
        std::filesystem::create_directories(CG_SCREENS_DIR);
        cam = Cameras();
        ASSERT_NE(cam, nullptr);
        eng::Engine::StepFrames(1);
        GameCameraCtrl::Instance()->SwitchToPathMapCamera();
        StartRun();
    }
    eng::Camera* cam = nullptr;
};

TEST_F(PathMapShotTest, TheChapterOneMapIsWrittenToAPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenShotView());
    BuildReady();
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map_chapter1.png"));
    for (PathMapV3Node* n : map->GetAllValidNodesList()) {
        const eng::Vec2 p = cam->WorldToScreenPoint(n->transform().position());
        EXPECT_TRUE(p.x > 0 && p.x < 720 && p.y > 0 && p.y < 1280) << n->gameObject()->name();
    }
    eng::Display::Close();
}

// The chapter-three map of a run on the ladder by a character who has beaten the dark mage: the
// boss chosen for the run shows beside the title, in build/<preset>/screens/path_map_boss_preview.png.
TEST_F(PathMapShotTest, TheChapterThreeMapWithItsBossPreviewIsWrittenToAPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenShotView());
    ctrl->GetProfileData()->ProfileStat->AddCharactorChapter3BossKillCnt("Warrior_Hero", "DarkMage");
    Sess()->DifficultyV2Lv = 1;
    run->ChapterNo = 3;
    map->RefreshOnLanguageChanged();
    eng::Random::InitState(7);
    matrix = PathMapV3Generator::GenPathMapData(3, GamePlayCtrl::EDifficulty::Normal);
    map->GenMapObjectByData(matrix);
    eng::Engine::StepFrames(Cells() + 1);
    eng::GameObject* preview = map->GOChapter3BossPreview.Get();
    ASSERT_TRUE(preview && preview->activeSelf());
    eng::GameObject* boss = preview->Find(Sess()->Chapter3BossPreview);
    ASSERT_TRUE(boss && boss->activeSelf());
    eng::Display::RenderNow();
    ASSERT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/path_map_boss_preview.png"));
    const eng::Vec2 p = cam->WorldToScreenPoint(boss->transform().position());
    EXPECT_TRUE(p.x > 0 && p.x < 720 && p.y > 0 && p.y < 1280) << "the preview is on the screen";
    eng::Display::Close();
}

}  // namespace

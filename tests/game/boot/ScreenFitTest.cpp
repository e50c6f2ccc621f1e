// The running game on a screen that changes shape: a resize (the window's event, injected
// here) gives the next frame a screen of the new size, the cameras fit it as they fit a screen
// of that shape at start, and the title's buttons stay on it.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GameCameraCtrl.h"
#include "game/core/GamePlayCtrl.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {

class ScreenFitTest : public PersistenceTest {
protected:
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::Clear();
        PersistenceTest::TearDown();
    }

    // Boots to the title on a screen of this size (the third launch skips the welcome tip).
    bool BootToTitle(int w, int h) {
        for (int launch = 0; launch < 3; ++launch) {
            Restart();
            eng::Random::InitState(5);
            if (!eng::Display::Open({true, w, h, "cardgrid"})) return false;
            GameAPPGlobal::Clear();
            RegisterGameScenes();
            eng::SceneManager::LoadScene("BootScene");
            for (int i = 0; i < 600; ++i) {
                eng::Engine::Step();
                if (eng::SceneManager::GetActiveScene()->name() == "MainScene") break;
            }
            if (GamePlayCtrl::Existing()) break;
        }
        for (int i = 0; i < 300; ++i) {
            eng::Engine::Step();
            UIGameCanvas* c = UIGameCanvas::Existing();
            if (c && c->PanelCover && c->PanelCover->gameObject()->activeInHierarchy()) {
                eng::Engine::StepFrames(60);
                return true;
            }
        }
        return false;
    }

    static GameCameraCtrl* Cameras() {
        const auto& all = eng::SceneManager::LiveObjectsOfType<GameCameraCtrl>();
        return all.empty() ? nullptr : all.front();
    }
    static eng::Camera* MainCamera() { return Cameras() ? Cameras()->MainCamera.Get() : nullptr; }

    // Every button of the title lies inside the screen.
    static std::string TitleButtonsOffScreen() {
        std::string out;
        UIGameCanvas* c = UIGameCanvas::Existing();
        if (!c || !c->PanelCover) return "no title";
        eng::Canvas::ForceUpdateCanvases();
        const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
        for (auto* b : c->PanelCover->gameObject()->GetComponentsInChildren<eng::Button>(false)) {
            if (!b->gameObject()->activeInHierarchy()) continue;
            const eng::Rect r = eng::RectTransform::Of(b->gameObject())->screenRect();
            if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > w + 0.5f || r.y + r.h > h + 0.5f)
                out += " " + b->gameObject()->name();
        }
        // The backdrop's cloud strip covers the screen's width.
        if (eng::GameObject* clouds = c->PanelCover->gameObject()->Find("RawImgCloudBG")) {
            const eng::Rect r = eng::RectTransform::Of(clouds)->screenRect();
            if (r.x > 0.5f || r.x + r.w < w - 0.5f) out += " RawImgCloudBG (not across the screen)";
        }
        return out;
    }
};

// The main camera's half height as its fitter gives it for a screen: at least 8.8 world units
// across (the board's 8 and a margin), else the scene's 5 or half the least height of 11.4.
float FittedSize(float w, float h) { return 2 * 5 * (w / h) < 8.8f ? 8.8f / (2 * w / h) : std::max(5.0f, 11.4f / 2); }

TEST_F(ScreenFitTest, AResizeEventRefitsTheScreenTheCamerasAndTheTitleOnTheNextFrame) {
    ASSERT_TRUE(BootToTitle(720, 1280));
    eng::Camera* cam = MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, FittedSize(720, 1280), 1e-3f);
    EXPECT_EQ(TitleButtonsOffScreen(), "");

    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1280, 720}, Case{900, 900}, Case{720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const int drawn = eng::Display::framesRendered();
        ASSERT_TRUE(eng::Display::Resize(c.w, c.h));
        eng::Engine::Step();
        EXPECT_EQ(eng::Screen::width(), c.w);
        EXPECT_EQ(eng::Screen::height(), c.h);
        EXPECT_GT(eng::Display::framesRendered(), drawn) << "the new screen is drawn at once";
        EXPECT_NEAR(cam->orthographicSize, FittedSize(float(c.w), float(c.h)), 1e-3f);
        EXPECT_NEAR(Cameras()->MainCameraOrthographicSize, FittedSize(float(c.w), float(c.h)), 1e-3f)
            << "the camera effects zoom back to the fitted size";
        EXPECT_EQ(TitleButtonsOffScreen(), "");
        // The frame has the new size: its far corner is drawn, past it nothing.
        EXPECT_NE(eng::Display::ReadPixel(c.w - 1, c.h - 1), eng::Color::Clear());
        EXPECT_EQ(eng::Display::ReadPixel(c.w, c.h), eng::Color::Clear());
    }
    std::filesystem::create_directories(CG_SCREENS_DIR);
    ASSERT_TRUE(eng::Display::Resize(1280, 720));
    eng::Engine::Step();
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/title_landscape.png"));
}

TEST_F(ScreenFitTest, AScreenStartedInLandscapeIsFittedAsOneResizedToIt) {
    ASSERT_TRUE(BootToTitle(1280, 720));
    eng::Camera* cam = MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->orthographicSize, FittedSize(1280, 720), 1e-3f);
    EXPECT_EQ(TitleButtonsOffScreen(), "");
}

TEST_F(ScreenFitTest, ASizeTooSmallIsRefusedAndTheScreenKeepsItsSize) {
    ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
    EXPECT_FALSE(eng::Display::Resize(8, 600));
    EXPECT_EQ(eng::Screen::width(), 720);
    EXPECT_EQ(eng::Screen::height(), 1280);
    EXPECT_EQ(eng::Display::LogicalSizeForWindow(5, 400), (eng::Vec2{16, 400}));
}

}  // namespace

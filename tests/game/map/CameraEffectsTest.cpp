/*
 * Drives the camera effects through time and checks what they do to the image filters, the
 * camera's size and the game speed, then checks the shipped camera prefab. In the first part a
 * test adds effect definitions to the controller, starts one by key, and lets RunTo step the
 * engine to an exact moment counted from that start. Results are read from the effects controller,
 * from the engine's CameraEffects and from the camera. The fixture's inFight flag decides whether
 * a fight is current, and effects advance only while one is. The second part instantiates
 * Prefabs/GameCameras at several window sizes and needs no fight.
 */
#include <gtest/gtest.h>
#include <set>
#include <nlohmann/json.hpp>
#include <functional>
#include <fstream>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/GameCameraCtrl.h"
#include "game/fight/StageCtrl.h"
#include "game/map/FTCameraEffectsCtrl.h"
#include "game/map/MapComponents.h"
#include "support/GridComponents.h"
#include "support/FightStageObjects.h"
#include "support/LogCapture.h"
#include "support/CurrentFight.h"

namespace {
using CEParam = FTCameraEffectsCtrl::CEParam;

// The shipped assets and an empty scene.
class SceneTest : public ::testing::Test {
protected:
    // The reset comes first, so the root, the components and the scene are set on a fresh engine.
    // The scene's builder is empty, so a test starts with no objects of its own.
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        RegisterGridComponents();
        eng::SceneManager::RegisterScene("Fight", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("Fight");
    }
    void TearDown() override { eng::Engine::Reset(); }
};

// A main camera with the effects, the camera controller holding it, and a fight stage.
class CameraEffectsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* camGo = eng::GameObject::Create("MainCamera");
        cam = camGo->AddComponent<eng::Camera>();
        // Must be set before the Step at the end: the controller records this 5 there, and the
        // white flash brings the camera back to it.
        cam->orthographicSize = 5;
        fx = camGo->AddComponent<eng::CameraEffects>();
        effects = camGo->AddComponent<FTCameraEffectsCtrl>();
        auto* ctrl = eng::GameObject::Create("Cameras")->AddComponent<GameCameraCtrl>();
        ctrl->MainCamera = cam;
        stage = MakeFightStageObjects();
        // The lambda reads inFight at each call, so a test leaves and re-enters the fight by
        // flipping the flag while the stage objects stay alive.
        MakeFightCurrent([this] { return inFight ? stage.Get() : nullptr; });
        eng::Engine::Step();  // the camera controller takes the main camera's size
    }
    // The lambda handed to MakeFightCurrent captures this fixture, so it is taken away before the
    // engine is reset and the fixture ends.
    void TearDown() override {
        MakeFightCurrent(nullptr);
        SceneTest::TearDown();
    }
    void Add(const std::string& key, bool camera, float in, float stay, float out, bool unscaled = false) {
        CEParam p;
        p.EffectTypeKey = key;
        p.IsCameraEffects = camera;
        p.FadeInDuration = in;
        p.StayDuration = stay;
        p.FadeOutDuration = out;
        p.IsUnscaleTime = unscaled;
        effects->TypeParamDefineList.push_back(p);
    }
    // Steps real time until the effect has run e seconds on the unscaled clock.
    void RunTo(float e) { eng::Engine::Step(startUnscaled + e - eng::Time::unscaledTime()); }
    // The moment is noted before the effect starts, and RunTo counts from it: RunTo(0.1) then
    // RunTo(1.0) steps 0.1 s and then 0.9 s. Times after one Start must therefore rise. Calling
    // StartEffects on the controller directly leaves the mark where it was.
    void Start(const std::string& key) {
        startUnscaled = eng::Time::unscaledTime();
        effects->StartEffects(key);
    }

    eng::Camera* cam = nullptr;
    eng::CameraEffects* fx = nullptr;
    FTCameraEffectsCtrl* effects = nullptr;
    eng::Ref<StageCtrl> stage;
    bool inFight = true;
    float startUnscaled = 0;
};
}  // namespace

TEST_F(CameraEffectsTest, ColourFilterFadesInHoldsFadesOutAndClears) {
    Add("DarkPower", false, 0.2f, 1, 0.2f);
    Start("DarkPower");
    // With 0.2 s in, 1 s held and 0.2 s out, 0.1 s is half of the fade-in, 1.0 s lies in the hold
    // (0.2 to 1.2), and 1.3 s is half of the fade-out.
    const struct { float e, amount; } table[] = {{0.1f, 0.5f}, {1.0f, 1}, {1.3f, 0.5f}};
    for (auto& row : table) {
        RunTo(row.e);
        EXPECT_NEAR(effects->PhotoFilter.FadeAmount, row.amount, 1e-3f) << row.e;
        EXPECT_TRUE(effects->PhotoFilter.enabled);
        // The engine's image filter is told the same.
        EXPECT_NEAR(fx->filterAmount, row.amount, 1e-3f);
        EXPECT_TRUE(fx->colorFilterEnabled);
    }
    // Just past the whole length of 1.4 s, so that float rounding cannot leave the effect in its
    // last instant.
    RunTo(1.4001f);
    EXPECT_FALSE(effects->currEff.has_value());
    EXPECT_FALSE(effects->PhotoFilter.enabled);
    EXPECT_EQ(effects->PhotoFilter.FadeAmount, 0);
    EXPECT_FALSE(fx->colorFilterEnabled);
}

// The zoom takes the size from 5 to 4 over the fade-in, holds it, and returns it over the
// fade-out. The effect has to run on the unscaled clock, because it slows the game to 0.2 itself
// and would otherwise stretch its own durations.
TEST_F(CameraEffectsTest, WhiteFlashZoomsInRealTimeWithSlowMotionAndRestores) {
    Add("MangaFlashWhite", true, 0.2f, 0.5f, 0.2f, true);
    Start("MangaFlashWhite");
    RunTo(0.1f);
    EXPECT_NEAR(cam->orthographicSize, 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_TRUE(fx->whiteFlashEnabled);
    RunTo(0.2f);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-3f);
    RunTo(0.7f);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-3f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    // The fade-out runs from 0.7 to 0.9 s, so 0.8 s is halfway back at size 4.5. The normal game
    // speed has already returned by then; it does not wait for the zoom to finish.
    RunTo(0.8f);
    EXPECT_NEAR(cam->orthographicSize, 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    RunTo(0.95f);
    EXPECT_FALSE(effects->currEff.has_value());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_FALSE(fx->whiteFlashEnabled);
}

// A time scale of 0 is the pause. The flash still zooms, as it counts real time, but it may
// neither set its slow motion of 0.2 nor restore 1 at the end, since either would set the paused
// game moving.
TEST_F(CameraEffectsTest, WhiteFlashDuringAPauseZoomsButLeavesThePause) {
    Add("MangaFlashWhite", true, 0.2f, 0.5f, 0.2f, true);
    eng::Time::SetTimeScale(0);
    Start("MangaFlashWhite");
    RunTo(0.1f);
    EXPECT_NEAR(cam->orthographicSize, 4.5f, 1e-3f);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    RunTo(0.8f);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    RunTo(1.0f);
    EXPECT_FALSE(effects->currEff.has_value());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(CameraEffectsTest, UnknownKeyLogsAndLeavesTheRunningEffect) {
    Add("DarkPower", false, 0.2f, 1, 0.2f);
    Start("DarkPower");
    RunTo(0.5f);
    LogCapture log(eng::LogLevel::Warning);
    // Called directly rather than through Start, so RunTo(0.6) below still counts from the start
    // of DarkPower and lands in its hold, where the amount is 1.
    effects->StartEffects("NoSuchEffect");
    EXPECT_EQ(log.Count("找不到相机特效:NoSuchEffect"), 1);
    ASSERT_TRUE(effects->currEff.has_value());
    EXPECT_EQ(effects->currEff->Param.EffectTypeKey, "DarkPower");
    RunTo(0.6f);
    EXPECT_NEAR(effects->PhotoFilter.FadeAmount, 1, 1e-3f);
    // A known key replaces a running effect with a warning.
    Add("GaussianBlur", true, 0.2f, 1, 0.2f);
    effects->StartEffects("GaussianBlur");
    EXPECT_EQ(log.Count("还有屏幕效果正在运行呢:GaussianBlur"), 1);
    // No frame runs after the second StartEffects, so the call itself has to switch the old filter
    // off.
    EXPECT_FALSE(effects->PhotoFilter.enabled);
}

TEST_F(CameraEffectsTest, CameraEffectOfAnotherNameOnlyResetsUntilItEnds) {
    Add("ShamanHallucination", true, 0.2f, 1, 0.2f);
    Add("Other", true, 0.2f, 0.3f, 0.2f);
    Start("ShamanHallucination");
    RunTo(0.3f);
    EXPECT_TRUE(effects->BlurSteam.enabled);
    EXPECT_TRUE(effects->DistortionDream2.enabled);
    EXPECT_NEAR(effects->BlurSteam.Radius, 0.3f, 1e-4f);
    EXPECT_TRUE(fx->blurEnabled && fx->distortionEnabled);
    Start("Other");
    RunTo(0.3f);
    EXPECT_FALSE(effects->BlurSteam.enabled || effects->DistortionDream2.enabled || effects->GaussianBlur.enabled ||
                 effects->MangaFlashWhite.enabled || effects->PhotoFilter.enabled);
    EXPECT_FALSE(fx->blurEnabled || fx->distortionEnabled);
    EXPECT_TRUE(effects->currEff.has_value());
    RunTo(0.71f);
    EXPECT_FALSE(effects->currEff.has_value());
}

TEST_F(CameraEffectsTest, OutsideAFightNothingUpdatesAndTheFilterGoesOff) {
    Add("DarkPower", false, 0.2f, 1, 0.2f);
    Start("DarkPower");
    RunTo(0.5f);
    EXPECT_TRUE(effects->PhotoFilter.enabled);
    inFight = false;
    RunTo(0.6f);
    EXPECT_FALSE(effects->PhotoFilter.enabled);
    // Started outside a fight: recorded, but nothing moves until a fight is current.
    Start("DarkPower");
    RunTo(3);
    EXPECT_TRUE(effects->currEff.has_value());
    EXPECT_FALSE(effects->PhotoFilter.enabled);
    inFight = true;
    RunTo(3.1f);
    // Time spent outside the fight counts: 3.1 s after the start the 1.4 s are long over, so the
    // first update in the fight ends the effect. Had the clock waited, only 0.1 s would have run.
    EXPECT_FALSE(effects->currEff.has_value());
}

using ShippedCamerasTest = SceneTest;

// The fitters adapt the camera before the controller takes its size, so effects restore the
// adapted size.
TEST_F(ShippedCamerasTest, SwitchAndCarryTheEffectKeys) {
    // The window size is set before the prefab is made, because the fitters work from it.
    eng::Screen::SetSize(720, 1280);
    eng::GameObject* root = eng::Templates::Instantiate("Prefabs/GameCameras");
    ASSERT_NE(root, nullptr);
    auto* ctrl = root->GetComponent<GameCameraCtrl>();
    ASSERT_TRUE(ctrl && ctrl->UICamera && ctrl->MainCamera && ctrl->PathMapCamera);
    eng::Engine::Step();
    // The camera is fitted to a width of 8.8 units. At 720 by 1280 the aspect is 0.5625, which
    // gives a half height of about 7.82.
    EXPECT_NEAR(ctrl->MainCameraOrthographicSize, 8.8f / (2 * 0.5625f), 1e-4f);
    EXPECT_FLOAT_EQ(ctrl->MainCameraOrthographicSize, ctrl->MainCamera->orthographicSize);
    EXPECT_TRUE(ctrl->MainCamera->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->PathMapCamera->gameObject()->activeSelf());
    ctrl->SwitchToPathMapCamera();
    EXPECT_FALSE(ctrl->MainCamera->gameObject()->activeSelf());
    EXPECT_TRUE(ctrl->PathMapCamera->gameObject()->activeSelf());
    auto* shipped = ctrl->MainCamera->gameObject()->GetComponent<FTCameraEffectsCtrl>();
    ASSERT_NE(shipped, nullptr);
    // Captured at Error level, since the second start replaces a running effect and that alone
    // logs a warning. An unknown key would show up here.
    LogCapture log(eng::LogLevel::Error);
    shipped->StartEffects("MangaFlashWhite");
    shipped->StartEffects("DarkPower");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(shipped->PhotoFilter.Preset, "DarkPurple");
}

// The fight's camera on the shipped screens: in portrait the 8 cells' width of the board fills
// most of the window's width, and on every screen the table around the board (the stacks, dice,
// lock, compass and waiting pad, each with its label below) lies inside the view.
TEST_F(ShippedCamerasTest, TheBoardFillsThePortraitWidthAndTheTableStaysInView) {
    std::ifstream in(std::filesystem::path(CG_TEST_ASSETS) / "Prefabs/FTStageCtrl.json");
    // Parsing without exceptions yields a discarded value for broken text and also for a file that
    // could not be opened, so the assert below covers both.
    const auto stage = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(stage.is_discarded());
    std::vector<std::pair<std::string, eng::Vec2>> table;
    // A std::function is used because the lambda calls itself for the children. A position is
    // taken as written in the file; no parent's position is added to it.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& go) {
        static const std::set<std::string> kTable = {"ToDrawCardStack", "DiscardCardStack", "DestroyedCardStack",
                                                     "AbilityCardStack", "Dice", "CardLock", "Luopan",
                                                     "WaitingEnemyPad"};
        const std::string name = go.value("name", "");
        if (kTable.count(name) && go.contains("position"))
            table.emplace_back(name, eng::Vec2{go["position"][0].get<float>(), go["position"][1].get<float>()});
        for (const auto& child : go.value("children", nlohmann::json::array())) walk(child);
    };
    walk(stage);
    // One entry for each name in kTable, so an object that is renamed or loses its position fails
    // here instead of going unchecked below.
    ASSERT_EQ(table.size(), 8u);
    const struct {
        int w, h;
    } screens[] = {{648, 1152}, {720, 1280}, {1080, 2400}, {1152, 648}, {1280, 720}, {1600, 900}};
    for (const auto& screen : screens) {
        eng::Screen::SetSize(screen.w, screen.h);
        eng::GameObject* root = eng::Templates::Instantiate("Prefabs/GameCameras");
        ASSERT_NE(root, nullptr);
        eng::Camera* cam = root->GetComponent<GameCameraCtrl>()->MainCamera.Get();
        // The orthographic size is half the view's height, and the aspect turns it into half the
        // width. Both are read without stepping a frame, so the fitting must be done by the time
        // Instantiate returns.
        const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
        const std::string at = std::to_string(screen.w) + "x" + std::to_string(screen.h);
        if (screen.h > screen.w) {
            // At 9:16 the view is 8.8 wide, which gives 8 / 8.8, about 0.91, just over the limit.
            EXPECT_GT(8 / (2 * halfW), 0.9f) << at << ": the board's share of the width";
        }
        // An icon is 0.8 across; its label (0.55 below) about 1.8 across and 0.25 high.
        for (const auto& [name, p] : table) {
            // Half the label's width, 0.9, is the widest part, and half the icon, 0.4, is the
            // highest. With a half width of 4.4 an object may stand at most 3.5 from the middle.
            EXPECT_LE(std::abs(p.x) + 0.9f, halfW) << at << ": " << name << " leaves the view at the side";
            EXPECT_LE(p.y + 0.4f, halfH) << at << ": " << name << " leaves the view at the top";
        }
        // Removed at once, as no frame runs before the next size makes its own cameras.
        eng::DestroyImmediate(root);
    }
}

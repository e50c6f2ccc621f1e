/*
 * Boots the game in the test process, steps it frame by frame and checks what a player would meet:
 * the tip panel, the loading panel, language, volumes, music, vibration and alerts. A relaunch
 * stands for closing and reopening the application, and what was saved carries over, so launches
 * within a test build on each other. The first two stop at the tip, so a test that needs the main
 * scene without a click spends two launches before the one it examines. Time passes only when a
 * test steps the engine, which is why frame counts can be checked exactly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/boot/AppInitCtrl.h"
#include "game/boot/GameInitConfigEffect.h"
#include "game/boot/GameScenes.h"
#include "game/core/BGMMgr.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/RumbleMgr.h"
#include "game/map/MapFeedbackHooks.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/PersistenceFixture.h"
#include "game/persistence/PersistenceScreens.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_kit/UIPanel.h"
#include "game/ui_menus/UIInGameAchTipCtrl.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {
// The environment is pinned to English before each test because the first launch takes its
// language from there. Teardown undoes this in the reverse order, with the base fixture set up
// first and torn down last.
class StartupTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        SetLanguageEnv("en_US.UTF-8");
        GameAPPGlobal::Clear();
    }
    void TearDown() override {
        GameAPPGlobal::Clear();
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        PersistenceTest::TearDown();
    }
    // The final argument 1 makes setenv replace a value that is already there, so the machine's
    // own locale cannot leak into a test.
    static void SetLanguageEnv(const char* locale) {
        setenv("LANGUAGE", locale, 1);
        setenv("LC_ALL", locale, 1);
    }

    // One application start: boot scene to the frame on which "MainScene" is loaded.
    // Returns the frames the boot took, or -1 when the boot waits (the tip panel).
    int Launch(int maxFrames = 600) {
        // Restart and Clear come before the scene is loaded, so the boot does not see globals left
        // by the previous launch. The default of 600 frames is 10 s at 60 frames a second, well
        // past the 3.5 s logo sequence, so running out of frames means that the boot is waiting.
        Restart();
        GameAPPGlobal::Clear();
        RegisterGameScenes();
        eng::SceneManager::LoadScene("BootScene");
        for (int i = 1; i <= maxFrames; ++i) {
            eng::Engine::Step();
            // The scene is checked right after each step, so the caller gets control on the very
            // frame on which the main scene became active. Tests that count frames from there call
            // it frame 0.
            if (eng::SceneManager::GetActiveScene()->name() == "MainScene") return i;
        }
        return -1;
    }
    // Gives false, without failing, when no boot controller exists, when it has no tip panel, or
    // when the panel or one of its parents is inactive.
    static bool TipShown() {
        auto* boot = eng::SceneManager::FindObjectOfType<AppInitCtrl>();
        return boot && boot->CGGameTip && boot->CGGameTip->gameObject()->activeInHierarchy();
    }
    static UIGameCanvas* Canvas() { return UIGameCanvas::Instance(); }
};
}  // namespace

TEST_F(StartupTest, TipOnTheFirstTwoLaunchesThenStraightToTheMainScene) {
    for (int launch = 1; launch <= 2; ++launch) {
        EXPECT_EQ(Launch(), -1) << "launch " << launch << " waits on the tip";
        EXPECT_TRUE(TipShown());
        // The count rises by one per launch and is read back after the next one, so this also
        // shows that it survives the relaunch.
        EXPECT_EQ(GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::GameTipAmt), launch);
    }
    int frames = Launch();
    EXPECT_GT(frames, 0) << "the third launch skips the tip";
    // The logo sequence is 0.5 + 2 + 1 s, and the scene loads on the next frame.
    EXPECT_GE(frames, 210);
    // At 60 frames a second, 3.5 s is 210 frames. The range up to 213 leaves room for the scene
    // load on the following frame and a little rounding.
    EXPECT_LE(frames, 213);
    // A launch that skips the tip must not count it: the number stays at 2.
    EXPECT_EQ(GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::GameTipAmt), 2);
}

TEST_F(StartupTest, ClickingTheTipsContinueButtonLoadsTheMainScene) {
    ASSERT_EQ(Launch(), -1);
    auto* boot = eng::SceneManager::FindObjectOfType<AppInitCtrl>();
    // The button is looked up by its path below the boot object, so renaming GameTip or
    // BtnContinue in the scene makes this null.
    auto* button = boot->gameObject()->FindComponent<eng::RectTransform>("GameTip/BtnContinue");
    ASSERT_NE(button, nullptr);
    eng::Engine::StepFrames(40);  // the tip has faded in
    eng::Rect r = button->screenRect();
    // The click goes to the middle of the button's screen rectangle: with x = 100 and w = 40 that
    // would be x = 120.
    eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    eng::Input::InjectMouseMove(centre);
    eng::Input::InjectMouseButton(0, true, centre);
    // A frame runs between press and release, so the interface gets to see the button held down
    // before it is let go.
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, false, centre);
    eng::Engine::StepFrames(3);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "MainScene");
}

TEST_F(StartupTest, MainSceneFramesLoadingPanelVolumesAndTitle) {
    // The volumes are saved before any launch, so the launch under examination reads them as a
    // player's stored settings.
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_MusicVolumn, "0.50");
    GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_SoundFXVolumn, "0.00");
    for (int i = 0; i < 2; ++i) Launch();
    ASSERT_GT(Launch(), 0);

    // Frame 0: configuration loaded, the loading panel open, the statistics open.
    auto* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->PanelAppLoading);
    EXPECT_TRUE(canvas->PanelAppLoading->gameObject()->activeInHierarchy());
    EXPECT_NE(GameAPPGlobal::Conf_PlayerCharactorDefines, nullptr);
    EXPECT_NE(GamePlayCtrl::Instance()->StatGLB, nullptr);
    EXPECT_NE(GamePlayCtrl::Instance()->Dev, nullptr) << "the run mode's developer object sits beside it";
    EXPECT_EQ(GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::AppLaunch), 1)
        << "the two launches that stopped at the tip never reached the main scene";
    // The fallback 99 matches none of the expected levels, so a mixer parameter that does not
    // exist fails the check instead of passing as 0.
    EXPECT_EQ(eng::AudioMixer::GetFloat("MusicVolume").value_or(99), 0.0f) << "not yet applied";

    eng::Engine::Step();  // frame 1
    // Half volume is 20 * log10(0.50) = -6.0206 dB. Zero has no logarithm, so the effects volume
    // takes the floor of -80 dB.
    EXPECT_NEAR(eng::AudioMixer::GetFloat("MusicVolume").value_or(99), -6.0206f, 1e-3);
    EXPECT_EQ(eng::AudioMixer::GetFloat("SoundFXVolume").value_or(99), -80.0f);

    // The loading panel has to last through frame 4 and give way to the cover on frame 5, so both
    // sides of the change are checked.
    eng::Engine::StepFrames(3);  // frames 2 to 4
    EXPECT_TRUE(canvas->PanelAppLoading->gameObject()->activeInHierarchy());
    EXPECT_FALSE(canvas->PanelCover->gameObject()->activeInHierarchy());
    eng::Engine::Step();  // frame 5
    EXPECT_FALSE(canvas->PanelAppLoading->gameObject()->activeInHierarchy());
    EXPECT_TRUE(canvas->PanelCover->gameObject()->activeInHierarchy());
    EXPECT_EQ(canvas->GetCurrentOpenning()->gameObject()->name(), "UIPanelMain") << "main and cover share a group";

    // The play clock counts frames of focus.
    float before = GamePlayCtrl::Instance()->FocusDuraion();
    eng::Engine::StepFrames(60);
    EXPECT_NEAR(GamePlayCtrl::Instance()->FocusDuraion() - before, 1.0f, 1e-3);
    eng::Application::SetFocused(false);
    eng::Engine::StepFrames(60);
    // Still 1.0 after 120 frames, because the 60 without focus add nothing.
    EXPECT_NEAR(GamePlayCtrl::Instance()->FocusDuraion() - before, 1.0f, 1e-3);
    eng::Application::SetFocused(true);
}

TEST_F(StartupTest, FirstLaunchLanguageComesFromTheSystemAndStays) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // French has no entry of its own here and falls back to English. It stands last on purpose:
    // the final check below reuses its save directory, where a saved English can be told apart
    // from the system's Japanese.
    const Case cases[] = {{"zh_TW.UTF-8", "ChineseT"},
                          {"zh_CN.UTF-8", "ChineseS"},
                          {"ja_JP.UTF-8", "Japanese"},
                          {"fr_FR.UTF-8", "English"}};
    for (const auto& c : cases) {
        // A save directory per locale keeps the language stored by one case from deciding the
        // next.
        UseSaveDir(c.locale);
        SetLanguageEnv(c.locale);
        // The result is ignored: this first launch stops at the tip, and the language has to be
        // settled by then.
        Launch();
        eng::Engine::StepFrames(1);
        EXPECT_EQ(GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_Language), c.language)
            << c.locale;
        EXPECT_EQ(eng::Localization::CurrentLanguage(), c.language) << c.locale;
    }
    // A later launch keeps the saved language, whatever the system says.
    SetLanguageEnv("ja_JP.UTF-8");
    Launch();
    EXPECT_EQ(GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_Language), "English");
}

// `LANG=ja_JP.UTF-8 scripts/play` passes only LANG; a locale of "C" in LC_ALL (as containers set
// it) names no language and leaves the choice to LANG. The language chosen is the one later
// launches start in.
TEST_F(StartupTest, FirstLaunchLanguageFromLangAlone) {
    const char* lang = std::getenv("LANG");
    // The value is copied because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run. The pointer itself is used afterwards only to tell an unset LANG from an
    // empty one.
    const std::string before = lang ? lang : "";
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {{nullptr, "zh_CN.UTF-8", "ChineseS"},
                          {nullptr, "zh_TW.UTF-8", "ChineseT"},
                          {nullptr, "ja_JP.UTF-8", "Japanese"},
                          {"C.UTF-8", "ja_JP.UTF-8", "Japanese"},
                          {nullptr, "C.UTF-8", "English"}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.lcAll ? c.lcAll : "-") + " " + c.lang;
        // The loop variable must stay a reference: its address minus the array's start gives the
        // index, so the third case is saved under "lang2", which is opened again below. Reordering
        // the cases changes what that name holds.
        UseSaveDir("lang" + std::to_string(&c - cases));
        // SetUp has put English into LANGUAGE and LC_ALL, and LC_MESSAGES also ranks above LANG,
        // so these have to go before LANG can decide.
        unsetenv("LANGUAGE");
        unsetenv("LC_MESSAGES");
        if (c.lcAll)
            setenv("LC_ALL", c.lcAll, 1);
        else
            unsetenv("LC_ALL");
        setenv("LANG", c.lang, 1);
        Launch();
        eng::Engine::StepFrames(1);
        EXPECT_EQ(eng::Localization::CurrentLanguage(), c.language) << name;
        EXPECT_EQ(GameAppData::Instance()->GetConfigValue(GameAppData::ESysConfig::SysConf_Language), c.language)
            << name;
    }
    // The next launch of the Japanese player reads Japanese again, whatever the system says now.
    UseSaveDir("lang2");
    // The system now says Traditional Chinese, so reading Japanese can only come from the save.
    setenv("LANG", "zh_TW.UTF-8", 1);
    Launch();
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Japanese");
    if (lang)
        setenv("LANG", before.c_str(), 1);
    else
        unsetenv("LANG");
}

TEST(GameInitConfigEffect, VolumesAndResolutions) {
    struct Case {
        const char* text;
        float db;
    };
    // Levels follow 20 * log10(v): 0.10 gives -20. The case 0.009 would be about -41 by that
    // formula but is cut to -80, values above 1 are held at 0 dB, and text that is no number
    // counts as full volume.
    const Case cases[] = {{"1.00", 0}, {"0.00", -80}, {"0.009", -80}, {"0.10", -20}, {"2.5", 0}, {"loud", 0}};
    for (const auto& c : cases) EXPECT_NEAR(GameInitConfigEffect::VolumeTextToDecibels(c.text), c.db, 1e-4) << c.text;
    // The window takes two thirds of the display in each direction: 1920 * 2 / 3 = 1280. A display
    // of 800x600 still gets 1280x720, the smallest size expected here.
    EXPECT_EQ(GameInitConfigEffect::GetAutoWindowResolution(1920, 1080), "1280x720");
    EXPECT_EQ(GameInitConfigEffect::GetAutoWindowResolution(3840, 2160), "2560x1440");
    EXPECT_EQ(GameInitConfigEffect::GetAutoWindowResolution(800, 600), "1280x720");
    // A 16:10 display gets the 16:9 size of the same width, and one too small for a listed size
    // falls back to 1920x1080.
    EXPECT_EQ(GameInitConfigEffect::GetAutoFullScreenResolution(2560, 1600), "2560x1440");
    EXPECT_EQ(GameInitConfigEffect::GetAutoFullScreenResolution(1000, 700), "1920x1080");
}

TEST_F(StartupTest, TheRunningGamePlaysTitleMusicHookSoundsAndVibration) {
    auto plays = [](const std::string& clipPrefix) {
        int n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test, and its
        // true or false is added as 1 or 0. The prefixes end in an underscore because the clip
        // names carry a suffix after it.
        for (auto& c : eng::Audio::Silent()->calls()) n += c.what == "play" && c.clip.rfind(clipPrefix, 0) == 0;
        return n;
    };
    for (const char* setting : {"true", "false"}) {
        GameAppData::Instance()->SaveSysConfig(GameAppData::ESysConfig::SysConf_GamepadVibration, setting);
        // On the first pass these two launches use up the tip. On the second pass the saved count
        // is already 2, so all three reach the main scene.
        for (int i = 0; i < 2; ++i) Launch();
        ASSERT_GT(Launch(), 0);
        // Six frames go just past frame 5, on which the cover replaces the loading panel.
        eng::Engine::StepFrames(6);
        ASSERT_TRUE(Canvas()->PanelCover->gameObject()->activeInHierarchy());
        auto* bgm = BGMMgr::Existing();
        ASSERT_NE(bgm, nullptr);
        ASSERT_TRUE(bgm->CurrentPlay);
        EXPECT_EQ(bgm->CurrentPlay->gameObject()->name(), "Title");
        EXPECT_TRUE(bgm->CurrentPlay->isPlaying());

        // Sounds are requested by both routes, the feedback interface and the map hooks. The
        // expected count is 1 on each pass, so the record of calls has to start anew with a
        // launch.
        AppFeedback::Get().PlaySound("CoinSounds/GetMoney");
        AppFeedback::Get().PlaySound("UI/Shop/Purchase");
        MapFeedbackHooks::NewSound("StepSounds/Sand");
        MapFeedbackHooks::SharedSound("EnvInteractives/Stone/Destroy");
        EXPECT_EQ(plays("Audio/SFX/CoinSounds/GetMoney_"), 1);
        EXPECT_EQ(plays("Audio/SFX/UI/Shop/Purchase_"), 1);
        EXPECT_EQ(plays("Audio/SFX/StepSounds/Sand_"), 1);
        EXPECT_EQ(plays("Audio/SFX/EnvInteractives/Stone/Destroy_"), 1);

        // Cleared so that only the rumble requested on the next line can be counted.
        eng::Haptics::Silent()->ClearCalls();
        RumbleMgr::RunRumble("Player_BeHit_Normal");
        eng::Engine::StepFrames(2);
        EXPECT_EQ(eng::Haptics::Silent()->calls().size(), std::string(setting) == "true" ? 1u : 0u) << setting;
    }
}

TEST_F(StartupTest, AlertsRaisedBeforeTheInterfaceShowOnceAndAchievementTipsReachTheScreen) {
    for (int i = 0; i < 2; ++i) Launch();
    // The steps of Launch are spelled out here because the alert has to be raised after the
    // restart and before the boot scene is loaded, a gap that Launch does not offer.
    Restart();
    GameAPPGlobal::Clear();
    SaveFileAlert::Show("ui_saveFileUseCopyback");  // recovery runs before any canvas exists
    RegisterGameScenes();
    eng::SceneManager::LoadScene("BootScene");
    for (int i = 0; i < 600 && eng::SceneManager::GetActiveScene()->name() != "MainScene"; ++i) eng::Engine::Step();
    ASSERT_EQ(eng::SceneManager::GetActiveScene()->name(), "MainScene");
    eng::Engine::StepFrames(30);
    auto* canvas = Canvas();
    ASSERT_TRUE(canvas && canvas->AlertMgr);
    auto shown = [&](const char* templateName) {
        std::vector<std::string> texts;
        // The name picks out one kind of alert and activeSelf leaves out inactive children of that
        // name. Comparing the whole list then proves that the alert is there exactly once.
        for (auto& c : canvas->AlertMgr->gameObject()->children())
            if (c->name() == templateName && c->activeSelf())
                texts.push_back(c->FindComponent<eng::Text>("Box/TxtContent")->text);
        return texts;
    };
    EXPECT_EQ(shown("AlertWithConfirmTemplate"),
              std::vector<std::string>{eng::Localization::Translate("ui_saveFileUseCopyback")});

    ASSERT_TRUE(PersistenceScreens::Wired());
    PersistenceScreens::Get().ShowAchievementUnlock("ACH_LUNGE_KILLING", "ACH_LUNGE_KILLING_desc");
    ASSERT_TRUE(canvas->InGameAchTipCtrl);
    auto tips = canvas->InGameAchTipCtrl->ShownTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->TxtName->text, eng::Localization::Translate("ACH_LUNGE_KILLING"));
    EXPECT_TRUE(shown("AlertTemplate").empty()) << "the pop-up, not an alert";
}

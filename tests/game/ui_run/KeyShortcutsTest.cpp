// Return and Escape through the game as a player at the keyboard uses them: the welcome tip,
// the title, the path map's pause and the confirm dialog over it.
#include <gtest/gtest.h>

#include <string>

#include "game/ui_run/UIPanelPause.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

using KeyShortcutsTest = TempDirCase<int>;

void Press(eng::KeyCode key) {
    eng::Input::InjectKey(key, true);
    eng::Engine::Step();
    eng::Input::InjectKey(key, false);
    eng::Engine::Step();
}

bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
UIGameCanvas* Canvas() { return UIGameCanvas::Existing(); }

template <class F>
bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) eng::Engine::Step();
    return done();
}

TEST_P(KeyShortcutsTest, ReturnLeadsFromTheWelcomeTipToTheTitleAndOnToANewGame) {
    fight_driver::ResetApplication(CG_TEST_ASSETS, dir / "save", {});
    GameAPPGlobal::Clear();
    RegisterGameScenes();
    eng::SceneManager::LoadScene("BootScene");
    auto tip = [] {
        auto* init = eng::SceneManager::FindObjectOfType<AppInitCtrl>();
        eng::GameObject* t = init ? init->gameObject()->Find("GameTip") : nullptr;
        return t && t->activeInHierarchy();
    };
    eng::Engine::StepFrames(2);  // the boot scene's start hides the tip until the logo has played
    ASSERT_TRUE(StepUntil(tip, 600)) << "a first launch shows the welcome tip";
    Press(eng::KeyCode::Return);
    auto title = [] { return Canvas() && Shown(Canvas()->PanelCover.Get()) && Canvas()->PanelCover->BtnNewGame &&
                             Canvas()->PanelCover->BtnNewGame->activeInHierarchy(); };
    ASSERT_TRUE(StepUntil(title, 900)) << "Return on the tip goes on to the title";
    eng::Engine::StepFrames(30);
    // The tutorial fight has its own test: this profile is past it.
    if (auto* gpc = GamePlayCtrl::Existing(); gpc && gpc->GetProfileData()) gpc->GetProfileData()->SetFinishedTutorialStage();

    Press(eng::KeyCode::Return);
    eng::Engine::StepFrames(2);
    // A profile new to the tutorial may be asked about it first: Escape says no.
    if (UIConfirm* ask = Canvas()->Confirm.Get(); Shown(ask)) {
        Press(eng::KeyCode::Escape);
        eng::Engine::StepFrames(2);
        EXPECT_FALSE(Shown(ask));
    }
    ASSERT_TRUE(Shown(Canvas()->PanelChooseCharactor.Get())) << "Return on the title is New Game";
    Press(eng::KeyCode::Return);
    EXPECT_TRUE(Shown(Canvas()->PanelChooseCharactor.Get())) << "the title under the choice takes no Return";
}

TEST_P(KeyShortcutsTest, OnTheMapEscapeOpensAndClosesThePauseAndReturnGoesThroughDialoguesAndConfirms) {
    run_driver::Options o;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.seed = 5;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    ASSERT_TRUE(driver.StartRun(why)) << why;
    GamePlayCtrl* ctrl = driver.Ctrl();
    auto map = [ctrl] { return ctrl->ModeNormalCtrl ? ctrl->ModeNormalCtrl->PathMapV3.Get() : nullptr; };
    // The chapter's story slides are clicked past, as a player does, on the way to the map.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Shown(Canvas()->PanelStory.Get())) {
                const eng::Vec2 at{360, 640};
                eng::Input::InjectMouseButton(0, true, at);
                eng::Engine::Step();
                eng::Input::InjectMouseButton(0, false, at);
            }
            return ctrl->IsReadyToPlay && map() && map()->CanMove();
        },
        900));
    UIPanelPause* pause = Canvas()->PanelPause.Get();
    ASSERT_NE(pause, nullptr);

    Press(eng::KeyCode::Escape);
    EXPECT_TRUE(Shown(pause)) << "Escape on the map opens the pause";
    EXPECT_FALSE(map()->CanMove());
    Press(eng::KeyCode::Escape);
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(Shown(pause)) << "Escape closes the pause, and the same press does not open it again";
    EXPECT_TRUE(map()->CanMove());

    Press(eng::KeyCode::Escape);
    ASSERT_TRUE(Shown(pause));
    pause->BackToCoverMenu();
    eng::Engine::Step();
    ASSERT_TRUE(Shown(Canvas()->Confirm.Get()));
    Press(eng::KeyCode::Escape);
    EXPECT_FALSE(Shown(Canvas()->Confirm.Get())) << "Escape cancels the question";
    EXPECT_TRUE(Shown(pause)) << "and leaves the pause that asked it";
    EXPECT_TRUE(ctrl->IsGamePlaying);
    Press(eng::KeyCode::Escape);
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(map()->CanMove());

    // A dialogue over the map goes on by Return to its end.
    bool ended = false;
    UIDialogCtrl::StartOnCanvas("Die_1", [&ended] { ended = true; });
    eng::Engine::Step();
    ASSERT_TRUE(Shown(Canvas()->DialogCtrl.Get()));
    for (int i = 0; i < 100 && !ended; ++i) {
        Press(eng::KeyCode::Return);
        eng::Engine::StepFrames(10);
    }
    EXPECT_TRUE(ended) << "Return goes through the dialogue";
    EXPECT_FALSE(Shown(pause)) << "no Escape, no pause";
    ASSERT_TRUE(StepUntil([&] { return map()->CanMove(); }, 60));

    // Return on the question confirms it: back to the title.
    Press(eng::KeyCode::Escape);
    ASSERT_TRUE(Shown(pause));
    pause->BackToCoverMenu();
    eng::Engine::Step();
    Press(eng::KeyCode::Return);
    eng::Engine::StepFrames(5);
    EXPECT_FALSE(ctrl->IsGamePlaying);
    EXPECT_TRUE(Shown(Canvas()->PanelCover.Get()));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyShortcutsTest, ::testing::Values(0));

}  // namespace

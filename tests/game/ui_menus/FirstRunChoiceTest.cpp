// The first-run difficulty choice over the map of the run after the tutorial, on the shipped
// game started headless: it follows "TutorialFinish", holds the map, and writes the choice into
// the run and the interrupted-run file.
#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_menus/UIFirstRunDifficultyChoose.h"

namespace {

class FirstRunChoiceTest : public MenuTest {
protected:
    // A run on its map whose controller still holds a tutorial, made ready again: the map after
    // the tutorial fight.
    void ReachMapAfterTutorial() {
        LaunchToTitle();
        Profile()->SetFinishedTutorialStage();
        Cover()->ClosePanel();
        Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        for (int i = 0; i < 600 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
        ASSERT_TRUE(Gpc()->IsReadyToPlay);
        ASSERT_FALSE(Shown(Choice())) << "an ordinary map opens no choice";
        NormalModeCtrl* run = Gpc()->ModeNormalCtrl.Get();
        run->TutCtrl = run->gameObject()->AddComponent<TutorialCtrl>();
        Map()->DealOnMapGenFinish();
        eng::Engine::Step();
        // "TutorialFinish" is tapped through.
        UIDialogCtrl* dialog = Canvas()->DialogCtrl.Get();
        for (int i = 0; i < 400 && dialog && dialog->IsPlaying(); ++i) {
            dialog->DoInputAction();
            eng::Engine::Step();
        }
        eng::Engine::Step();
    }
    static UIFirstRunDifficultyChoose* Choice() { return Canvas()->FirstRunDifficultyChoose.Get(); }
    static PathMapV3Ctrl* Map() { return Gpc()->ModeNormalCtrl->PathMapV3.Get(); }
    static GameSessionData* Sess() { return Gpc()->GetSessionData(); }
    static bool Marked(const eng::Ref<UIFirstRunDifficultyOption>& o) { return o->GOSelect->activeSelf(); }
};

TEST_F(FirstRunChoiceTest, EasyGoesIntoTheRunAndItsFileAndTheMapMovesAfter) {
    ReachMapAfterTutorial();
    ASSERT_TRUE(Shown(Choice())) << "the choice follows \"TutorialFinish\"";
    EXPECT_LT(Choice()->CG->alpha, 1.0f) << "it fades in";
    eng::Engine::StepFrames(90);
    EXPECT_FLOAT_EQ(Choice()->CG->alpha, 1.0f);
    EXPECT_EQ(Choice()->TxtEasyDesc->text, eng::Localization::Translate("ui_difficultyEasy_desc"));
    EXPECT_FALSE(Map()->CanOpMove());
    Map()->SetCanMove(true);
    eng::Engine::Step();
    EXPECT_FALSE(Map()->CanOpMove()) << "held every frame while it shows";

    eng::GameObject* confirm = Choice()->gameObject()->Find("Pad/BtnConfirm");
    Tap(confirm);
    EXPECT_TRUE(Shown(Choice())) << "nothing is marked yet";
    EXPECT_EQ(Sess()->DifficultyV2Lv, 0);
    Tap(Choice()->OptionNormal->gameObject());
    EXPECT_TRUE(Marked(Choice()->OptionNormal));
    Tap(Choice()->OptionEasy->gameObject());
    EXPECT_TRUE(Marked(Choice()->OptionEasy));
    EXPECT_FALSE(Marked(Choice()->OptionNormal));
    Tap(confirm);
    EXPECT_FALSE(Shown(Choice()));
    EXPECT_EQ(Sess()->DifficultyV2Lv, -1);
    eng::Engine::Step();
    EXPECT_TRUE(Map()->CanOpMove());

    // An interruption right after keeps easy mode.
    LaunchToTitle();
    Tap(CoverButton("BtnContinue"), true);
    for (int i = 0; i < 600 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
    ASSERT_NE(Sess(), nullptr);
    EXPECT_EQ(Sess()->DifficultyV2Lv, -1);
}

using FirstRunChoiceShot = MenuShotTest<FirstRunChoiceTest>;

TEST_F(FirstRunChoiceShot, EasyMarked) {
    ReachMapAfterTutorial();
    ASSERT_TRUE(Shown(Choice()));
    Choice()->SelectEasy();
    eng::Engine::StepFrames(90);
    Save("first_run_choice.png");
}

}  // namespace

// Leaving the tutorial through the pause screen at any step: back on the title no tutorial tip,
// marker or blocker stays over it, and a later run that is not the tutorial shows none either.
#include <string>

#include "RunEndFixture.h"
#include "engine/input/Input.h"
#include "game/run/TutorialCtrl.h"
#include "game/ui_fight/UIPanelGamePlay.h"
#include "game/ui_run/UIPanelPause.h"
#include "game/ui_run/UITutorialMonitor.h"
#include "support/ScreenShot.h"

// The shared shot, by its type: a file built beside this one has a Shot of its own.
static bool (*const ScreenShot)(const std::string&) = &Shot;

namespace {
using S = TutorialCtrl::ESteps;

class TutorialLeaveTest : public RunEndTest {
protected:
    static UIPanelPause* Pause() { return Canvas()->PanelPause.Get(); }
    static UITutorialMonitor* Monitor() { return Canvas()->TutorialMonitor.Get(); }
    static TutorialCtrl* Tutorial() {
        NormalModeCtrl* run = Gpc()->ModeNormalCtrl.Get();
        return run ? run->TutCtrl.Get() : nullptr;
    }
    // Whatever of the overlay is on show: the overlay itself, each tip, the marker, the card tip
    // and the blocker.
    static std::string OverlayShown() {
        UITutorialMonitor* m = Monitor();
        if (!m) return "";
        std::string shown;
        if (m->gameObject()->activeInHierarchy()) shown += "overlay ";
        if (m->TipGOParent)
            for (auto& tip : m->TipGOParent->children())
                if (tip->activeSelf()) shown += tip->name() + " ";
        for (eng::GameObject* part : {m->MovePosTipGO.Get(), m->CardTipGO.Get(), m->ImgNoActModel.Get()})
            if (part && part->activeSelf()) shown += part->name() + " ";
        return shown;
    }
    // A fresh profile's New Game: the tutorial fight, its entrance over, run on to the step.
    void StartTutorialAt(S step) {
        Cover()->ClosePanel();
        Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        for (int i = 0; i < 600 && !(Tutorial() && Tutorial()->GetCurrStep() >= S::StartTutorialStage); ++i)
            eng::Engine::Step();
        ASSERT_NE(Tutorial(), nullptr) << "the tutorial never started";
        // The fight's entrance holds the screen until it is over, as a player sees.
        for (int i = 0; i < 600 && Canvas()->NoUIActMask && Canvas()->NoUIActMask->activeInHierarchy(); ++i)
            eng::Engine::Step();
        for (int i = 0; i < 400 && Tutorial() && Tutorial()->GetCurrStep() < step; ++i) {
            Tutorial()->SetMustChangeStepNow();
            Tutorial()->GoNextStep();
            eng::Engine::StepFrames(2);
        }
        ASSERT_NE(Tutorial(), nullptr);
        ASSERT_EQ(Tutorial()->GetCurrStep(), step);
    }
    // Escape, Back to title, Confirm.
    void LeaveThroughPause() {
        eng::Input::InjectKey(eng::KeyCode::Escape, true);
        eng::Engine::Step();
        eng::Input::InjectKey(eng::KeyCode::Escape, false);
        eng::Engine::Step();
        ASSERT_TRUE(Shown(Pause())) << "Escape opens the pause screen";
        Tap(Pause()->BtnExParent->Find("BtnBackToCover"));
        ASSERT_TRUE(ConfirmShown());
        Tap(Confirm()->TxtConfirm->gameObject()->parent());
        eng::Engine::StepFrames(5);
        ASSERT_TRUE(Shown(Cover()));
        ASSERT_FALSE(Gpc()->IsGamePlaying);
    }
};

}  // namespace

// The step the fault was seen at (the right-click tip), played as a person would: Escape on the
// fight screen.
TEST_F(TutorialLeaveTest, EscapeAtTheRightClickTipLeavesNoTipOnTheTitle) {
    Launch();
    ASSERT_FALSE(Profile()->HasFinishTutorial());
    StartTutorialAt(S::TipRightClickEnemy);
    ASSERT_NE(OverlayShown(), "") << "the step shows its tip";
    LeaveThroughPause();
    EXPECT_EQ(OverlayShown(), "");
    eng::Engine::StepFrames(60);
    EXPECT_EQ(OverlayShown(), "") << "nothing brings it back on the title";
    // The title as the player sees it after leaving: the logo and the menu, no tip.
    EXPECT_TRUE(ScreenShot("tutorial_left_title.png"));
}

TEST_F(TutorialLeaveTest, LeavingAtAnyStepHidesTheOverlayAndARunAfterItShowsNone) {
    // The steps that show something of the overlay (a dialogue step goes straight on here: the
    // fixture's dialogues are not the tutorial's).
    const S steps[] = {S::EnemyCome,      S::TipTileInfo,    S::TipEnemyPlan,      S::TipMoveMode,
                       S::TipStepPos,     S::TipMoveToPos,   S::TipAP,             S::UICardDetail,
                       S::TipSelectDefCards, S::TipUseAttCards, S::TipNoAPEndTurn, S::TipExtraAtt,
                       S::TipLAPos,       S::TipItemPos,     S::TipKillAndFinish};
    Launch();
    for (S step : steps) {
        SCOPED_TRACE(TutorialCtrl::StepName(step));
        StartTutorialAt(step);
        LeaveThroughPause();
        EXPECT_EQ(OverlayShown(), "");
    }
    // A run that is not the tutorial shows none of it, on its map or later.
    Profile()->SetFinishedTutorialStage();
    Cover()->ClosePanel();
    Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
    for (int i = 0; i < 300 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
    ASSERT_TRUE(Gpc()->IsReadyToPlay);
    EXPECT_EQ(Tutorial(), nullptr);
    eng::Engine::StepFrames(30);
    EXPECT_EQ(OverlayShown(), "");
}

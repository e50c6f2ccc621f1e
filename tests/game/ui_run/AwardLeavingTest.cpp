// Leaving the fight-won panel: the question with awards left, what a skipped pick pays (once),
// the return to the map that finishes the node once, the escape without the panel, and a
// chapter-1 boss starting chapter 2.
#include "AwardFixture.h"
#include "engine/input/Input.h"
#include "engine/services/Localization.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/GameStatCollectorGLB.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/persistence/TalentTreeManager.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_run/UIDialogCtrl.h"
#include "game/ui_run/UILAFragProgress.h"
#include "game/ui_run/UIPanelPause.h"
#include "support/LogCapture.h"
#include "support/Transitions.h"

namespace {

// A finished node is observed only through its log line, so a test has to create the capture
// before the step that finishes the node. A count of 1 rules out both a skipped and a doubled
// finish.
int NodeFinishes(const LogCapture& log) { return log.Count("结束节点 "); }

TEST_F(AwardTest, LeavingWithAwardsLeftAsksAndCancellingStays) {
    EnterFight(EStageType::Normal, "Card", {1, 1});
    OpenPanel();
    Click(Panel()->GOGiveUp.Get());
    ASSERT_TRUE(Confirm()->gameObject()->activeSelf());
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmTip_skipAward"));
    // Cancelling must undo nothing and start nothing. The two frames that follow give a leave
    // begun by mistake time to close the panel or drop the stage.
    Confirm()->Cancel();
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(Panel()->gameObject()->activeSelf());
    EXPECT_NE(Stage(), nullptr);
    // Both awards are still listed in the same order, so asking the question used up neither of
    // them.
    EXPECT_EQ(ItemKinds(), (std::vector<std::string>{"LAFrag", "CardPick"}));
}

TEST_F(AwardTest, ANormalWinReturnsToTheMapAndFinishesTheNodeOnce) {
    LogCapture log(eng::LogLevel::Log);
    EnterFight(EStageType::Normal, "Money", {1, 1});
    OpenPanel();
    // Once this fragment is taken, nothing is left that would raise the question, so the end
    // button appears and the click on it leaves directly.
    First<UIStageAwardCategoryItem_LAFragGet>()->DealOnClick();
    Canvas()->LAFragPrgress->CloseMe();  // the forge shows the gain; the player leaves it
    eng::Engine::Step();
    EXPECT_TRUE(Panel()->GOEndStage->activeSelf());
    Click(Panel()->GOEndStage.Get());
    FightSceneSwitcherCircle* circle = FightSceneSwitcherCircle::Instance();
    EXPECT_TRUE(circle->IsRunning());
    EXPECT_NE(Stage(), nullptr) << "the fight stays until the circle has closed";
    // Twenty frames land while the circle is still running, when the mask can be checked.
    // StepUntilCircleIdle then plays the rest, and the stage is gone only after that.
    eng::Engine::StepFrames(20);
    EXPECT_EQ(circle->TheMask->transform().position(), (eng::Vec2{0, 0})) << "it closes on the centre";
    ASSERT_TRUE(StepUntilCircleIdle());
    EXPECT_FALSE(circle->DispParent->activeSelf());
    EXPECT_FALSE(Confirm()->gameObject()->activeSelf()) << "nothing left: no question";
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_TRUE(Map()->gameObject()->activeSelf());
    EXPECT_TRUE(Map()->CanMove());
    // The map comes back standing on the node of the fight just won, not on a reset position.
    EXPECT_EQ(Map()->currVisitCrdnt, fightNode);
    EXPECT_EQ(NodeFinishes(log), 1);
}

TEST_F(AwardTest, AnEscapeReturnsToTheMapWithoutThePanel) {
    LogCapture log(eng::LogLevel::Log);
    EnterFight(EStageType::Normal, "Card");
    // The escape is called on the stage itself and OpenPanel is never used, so the node's single
    // finish has to come from the escape path alone.
    Stage()->DealEscapeFight();
    EXPECT_TRUE(StepUntilCircleIdle());
    EXPECT_FALSE(Panel()->gameObject()->activeSelf()) << "the panel never opened";
    EXPECT_EQ(Stage(), nullptr);
    EXPECT_TRUE(Map()->CanMove());
    EXPECT_EQ(NodeFinishes(log), 1);
}

// One reader of Escape in a fight: the press that closes the pause does not open it again.
TEST_F(AwardTest, InAFightEscapeOpensThePauseAndTheNextEscapeClosesIt) {
    EnterFight(EStageType::Normal, "Card");
    // Entering the fight plays the circle too. Waiting for it to end keeps the transition out of
    // what the key presses are measured against.
    ASSERT_TRUE(StepUntilCircleIdle());
    ASSERT_NE(Stage(), nullptr);
    UIPanelPause* pause = Canvas()->PanelPause.Get();
    ASSERT_NE(pause, nullptr);
    // One full key press: down for one frame, then up, then two more frames. The release is needed
    // for the next call to count as a new press. If two readers took the same press, the pause
    // would open and close again and the first expectation would fail.
    auto press = [] {
        eng::Input::InjectKey(eng::KeyCode::Escape, true);
        eng::Engine::Step();
        eng::Input::InjectKey(eng::KeyCode::Escape, false);
        eng::Engine::StepFrames(2);
    };
    // The second round shows that closing the pause leaves nothing behind that stops it from
    // opening again.
    for (int round = 0; round < 2; ++round) {
        press();
        EXPECT_TRUE(pause->gameObject()->activeInHierarchy()) << "Escape opens the pause, round " << round;
        press();
        EXPECT_FALSE(pause->gameObject()->activeInHierarchy()) << "Escape closes it, round " << round;
    }
}

TEST_F(AwardTest, AnUntakenCardPickPaysOnceThoughThePanelClosedAndOpenedAgain) {
    Profile()->SaveTalent("talV3_giveUpCardGetMoney", 1);
    // The pay is read from the talent's current level instead of being written here, so retuning
    // the talent does not break the test. It must be above 0, or a payment could not be told from
    // no payment.
    const int pay = TalentTreeManager::GetEffectValOfCurrLevel("talV3_giveUpCardGetMoney");
    ASSERT_GT(pay, 0);
    GameStatCollectorGLB* glb = GameCtrlQueries::Get().StatGLB();
    ASSERT_NE(glb, nullptr);
    // The counter is compared with this starting value, because the global statistics may already
    // hold earlier give-ups.
    const int giveUps = glb->GetStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_GIVEUP_CARDPICK);
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    // Read after the panel has opened, so whatever the win itself changes stays out of the
    // comparison.
    const int money = Sess()->Money;
    // Closing and reopening without leaving is the case that could pay twice. The pick counts as
    // given up only when the player confirms leaving.
    Panel()->ClosePanel();
    Canvas()->OpenPanelByGOName("UIPanelLevelComplete");
    eng::Engine::Step();
    EXPECT_EQ(Sess()->Money, money) << "closing pays nothing";
    Panel()->CheckAndGo();
    Confirm()->Confirm();
    EXPECT_TRUE(StepUntilCircleIdle());
    EXPECT_EQ(Sess()->Money, money + pay);
    EXPECT_EQ(glb->GetStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_GIVEUP_CARDPICK), giveUps + 1);

    // Taking every award first pays nothing; a skipped boss pick counts in the run statistics.
    EnterFight(EStageType::Normal, "Card");
    OpenPanel();
    // The talent is still at level 1 in this second fight, so the missing pay can only come from
    // the card having been taken.
    First<UIStageAwardCategoryItem_CardPick>()->TakeCard(First<UIStageAwardCategoryItem_CardPick>()->Cards().front());
    eng::Engine::Step();
    const int after = Sess()->Money;
    // Confirm is not called here: with no award left CheckAndGo leaves by itself, whereas the
    // first fight needed an answer.
    Panel()->CheckAndGo();
    EXPECT_TRUE(StepUntilCircleIdle());
    EXPECT_EQ(Sess()->Money, after);
    EXPECT_EQ(glb->GetStat(GameStatCollectorGLB::EGlbStatConstKeys::CNT_P_GIVEUP_CARDPICK), giveUps + 1);
}

TEST_F(AwardTest, AChapterOneBossEndsTheStageAndStartsChapterTwoWithItsOwnMap) {
    EnterFight(EStageType::Boss, "Money", {1, 1}, {1, 1}, {{Money::Base, 10}});
    OpenPanel();
    // Kept only to compare addresses later. The chapter change replaces the map, so this pointer
    // must not be followed afterwards.
    PathMapV3Ctrl* chapterOne = Map();
    const int giveUpBossLA = Sess()->InSessStat.GiveUpBossLACnt;
    Panel()->CheckAndGo();
    Confirm()->Confirm();
    // The chapter number is already 2 before any frame is stepped; the new map is ready only after
    // StepUntilMapReady.
    EXPECT_EQ(Run()->ChapterNo, 2);
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Sess()->InSessStat.GiveUpBossLACnt, giveUpBossLA + 1) << "the boss pick was skipped";
    StepUntilMapReady();
    EXPECT_EQ(Stage(), nullptr);
    ASSERT_NE(Map(), nullptr);
    EXPECT_NE(Map(), chapterOne);
    // The new chapter's first dialogue plays over its map; the map takes taps once it is read.
    UIDialogCtrl* dialog = UIGameCanvas::Existing()->DialogCtrl.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsPlaying());
    // Each input gets two frames to take effect. The limit of 20 inputs makes a dialogue that
    // never ends fail the check below instead of hanging the run.
    for (int i = 0; i < 20 && dialog->IsPlaying(); ++i) {
        dialog->DoInputAction();
        eng::Engine::Step();
        eng::Engine::Step();
    }
    EXPECT_FALSE(dialog->IsPlaying());
    eng::Engine::Step();
    EXPECT_TRUE(Map()->CanMove());
}

}  // namespace

TEST_F(AwardTest, AContinuedRunsTitleLeftUnderTheFightTakesNoTapsFromThePanel) {
    EnterFight(EStageType::Normal, "Card", {1, 1});
    // The cover is switched on by hand to set up the state of a continued run. Opening the panel
    // must switch it off, or it could lie in the way of the taps.
    eng::GameObject* cover = Canvas()->gameObject()->Find("UIPanelCover");
    ASSERT_NE(cover, nullptr);
    cover->SetActive(true);  // Continue opens the restored fight over the title
    OpenPanel();
    EXPECT_FALSE(cover->activeSelf());
    // The first hit is the topmost object under the point. It may be the button or something
    // inside it, such as its label, and both count as reaching the button.
    const auto hits = eng::EventSystem::RaycastAll(UiCentreOf(Panel()->GOGiveUp.Get()));
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().gameObject == Panel()->GOGiveUp.Get() ||
                hits.front().gameObject->IsChildOf(Panel()->GOGiveUp.Get()))
        << hits.front().gameObject->name();
}

// The credits roll, the ending screen, the chapter banner, the chapter choice and the tips page on
// the shipped game started to its title; the roll and the tips page saved to
// build/<preset>/screens/credits.png and tips.png.
#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/BGMMgr.h"
#include "game/fight/FightEndingScreens.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_menus/UISysConfigOptions.h"
#include "game/ui_run/UIDialogCtrl.h"

namespace {

// Every test starts from the title, already launched by SetUp. The screens are then driven frame
// by frame with StepUntil, whose count or the clock around it gives the durations to check.
class EndScreensTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LaunchToTitle();
    }
    static UICreditInfo* Roll() { return Canvas()->CreditInfo.Get(); }
    static UIEAEndingSpace* Ending() { return Canvas()->EAEndingSpace.Get(); }
    static UIDialogCtrl* Dialog() { return Canvas()->DialogCtrl.Get(); }
    // Frames stepped until `done` or `most` frames; how many.
    template <class F>
    static int StepUntil(F done, int most) {
        // The condition is tested before each step, so one that already holds costs no frame and
        // returns 0. Running out of frames returns `most` without failing; the caller has to check
        // the outcome itself.
        int n = 0;
        while (n < most && !done()) {
            eng::Engine::Step();
            ++n;
        }
        return n;
    }
    // The dialogue tapped through to its end.
    static void FinishDialogue() {
        // Bounded at 400 inputs, so a dialogue that never ends fails the check below instead of
        // looping for good.
        for (int i = 0; i < 400 && Dialog()->IsPlaying(); ++i) {
            Dialog()->DoInputAction();
            eng::Engine::StepFrames(3);
        }
        ASSERT_FALSE(Dialog()->IsPlaying());
    }
};

TEST_F(EndScreensTest, TheRollWaitsTwoSecondsScrollsAFrameAUnitAndCallsItsCallbackOnce) {
    UICreditInfo* roll = Roll();
    ASSERT_NE(roll, nullptr);
    // A content 1,000 units tall starting at 0.
    roll->startYOffset = -9999;
    // Place and height are set before the roll opens, because the frame count expected further
    // down follows from them.
    roll->ToScrollThings->anchoredPosition.y = 0;
    roll->ToScrollThings->sizeDelta.y = 1000;
    int calls = 0;
    roll->OpenAndShow([&calls] { ++calls; });
    const float shownAt = eng::Time::unscaledTime();
    // The first frame on which the content has moved marks the end of the opening delay. The
    // checks that follow allow up to 0.1 s beyond it, since the movement can only be noticed on a
    // whole frame.
    StepUntil([&] { return roll->ToScrollThings->anchoredPosition.y > 0; }, 400);
    EXPECT_GE(eng::Time::unscaledTime() - shownAt, roll->FirstStayDelay);
    EXPECT_LT(eng::Time::unscaledTime() - shownAt, roll->FirstStayDelay + 0.1f);
    // That first scrolling frame counts: it closes on the 1,545th (545 over 544).
    const int more = StepUntil([&] { return !Shown(roll); }, 3000);
    // At one unit a frame the roll closes once the content is at 1,545: its own 1,000 plus the
    // first whole unit past 544. `more` leaves out the scrolling frame that ended the first wait,
    // hence the + 1.
    EXPECT_EQ(more + 1, 1545);
    EXPECT_EQ(calls, 1);
    // Shown again from the options: it starts from the recorded place and runs no callback.
    roll->OpenAndShow(nullptr);
    // The first showing left the content far up, so being at 0 again shows that opening puts it
    // back.
    EXPECT_EQ(roll->ToScrollThings->anchoredPosition.y, 0);
    roll->CloseMe();
    EXPECT_EQ(calls, 1);
    Tap(CoverButton("BtnSysConfig"));
    Tap(Canvas()->SysConfigOptions->GOOptionArea->Find("BtnCredits"));
    EXPECT_TRUE(Shown(roll));
    roll->CloseMe();
    EXPECT_EQ(calls, 1);
}

TEST_F(EndScreensTest, TheEndingPlaysItsDialogueOncePerProfileThenTheTitle) {
    auto* bgm = BGMMgr::Instance();
    ASSERT_NE(bgm, nullptr);
    // The title is closed first, so that finding it shown at the end proves that the ending opened
    // it.
    Cover()->ClosePanel();
    Canvas()->OpenCreditAndBackToCover();
    ASSERT_TRUE(Shown(Roll()));
    // Closing the roll by hand hands over to the ending just as running to its end would, without
    // waiting for the scroll.
    Roll()->CloseMe();
    ASSERT_TRUE(Shown(Ending()));
    EXPECT_FALSE(Shown(Cover()));
    const float shownAt = eng::Time::unscaledTime();
    StepUntil([&] { return Dialog()->IsPlaying(); }, 300);
    ASSERT_TRUE(Dialog()->IsPlaying());
    EXPECT_NEAR(eng::Time::unscaledTime() - shownAt, Ending()->Delay, 0.05f);
    FinishDialogue();
    eng::Engine::StepFrames(2);
    EXPECT_TRUE(Profile()->IsThisStoryPlayed(UIEAEndingSpace::kStoryKey));
    EXPECT_FALSE(Shown(Ending()));
    EXPECT_TRUE(Shown(Cover()));

    // The next time: straight to the title, the music left as it was.
    bgm->PlayBGM("Title", 0, true);
    // There may be no current source, which the last check of this test accepts; if there is one,
    // it has to be the same one and still playing.
    eng::AudioSource* playing = bgm->CurrentPlay.Get();
    // Activating the object is what starts the ending. With the story already played it closes
    // itself and shows the title within this call, so no frame is stepped before the checks.
    Ending()->gameObject()->SetActive(true);
    EXPECT_FALSE(Shown(Ending()));
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_EQ(bgm->CurrentPlay.Get(), playing);
    EXPECT_TRUE(playing == nullptr || playing->isPlaying());
}

TEST_F(EndScreensTest, ABadEndingPlaysItsSlidesThenTheRollThenTheTitle) {
    int after = 0;
    Cover()->ClosePanel();
    FightEndingScreens::PlaySlidesThenTitle("PPT_BadEnding1", [&after] { ++after; });
    // The slides run on their own, with no input, and the roll opening marks their end; the count
    // is capped in case they never finish.
    StepUntil([&] { return Shown(Roll()); }, 6000);
    ASSERT_TRUE(Shown(Roll())) << "the slides never gave way to the roll";
    EXPECT_FALSE(Shown(Cover()));
    Roll()->CloseMe();
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_EQ(after, 1);
}

TEST_F(EndScreensTest, TheBannerFadesOnTheGameClockAndTheChoiceAndTipsPageDoTheirOneThing) {
    UIPanelChapterTips* banner = Canvas()->PanelChapterTips.Get();
    ASSERT_TRUE(banner && banner->CGStageTip);
    banner->gameObject()->SetActive(true);
    int ended = 0;
    // Half speed pulls the game clock and the real one apart: 0.5 s of game time takes a full real
    // second. A fade run on real time would be complete at about 0.25 on the clock measured here
    // and fail the check.
    eng::Time::SetTimeScale(0.5f);
    banner->ShowTip([&ended] { ++ended; });
    EXPECT_EQ(banner->TxtChapterName->text, eng::Localization::Translate("name_chapter_1"));
    EXPECT_EQ(banner->TxtChapterNo->text, "0");
    const float startedAt = eng::Time::time();
    StepUntil([&] { return banner->CGStageTip->alpha >= 1; }, 600);
    EXPECT_NEAR(eng::Time::time() - startedAt, 0.5f, 0.05f);
    StepUntil([&] { return ended > 0; }, 1200);
    // Measured from the same start as the fade, so the 2 seconds cover the whole banner, fade
    // included.
    EXPECT_NEAR(eng::Time::time() - startedAt, 2.0f, 0.05f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(banner->CGStageTip->gameObject()->activeSelf());
    // Thirty frames more, to show that the callback does not run again once the banner is gone.
    eng::Engine::StepFrames(30);
    EXPECT_EQ(ended, 1);
    // The time scale is global, so it goes back to 1 before anything else runs.
    eng::Time::SetTimeScale(1);

    UIPanelChooseChapter* choice = Canvas()->PanelChooseChapter.Get();
    ASSERT_NE(choice, nullptr);
    choice->OpenPanel();
    Tap(choice->gameObject()->Find("BtnStart"));
    EXPECT_FALSE(Shown(choice));

    UIGamePlayTips* tips = Canvas()->GamePlayTips.Get();
    ASSERT_NE(tips, nullptr);
    // Launching may already have counted a reading, so the check is made against the number found
    // here.
    const int reads = Profile()->GetGuidanceReadTimes();
    for (int i = 1; i <= 2; ++i) {
        // Each activation counts as one reading, so the second opening has to give reads + 2, not
        // stay at reads + 1.
        tips->gameObject()->SetActive(true);
        EXPECT_EQ(Profile()->GetGuidanceReadTimes(), reads + i);
        Tap(tips->gameObject()->Find("BtnClose"));
        EXPECT_FALSE(Shown(tips));
    }
}

class EndScreensShotTest : public MenuShotTest<EndScreensTest> {};

TEST_F(EndScreensShotTest, TheRollAndTheTipsPage) {
    Roll()->OpenAndShow(nullptr);
    // Mid-roll: the content a screen's height up.
    Roll()->ToScrollThings->anchoredPosition.y += 900;
    Save("credits.png");
    // Closed so that the roll does not appear in the second picture.
    Roll()->CloseMe();
    Canvas()->GamePlayTips->gameObject()->SetActive(true);
    Save("tips.png");
}

}  // namespace

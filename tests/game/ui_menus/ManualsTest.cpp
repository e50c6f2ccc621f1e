// The quick manual and the help manual opened from the tips page by injected taps: the buttons
// of each step, requests dropped during the slide or out of range, only the current step's video
// playing, nothing of the grid touched outside a fight, and a manual of one step; the unlock
// pop-up shown over a run's path map; the manual saved as build/<preset>/screens/manual.png.
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"
#include "game/persistence/AchievementMgr.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_menus/UIFastManual.h"
#include "game/ui_menus/UIInGameAchTipCtrl.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/RunEndFixture.h"
#include "game/ui_run/UIOnPathMap.h"
#include "support/CurrentFight.h"

namespace {

// The manual is watched through its own fields: currStepIdx for the step, `tw` for a slide under
// way and deltaX for the distance between steps. The step changes as soon as a slide begins, so
// the helpers can check it at once; WaitSlide is needed before the next request, which would be
// dropped otherwise.
class ManualsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LaunchToTitle();
    }
    // Has to find the manual while it is closed too, since tests set its fields before opening it.
    static UIFastManual* Manual() { return Canvas()->gameObject()->FindComponent<UIFastManual>("UIFastManual"); }
    static UIGamePlayTips* Tips() { return Canvas()->GamePlayTips.Get(); }
    static bool On(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    // The buttons come in a fixed order, and "prev " and "next " keep their trailing space, so the
    // middle step reads "prev next " and the last one "prev close".
    static std::string Buttons() {
        std::string s;
        if (On(Manual()->BtnPrev)) s += "prev ";
        if (On(Manual()->BtnNext)) s += "next ";
        if (On(Manual()->BtnClose)) s += "close";
        return s;
    }
    // Which step's video plays, and which steps are dimmed and which dot is lit.
    static void ExpectCurrent(int idx) {
        UIFastManual* m = Manual();
        ASSERT_EQ(m->currStepIdx, idx);
        // The steps and their videos share one index: entry i of each list belongs to step i.
        for (size_t i = 0; i < m->stepContentList.size(); ++i) {
            const bool cur = static_cast<int>(i) == idx;
            EXPECT_EQ(m->videoPlayerList[i]->gameObject()->activeSelf(), cur) << i;
            EXPECT_EQ(m->stepContentList[i]->gameObject()->Find("ImageBlack")->activeSelf(), !cur) << i;
        }
        int i = 0;
        // The dots are plain children without an index of their own, so they are counted along by
        // hand, in the order of the steps.
        for (auto& dot : m->StepTipParent->gameObject()->children()) {
            EXPECT_EQ(dot->Find("Light")->activeSelf(), i == idx);
            EXPECT_EQ(dot->Find("Dark")->activeSelf(), i != idx);
            ++i;
        }
    }
    static void WaitSlide() {
        // `tw` is set only while a slide runs. The wait is capped, and a slide still going after
        // 60 frames fails the check below.
        for (int i = 0; i < 60 && Manual()->tw; ++i) eng::Engine::Step();
        ASSERT_FALSE(Manual()->tw);
    }
};

TEST_F(ManualsTest, ThreeStepsOfferNextThenBothThenCloseAndDropRequestsDuringTheSlide) {
    // Both flags are set beforehand to be found unchanged at the end: outside a fight neither
    // opening nor closing may write them.
    Manual()->canInput = Manual()->canView = true;
    Tips()->gameObject()->SetActive(true);
    Tap(Tips()->gameObject()->Find("BtnFastManual"));
    ASSERT_TRUE(Shown(Manual()));
    EXPECT_EQ(Manual()->maxStepIdx, 2);
    // The content moves left to bring a step on the right into view, so the distance for one step
    // is negative.
    EXPECT_LT(Manual()->deltaX, 0) << "the steps run to the right";
    EXPECT_EQ(Buttons(), "next ");
    ExpectCurrent(0);

    Tap(Manual()->BtnNext.Get());
    EXPECT_EQ(Buttons(), "prev next ");
    ExpectCurrent(1);
    // The slide takes 0.4 s: a next during it, or a step out of range, does nothing.
    eng::Engine::StepFrames(6);
    // Makes sure that the slide is still running; otherwise the two requests below would not be
    // tried during one.
    ASSERT_TRUE(Manual()->tw);
    Manual()->ShowNext();
    Manual()->GoTheOne(0);
    EXPECT_EQ(Manual()->currStepIdx, 1);
    WaitSlide();
    // The content started at 0 and went one step on, so it rests at exactly one distance.
    EXPECT_FLOAT_EQ(eng::RectTransform::Of(Manual()->StepContentParent->gameObject())->anchoredPosition.x,
                    Manual()->deltaX);
    Manual()->GoTheOne(5);
    // Valid steps are 0 to 2. The slide is over by now, so it is the range alone that turns these
    // two requests away, and no new slide may begin.
    Manual()->GoTheOne(-1);
    EXPECT_EQ(Manual()->currStepIdx, 1);
    EXPECT_FALSE(Manual()->tw);

    Tap(Manual()->BtnNext.Get());
    EXPECT_EQ(Buttons(), "prev close");
    ExpectCurrent(2);
    WaitSlide();
    // The dots jump: the first one goes back to the start.
    Tap(Manual()->StepTipParent->gameObject()->children().front().get());
    ExpectCurrent(0);
    EXPECT_EQ(Buttons(), "next ");
    // Without this wait the jump to step 2 would fall into the running slide and be dropped.
    WaitSlide();
    Manual()->GoTheOne(2);
    WaitSlide();
    Tap(Manual()->BtnClose.Get());
    EXPECT_FALSE(Shown(Manual()));
    // Outside a fight nothing of the grid was read or given back.
    EXPECT_TRUE(Manual()->canInput);
    EXPECT_TRUE(Manual()->canView);
    EXPECT_FALSE(Logged("SetCanDoMapInputNow:"));

    // Every opening starts again at the first step.
    Tap(Tips()->gameObject()->Find("BtnFastManual"));
    // The manual was closed on its last step, so being at 0 shows that opening resets it.
    ExpectCurrent(0);
    EXPECT_EQ(Buttons(), "next ");
}

TEST_F(ManualsTest, AManualOfOneStepKeepsItsDistanceZeroAndOffersItsCloseButton) {
    // The steps are cut down before the manual is first activated, so that it counts just one.
    // They are destroyed immediately because the loop ends on the number of children, which has to
    // fall in each round.
    eng::GameObject* steps = Manual()->StepContentParent->gameObject();
    while (steps->children().size() > 1) eng::DestroyImmediate(steps->children().back().get());
    Manual()->gameObject()->SetActive(true);
    EXPECT_EQ(Manual()->maxStepIdx, 0);
    // There is no second step to measure a distance to, so it has to stay 0.
    EXPECT_FLOAT_EQ(Manual()->deltaX, 0);
    EXPECT_EQ(Buttons(), "close");
    // The only step is also the last, so next has nowhere to go and must not start a slide.
    Manual()->ShowNext();
    EXPECT_EQ(Manual()->currStepIdx, 0);
    EXPECT_FALSE(Manual()->tw);
}

TEST_F(ManualsTest, TheTipsPageOpensTheKeysAndTheyCloseThemselves) {
    Tips()->gameObject()->SetActive(true);
    Tap(Tips()->gameObject()->Find("BtnHelpManual"));
    ASSERT_TRUE(Shown(Canvas()->HelpManual.Get()));
    for (const char* key : {"ui_helpKeyLeftClick", "ui_helpKeyEndTurn", "ui_helpKeyEsc"}) {
        // Each key serves twice: as the name of the text object to find and as the translation it
        // has to show.
        auto* line = Canvas()->HelpManual->gameObject()->FindComponent<eng::Text>(key);
        ASSERT_NE(line, nullptr) << key;
        EXPECT_EQ(line->text, eng::Localization::Translate(key));
    }
    Tap(Canvas()->HelpManual->gameObject()->Find("BtnClose"));
    EXPECT_FALSE(Shown(Canvas()->HelpManual.Get()));
    EXPECT_TRUE(Shown(Tips())) << "the tips page stays under it";
}

TEST_F(ManualsTest, DuringAFightTheGridAndTheStacksAreHeldAndGivenBackAsTheyWere) {
    auto* stage = eng::GameObject::Create("Stage")->AddComponent<StageCtrl>();
    auto* grid = eng::GameObject::Create("Map")->AddComponent<Map64Ctrl>();
    stage->MapCtrl = grid;
    // Makes this stage the current fight, which is what lets the manual reach the grid; passing
    // nullptr at the end removes it again for later tests.
    MakeFightCurrent([stage] { return stage; });
    // Both starting values are needed: with true alone, a manual that simply switched everything
    // on when closing would pass as well.
    for (bool before : {true, false}) {
        grid->SetCanDoMapInputNow(before);
        grid->CanViewStack = before;
        Manual()->gameObject()->SetActive(true);
        EXPECT_FALSE(grid->CanDoMapInputNow());
        EXPECT_FALSE(grid->CanViewStack);
        // Starts a slide, so that the closing on the next line happens in the middle of one.
        Tap(Manual()->BtnNext.Get());
        Manual()->gameObject()->SetActive(false);
        EXPECT_FALSE(Manual()->tw) << "closing stops the slide";
        EXPECT_EQ(grid->CanDoMapInputNow(), before);
        EXPECT_EQ(grid->CanViewStack, before);
    }
    MakeFightCurrent(nullptr);
}

class ManualShotTest : public MenuShotTest<ManualsTest> {};

TEST_F(ManualShotTest, TheSecondStep) {
    Tips()->gameObject()->SetActive(true);
    Tap(Tips()->gameObject()->Find("BtnFastManual"));
    Tap(Manual()->BtnNext.Get());
    // Waits for the slide to end, so the picture shows the second step at rest and not halfway in.
    WaitSlide();
    Save("manual.png");
}

class AchievementPopUpRunTest : public RunEndTest {};

TEST_F(AchievementPopUpRunTest, AnUnlockInARunShowsThePopUpOverThePathMap) {
    Launch();
    StartRun();
    for (int i = 0; i < 300 && !Gpc()->IsReadyToPlay; ++i) eng::Engine::Step();
    ASSERT_TRUE(Gpc()->IsReadyToPlay);
    ASSERT_TRUE(Shown(Canvas()->OnPathMap.Get()));
    UIInGameAchTipCtrl* ctrl = Canvas()->InGameAchTipCtrl.Get();
    ASSERT_NE(ctrl, nullptr);
    Gpc()->AchGLB->UnlockAchievement("ACH_PAY2WIN");
    // Read without stepping a frame, so the pop-up has to be there as soon as the unlock call
    // returns.
    auto tips = ctrl->ShownTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->TxtName->text, eng::Localization::Translate("ACH_PAY2WIN"));
    // Later siblings are drawn over earlier ones, so the higher index puts the pop-up above the
    // map.
    EXPECT_GT(ctrl->gameObject()->GetSiblingIndex(), Canvas()->OnPathMap->gameObject()->GetSiblingIndex());
    // Unlocked once: a second unlock shows nothing.
    Gpc()->AchGLB->UnlockAchievement("ACH_PAY2WIN");
    EXPECT_EQ(ctrl->ShownTips().size(), 1u);
    // After 5.1 seconds the tip has to have gone by itself, with the path map still open beneath
    // it.
    Seconds(5.1f);
    EXPECT_TRUE(ctrl->ShownTips().empty());
    EXPECT_TRUE(Shown(Canvas()->OnPathMap.Get()));
}

}  // namespace

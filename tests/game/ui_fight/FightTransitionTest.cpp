// The circle transition into and out of a fight on the unscaled clock, the older curtain, and
// the two panels that introduce a fight; a half-closed circle over a fight is saved to
// build/<preset>/screens/circle_half_closed.png.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/Widgets.h"
#include "support/GameCtrlTap.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"
#include "game/ui_kit/FightStartTips.h"
#include "game/ui_kit/KitFixture.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/ScreenComponents.h"
#include "support/Transitions.h"

namespace {

// Base of the transition tests: makes a UI canvas without a fight and takes the circle from its
// shared instance. Tests start a fade, step a known number of frames and check the shown parts,
// the input mask and the callback; a frame is a sixtieth of a second, so 60 frames make one
// second.
class FightTransitionTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        eng::RegisterEngineComponents();
        RegisterScreenComponents();
        MakeCanvas();
        // Game code finds the canvas through Instance. If that were another one than the
        // fixture's, Blocked would be watching the wrong mask.
        ASSERT_EQ(UIGameCanvas::Instance(), canvas);
        circle = FightSceneSwitcherCircle::Instance();
        ASSERT_TRUE(circle && canvas->NoUIActMask);
    }
    void TearDown() override {
        // A test may have hooked in a session that lives on its own stack, so the hook is dropped
        // before the base class tears down.
        TestGameCtrl().GetSessionData = {};
        KitTest::TearDown();
    }
    bool Blocked() const { return canvas->NoUIActMask->activeSelf(); }
    // A null reference counts as not shown, and so does an object that is on itself but has a
    // hidden parent.
    bool Shown(const eng::Ref<eng::GameObject>& go) const { return go && go->activeInHierarchy(); }

    FightSceneSwitcherCircle* circle = nullptr;
};

TEST_F(FightTransitionTest, AClosingWhileTimeStandsStillEndsAfterOneSecondOfRealTimeBeforeInputIsFree) {
    auto* screen = AddPanel("Screen");
    screen->gameObject()->SetActive(true);
    int clicks = 0;
    auto* btn = Box("Btn", screen->gameObject(), {100, 100, 100, 100})->gameObject()->AddComponent<eng::Button>();
    btn->onClick.AddListener([&] { ++clicks; });
    // Game time stops here, so a transition that still ends must be running on the unscaled clock.
    eng::Time::SetTimeScale(0);
    EXPECT_FALSE(Shown(circle->DispParent)) << "hidden from its creation";

    int calls = 0;
    bool blockedAtCall = false, coverAtCall = false;
    // The state is recorded inside the callback, because input is released later in the same frame
    // and could no longer be seen as blocked once Step returns.
    circle->FadeIn({2, 1}, [&] {
        ++calls;
        blockedAtCall = Blocked();
        // The black cover without the mask means that there is no hole left in it.
        coverAtCall = Shown(circle->SRBlack) && !Shown(circle->TheMask);
    });
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Shown(circle->TheMask) && Shown(circle->SRBlack));
    EXPECT_FLOAT_EQ(circle->TheMask->transform().localScale().x, 13);
    TapOn(btn->gameObject());
    EXPECT_EQ(clicks, 0) << "the blocker takes the tap";
    eng::Engine::StepFrames(30 - 4);  // the tap stepped four frames: half a second now
    EXPECT_NEAR(circle->TheMask->transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(circle->TheMask->transform().position().y, 1, 1e-4f);
    EXPECT_GT(circle->TheMask->transform().localScale().x, 0);
    eng::Engine::StepFrames(29);
    // With the tap's 4 frames the sum is 4 + 26 + 29 = 59, one short of a second, so a transition
    // ending a frame early is noticed here.
    EXPECT_EQ(calls, 0) << "59 frames: still closing";
    EXPECT_TRUE(circle->IsRunning());
    eng::Engine::Step();
    EXPECT_EQ(calls, 1) << "the 60th frame, one second, ends it";
    EXPECT_TRUE(blockedAtCall) << "the callback runs before input is free";
    EXPECT_TRUE(coverAtCall) << "the screen is black when it runs";
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(circle->IsRunning());
    EXPECT_TRUE(Shown(circle->SRBlack)) << "black until it opens again";
    EXPECT_FLOAT_EQ(eng::Time::time(), 0) << "no game time passed";
    // Further frames must not call the callback again.
    eng::Engine::StepFrames(30);
    EXPECT_EQ(calls, 1);
    TapOn(btn->gameObject());
    EXPECT_EQ(clicks, 1);
    // The time scale is shared by the whole engine. The checks above do not end the test when they
    // fail, so this line is still reached and the next test gets a running clock.
    eng::Time::SetTimeScale(1);
}

TEST_F(FightTransitionTest, AnOpeningEndsWithEverythingHiddenWithOrWithoutACallback) {
    // The round without a callback passes an empty function, which the circle must not call. The
    // second round also shows that an opening can start from the hidden state the first one left.
    for (bool withCallback : {false, true}) {
        int calls = 0;
        std::function<void()> cb;
        if (withCallback) cb = [&] { ++calls; };
        circle->FadeOut({-1, 0.5f}, cb);
        EXPECT_TRUE(Blocked());
        EXPECT_FLOAT_EQ(circle->TheMask->transform().localScale().x, 0);
        EXPECT_EQ(circle->TheMask->transform().position(), (eng::Vec2{-1, 0.5f}));
        // At 30 of 60 frames the progress is 0.5, and 0.5 cubed is 0.125. With a full size of 15
        // the hole is then 15 × 0.125 = 1.875 wide.
        eng::Engine::StepFrames(30);
        // A cubic ease-in: half the time is an eighth of the way.
        EXPECT_NEAR(circle->TheMask->transform().localScale().x, 15.0f / 8, 0.05f);
        EXPECT_TRUE(Shown(circle->DispParent));
        eng::Engine::StepFrames(30);
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        EXPECT_FALSE(Blocked());
        // These look at the objects' own flags. With the parent hidden, the check through the
        // hierarchy would be false for the other two even if they had been left on.
        EXPECT_FALSE(circle->DispParent->activeSelf());
        EXPECT_FALSE(circle->SRBlack->activeSelf());
        EXPECT_FALSE(circle->TheMask->activeSelf());
    }
}

TEST_F(FightTransitionTest, AFadeAskedWhileOneRunsReplacesTheWaitingCallbackWithOneWarning) {
    CatchLog();
    int first = 0, second = 0;
    circle->FadeIn({0, 0}, [&] { ++first; });
    eng::Engine::StepFrames(20);
    EXPECT_TRUE(lines.empty());
    // Asked 20 frames into the closing. The opening takes over, the first callback is dropped
    // without ever running, and a single log line tells of it.
    circle->FadeOut({0, 0}, [&] { ++second; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("replaces"), std::string::npos) << lines[0];
    ASSERT_TRUE(StepUntilCircleIdle());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Blocked());
    // Closed and opened one after the other, as callers pair them: no warning.
    lines.clear();
    // The opening is started from inside the closing's callback. That this gives no warning means
    // that the finished callback no longer counts as waiting when it runs.
    circle->FadeIn({0, 0}, [this] { circle->FadeOut({0, 0}, nullptr); });
    ASSERT_TRUE(StepUntilCircleIdle());
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(circle->DispParent->activeSelf());
    circle->FadeIn({0, 0}, nullptr);
    // Called while the closing has just begun: the display goes off at once, and the circle must
    // still come to rest afterwards.
    circle->CloseDisp();
    EXPECT_FALSE(circle->DispParent->activeSelf());
    ASSERT_TRUE(StepUntilCircleIdle());
}

TEST_F(FightTransitionTest, TheCurtainCoversAndUncoversInOneSecondOfRealTime) {
    UIFightSceneSwitcher* curtain = canvas->FightSceneSwitcher.Get();
    ASSERT_TRUE(curtain && curtain->ImgBG);
    eng::Time::SetTimeScale(0);
    int risen = 0, lowered = 0;
    curtain->RiseCurtain([&] { ++risen; }, UIFightSceneSwitcher::ECurtainType::Fight);
    EXPECT_TRUE(curtain->gameObject()->activeSelf());
    // The curtain covers by growing in height from 0 to 1, so a scale of 1 means that the screen
    // is fully covered.
    EXPECT_FLOAT_EQ(curtain->ImgBG->gameObject()->transform().localScale().y, 0);
    EXPECT_FALSE(curtain->ImgIconFight->gameObject()->activeSelf());
    eng::Engine::StepFrames(59);
    EXPECT_EQ(risen, 0);
    eng::Engine::Step();
    EXPECT_EQ(risen, 1);
    EXPECT_FLOAT_EQ(curtain->ImgBG->gameObject()->transform().localScale().y, 1);
    curtain->LowerCurtain(
        [&] {
            ++lowered;
            // The order matters to a callback that wants to raise the curtain again: were the
            // object switched off after the call, it would hide the new curtain.
            EXPECT_FALSE(curtain->gameObject()->activeSelf()) << "closed before the callback";
        },
        UIFightSceneSwitcher::ECurtainType::Map);
    eng::Engine::StepFrames(60);
    EXPECT_EQ(lowered, 1);
    // Despite its name this leaves the curtain switched on and at full height, covering the
    // screen, without an animation or a frame in between.
    curtain->JustCloseCurtain();
    EXPECT_TRUE(curtain->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(curtain->ImgBG->gameObject()->transform().localScale().y, 1);
    eng::Time::SetTimeScale(1);
}

TEST_F(FightTransitionTest, NextFightEffectsShowForAMomentOrCallBackAtOnceWithNone) {
    UIPanelNextFightEffectsTips* tips = canvas->PanelNextFightEffectsTips.Get();
    ASSERT_TRUE(tips);
    int calls = 0;
    // With nothing to show the callback runs inside the call itself, before a frame is stepped. A
    // caller must be ready for that.
    tips->ShowTips([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "no run state";
    GameSessionData sess;
    // Hands out a session local to this test by reference; the fixture's TearDown removes the
    // hook.
    TestGameCtrl().GetSessionData = [&] { return &sess; };
    tips->ShowTips([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "no effects";
    EXPECT_FALSE(tips->gameObject()->activeSelf());

    // Trend 1 gets the negative label and 0 the positive one. 7 has no label, so its line starts
    // with the bare separator instead of being dropped.
    for (int trend : {1, 0, 7}) {
        NextFightEffectRuntime e;
        e.NFEDefine.Trend = trend;
        e.NFEDefine.NameKey = "nfe_n_round1NoCardPlay";
        e.Countdown = 1;
        sess.NextFightEffectsList.push_back(e);
    }
    tips->ShowTips([&] { ++calls; });
    EXPECT_TRUE(tips->gameObject()->activeSelf());
    auto shown = tips->Tips();
    ASSERT_EQ(shown.size(), 3u);
    const std::string name = eng::Localization::Translate("nfe_n_round1NoCardPlay");
    EXPECT_EQ(shown[0]->Txt->text, eng::Localization::Translate("ui_nfe_negative") + " : " + name);
    EXPECT_EQ(shown[1]->Txt->text, eng::Localization::Translate("ui_nfe_positive") + " : " + name);
    EXPECT_EQ(shown[2]->Txt->text, " : " + name) << "a trend of none of the three";
    // 0.6 s in, 2 s held, 0.6 s out on the game clock: it waits while time stands still.
    eng::Time::SetTimeScale(0);
    // 300 frames are 5 s of real time, longer than the 3.2 s the panel needs, so a panel on the
    // unscaled clock would have called back by now.
    eng::Engine::StepFrames(300);
    EXPECT_EQ(calls, 2);
    eng::Time::SetTimeScale(1);
    // 190 frames are about 3.17 s and still too short. Five more make 195, or 3.25 s, just past
    // 3.2.
    eng::Engine::StepFrames(190);
    EXPECT_EQ(calls, 2);
    eng::Engine::StepFrames(5);
    EXPECT_EQ(calls, 3);
    // Closing the panel drops the lines and any waiting callback.
    tips->ClosePanel();
    // Gives the closed panel a frame in which to get rid of its lines.
    eng::Engine::Step();
    EXPECT_TRUE(tips->Tips().empty());
    EXPECT_FALSE(tips->onEndDo);
}

TEST_F(FightTransitionTest, TheStartSituationTipShowsForTwoSecondsOfGameTime) {
    UIPanelFightStartSituationTips* tip = canvas->PanelFightStartSituationTips.Get();
    ASSERT_TRUE(tip && tip->CGStageTip);
    int calls = 0;
    tip->ShowTip([&] { ++calls; });
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_TRUE(tip->CGStageTip->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(tip->CGStageTip->alpha, 0);
    // The wording depends on how the fight starts and is checked in the ambush test; here it must
    // just not be empty.
    EXPECT_FALSE(tip->TxtTitle->text.empty());
    eng::Engine::StepFrames(30);
    EXPECT_NEAR(tip->CGStageTip->alpha, 1, 1e-4f);
    // 30 + 88 = 118 frames are about 1.97 s, and four more reach 2.03 s, so the end is held to
    // within a few frames of two seconds.
    eng::Engine::StepFrames(88);
    EXPECT_EQ(calls, 0);
    eng::Engine::StepFrames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tip->CGStageTip->gameObject()->activeSelf());
    EXPECT_TRUE(tip->gameObject()->activeSelf()) << "open until another panel replaces it";
}

// ---- in a fight ----

class FightTransitionInFightTest : public InFightTest {};

// Follows the whole chain of panels in a real fight: the situation tip calls back into the effects
// panel, and that one into the start of the fight. The fight panel has to stay hidden through
// both.
TEST_F(FightTransitionInFightTest, AnAmbushShowsTheTipThenTheEffectsThenStartsTheFight) {
    ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    FreeDeck(6);
    NextFightEffectRuntime e;
    e.NFEDefine.NameKey = "nfe_n_round1NoCardPlay";
    e.Countdown = 2;
    sess->NextFightEffectsList.push_back(e);
    // The canvas must exist before the stage starts, since the introducing panels are part of it.
    eng::GameObject* canvasGo = eng::Templates::Instantiate("Prefabs/UI/UIGameCanvas");
    ASSERT_TRUE(canvasGo);
    auto* canvas = canvasGo->GetComponent<UIGameCanvas>();
    ASSERT_EQ(UIGameCanvas::Instance(), canvas);  // as the boot finds it
    eng::Engine::Step();
    stage = eng::Templates::Instantiate("Prefabs/FTStageCtrl")->GetComponent<StageCtrl>();
    // Set before StartStage, so that the start sees the ambush and picks the tip for it.
    stage->StartSituation = StageCtrl::EStartSituation::BeSurpriseAttack;
    stage->StartStage(*data);
    UIPanel* fightPanel = canvas->PanelGamePlay.Get();
    ASSERT_TRUE(fightPanel);
    ASSERT_TRUE(StepUntil([&] { return canvas->PanelFightStartSituationTips->gameObject()->activeSelf(); }));
    EXPECT_EQ(canvas->PanelFightStartSituationTips->TxtTitle->text,
              eng::Localization::Translate("ui_fightStart_beSurpriseAttack"));
    EXPECT_FALSE(fightPanel->gameObject()->activeSelf());
    // The tip lasts 2 s, about 120 frames, so 200 leave room. The effects panel after it needs 3.2
    // s, about 192 frames, and gets 260.
    ASSERT_TRUE(StepUntil([&] { return canvas->PanelNextFightEffectsTips->gameObject()->activeSelf(); }, 200));
    EXPECT_FALSE(fightPanel->gameObject()->activeSelf());
    ASSERT_EQ(canvas->PanelNextFightEffectsTips->Tips().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return fightPanel->gameObject()->activeSelf(); }, 260));
    // The fight panel has taken the place of the effects panel, which must have dropped its lines
    // too and not merely been covered.
    EXPECT_FALSE(canvas->PanelNextFightEffectsTips->gameObject()->activeSelf());
    EXPECT_TRUE(canvas->PanelNextFightEffectsTips->Tips().empty());
}

TEST_F(FightTransitionInFightTest, AHalfClosedCircleOverTheFightIsSaved) {
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
    FightSceneSwitcherCircle* circle = FightSceneSwitcherCircle::Instance();
    ASSERT_TRUE(circle);
    const eng::Vec2 at = player->transform().position();
    circle->FadeIn(at, nullptr);
    eng::Engine::StepFrames(30);
    // Pixels are read back from a drawn frame, so the present state is rendered before the first
    // read.
    eng::Display::RenderNow();
    // The corners are covered; the hole over the player still shows the board.
    const eng::Color corner = eng::Display::ReadPixel(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f);
    ASSERT_TRUE(eng::Camera::main());
    const eng::Vec3 p = eng::Camera::main()->WorldToScreenPoint(eng::Vec3(at.x, at.y));
    // The hole is centred on the player's world position, so the pixel to test comes from the
    // camera's conversion of that point. The same limit of 0.05 on the colour sum separates black
    // from board in both checks.
    const eng::Color hole = eng::Display::ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(hole.r + hole.g + hole.b, 0.05f);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/circle_half_closed.png";
    ASSERT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The half-closed circle: %s\n", path.c_str());
    // Lets the second half of the closing run out before the display is closed, so no transition
    // is left running at the end.
    ASSERT_TRUE(StepUntilCircleIdle());
    eng::Display::Close();
}

}  // namespace

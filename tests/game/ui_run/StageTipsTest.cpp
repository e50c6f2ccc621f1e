// The fight's task banner from the canvas template: the task's text, its fade in, stay and fade
// out on the game clock, and the end heard once after the banner is hidden.
#include "RunEndFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ui_run/UIPanelStageTips.h"
#include "support/CurrentFight.h"
#include "support/FightStageObjects.h"

namespace {

class StageTipsTest : public RunEndTest {
protected:
    void TearDown() override {
        MakeFightCurrent(nullptr);
        eng::Time::SetTimeScale(1);
        RunEndTest::TearDown();
    }
    // Game time: frames step until that much scaled time has passed (a bound against a held clock).
    static void GameSeconds(float s) {
        const float until = eng::Time::time() + s;
        for (int i = 0; i < 6000 && eng::Time::time() < until; ++i) eng::Engine::Step();
        ASSERT_GE(eng::Time::time(), until) << "the game clock stands";
    }
};

TEST_F(StageTipsTest, TheTaskFadesInStaysFadesOutOnTheGameClockAndEndsOnce) {
    Launch();
    Canvas()->PanelCover->ClosePanel();  // the title holds the game clock
    eng::Engine::Step();
    UIPanelStageTips* tips = Canvas()->PanelStageTips.Get();
    ASSERT_NE(tips, nullptr) << "the canvas holds the banner";
    tips->OpenPanel();
    eng::Engine::Step();
    ASSERT_TRUE(tips->CGStageTip && tips->WinCondi);
    eng::GameObject* tip = tips->CGStageTip->gameObject();
    EXPECT_FALSE(tip->activeSelf()) << "hidden until shown";

    // Outside a fight, and in a killing fight: kill them all.
    int ended = 0;
    tips->ShowCurrStageTaskTip([&] {
        ++ended;
        EXPECT_FALSE(tip->activeSelf()) << "hidden before the end is heard";
    });
    EXPECT_EQ(tips->WinCondi->text, eng::Localization::Translate("tsk_kill"));
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_FLOAT_EQ(tips->CGStageTip->alpha, 0);
    // The game clock held: nothing moves.
    eng::Time::SetTimeScale(0);
    eng::Engine::StepFrames(120);
    EXPECT_FLOAT_EQ(tips->CGStageTip->alpha, 0);
    eng::Time::SetTimeScale(1);
    ASSERT_EQ(eng::Time::timeScale(), 1);
    GameSeconds(0.25f);
    EXPECT_GT(tips->CGStageTip->alpha, 0.2f);
    EXPECT_LT(tips->CGStageTip->alpha, 0.95f);
    GameSeconds(0.35f);
    EXPECT_FLOAT_EQ(tips->CGStageTip->alpha, 1) << "in after 0.5 s";
    GameSeconds(0.8f);
    EXPECT_FLOAT_EQ(tips->CGStageTip->alpha, 1) << "held 1 s";
    EXPECT_EQ(ended, 0);
    GameSeconds(0.45f);
    EXPECT_LT(tips->CGStageTip->alpha, 0.6f) << "fading out";
    EXPECT_EQ(ended, 0);
    GameSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tip->activeSelf());
    GameSeconds(1);
    EXPECT_EQ(ended, 1);

    // A fight whose task is to protect the companion (the stage is not stepped: it has no
    // enemy and would end).
    StageCtrl* stage = MakeFightStageObjects();
    MakeFightCurrent([stage] { return stage; });
    stage->CurrStageTask = StageKinds::EStageTask::ProtectNPC;
    tips->ShowCurrStageTaskTip(nullptr);
    EXPECT_EQ(tips->WinCondi->text, eng::Localization::Translate("tsk_protectNpc"));
    stage->CurrStageTask = StageKinds::EStageTask::ProtectNPCTrigger;
    tips->ShowCurrStageTaskTip(nullptr);
    EXPECT_EQ(tips->WinCondi->text, eng::Localization::Translate("tsk_kill")) << "only ProtectNPC names the companion";
    MakeFightCurrent(nullptr);
    eng::Destroy(stage->gameObject());
    GameSeconds(2.2f);
    EXPECT_FALSE(tip->activeSelf()) << "without an end callback the banner still goes";
    for (const std::string& lang : eng::Localization::Languages()) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(lang));
        for (const char* key : {"tsk_kill", "tsk_protectNpc"}) EXPECT_TRUE(eng::Localization::HasTranslation(key)) << lang;
    }
    eng::Localization::SetCurrentLanguage("English");
}

}  // namespace

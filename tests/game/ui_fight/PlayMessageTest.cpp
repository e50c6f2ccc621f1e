// The fight's one-line message: a message keeps its full opacity for its own time even when it
// replaces one still showing, then fades out over 0.3 s; hiding clears it at once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ui_fight/hand/UICardPlayTip.h"

namespace {

class PlayMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Time::SetTimeScale(1);
        tip = eng::GameObject::Create("CardPlayTip")->AddComponent<UICardPlayTip>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    float Alpha() const { return tip->CG->alpha; }
    UICardPlayTip* tip = nullptr;
};

TEST_F(PlayMessageTest, ALaterMessageStaysFullForItsOwnTimeThenFades) {
    EXPECT_FALSE(tip->IsShowing());
    tip->ShowTip("first", 3);
    eng::Engine::StepFrames(60);  // 1 s
    EXPECT_EQ(tip->ShownText(), "first");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    tip->ShowTip("second", 3);
    // The first message's fade would have begun at 3 s; the second stays full up to 4 s.
    eng::Engine::StepFrames(178);
    EXPECT_EQ(tip->ShownText(), "second");
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Then 0.3 s of fading, half of it gone after the first 0.15 s or so.
    eng::Engine::StepFrames(11);
    EXPECT_GT(Alpha(), 0.05f);
    EXPECT_LT(Alpha(), 0.95f);
    eng::Engine::StepFrames(12);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(tip->IsShowing());
}

TEST_F(PlayMessageTest, TheFadeRunsWhileTimeStandsStillAndHidingIsAtOnce) {
    eng::Time::SetTimeScale(0);
    tip->ShowTip("paused", 0.5f);
    eng::Engine::StepFrames(60);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    tip->ShowTip("again", 3);
    eng::Engine::Step();
    tip->HideTip();
    EXPECT_FLOAT_EQ(Alpha(), 0);
    eng::Engine::StepFrames(240);
    EXPECT_FLOAT_EQ(Alpha(), 0);  // no fade left to run
    eng::Time::SetTimeScale(1);
}

}  // namespace

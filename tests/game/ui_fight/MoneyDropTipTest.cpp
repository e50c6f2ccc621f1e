// The money pop over a map cell of a started fight: it shows the amount over the cell and keeps
// the stage busy for its whole pop-up time, even with nothing else moving, then goes.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/FloatingTips.h"

namespace {

class MoneyDropTipTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(6);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
};

TEST_F(MoneyDropTipTest, AMoneyPopKeepsTheStageBusyForItsPopUpTime) {
    UIMoneyDropTipCtrl* ctrl = panel->MoneyDropTipCtrl.Get();
    ASSERT_TRUE(ctrl);
    ASSERT_TRUE(stage->IsNothingRunningByAction(true));
    const auto& times = UIFightFeedbackLooks::Get().MoneyDrop;
    ASSERT_FLOAT_EQ(times.PopUpDuration, 1.5f);
    const float start = eng::Time::time();
    ctrl->ShowAtCrdnt(7, {3, 3});
    ASSERT_EQ(ctrl->TipsRoot()->children().size(), 1u);
    eng::GameObject* tip = ctrl->TipsRoot()->children().front().get();
    EXPECT_EQ(tip->GetComponentInChildren<eng::TextMesh>()->text, "7");
    const eng::Vec2 tile = stage->MapCtrl->GetPosOnTile({3, 3}, false);
    EXPECT_NEAR(tip->transform().position().y, tile.y + times.YOffset, 1e-4f);
    float idleAt = -1;
    for (int i = 0; i < 240 && idleAt < 0; ++i) {
        eng::Engine::Step();
        if (stage->IsNothingRunningByAction(true)) idleAt = eng::Time::time();
    }
    ASSERT_GE(idleAt, 0);
    EXPECT_NEAR(idleAt - start, times.PopUpDuration, 0.1f);
    EXPECT_NEAR(tip->transform().position().y, tile.y + 2 * times.YOffset, 0.05f) << "risen by its offset";
    for (int i = 0; i < 30; ++i) eng::Engine::Step();
    EXPECT_TRUE(ctrl->TipsRoot()->children().empty()) << "faded out and gone";
}

}  // namespace

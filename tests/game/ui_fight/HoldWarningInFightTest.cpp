// A held attack in a started fight: the enemy's warned cells show on the board.
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/ui_fight/InFightFixture.h"
#include "support/BoardShot.h"
#include "support/LogCapture.h"

namespace {

class DownThreeAct : public BSActorAct {
public:
    std::vector<Crdnt> GetExecutablePosList(Crdnt start, Crdnt, const std::vector<Crdnt>*,
                                            const std::vector<Crdnt>*) override {
        std::vector<Crdnt> out;
        for (int d = 1; d <= 3; ++d)
            if (start.y - d >= 0)
                out.push_back({start.x, start.y - d});
            else if (start.y + d <= 7)
                out.push_back({start.x, start.y + d});
        return out;
    }
};

class HoldWarningInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        RegisterBehaviourSeriesTables();  // as the boot does
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
        ASSERT_NO_FATAL_FAILURE(OpenBoardView());
        ASSERT_NO_FATAL_FAILURE(StartFight());
        ASSERT_NO_FATAL_FAILURE(ReachPlay());
    }
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
};

TEST_F(HoldWarningInFightTest, AHeldAttacksWarnedCellsShowOnTheBoard) {
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    Creature* holder = enemies.front();
    LogCapture log(eng::LogLevel::Error);
    auto* hold = holder->GetStateHoldThenRelease();
    ASSERT_TRUE(hold);
    hold->Param = ActorStateHoldThenRelease::ParamsDefine{"", std::make_shared<DownThreeAct>(), holder->Crdnt, false};
    holder->StateFSM->ChangeState("ActorStateHoldThenRelease", false);
    ActionModeCtrlr* root = hold->attWarningViewCtrlr.Get();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->ActionPreviewCtrl->DetectedValidTiles->size(), 3u);
    ASSERT_EQ(root->ActionPreviewCtrl->HighlighSlices.size(), 3u);
    for (int i = 0; i < 5; ++i) eng::Engine::Step();
    for (const auto& s : root->ActionPreviewCtrl->HighlighSlices) {
        ASSERT_TRUE(s && s->SR);
        EXPECT_TRUE(s->SR->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(log.Count("HighlightAllValidTiles"), 0);
    SaveAndCheckBoardShot("HoldWarning_RoundAttWarning.png");
}

}  // namespace

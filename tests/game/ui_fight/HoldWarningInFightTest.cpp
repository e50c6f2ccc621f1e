// A held attack in a started fight: the enemy's warned cells show on the board.
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "game/behaviour_series/ActionModeCtrlr.h"
#include "game/behaviour_series/BehaviourSeriesTables.h"
#include "game/creatures/ActorStateFSM.h"
#include "game/ui_fight/InFightFixture.h"
#include "support/BoardShot.h"
#include "support/LogCapture.h"

namespace {

// Stands in for a real held act so that the warned cells are known in advance. RunHeldAt answers
// true and never calls the callback it is given.
class DownThreeAct : public HeldBSAct {
public:
    bool RunHeldAt(Crdnt, Crdnt, std::function<void()>) override { return true; }
    std::vector<Crdnt> HeldExecutableCells(Crdnt start, Crdnt) override {
        std::vector<Crdnt> out;
        // Takes the cell d steps down in y, or the mirrored one when that would go below 0. From y
        // = 1 the cells are y = 0, 3 and 4. Mirroring happens only for y of 2 or less, so y + d is
        // at most 5 and a start on the board gives exactly three cells, the count asserted below.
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
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(2));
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
    // Opened before the state change, so errors logged while entering the state count as well as
    // those of the later frames.
    LogCapture log(eng::LogLevel::Error);
    auto* hold = holder->GetStateHoldThenRelease();
    ASSERT_TRUE(hold);
    hold->Param = ActorStateHoldThenRelease::ParamsDefine{"", std::make_shared<DownThreeAct>(), holder->Crdnt, false};
    // Param has to be set by now: the preview is checked right after this call with no frame in
    // between.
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

    // Each warned cell's middle turns redder with its slice than without, whatever stands in
    // front of it (tall things on nearer cells reach over the cells behind them).
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    // Reads the screen pixel at each slice's centre, in slice order, so index i means the same
    // cell in both samples.
    auto middles = [&] {
        std::vector<eng::Color> out;
        for (const auto& s : root->ActionPreviewCtrl->HighlighSlices) {
            const eng::Vec3 p = cam->WorldToScreenPoint(s->SR->transform().position());
            out.push_back(eng::Display::ReadPixel(int(p.x), int(p.y)));
        }
        return out;
    };
    const auto shown = middles();
    // Only the renderers go off; the slices keep their positions for the second sample. The step
    // draws a frame without them.
    for (const auto& s : root->ActionPreviewCtrl->HighlighSlices) s->SR->SetEnabled(false);
    eng::Engine::Step();
    const auto hidden = middles();
    for (const auto& s : root->ActionPreviewCtrl->HighlighSlices) s->SR->SetEnabled(true);
    eng::Engine::Step();
    for (size_t i = 0; i < shown.size(); ++i) {
        // Red has to rise by more than 0.15 while green falls, so a cell that merely gets brighter
        // fails.
        EXPECT_GT(shown[i].r - hidden[i].r, 0.15f) << "cell " << i;
        EXPECT_LT(shown[i].g, hidden[i].g) << "cell " << i;
    }
    SaveAndCheckBoardShot("HoldWarning_RoundAttWarning.png");
}

}  // namespace

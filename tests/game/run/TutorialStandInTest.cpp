// Until the tutorial lands, its stand-in takes a profile that never finished it straight to
// the path map and leaves nothing behind that the map-ready step would take for a tutorial.
#include "RunFixture.h"
#include "game/run/TutorialCtrl.h"
#include "support/LogCapture.h"

namespace {

class TutorialStandInTest : public RunTest {};

TEST_F(TutorialStandInTest, TwoRunsOfAProfileWithoutTheTutorialGetNoTutorialEndingAndKeepItDue) {
    ASSERT_FALSE(Profile()->HasFinishTutorial());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        LogCapture log;
        StartRunOnMap();
        ASSERT_NE(Map(), nullptr);
        EXPECT_TRUE(log.Has("the tutorial is not built yet"));
        EXPECT_TRUE(ctrl->IsReadyToPlay);
        EXPECT_EQ(Run()->TutCtrl.Get(), nullptr);
        EXPECT_EQ(Run()->gameObject()->GetComponent<TutorialCtrl>(), nullptr);
        EXPECT_FALSE(log.Has("TutorialFinish"));
        EXPECT_FALSE(log.Has("DifficultyChoose"));
        EXPECT_EQ(Sess()->SoulOrbsTemp, 0);
        EXPECT_FALSE(Profile()->HasFinishTutorial()) << "the real tutorial is still due";
    }
}

// The seam the stand-in keeps clear: a map made ready while the run still holds a tutorial
// counts as the map after the tutorial fight.
TEST_F(TutorialStandInTest, AMapReadyWhileTheRunHoldsATutorialEndsIt) {
    FinishTutorialInProfile();
    StartRunOnMap();
    Run()->TutCtrl = Run()->gameObject()->AddComponent<TutorialCtrl>();
    const int orbs = Sess()->SoulOrbsTemp;
    LogCapture log;
    Map()->DealOnMapGenFinish();
    eng::Engine::Step();
    EXPECT_TRUE(log.Has("TutorialFinish"));
    EXPECT_EQ(Sess()->SoulOrbsTemp, orbs + 2);
    EXPECT_EQ(Run()->TutCtrl.Get(), nullptr);
    EXPECT_EQ(Run()->gameObject()->GetComponent<TutorialCtrl>(), nullptr);
}

}  // namespace

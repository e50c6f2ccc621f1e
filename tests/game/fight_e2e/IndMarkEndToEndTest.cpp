// A seeded chapter-one fight of the lightning wizard, played by the driver: an enemy that hits
// the wizard under the static ward is marked, and after a player's turn with the wizard in
// reach the mark goes off, losing one countdown. The moment is saved to build/<preset>/screens.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/fight/FTRoundCtrl.h"
#include "game/holding_states/HoldingState.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

constexpr const char* kIndMark = "hs_actDebuff_inductiveMarking";

using IndMarkEndToEndTest = TempDirCase<int>;

TEST_P(IndMarkEndToEndTest, AMarkedEnemysMarkGoesOffAfterThePlayersTurn) {
    fight_driver::Options o;
    o.character = "Wizard_Lightning";
    o.seed = static_cast<uint64_t>(GetParam());
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    eng::Ref<StageCtrl> stage;
    bool marked = false, wentOff = false, shot = false;
    // Each marked enemy's countdown as last seen, and the step it was seen in.
    std::map<Enemy*, int> last;
    o.onFrame = [&] {
        if (!stage || stage->HasStageEnd() || !stage->RoundCtrl) return;
        const std::string step = stage->RoundStepName();
        for (Enemy* e : stage->GetAllEnemies(true)) {
            auto hs = e->ActBuffDebuffHSMgr ? e->ActBuffDebuffHSMgr->GetHSByKey(kIndMark) : nullptr;
            const int now = hs ? hs->GetCountdownInt() : 0;
            auto it = last.find(e);
            // A mark that goes off loses one countdown, and leaves at 0.
            if (it != last.end() && now == it->second - 1 && step == "FTRoundStepAfterPlayerStep") {
                wentOff = true;
                if (!shot) shot = Shot("ind_mark.png");
            }
            if (hs) {
                marked = true;
                last[e] = now;
            } else {
                last.erase(e);
            }
        }
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_TRUE(marked) << "no enemy was marked";
    EXPECT_TRUE(wentOff) << "no mark went off after the player's turn";
    EXPECT_TRUE(shot);
}

// A seed whose fight marks an enemy: the fight depends on every draw of the stream, the
// bubbles' words included.
INSTANTIATE_TEST_SUITE_P(ASeededFight, IndMarkEndToEndTest, ::testing::Values(20261235));

}  // namespace

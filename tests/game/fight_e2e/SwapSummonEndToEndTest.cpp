// Seeded chapter-one fights played by the driver: the trickster, with its swap in the deck,
// trades places with an enemy (the moment is saved during the copies' fade to
// build/<preset>/screens/swap.png), and a gnoll's call shows the coming wolf's birth tip on the
// board (summon_tip.png). Both fights end without a fault.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/cards/CardBackpackV3.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

struct Case {
    uint64_t seed;
    int difficulty;
    int normalFightsBefore;
};

using SwapSummonEndToEndTest = TempDirCase<Case>;

TEST_P(SwapSummonEndToEndTest, TheTrickstersSwapAndTheGnollsCallShowOnTheBoard) {
    const Case c = GetParam();
    fight_driver::Options o;
    o.character = "Trickster_FS";
    o.seed = c.seed;
    o.difficulty = c.difficulty;
    o.normalFightsBefore = c.normalFightsBefore;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.onRunStarted = [](GameSessionData& sess) {
        for (int i = 0; i < 3; ++i)
            for (auto& card : CardBackpackV3::StartingCards({"pc_c3_skl_swapPlace"})) sess.CardBackpack->AddNewCard(card);
    };
    eng::Ref<StageCtrl> stage;
    bool swapped = false, swapShot = false, summonTip = false, summonShot = false;
    int framesSinceSwap = -1, framesSinceTip = -1;
    Crdnt playerWas{-1, -1};
    std::map<Enemy*, Crdnt> enemiesWere;
    o.onFrame = [&] {
        if (!stage || stage->HasStageEnd()) return;
        auto* p = dynamic_cast<Creature*>(stage->PlayerRuntime.Get());
        if (!p) return;
        // A swap: the player now stands where an enemy stood, and that enemy where the player did.
        for (Enemy* e : stage->GetAllEnemies(true)) {
            auto it = enemiesWere.find(e);
            if (it != enemiesWere.end() && p->Crdnt == it->second && e->Crdnt == playerWas && p->Crdnt != playerWas) {
                swapped = true;
                framesSinceSwap = 0;
            }
        }
        if (framesSinceSwap >= 0 && ++framesSinceSwap == 20 && !swapShot) swapShot = Shot("swap.png");
        playerWas = p->Crdnt;
        enemiesWere.clear();
        for (Enemy* e : stage->GetAllEnemies(true)) enemiesWere[e] = e->Crdnt;
        // The tip names the birth cell and pops its word there (a floor break marks the cell too).
        for (const DelayToBornOFTInfo& rec : stage->DelayToBornOFTList)
            if (rec.IsSummon && rec.PossibleBornAtPos.x >= 0 && framesSinceTip < 0) framesSinceTip = 0;
        if (framesSinceTip >= 0 && ++framesSinceTip == 15) {
            summonTip = true;
            summonShot = Shot("summon_tip.png");
        }
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    EXPECT_TRUE(swapped) << "the trickster never swapped";
    EXPECT_TRUE(swapShot);
    EXPECT_TRUE(summonTip) << "no summon showed its birth tip";
    EXPECT_TRUE(summonShot);
}

// A fight with a gnoll, long enough for its call.
INSTANTIATE_TEST_SUITE_P(ASeededFight, SwapSummonEndToEndTest, ::testing::Values(Case{20261252, 3, 0}));

}  // namespace

// The path-map HUD after a fight played from the title through injected input: the property
// block shows the HP the fight ended with, not the HP the run had when the node was entered.
#include <gtest/gtest.h>

#include <string>

#include "game/ui_run/UIOnPathMap.h"
#include "support/RunDriver.h"
#include "support/TempDirCase.h"

namespace {

using HudAfterFightTest = TempDirCase<uint64_t>;

TEST_P(HudAfterFightTest, TheHudShowsTheHPTheFightEndedWith) {
    run_driver::Options o;
    o.seed = GetParam();
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.frameSeconds = 0.1f;
    o.fightLimit = 1;
    run_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Boot(why)) << why;
    ASSERT_TRUE(driver.StartRun(why)) << why;
    GamePlayCtrl* gpc = driver.Ctrl();
    GameSessionData* sess = gpc->GetSessionData();
    ASSERT_NE(sess, nullptr);
    const int hpBefore = sess->PlayerCurrHP;
    const run_driver::Report r = driver.Play();
    ASSERT_EQ(r.end, run_driver::Report::End::Stopped) << r.Describe();
    ASSERT_EQ(r.fightsWon, 1) << r.Describe();
    // Back on the map, taking moves again.
    auto onMap = [gpc] {
        NormalModeCtrl* run = gpc->ModeNormalCtrl.Get();
        return run && run->PathMapV3 && run->PathMapV3->CanMove() && !gpc->FTStage;
    };
    for (int i = 0; i < 600 && !onMap(); ++i) eng::Engine::Step(o.frameSeconds);
    ASSERT_TRUE(onMap());
    sess = gpc->GetSessionData();
    ASSERT_LT(sess->PlayerCurrHP, hpBefore) << "the fight should have cost HP";
    UIOnPathMap* hud = UIGameCanvas::Existing()->OnPathMap.Get();
    ASSERT_TRUE(hud && hud->gameObject()->activeInHierarchy());
    UIPathMapPlayerProp* prop = hud->PlayerProp.Get();
    ASSERT_NE(prop, nullptr);
    const std::string shown = std::to_string(sess->PlayerCurrHP) + " / " + std::to_string(sess->PlayerMaxHP);
    EXPECT_EQ(prop->TxtHPVal->text, shown);
    EXPECT_FLOAT_EQ(prop->SldHPBar->value(),
                    static_cast<float>(sess->PlayerCurrHP) / static_cast<float>(sess->PlayerMaxHP));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HudAfterFightTest, ::testing::Values(uint64_t{2}));

}  // namespace

// A seeded chapter-one fight of the trickster with timebombs in its deck, played by the driver:
// the bomb's countdowns open as the tile option menu over the enemy, the driver takes one as a
// player taps it, the enemy holds the bomb and the fight goes on to its end. The menu is saved to
// build/<preset>/screens/timebomb_options.png.
#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardBackpackV3.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

using TimebombEndToEndTest = TempDirCase<int>;

TEST_P(TimebombEndToEndTest, TheCountdownMenuOpensOverTheEnemyAndItsAnswerPlantsTheBomb) {
    fight_driver::Options o;
    o.character = "Trickster_FS";
    o.seed = static_cast<uint64_t>(GetParam());
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.onRunStarted = [](GameSessionData& sess) {
        for (int i = 0; i < 3; ++i)
            for (auto& card : CardBackpackV3::StartingCards({"pc_c3_att_timebomb"})) sess.CardBackpack->AddNewCard(card);
    };
    eng::Ref<StageCtrl> stage;
    int menus = 0;
    bool planted = false, shot = false, menuOverEnemy = false;
    bool wasOpen = false;
    o.onFrame = [&] {
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIGridOptions* menu = panel ? panel->GridOptions.Get() : nullptr;
        const bool open = menu && menu->gameObject()->activeInHierarchy();
        if (open && !wasOpen) {
            ++menus;
            const auto items = menu->Items();
            menuOverEnemy = items.size() == 3 && dynamic_cast<Enemy*>(items.front()->Info.TargetOFT.Get());
            if (!shot) shot = Shot("timebomb_options.png");
        }
        wasOpen = open;
        if (!stage || stage->HasStageEnd()) return;
        for (Enemy* e : stage->GetAllEnemies(true))
            if (e->ActBuffDebuffHSMgr && e->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_timebomb")) planted = true;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    EXPECT_GT(menus, 0) << "no timebomb was played";
    EXPECT_TRUE(menuOverEnemy);
    EXPECT_TRUE(planted) << "no enemy got the bomb";
    EXPECT_TRUE(shot);
}

INSTANTIATE_TEST_SUITE_P(ASeededFight, TimebombEndToEndTest, ::testing::Values(20261229));

}  // namespace

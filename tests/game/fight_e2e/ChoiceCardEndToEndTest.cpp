// Seeded chapter-one fights with cards that ask the player a choice, played by the driver: the
// trickster's timebomb opens its countdowns as the tile option menu over the enemy, the driver
// takes one as a player taps it and the enemy holds the bomb (the menu is saved to
// build/<preset>/screens/timebomb_options.png); the warrior's shove shows the cells the enemy may
// go to and the driver taps one. Either fight goes on to its end without a stall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardBackpackV3.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/run/GameSessionData.h"
#include "support/FightDriver.h"
#include "support/ScreenShot.h"
#include "support/TempDirCase.h"

namespace {

struct Case {
    const char* character;
    const char* card;
    uint64_t seed;
    bool timebomb;  // else a move choice
};

using ChoiceCardEndToEndTest = TempDirCase<Case>;

// The open move zone's cells, empty when none is open.
std::vector<Crdnt> MoveChoiceCells(StageCtrl* stage) {
    Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
    if (!map) return {};
    for (const auto& ref : map->ShowingHLSliceV3Ctrls())
        if (HSV3ZoneCtrl* zone = ref.Get(); zone && zone->gameObject()->name().find("MovableArea") != std::string::npos) {
            std::vector<Crdnt> out;
            for (const HighlightTileInfo& info : zone->GetAllInfoInSlices()) out.push_back(info.Crdnt);
            return out;
        }
    return {};
}

TEST_P(ChoiceCardEndToEndTest, TheChoiceOpensOverTheEnemyAndTheDriversAnswerCarriesTheFightOn) {
    const Case c = GetParam();
    fight_driver::Options o;
    o.character = c.character;
    o.seed = c.seed;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    o.onRunStarted = [&c](GameSessionData& sess) {
        for (int i = 0; i < 3; ++i)
            for (auto& card : CardBackpackV3::StartingCards({c.card})) sess.CardBackpack->AddNewCard(card);
    };
    eng::Ref<StageCtrl> stage;
    int menus = 0, zones = 0;
    bool planted = false, shot = false, menuOverEnemy = false;
    bool wasOpen = false, zoneWasOpen = false;
    o.onFrame = [&] {
        const bool zoneOpen = !MoveChoiceCells(stage.Get()).empty();
        if (zoneOpen && !zoneWasOpen) ++zones;
        zoneWasOpen = zoneOpen;
        auto* canvas = UIGameCanvas::Existing();
        auto* panel = canvas ? dynamic_cast<UIPanelGamePlay*>(canvas->PanelGamePlay.Get()) : nullptr;
        UIGridOptions* menu = panel ? panel->GridOptions.Get() : nullptr;
        const bool open = menu && menu->gameObject()->activeInHierarchy();
        if (open && !wasOpen) {
            ++menus;
            const auto items = menu->Items();
            menuOverEnemy = items.size() == 3 && dynamic_cast<Enemy*>(items.front()->Info.TargetOFT.Get());
            if (!shot && c.timebomb) shot = Shot("timebomb_options.png");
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
    if (c.timebomb) {
        EXPECT_GT(menus, 0) << "no timebomb was played";
        EXPECT_TRUE(menuOverEnemy);
        EXPECT_TRUE(planted) << "no enemy got the bomb";
        EXPECT_TRUE(shot);
    } else {
        EXPECT_GT(zones, 0) << "no move choice was shown";
        EXPECT_EQ(menus, 0);
    }
    EXPECT_FALSE(zoneWasOpen || wasOpen) << "a choice was left open";
}

INSTANTIATE_TEST_SUITE_P(SeededFights, ChoiceCardEndToEndTest,
                         ::testing::Values(Case{"Trickster_FS", "pc_c3_att_timebomb", 20261229, true},
                                           Case{"Warrior_Hero", "pc_c1_shoveAside", 20261235, false}),
                         [](const auto& info) { return std::string(info.param.card); });

}  // namespace

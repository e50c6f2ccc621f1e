// A seeded fight of the lightning wizard, played by the driver, in which the charging-post
// upgrade picker (it has no cancel) and a post's move (it holds the player until a cell is
// picked) open at the first player turn: the driver passes both and the fight ends.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/floor_things/OFTChargingPile.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "support/FightDriver.h"
#include "support/TempDirCase.h"

namespace {

using PostChoicesEndToEndTest = TempDirCase<int>;

TEST_P(PostChoicesEndToEndTest, TheUpgradePickerAndAPostsMoveNeverStallTheFight) {
    fight_driver::Options o;
    o.character = "Wizard_Lightning";
    o.seed = static_cast<uint64_t>(GetParam());
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    eng::Ref<StageCtrl> stage;
    bool opened = false;
    auto run = [](const char* cls, Crdnt at, Param3Types p) {
        auto let = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>(cls);
        if (!let) return;
        let->crdnt = at;
        let->ParseParams(p);
        let->RunEffect();
    };
    o.onFirstPlayerTurn = [&] {
        Map64Ctrl* map = stage ? stage->MapCtrl.Get() : nullptr;
        Player* player = stage ? dynamic_cast<Player*>(stage->PlayerThing()) : nullptr;
        if (!map || !player) return;
        std::vector<Crdnt> free;
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(player->Crdnt, 3, true))
            if (map->CanStepInto(c)) free.push_back(c);
        if (free.size() < 2) return;
        run("LET_PlantChargePile", free[0], {"ChargingPile", 0, 0});
        run("LET_PlantChargePile", free[1], {"ChargingPile", 0, 0});
        run("LET_UpgradeChargePileUI", free[0], {"", 1, 0});
        run("LET_MoveChargePile", free[1], {"", 1, 0});
        opened = true;
    };
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    stage = driver.Stage();
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
}

INSTANTIATE_TEST_SUITE_P(ASeededFight, PostChoicesEndToEndTest, ::testing::Values(20261229));

}  // namespace

// A fight under chapter three's "Boss_DarkDragonKnight" configuration, named as the developer
// names a boss fight, started as the game starts one: the dragon on the board sets up its script;
// both thresholds crossed, the next round step lands the knight and merges them; saved to
// build/<preset>/screens/boss_dark_dragon_knight.png after the come-out, with the outer ring of
// black gas.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "game/combatants/Boss_DragonKnights.h"
#include "game/fight/FightSP_BossDarkKnight.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/NormalModeConfMGR.h"
#include "support/GameCtrlTap.h"

namespace {

class BossDarkDragonKnightScreenTest : public InFightTest {
protected:
    void TearDown() override {
        TestGameCtrl().HasFightStage = nullptr;
        InFightTest::TearDown();
    }
};

TEST_F(BossDarkDragonKnightScreenTest, TheMergedBossComesOutInTheOuterRingOfBlackGas) {
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(GenerateShippedBossFight(3, "Boss_DarkDragonKnight"));
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    auto* script = dynamic_cast<FightSP_BossDarkKnight*>(stage->SPCtrl.Get());
    ASSERT_TRUE(script);
    ASSERT_TRUE(script->TheDragon);
    TestGameCtrl().HasFightStage = [] { return true; };  // the game controller of a running fight
    script->NTFToRunDragonAndKnightPhase();
    script->NTFToRunDarkDragonKnightPhase();
    script->RunOnRoundStep();
    ASSERT_TRUE(StepUntil([&] { return script->BlackGasCircleLv == 1; }, 600));
    StepUntil([] { return false; }, 90);  // the colour back to white and the howl over
    Boss_DarkDragonKnight* ddk = script->DarkDragonKnight.Get();
    ASSERT_TRUE(ddk);
    EXPECT_GE(ddk->DefenseVal, 100);
    Map64Ctrl* grid = stage->MapCtrl.Get();
    int gas = 0;
    for (Crdnt c : FightSP_BossDarkKnight::BlackGasRing(0))
        if (grid->GetOnFloorThingTypeHere<TrapBlackGas>(c)) ++gas;
    EXPECT_GT(gas, 0);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/boss_dark_dragon_knight.png"));
}

}  // namespace

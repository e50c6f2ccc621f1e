// A fight under chapter one's "Boss_Witch" configuration, named as the developer names a boss
// fight, started as the game starts one: the witch and her cauldron on the board; saved to
// build/<preset>/screens/boss_witch.png.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Display.h"
#include "game/combatants/Servitor_Guo.h"
#include "game/map/NormalModeConfMGR.h"

namespace {

class BossWitchScreenTest : public InFightTest {};

TEST_F(BossWitchScreenTest, TheWitchFightShowsTheWitchAndHerCauldron) {
    FreeDeck(8);
    // The shipped configuration's witch fight, as the fixture's boss fight.
    ASSERT_NO_FATAL_FAILURE(GenerateShippedBossFight(1, "Boss_Witch"));
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    int witches = 0, cauldrons = 0;
    for (Enemy* e : stage->GetAllEnemies(true)) {
        if (dynamic_cast<Boss_Witch*>(e)) ++witches;
        if (auto* g = dynamic_cast<Servitor_Guo*>(e)) {
            ++cauldrons;
            EXPECT_TRUE(g->IsImmortal);
        }
    }
    EXPECT_EQ(witches, 1);
    EXPECT_EQ(cauldrons, 1);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/boss_witch.png"));
}

}  // namespace

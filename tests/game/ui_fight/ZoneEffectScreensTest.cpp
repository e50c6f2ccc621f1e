// A seeded chapter-one fight where an orc's shipped war cry raises the planned attack of an enemy
// beside it: the plan's text shows the new damage, and the board is saved for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GridMapUtils.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/panel/ActorHUDCtrl.h"

namespace {

// Closes the display before the base class takes the fight down, so the window opened for the
// picture does not outlast the test.
class ZoneEffectScreensTest : public InFightTest {
protected:
    void TearDown() override {
        eng::Display::Close();
        InFightTest::TearDown();
    }
};

TEST_F(ZoneEffectScreensTest, TheWarCryRaisesANeighboursPlan) {
    RegisterLogicEffectTables();  // as the boot does
    FreeDeck(8);
    ASSERT_NO_FATAL_FAILURE(GenerateFight(2));
    ASSERT_NO_FATAL_FAILURE(OpenFightView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    Map64Ctrl* map = stage->MapCtrl.Get();
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_GE(enemies.size(), 2u);
    Enemy* orc = enemies[0];
    Enemy* friendOrc = enemies[1];
    // The second stands beside the first.
    if (GridMapUtils::GetBlockCntDistance(orc->Crdnt, friendOrc->Crdnt) > 3) {
        bool moved = false;
        // Runs when the two enemies are more than 3 blocks apart. It takes the first cell within
        // radius 2 of the orc that can be entered, and the test ends if there is none.
        for (Crdnt c : GridMapUtils::GetAllGridsRadius(orc->Crdnt, 2, true))
            if (map->CanStepInto(c)) {
                // Taken off its old cell first and then set down on the new one, so the map does
                // not hold the enemy twice.
                map->RemoveOnFloorThing(friendOrc);
                friendOrc->SetMeAsSpawnedHere(c);
                moved = true;
                break;
            }
        ASSERT_TRUE(moved);
    }
    // One loader supplies both cards: the war cry goes to the first enemy and the smash to the
    // second.
    CardV3ConfLoader cards;
    cards.LoadCardsOfEnemy("e_013_orc");
    auto cry = cards.GetEnemyCardDefineByKey("ec_013_warCry");
    auto smash = cards.GetEnemyCardDefineByKey("ec_013_smash");
    ASSERT_TRUE(cry && smash);
    orc->runtimeAICards = {cry};
    friendOrc->runtimeAICards = {smash};
    // The smash is set as the planned card by hand, so the plan does not depend on what the enemy
    // would have chosen itself.
    friendOrc->ToRunCard = smash;
    friendOrc->RefreshDispPlan();
    const std::string before = EnemyPlanHUD::GetPlanTxt(*smash, friendOrc);
    // Read before the cry is played, because the checks below need the old damage: if it were 6,
    // the card's value must become 8 and the text must contain "8".
    const int dmg = smash->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->GetRuntimeDamageConstVal();

    CardV3Actuator::CardList list{cry};
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(orc, orc->Crdnt, &list, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(
        CardV3Actuator::GetActReleasePreview(orc, orc->Crdnt, orc->Crdnt, &list, nullptr, tiles, nullptr, nullptr));
    // Lets the cry play out and its effect reach the neighbour before the values are read again.
    eng::Engine::StepFrames(90);
    EXPECT_EQ(smash->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->GetRuntimeDamageConstVal(), dmg + 2);
    const std::string after = EnemyPlanHUD::GetPlanTxt(*smash, friendOrc);
    // Both text checks are needed: the new number might already have stood somewhere in the old
    // text, so the text must also have changed.
    EXPECT_NE(after, before);
    EXPECT_NE(after.find(std::to_string(dmg + 2)), std::string::npos) << after;

    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string dir = CG_SCREENS_DIR;
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(dir + "/zone_att_up.png"));
    std::printf("The war cry's raised plan beside the orc: %s/zone_att_up.png\n", dir.c_str());
}

}  // namespace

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
    eng::GameObject* shipped = eng::Templates::Instantiate("Prefabs/NormalModeCtrl");
    ASSERT_TRUE(shipped);
    ConfStageFight* witchFight = Fight("Chapter_1/EnemyAndDifficulty/Boss/Boss_Witch");
    bool found = false;
    for (ConfStageFight* c :
         shipped->GetComponent<NormalModeConfMGR>()->GetAllConfMBByPath<ConfStageFight>("Chapter_1/EnemyAndDifficulty/Boss"))
        if (c->ConfName() == "Boss_Witch") {
            witchFight->EnemyConfs = c->EnemyConfs;
            witchFight->EnemyTypePickRng = c->EnemyTypePickRng;
            witchFight->TotalFTPowThisFight = c->TotalFTPowThisFight;
            witchFight->TotalFTPowOnStage = c->TotalFTPowOnStage;
            found = true;
        }
    eng::DestroyImmediate(shipped);
    ASSERT_TRUE(found);
    StageGenParamDefine p;
    p.ChapterNo = 1;
    p.StageType = StageKinds::EStageType::Boss;
    p.IsBossStage = true;
    p.SpecifyConfName = "Boss_Witch";
    eng::Random::InitState(2024);
    data = StageGenerator::GenRandomStageData(p, witchFight);
    ASSERT_TRUE(data);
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

// A seeded chapter-one fight played by the driver with the walk-and-attack bear and slime of
// tests/data/behaviour_series added beside the stage's own enemies: their turns (decisions,
// walks, the held roar, the slime's escapes) keep the round loop going and the fight ends
// without a fault.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Template.h"
#include "game/behaviour_series/BSDefines.h"
#include "game/behaviour_series/WalkNAttackKinds.h"
#include "support/FightDriver.h"
#include "support/LogCapture.h"
#include "support/TempDirCase.h"

namespace {

using WalkNAttackFightEndToEndTest = TempDirCase<int>;

// The fixture enemy on the first free cell from the far row down, started for play.
EnemyWalkNAttack* AddWalker(StageCtrl& stage, const std::string& name) {
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/behaviour_series");
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Enemies/" + name, stage.OnFloorThingRuntimeParent.Get());
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    auto* e = go ? go->GetComponent<EnemyWalkNAttack>() : nullptr;
    Map64Ctrl* map = stage.MapCtrl.Get();
    if (!e || !map) return nullptr;
    for (int y = 7; y >= 0; --y)
        for (int x = 7; x >= 0; --x)
            if (map->CanStepInto({x, y}) && !map->GetOnFloorThingTypeHere<OnFloorThing>({x, y})) {
                e->SetMeAsSpawnedHere({x, y});
                e->HPCurr = e->HPMax;
                return e;
            }
    return nullptr;
}

TEST_P(WalkNAttackFightEndToEndTest, AFightWithTheBearAndTheSlimePlaysToItsEnd) {
    fight_driver::Options o;
    o.seed = static_cast<uint64_t>(GetParam());
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    fight_driver::Driver driver(o);
    std::string why;
    ASSERT_TRUE(driver.Start(why)) << why;
    // The enemy walk the fixture templates name.
    MoveBSDefineRowBase step;
    step.LocNameKey = "bs_mov_e_step1";
    step.MoveType = MoveBSDefineRowBase::EMoveType::EnemyOneStep;
    ASSERT_TRUE(GameAPPGlobal::Conf_MoveBS);
    GameAPPGlobal::Conf_MoveBS->MoveBSDefines.push_back(step);
    StageCtrl* stage = driver.Stage();
    ASSERT_TRUE(stage);
    auto* bear = AddWalker(*stage, "WnaBear");
    auto* slime = dynamic_cast<EnemySlimeX*>(AddWalker(*stage, "WnaSlime"));
    ASSERT_TRUE(bear && slime);
    bear->HPMax = bear->HPCurr = 8;
    slime->HPMax = slime->HPCurr = 4;
    LogCapture log;
    const fight_driver::Report r = driver.Play();
    SCOPED_TRACE(r.Describe());
    // Both took turns: the slime past its threshold escapes on each of its turns.
    EXPECT_GE(log.Count("WnaBear EndMyTurn"), 1);
    EXPECT_GE(log.Count("Session Start - Tip Escape"), 1);
    EXPECT_TRUE(r.faults.empty());
    EXPECT_NE(r.end, fight_driver::Report::End::None);
    EXPECT_TRUE(r.stageGone);
}

INSTANTIATE_TEST_SUITE_P(ASeededFight, WalkNAttackFightEndToEndTest, ::testing::Values(20261227));

}  // namespace

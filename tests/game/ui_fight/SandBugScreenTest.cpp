// A generated chapter-two board with a big sand bug laid on it after the start, its whirl of
// moving sands around it; saved to build/<preset>/screens/sand_bug.png.
#include <filesystem>

#include "InFightFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Display.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/TrapSand.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/NormalModeCtrl.h"

namespace {

// Generates a board from a setup with one enemy type, starts the fight on it and only then spawns
// the bug, so the test does not rely on the generator to place one. The setup and the chapter
// number are set before generation, and the board data is ready before the fight starts.
class SandBugScreenTest : public InFightTest {};

TEST_F(SandBugScreenTest, AChapterTwoBoardShowsTheBugInItsWhirl) {
    FreeDeck(8);
    auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    conf->EnemyConfs.assign(1, E("Grunt"));
    conf->EnemyTypePickRng = {1, 1};
    run->ChapterNo = 2;
    StageGenParamDefine p;
    p.ChapterNo = 2;
    // Seeded right before generation, so each run draws from the same random sequence.
    eng::Random::InitState(2024);
    data = StageGenerator::GenRandomStageData(p, conf);
    ASSERT_TRUE(data);
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_TRUE(map);
    // The free cell nearest the middle, away from the player.
    Crdnt at{-1, -1};
    // Keeps the closest cell to {4, 4} so far; at.x < 0 accepts the first fit, and the strict <
    // keeps the earlier cell on a tie. A distance above 1 leaves out the player's own cell and
    // those next to it.
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (map->CanStepInto(c) && GridMapUtils::GetBlockCntDistance(c, player->Crdnt) > 1 &&
            (at.x < 0 || GridMapUtils::GetBlockCntDistance(c, {4, 4}) < GridMapUtils::GetBlockCntDistance(at, {4, 4})))
            at = c;
    ASSERT_GE(at.x, 0);
    auto* bug = PoolFactory::Instance()->Spawn<TrapBigSandBug>("Prefabs/OnMapThings/Comm/Traps/Trap_BigSandBug",
                                                               stage->OnFloorThingRuntimeParent.Get());
    ASSERT_TRUE(bug);
    bug->SetMeAsSpawnedHere(at);
    StepUntil([&] { return !bug->RelMoveSandTraps.empty(); }, 30);
    // The wait above ends at the first sand trap or after its limit, and its result is not used;
    // this count decides.
    EXPECT_GE(bug->RelMoveSandTraps.size(), 4u);
    StepUntil([] { return false; }, 20);
    std::filesystem::create_directories(CG_SCREENS_DIR);
    eng::Display::RenderNow();
    const std::string path = std::string(CG_SCREENS_DIR) + "/sand_bug.png";
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("%s\n", path.c_str());
    SaveAndCheckBoardShot("sand_bug.png");
}

}  // namespace

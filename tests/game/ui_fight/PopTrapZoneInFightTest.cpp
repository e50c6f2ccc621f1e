// A popped arrow trap in a started fight, hovered in the player's idle turn: its four lines show
// as the enemies' attack slices on the board; the shot is saved as screens/pop_trap_zone.png.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/PoolFactory.h"
#include "game/floor_things/TrapPopTriggered.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

// Spawns the trap on a free cell, pops it, calls its hover handler directly and checks that each
// highlight slice is active before the picture is saved. The card loader is a global that may be
// unset: SetUp creates one only in that case, and TearDown puts back the pointer found at the
// start, so later tests see the same state. The display is closed before the base fixture is torn
// down.
class PopTrapZoneInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        keptLoader = GameAPPGlobal::CardV3Loader;
        if (!GameAPPGlobal::CardV3Loader) {
            GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
            GameAPPGlobal::CardV3Loader->Init();
        }
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    }
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::CardV3Loader = keptLoader;
        InFightTest::TearDown();
    }
    std::shared_ptr<CardV3ConfLoader> keptLoader;
};

TEST_F(PopTrapZoneInFightTest, AHoveredPoppedArrowTrapShowsItsFourLines) {
    Map64Ctrl* map = stage->MapCtrl.Get();
    ASSERT_TRUE(map);
    // A free cell two steps from the player, so the zone crosses the middle of the board.
    Crdnt at{-1, -1};
    // The first free cell wins, tried in the order +x, -x, +y, -y. The bounds are tested before
    // CanStepInto: for a player at x = 1 the second candidate has x = -1 and is dropped without
    // asking the map.
    for (Crdnt c : {Crdnt{player->Crdnt.x + 2, player->Crdnt.y}, Crdnt{player->Crdnt.x - 2, player->Crdnt.y},
                    Crdnt{player->Crdnt.x, player->Crdnt.y + 2}, Crdnt{player->Crdnt.x, player->Crdnt.y - 2}})
        if (c.x >= 0 && c.x < 8 && c.y >= 0 && c.y < 8 && map->CanStepInto(c)) {
            at = c;
            break;
        }
    ASSERT_GE(at.x, 0) << "no free cell near the player";
    auto* trap = PoolFactory::Instance()->Spawn<TrapPop_Arrows>("Prefabs/OnMapThings/Comm/Traps/TrapPop_Arrows",
                                                                stage->OnFloorThingRuntimeParent.Get());
    ASSERT_TRUE(trap);
    trap->SetMeAsSpawnedHere(at);
    StepUntil([] { return false; }, 12);
    trap->PopAndReady();
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }));
    trap->OnHoverDo();
    // The zone is checked only after OnHoverDo, and this assertion guards the reads of its slices
    // below.
    ASSERT_TRUE(trap->actionHLZoneCtrl);
    EXPECT_FALSE(trap->actionHLZoneCtrl->GetAllInfoInSlices().empty());
    StepUntil([] { return false; }, 20);
    for (const auto& slice : trap->actionHLZoneCtrl->HLSlices) {
        // Both pointers are asserted because the next line reads through them.
        ASSERT_TRUE(slice && slice->SR);
        EXPECT_TRUE(slice->SR->gameObject()->activeInHierarchy());
    }
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/pop_trap_zone.png";
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("%s\n", path.c_str());
    SaveAndCheckBoardShot("pop_trap_zone.png");
}

}  // namespace

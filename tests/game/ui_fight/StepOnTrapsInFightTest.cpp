// Step-on traps in a started chapter-one fight: a hovered ice mine lights the nine cells it
// threatens in the player step, and not while a selected card aims at its cell (the hovered zone
// is saved to build/<preset>/screens/ice_mine_zone.png); the trickster's shipped cards plant
// poison patches and a void spike under an enemy.
#include <filesystem>

#include "engine/render/Display.h"
#include "game/cards/CardTileEffects.h"
#include "game/core/GridMapUtils.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/map/HighlightTiles.h"
#include "game/map/Map64Ctrl.h"
#include "game/ui_fight/InFightFixture.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "support/CellPoint.h"

namespace {

// Drives a real fight frame by frame and reads the outcome from the board's own objects. The mine
// is planted by running a plant effect directly, while the patches and the spike come from cards
// played out of a dealt deck. Each test brings the fight to the player's step before it touches
// the map, because the fixture's stage, player and hand are used from there on. Effects are queued
// on the stage, so checks follow a wait or a few stepped frames.
class StepOnTrapsInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
        GameAPPGlobal::EnsureConfLoader<CardV3Define>();
    }
    void TearDown() override {
        // The display is closed before the base fixture takes the fight down.
        eng::Display::Close();
        InFightTest::TearDown();
    }
};

TEST_F(StepOnTrapsInFightTest, AHoveredMineLightsItsZoneUnlessASelectedCardAimsAtIt) {
    FreeDeck(10);
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    Map64Ctrl* map = stage->MapCtrl.Get();
    // The off-board pair marks "nothing found". The loop has no break, so the last free neighbour
    // wins, and the check after it stops the test if all four were blocked.
    Crdnt at{-1, -1};
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false)) {
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && (!list || list->empty())) at = c;
    }
    ASSERT_NE(at, (Crdnt{-1, -1})) << "a free cell beside the player";
    LET_PlantTrap plant;
    plant.ParseParams({"Trap_IceMine", 99, 0});
    plant.crdnt = at;
    plant.RunEffect();
    auto* mine = map->GetOnFloorThingTypeHere<TrapIceMine>(at);
    ASSERT_TRUE(mine);
    // Planting may leave actions running, so the stage must be idle before the hover is judged.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 300));

    map->SetHoverPos(WorldPointOfCell(*map, at));
    // The wait's own result is dropped; the assertion after it decides whether the zone appeared
    // within the limit.
    StepUntil([&] { return mine->actionHLZoneCtrl; }, 10);
    ASSERT_TRUE(mine->actionHLZoneCtrl);
    EXPECT_EQ(mine->actionHLZoneCtrl->GetAllInfoInSlices().size(), mine->WarningAreaForPlayer()->size());
    std::filesystem::create_directories(CG_SCREENS_DIR);
    const std::string path = std::string(CG_SCREENS_DIR) + "/ice_mine_zone.png";
    eng::Display::RenderNow();
    EXPECT_TRUE(eng::Display::SaveScreenshot(path));
    std::printf("The board: %s\n", path.c_str());

    // The mirrored cell is a sure way off the mine: from {3, 4} the pointer goes to {4, 3}. A
    // coordinate and 7 minus itself can never be equal whole numbers, so both always change.
    map->SetHoverPos(WorldPointOfCell(*map, {7 - at.x, 7 - at.y}));
    StepUntil([&] { return !mine->actionHLZoneCtrl; }, 10);
    EXPECT_FALSE(mine->actionHLZoneCtrl) << "dark when the pointer leaves";

    // A card selected: its placeable zone covers the mine's cell, and the hover lights nothing.
    auto cards = hand->GetAllHandCardSeq();
    ASSERT_FALSE(cards.empty());
    cards.front()->RunTapEvent();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    // Without this the dark mine below would prove nothing, since the rule concerns a card whose
    // zone includes the mine's cell.
    ASSERT_TRUE(player->IsInPlacableHLZone(at));
    map->SetHoverPos(WorldPointOfCell(*map, at));
    // An absence cannot be waited for, so a few frames are given in which a wrongly lit zone would
    // show up.
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(mine->actionHLZoneCtrl);
}

TEST_F(StepOnTrapsInFightTest, TheTricksterPlantsPoisonPatchesAndAVoidSpikeUnderAnEnemy) {
    ASSERT_NO_FATAL_FAILURE(
        ShippedDeck({"Trickster/Tactics/pc_c3_skl_poisonPatch", "Trickster/Attack/pc_c3_att_voidSpike"}));
    sess->CharactorCategoryKey = "Trickster";
    sess->CharactorNameKey = "Trickster";
    ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    // Both cards are paid for from these points, set by hand so that the test does not hang on
    // what the turn granted.
    player->ActionPointCurr = 3;
    Map64Ctrl* map = stage->MapCtrl.Get();
    // The predicate accepts whichever cell is offered; the one actually used comes back and
    // becomes the centre for the distance checks.
    const Crdnt patchAt = PlayCard("pc_c3_skl_poisonPatch", [](Crdnt) { return true; });
    auto patches = map->GetAllOnMapByType<TrapSPPoison>();
    EXPECT_FALSE(patches.empty());
    for (auto* p : patches) {
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(p->Crdnt, patchAt), 2);
        EXPECT_EQ(p->LifeTime, 2);
    }

    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    eng::Ref<Enemy> grunt = enemies.front();
    // The enemy is brought next to the player so that the spike can be aimed at it. The first
    // neighbour that can be stepped into is taken, and the break keeps it from being moved again.
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c)) {
            map->TransOnFloorThing(grunt, c);
            break;
        }
    // The reference is tested before its cell is read, so an enemy that is gone simply matches no
    // cell.
    const Crdnt hit = PlayCard("pc_c3_att_voidSpike", [&](Crdnt c) { return grunt && c == grunt->Crdnt; });
    EXPECT_NE(map->GetOnFloorThingTypeHere<TrapVoidSpike>(hit), nullptr);
}

}  // namespace

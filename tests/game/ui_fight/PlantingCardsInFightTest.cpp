// The shipped planting cards played by hand in a started fight: the starshield's stars and the fire
// wizard's small fires land on the board, the fire wizard blows up and converts fires, the
// trickster sells a trap, and a chapter-one boomer's blast sprays fire around the player. The boards are saved to build/<preset>/screens/stars.png, small_fires.png and
// fire_spray.png.
// The trickster's poison patches and void spike land too, and a hovered ice mine lights its zone
// (saved to ice_mine_zone.png) unless a selected card aims at its cell.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/render/Display.h"
#include "game/cards/CardV3Actuator.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/combatants/StarshieldPlayerCtrl.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/ObjectMaker.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/cards/CardTileEffects.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/InFightFixture.h"
#include "support/CellPoint.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/HighlightTiles.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/DamageTraps.h"

namespace {

// The cases search the live board for their cells instead of naming fixed coordinates, then look
// up what landed through the map's typed queries.
class PlantingCardsInFightTest : public InFightTest {
protected:
    // Each case still deals its own deck and starts its own fight, in that order, before it reads
    // stage or player.
    void SetUp() override {
        InFightTest::SetUp();
        UseShippedEffects();
    }
    // An open cell without things, on a floor the fires may take.
    bool Empty(Crdnt c) {
        // Static, so the list is built once and the pointer handed to IsFloorInTheList stays valid
        // on later calls.
        static const std::vector<std::string> water{"Water"};
        Map64Ctrl* map = stage->MapCtrl.Get();
        // The list may be null as well as empty; both count as a cell without things.
        auto* list = map->GetOnFloorThingsByCrdnt(c);
        return map->CanStepInto(c) && (!list || list->empty()) && !map->IsFloorInTheList(c, &water);
    }
    // Stars already being destroyed are skipped, so one that is still listed while it goes does
    // not raise the count.
    int Stars() {
        int n = 0;
        for (OFTStar* s : stage->MapCtrl->GetAllOnMapByType<OFTStar>()) n += s->IsDestroying() ? 0 : 1;
        return n;
    }
    // Saves the current board for a person to look at. A failed save marks the case as failed but
    // lets it run on, because the check is an EXPECT.
    void Shot(const std::string& file) {
        std::filesystem::create_directories(CG_SCREENS_DIR);
        const std::string path = std::string(CG_SCREENS_DIR) + "/" + file;
        // Draws first, so the picture shows the board as it stands after the last play.
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(path));
        std::printf("The board: %s\n", path.c_str());
    }
};

// The star count is the thread through this case: 1 after the drop, 2 after the toss, 4 after the
// burst adds two more.
TEST_F(PlantingCardsInFightTest, TheVagrantDropsTossesAndBurstsStarsOntoTheBoard) {
    // A fatal assertion inside a helper only leaves that helper, so the wrapper is what stops the
    // case when the deck cannot be dealt.
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Warrior_Vagrant/Attack/pc_c1_att_starBurst",
                                         "Warrior_Defense/Tactics/pc_c1B_skl_starHere",
                                         "Warrior_Defense/Tactics/pc_c1B_skl_throwStar",
                                         "Warrior_Vagrant/Tactics/pc_c1_skl_recallKnives",
                                         "Warrior_Defense/Ability/pc_c1B_ab_starLife"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Warrior", "Warrior_Vagrant"));
    ASSERT_TRUE(player->StarshieldCtrl);
    Map64Ctrl* map = stage->MapCtrl.Get();
    // PlayCard puts the cells the card offers to the predicate and returns the one played. The
    // later checks measure from that returned cell.
    const Crdnt here = PlayCard("pc_c1B_skl_starHere", [&](Crdnt c) { return Empty(c); });
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<OFTStar>(here));
    EXPECT_EQ(Stars(), 1);
    const Crdnt tossed = PlayCard("pc_c1B_skl_throwStar", [&](Crdnt c) { return Empty(c); });
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(tossed, player->Crdnt), 3);
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<OFTStar>(tossed));
    EXPECT_EQ(Stars(), 2);
    // The burst hits the grunt, brought beside the player, and pops two stars within one cell of it.
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    // The reference turns false once the enemy is destroyed, which the burst may cause; a raw
    // pointer would dangle in the checks after it.
    eng::Ref<Enemy> grunt = enemies.front();
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c) && !map->GetOnFloorThingTypeHere<OFTStar>(c)) {
            map->TransOnFloorThing(grunt, c);
            break;
        }
    ASSERT_EQ(GridMapUtils::GetBlockCntDistance(grunt->Crdnt, player->Crdnt), 1);
    // Health and defence are summed, so a hit that is wholly absorbed by defence still shows as a
    // drop.
    const int gruntHP = grunt->HPCurr + grunt->DefenseVal;
    const Crdnt burst = PlayCard("pc_c1_att_starBurst", [&](Crdnt c) { return c == grunt->Crdnt; });
    // The empty reference has to be tested first, since the other two conditions read through it.
    // A grunt that is gone or dead counts as hit.
    EXPECT_TRUE(!grunt || grunt->HasDead() || grunt->HPCurr + grunt->DefenseVal < gruntHP);
    EXPECT_EQ(Stars(), 4);
    int near = 0;
    // The dropped and the tossed star are told apart by their cells; whatever remains must come
    // from the burst. Distance is taken from the played cell because the grunt may no longer
    // exist.
    for (OFTStar* s : map->GetAllOnMapByType<OFTStar>())
        if (s->Crdnt != here && s->Crdnt != tossed) {
            ++near;
            EXPECT_LE(GridMapUtils::GetBlockCntDistance(s->Crdnt, burst), 1);
        }
    EXPECT_EQ(near, 2);
    EXPECT_GT(player->StarshieldCtrl->StarProduceRoundsDict.size(), 0u);
    Shot("stars.png");
    eng::Display::Close();
}

// The two cards are told apart by their extra damage, 3 for the single fire and 2 for the cross.
// One ember and five cross cells make the final count of 6.
TEST_F(PlantingCardsInFightTest, TheFireWizardSetsAnEmberAndAFireCross) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Wizard_Fire/Tactics/pc_c2A_skl_smallFire",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireCross",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_blueFire",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_firePath",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireSeed"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Wizard", "Wizard_Fire"));
    player->ActionPointCurr = 3;  // a wizard starts at none and gains them by its cards
    Map64Ctrl* map = stage->MapCtrl.Get();
    const Crdnt ember = PlayCard("pc_c2A_skl_smallFire", [&](Crdnt c) { return Empty(c); });
    auto* fire = map->GetOnFloorThingTypeHere<TrapSmallFire>(ember);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->ExtraDmg, 3);
    EXPECT_TRUE(fire->IsFromPlayer);
    // The cross on a cell whose four neighbours are open lands on five cells.
    const Crdnt cross = PlayCard("pc_c2A_skl_fireCross", [&](Crdnt c) {
        const auto cells = GridMapUtils::GetNB4Grid(c, true);
        // A cross centred at least 3 away keeps its arms at least 2 from the ember, so no cell is
        // shared and the counts add up. Fewer than five cells in the list would mean a cross with
        // an arm missing.
        if (GridMapUtils::GetBlockCntDistance(c, ember) < 3 || cells.size() < 5) return false;
        return std::all_of(cells.begin(), cells.end(), [&](Crdnt n) { return Empty(n); });
    });
    for (Crdnt n : GridMapUtils::GetNB4Grid(cross, true)) {
        auto* f = map->GetOnFloorThingTypeHere<TrapSmallFire>(n);
        ASSERT_TRUE(f) << n.x << "," << n.y;
        EXPECT_EQ(f->ExtraDmg, 2);
    }
    EXPECT_EQ(map->GetAllOnMapByType<TrapSmallFire>().size(), 6u);
    Shot("small_fires.png");
    eng::Display::Close();
}

// The cross supplies the fires for both later cards: the blast uses up the centre, the conversion
// takes one of the arms.
TEST_F(PlantingCardsInFightTest, TheFireWizardBlowsUpOneFireAndTurnsAnotherIntoASpirit) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Wizard_Fire/Tactics/pc_c2A_skl_smallFire",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireCross",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireBlast",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireGhost",
                                         "Wizard_Fire/Tactics/pc_c2A_skl_fireSeed"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Wizard", "Wizard_Fire"));
    player->ActionPointCurr = 5;
    Map64Ctrl* map = stage->MapCtrl.Get();
    const Crdnt cross = PlayCard("pc_c2A_skl_fireCross", [&](Crdnt c) {
        const auto cells = GridMapUtils::GetNB4Grid(c, true);
        // With no ember here the distance is kept from the player instead: at 3 or more, the arms
        // stay at least 2 cells away.
        if (GridMapUtils::GetBlockCntDistance(c, player->Crdnt) < 3 || cells.size() < 5) return false;
        return std::all_of(cells.begin(), cells.end(), [&](Crdnt n) { return Empty(n); });
    });
    ASSERT_EQ(map->GetAllOnMapByType<TrapSmallFire>().size(), 5u);
    // Only burning cells are offered; the blast takes its fire away.
    const Crdnt blown = PlayCard("pc_c2A_skl_fireBlast", [&](Crdnt c) { return c == cross; });
    EXPECT_EQ(blown, cross);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<TrapSmallFire>(cross), nullptr);
    // Passing false leaves the centre out, so the front cell is an arm of the cross and not the
    // one just blown up.
    const Crdnt side = GridMapUtils::GetNB4Grid(cross, false).front();
    const Crdnt spirit = PlayCard("pc_c2A_skl_fireGhost", [&](Crdnt c) { return c == side; });
    EXPECT_EQ(spirit, side);
    EXPECT_NE(map->GetOnFloorThingTypeHere<TrapFireGhost>(side), nullptr);
}

// The trap is planted by running the effect directly, so the deck needs no planting card and the
// trap's cell is known beforehand.
TEST_F(PlantingCardsInFightTest, TheTricksterSellsATrapAndOnlyTrapsAreOffered) {
    ASSERT_NO_FATAL_FAILURE(ShippedDeck({"Trickster/Tactics/pc_c3_skl_rmvTrapMoney", "Trickster/Tactics/pc_c3_skl_sneak",
                                         "Trickster/Tactics/pc_c3_skl_rmvTrap"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster"));
    player->ActionPointCurr = 3;
    Map64Ctrl* map = stage->MapCtrl.Get();
    // An off-board value stands for "none found", and the assertion after the search stops the
    // case if it is still there.
    Crdnt at{-1, -1};
    for (Crdnt c : GridMapUtils::GetFullMapCrdnts())
        if (Empty(c) && GridMapUtils::GetBlockCntDistance(c, player->Crdnt) > 1) {
            at = c;
            break;
        }
    ASSERT_NE(at, (Crdnt{-1, -1}));
    // The cell and the parameters have to be set before RunEffect, which plants on the spot; the
    // trap is looked up on the very next line.
    auto plant = ObjectMaker::MakeObjectByName<LogicEffectOnMapTile>("LET_PlantTrap");
    plant->crdnt = at;
    plant->ParseParams(Param3Types{"Trap_BearTrap", 0, 0});
    plant->RunEffect();
    ASSERT_NE(map->GetOnFloorThingTypeHere<OFTTrap>(at), nullptr);
    // Read after planting and just before the play, so the difference of 12 belongs to the sale.
    const int money = sess->Money;
    bool onlyTraps = true;
    // The predicate also works as a probe: each cell it is asked about must hold a trap, while
    // only the planted one is accepted. A single trapless cell turns onlyTraps false for good.
    const Crdnt sold = PlayCard("pc_c3_skl_rmvTrapMoney", [&](Crdnt c) {
        onlyTraps = onlyTraps && map->GetOnFloorThingTypeHere<OFTTrap>(c) != nullptr;
        return c == at;
    });
    EXPECT_TRUE(onlyTraps);
    EXPECT_EQ(sold, at);
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTTrap>(at), nullptr);
    EXPECT_EQ(sess->Money, money + 12);
}

// No hand card is played here: the enemy's own card is run through the actuator, from highlighted
// tiles to release preview to execution.
TEST_F(PlantingCardsInFightTest, AChapterOneBoomersBlastSpraysFireAroundThePlayer) {
    ASSERT_NO_FATAL_FAILURE(FreeDeck(5));
    ASSERT_NO_FATAL_FAILURE(GenerateFight(1, "Enemy015_Boomer"));
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(ReachPlay());
    // Stays empty when no enemy's prefab name matches, which the assertion below catches.
    eng::Ref<Enemy> boomer;
    for (Enemy* e : stage->GetAllEnemies(true))
        if (e->PrefabFrom.find("Boomer") != std::string::npos) boomer = e;
    ASSERT_TRUE(boomer);
    Map64Ctrl* map = stage->MapCtrl.Get();
    // The boomer beside the player, the player's other neighbours open where the map allows.
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (map->CanStepInto(c)) {
            map->TransOnFloorThing(boomer, c);
            break;
        }
    ASSERT_EQ(GridMapUtils::GetBlockCntDistance(boomer->Crdnt, player->Crdnt), 1);
    // The shipped card index, for the enemy's card and the neutral drops; dropped at the end.
    auto loader = std::make_shared<CardV3ConfLoader>();
    loader->Init();
    GameAPPGlobal::CardV3Loader = loader;
    // The destructor clears the global loader on every way out of the case, including an early
    // return from a failed assertion, so the next case does not inherit it.
    struct Drop {
        ~Drop() { GameAPPGlobal::CardV3Loader = nullptr; }
    } drop;
    // The enemy's cards are loaded before the lookup by key, and the result is checked for null
    // before its fields are read.
    loader->LoadCardsOfEnemy(boomer->NameKey);
    CardV3Actuator::CardList cards{loader->GetEnemyCardDefineByKey("ec_015_explode")};
    ASSERT_TRUE(cards.front());
    // The fire counts at the end rest on this effect, so a card that carries another one stops the
    // case here.
    ASSERT_EQ(cards.front()->TriggerEffectOnMapTile.ClassName, "LET_FireSputtering");
    const int hp = player->HPCurr + player->DefenseVal;
    // The tiles are worked out from the boomer's cell, and the preview then aims the same card
    // list at the player's cell.
    auto tiles = CardV3Actuator::GetPlaceableHLTilesUtil(boomer.Get(), boomer->Crdnt, &cards, nullptr, nullptr);
    CardV3Actuator::ExecuteCards(CardV3Actuator::GetActReleasePreview(boomer.Get(), boomer->Crdnt, player->Crdnt,
                                                                      &cards, nullptr, tiles, nullptr, nullptr));
    EXPECT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 900));
    // The condition is never true, so this simply runs thirty more steps after the stage has gone
    // idle; its result is ignored on purpose.
    StepUntil([] { return false; }, 30);
    EXPECT_LT(player->HPCurr + player->DefenseVal, hp);
    // Two drops on two of the player's neighbours: a small fire where one could land.
    int fires = 0;
    for (TrapSmallFire* f : map->GetAllOnMapByType<TrapSmallFire>())
        if (!f->IsDestroying()) {
            ++fires;
            EXPECT_TRUE(GridMapUtils::IsNBGridCircle(f->Crdnt, player->Crdnt)) << f->Crdnt.x << "," << f->Crdnt.y;
        }
    EXPECT_GE(fires, 1);
    EXPECT_LE(fires, 2);
    Shot("fire_spray.png");
    eng::Display::Close();
}

// Both cards are judged from the cell they were played on: patches lie within 2 cells of it, and
// the spike stands right on it.
TEST_F(PlantingCardsInFightTest, TheTricksterPlantsPoisonPatchesAndAVoidSpikeUnderAnEnemy) {
    ASSERT_NO_FATAL_FAILURE(
        ShippedDeck({"Trickster/Tactics/pc_c3_skl_poisonPatch", "Trickster/Attack/pc_c3_att_voidSpike"}));
    ASSERT_NO_FATAL_FAILURE(StartAs("Trickster", "Trickster"));
    player->ActionPointCurr = 3;
    Map64Ctrl* map = stage->MapCtrl.Get();
    // Any offered cell will do, since the checks are relative to the one returned.
    const Crdnt patchAt = PlayCard("pc_c3_skl_poisonPatch", [](Crdnt) { return true; });
    auto patches = map->GetAllOnMapByType<TrapSPPoison>();
    // Without this check an empty list would pass the loop below unnoticed.
    EXPECT_FALSE(patches.empty());
    for (auto* p : patches) {
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(p->Crdnt, patchAt), 2);
        EXPECT_EQ(p->LifeTime, 2);
    }
    auto enemies = stage->GetAllEnemies(true);
    ASSERT_FALSE(enemies.empty());
    eng::Ref<Enemy> grunt = enemies.front();
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && map->CanStepInto(c)) {
            map->TransOnFloorThing(grunt, c);
            break;
        }
    // The reference is tested before use, and the spike is looked up at the returned cell, so a
    // killed enemy does not break the check.
    const Crdnt hit = PlayCard("pc_c3_att_voidSpike", [&](Crdnt c) { return grunt && c == grunt->Crdnt; });
    EXPECT_NE(map->GetOnFloorThingTypeHere<TrapVoidSpike>(hit), nullptr);
}

// Three hovers in turn: on the mine it lights, away from it the zone goes, and back on it with a
// card selected it stays dark. The dark state after the second step is what gives the third its
// meaning.
TEST_F(PlantingCardsInFightTest, AHoveredIceMineLightsItsZoneUnlessASelectedCardAimsAtIt) {
    ASSERT_NO_FATAL_FAILURE(FreeDeck(10));
    ASSERT_NO_FATAL_FAILURE(PlayInBoardView(1));
    Map64Ctrl* map = stage->MapCtrl.Get();
    Crdnt at{-1, -1};
    for (Crdnt c : GridMapUtils::GetNB4Grid(player->Crdnt, false))
        if (GridMapUtils::IsInMap(c) && Empty(c)) at = c;
    ASSERT_NE(at, (Crdnt{-1, -1})) << "a free cell beside the player";
    LET_PlantTrap plant;
    plant.ParseParams({"Trap_IceMine", 99, 0});
    plant.crdnt = at;
    plant.RunEffect();
    auto* mine = map->GetOnFloorThingTypeHere<TrapIceMine>(at);
    ASSERT_TRUE(mine);
    // Lets the planting settle before the pointer arrives.
    ASSERT_TRUE(StepUntil([&] { return stage->IsNothingRunningByAction(true); }, 300));

    map->SetHoverPos(WorldPointOfCell(*map, at));
    // The wait's result is dropped; the assertion after it decides, and it also guards the reads
    // through the zone.
    StepUntil([&] { return mine->actionHLZoneCtrl; }, 10);
    ASSERT_TRUE(mine->actionHLZoneCtrl);
    EXPECT_EQ(mine->actionHLZoneCtrl->GetAllInfoInSlices().size(), mine->WarningAreaForPlayer()->size());
    Shot("ice_mine_zone.png");
    // The cell mirrored through the board's middle: {2, 5} gives {5, 2}. As 7 is odd, no
    // coordinate maps to itself, so the pointer surely leaves the mine.
    map->SetHoverPos(WorldPointOfCell(*map, {7 - at.x, 7 - at.y}));
    StepUntil([&] { return !mine->actionHLZoneCtrl; }, 10);
    EXPECT_FALSE(mine->actionHLZoneCtrl) << "dark when the pointer leaves";

    // A card selected: its placeable zone covers the mine's cell, and the hover lights nothing.
    auto cards = hand->GetAllHandCardSeq();
    ASSERT_FALSE(cards.empty());
    cards.front()->RunTapEvent();
    ASSERT_TRUE(player->CoreActionPlacableHLZoneCtrl);
    // If the card's zone missed the mine's cell, staying dark would not show that the selection
    // suppresses it.
    ASSERT_TRUE(player->IsInPlacableHLZone(at));
    map->SetHoverPos(WorldPointOfCell(*map, at));
    // Nothing is expected to appear, so there is no condition to wait for; a few frames give a
    // wrong zone the chance to show.
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(mine->actionHLZoneCtrl);
    eng::Display::Close();
}

}  // namespace

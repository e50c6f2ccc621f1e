// Building a live grid from stage data: floors, things and their loot, the player by start
// situation, the enemies' turn order, bad tiles, and the stage-start enemy placement.
#include <algorithm>
#include <iostream>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/creatures/NPCInStage.h"
#include "game/fight/StageCtrl.h"
#include "game/floor_things/OFTChest.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorTile.h"
#include "game/map/Map64Ctrl.h"
#include "game/map/StageGenerator.h"
#include "game/run/NormalModeCtrl.h"
#include "support/BoardShot.h"
#include "support/FightStageObjects.h"
#include "support/CurrentFight.h"

// Feeds hand-written tile data to the live grid controller and checks which floors, things,
// enemies and player end up on the cells. The fixture makes a new stage, map and player in each
// SetUp, and a map accepts only one build, so tests that loop over cases call TearDown and SetUp
// themselves. Templates and tile flags have to be in place before the build, because placement and
// error reporting happen during it. Results are then read back through the map, the player
// reference and the captured log lines.
class BuildGridTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stage = MakeFightStageObjects();
        map = stage->MapCtrl.Get();
        // PlayerByStartSituation reads this position back for the Normal start, which shows that
        // the player waits there and not on its marker cell.
        auto* init = eng::GameObject::Create("PlayerInitPos", stage->gameObject());
        init->transform().SetPosition({-20, -20});
        stage->PlayerInitPos = init;
        // The player shares its parent with the things the build creates. The turn-order test
        // reads that parent's children, but asks for Enemy components, so the player does not show
        // up in its list.
        auto* p = eng::GameObject::Create("Player", stage->OnFloorThingRuntimeParent.Get());
        player = p->AddComponent<Player>();
        stage->PlayerRuntime = player;
        // The lambda reads the stage member when it is called, so it follows the new stage that a
        // repeated SetUp puts there. TearDown replaces it with nullptr before the base class
        // cleans up.
        MakeFightCurrent([this] { return stage.Get(); });
        // Writes a template with a single component of the given type and a single field. The name
        // becomes the last part of the path that tile data uses to ask for the thing.
        auto thing = [&](const std::string& name, const char* type, bool canStepIn) {
            WriteTemplate("Prefabs/OnMapThings/Test/" + name,
                          {{"name", name}, {"components", {{{"type", type}, {"fields", {{"CanStepIn", canStepIn}}}}}}});
        };
        thing("Rock", "OnFloorThing", false);
        thing("Chest", "OFTChest", false);
        thing("Jar", "OFTContainer", false);
        thing("Npc", "NPCInStage", false);
        thing("Trap", "OFTTrap", true);
        thing("Nothing", "FloorTileAttachment", true);  // a template without a thing
    }
    void TearDown() override {
        MakeFightCurrent(nullptr);
        StageTest::TearDown();
    }

    // All grass, with things at cells.
    StageGenerator::StageGenerateData Data(std::vector<std::pair<Crdnt, std::string>> things = {}) {
        StageGenerator::StageGenerateData d;
        for (Crdnt c : GridMapUtils::GetFullMapCrdnts()) {
            MapGenTileData t;
            t.Crdnt = c;
            t.FloorName = "GrassLand";
            for (auto& [at, path] : things)
                if (at == c) t.OnFloorThingPath = path;
            d.TileDataList.push_back(t);
        }
        return d;
    }
    // Gives a reference into the tile list, so a test can change a tile in place before the build.
    // The cell must be in the list, since the search result is dereferenced without a check, and
    // the list must not grow while the reference is in use.
    MapGenTileData& At(StageGenerator::StageGenerateData& d, Crdnt c) {
        return *std::find_if(d.TileDataList.begin(), d.TileDataList.end(), [&](auto& t) { return t.Crdnt == c; });
    }
    // Null means that no enemy stands on the cell, and the placement tests use that to see whether
    // an enemy left its cell.
    Enemy* EnemyAt(Crdnt c) { return map->GetOnFloorThingTypeHere<Enemy>(c); }
    std::vector<Enemy*> Enemies() { return map->GetAllOnMapByType<Enemy>(); }
    // Searches the cells for the player object itself and does not ask the player for its
    // coordinates, so a player that merely holds a coordinate does not count as placed. The list
    // for a cell can be null, hence the test on l before counting.
    bool PlayerInAnyCell() {
        for (Crdnt c : map->CellsInArrivalOrder())
            if (auto* l = map->GetOnFloorThingsByCrdnt(c); l && std::count(l->begin(), l->end(), player.Get()))
                return true;
        return false;
    }

    eng::Ref<StageCtrl> stage;
    // Taken from the stage in SetUp. After a repeated SetUp it points to the new stage's map, so a
    // pointer kept from an earlier round must not be used.
    Map64Ctrl* map = nullptr;
    eng::Ref<Player> player;
};

// Two of the four situations put the player on the marker cell and initialize it during the build.
// With Normal and SurpriseAttack the marker is read, but the player stays off the board and
// uninitialized.
TEST_F(BuildGridTest, PlayerByStartSituation) {
    using S = StageKinds::EStartSituation;
    struct Case {
        S situation;
        bool onCell;
    } cases[] = {{S::Normal, false}, {S::BeSurpriseAttack, true}, {S::TutorialInit, true}, {S::SurpriseAttack, false}};
    for (auto& c : cases) {
        // The test framework has already run SetUp once, so each round first closes the fixture
        // and then opens a new one. The last round leaves one open for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        // Has to follow SetUp, which replaces the stage, and come before the build, which reads
        // the situation.
        stage->StartSituation = c.situation;
        map->MakeMapByData(Data({{{3, 4}, "Player"}, {{5, 5}, "Prefabs/OnMapThings/Test/Rock"}}));
        EXPECT_EQ(map->FloorGODict().size(), 64u);
        EXPECT_EQ(PlayerInAnyCell(), c.onCell) << static_cast<int>(c.situation);
        EXPECT_EQ(player->HasInitOnPlayStart(), c.onCell);
        // Expected in all four cases: the marker's path is noted on the player even when the
        // player is not put on the cell.
        EXPECT_EQ(player->PrefabFrom, "Player");
        if (c.onCell) { EXPECT_EQ(map->GetOnFloorThingTypeHere<Player>({3, 4}), player.Get()); }
        if (c.situation == S::Normal) {
            EXPECT_EQ(player->gameObject()->transform().position(), (eng::Vec2{-20, -20}));
        }
        // The rock shows that the start situation holds back the player alone; other things are
        // built and initialized either way.
        auto* rock = map->GetOnFloorThingTypeHere<OnFloorThing>({5, 5});
        ASSERT_NE(rock, nullptr);
        EXPECT_TRUE(rock->HasInitOnPlayStart());
        EXPECT_EQ(rock->PrefabFrom, "Prefabs/OnMapThings/Test/Rock");
    }
}

TEST_F(BuildGridTest, ElitesActFirstInReverseMapOrder) {
    EnemyTemplate("N", 10);
    EnemyTemplate("E", 10, true);
    auto d = Data({{{1, 1}, "Prefabs/Enemies/N"},
                   {{2, 2}, "Prefabs/Enemies/E"},
                   {{3, 3}, "Prefabs/Enemies/N"},
                   {{4, 4}, "Prefabs/Enemies/E"}});
    for (auto& t : d.TileDataList) t.IsFixedGenPos = true;  // keep them where they are
    map->MakeMapByData(d);
    Enemy* e1 = EnemyAt({2, 2});
    Enemy* e2 = EnemyAt({4, 4});
    Enemy* n1 = EnemyAt({1, 1});
    Enemy* n2 = EnemyAt({3, 3});
    ASSERT_TRUE(e1 && e2 && n1 && n2);
    // The turn order is the order of the children under the runtime parent. The expected list is
    // what results when normal enemies are appended and each elite goes to the front: n1, then e1
    // n1, then e1 n1 n2, then e2 e1 n1 n2.
    auto order = stage->OnFloorThingRuntimeParent->GetComponentsInChildren<Enemy>();
    EXPECT_EQ(order, (std::vector<Enemy*>{e2, e1, n1, n2}));
}

TEST_F(BuildGridTest, LootRegistrationAndBadTiles) {
    EnemyTemplate("Enemy032_FrostBug", 10);
    auto d = Data({{{1, 1}, "Prefabs/OnMapThings/Test/Jar"},
                   {{2, 1}, "Prefabs/OnMapThings/Test/Rock"},
                   {{3, 3}, "Prefabs/Enemies/Enemy032_FrostBug"},
                   {{5, 5}, "Prefabs/OnMapThings/Test/Missing"},
                   {{5, 6}, "Prefabs/OnMapThings/Test/Nothing"},
                   {{6, 6}, "Prefabs/OnMapThings/Test/Rock"}});
    At(d, {1, 1}).ContainThing = ProduceResult{7};
    // A rock is no container. No check reads this loot, so the build only has to get past it
    // without an error line that would upset the counts below.
    At(d, {2, 1}).ContainThing = ProduceResult{9};
    At(d, {6, 6}).FloorName = "NoSuchFloor";
    At(d, {6, 5}).FloorName = "";
    map->MakeMapByData(d);
    auto* jar = map->GetOnFloorThingTypeHere<OFTContainer>({1, 1});
    ASSERT_TRUE(jar && jar->ContainThing);
    EXPECT_EQ(jar->ContainThing->SoulOrbs, 7);
    // The run records the bare enemy name, without the folder part of the path. The enemy picker
    // compares against the same set when it lowers the weight of recent enemies.
    EXPECT_TRUE(run->AppearedEnemyLastStage.count("Enemy032_FrostBug"));
    // Two different failures with the same result: Missing has no template file, while Nothing has
    // a template but no thing in it. Both cells stay empty, and each gives one error naming path
    // and cell.
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({5, 5}), nullptr);
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({5, 6}), nullptr);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Prefabs/OnMapThings/Test/Missing\" for the cell (5, 5)"), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "Prefabs/OnMapThings/Test/Nothing\" for the cell (5, 6)"), 1);
    // A bad floor name leaves the cell without floor; its thing is still built.
    EXPECT_EQ(map->GetFloorGOByCrdnt({6, 6}), nullptr);
    // An empty floor name also leaves the cell without a floor. Only the unknown name at (6, 6)
    // has its error line checked.
    EXPECT_EQ(map->GetFloorGOByCrdnt({6, 5}), nullptr);
    EXPECT_NE(map->GetOnFloorThingTypeHere<OnFloorThing>({6, 6}), nullptr);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "no floor \"NoSuchFloor\" for the cell (6, 6)"), 1);
    // 64 cells less the two without a floor, (6, 6) and (6, 5).
    EXPECT_EQ(map->FloorGODict().size(), 62u);

    // A second build is refused and changes nothing.
    const auto floors = stage->FloorRuntimeParent->childCount();
    map->MakeMapByData(Data());
    EXPECT_EQ(stage->FloorRuntimeParent->childCount(), floors);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "the grid is built already"), 1);
}

TEST_F(BuildGridTest, PlayerMarkerWithoutAPlayerIsSkipped) {
    // Only the stage's reference is cleared. The player object from SetUp still exists under the
    // runtime parent, so the test also shows that the build goes by the reference and does not
    // search for a player.
    stage->PlayerRuntime = nullptr;
    map->MakeMapByData(Data({{{3, 4}, "Player"}}));
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "the stage has no player"), 1);
    EXPECT_EQ(map->FloorGODict().size(), 64u);
}

// Pins how far an enemy counts as linked to another and how far from one it may be placed, by
// walking range. The values do not simply grow: walking range 0 gets a place range of 3, while 1
// gets 0. EnemyPlacement depends on the rows for 2 and 1.
TEST_F(BuildGridTest, PlacementRanges) {
    struct Case {
        int walk, link, place;
    } cases[] = {{0, 3, 3}, {2, 3, 2}, {1, 1, 0}};
    for (auto& c : cases) {
        EXPECT_EQ(Map64Ctrl::RepositionLinkRange(c.walk), c.link);
        EXPECT_EQ(Map64Ctrl::RepositionPlaceRange(c.walk), c.place);
    }
}

TEST_F(BuildGridTest, EnemyPlacement) {
    EnemyTemplate("W2", 10, false, false, 2);
    EnemyTemplate("W1", 10, false, false, 1);
    EnemyTemplate("W0", 10, false, false, 0);
    // One enemy stays.
    map->MakeMapByData(Data({{{0, 0}, "Prefabs/Enemies/W2"}}));
    // The corner is on the outer ring, yet the enemy stays, as a lone enemy has no other to be
    // brought closer to.
    EXPECT_NE(EnemyAt({0, 0}), nullptr);

    for (int seed = 0; seed < 10; ++seed) {
        // The anchor nearest the centre stays; a far one moves within reach, off the outer ring.
        TearDown();
        SetUp();
        EnemyTemplate("W2", 10, false, false, 2);
        EnemyTemplate("W1", 10, false, false, 1);
        // Seeded after the setup and right before the build, so the placement draws of each round
        // start from a known state.
        eng::Random::InitState(static_cast<uint64_t>(seed));
        // With walking range 2 the link range is 3. (4, 6) is two cells from (4, 4) and so linked,
        // whereas (0, 7) is four columns away from both and has to be moved.
        map->MakeMapByData(Data({{{4, 4}, "Prefabs/Enemies/W2"},
                                 {{0, 7}, "Prefabs/Enemies/W2"},
                                 {{4, 6}, "Prefabs/Enemies/W2"},
                                 {{7, 0}, "Prefabs/Enemies/W1"}}));
        EXPECT_NE(EnemyAt({4, 4}), nullptr);
        EXPECT_NE(EnemyAt({4, 6}), nullptr);  // already linked to the anchor
        EXPECT_NE(EnemyAt({7, 0}), nullptr);  // a place range of 0: no cell qualifies
        EXPECT_EQ(EnemyAt({0, 7}), nullptr);
        // Enemies on the three kept cells are skipped, and the rest are counted. Exactly one left
        // over proves that the enemy from (0, 7) was moved and neither lost nor doubled.
        int moved = 0;
        for (Enemy* e : Enemies()) {
            if (e->Crdnt == Crdnt{4, 4} || e->Crdnt == Crdnt{4, 6} || e->Crdnt == Crdnt{7, 0}) continue;
            ++moved;
            EXPECT_GE(e->Crdnt.x, 1);
            EXPECT_LE(e->Crdnt.x, 6);
            EXPECT_GE(e->Crdnt.y, 1);
            EXPECT_LE(e->Crdnt.y, 6);
        }
        EXPECT_EQ(moved, 1);
    }

    // All fixed: none moves.
    TearDown();
    SetUp();
    EnemyTemplate("W2", 10, false, false, 2);
    // Opposite corners are far outside any link range tested above, so it is the fixed flag that
    // keeps both enemies where they are.
    auto fixed = Data({{{0, 0}, "Prefabs/Enemies/W2"}, {{7, 7}, "Prefabs/Enemies/W2"}});
    for (auto& t : fixed.TileDataList) t.IsFixedGenPos = true;
    map->MakeMapByData(fixed);
    EXPECT_NE(EnemyAt({0, 0}), nullptr);
    EXPECT_NE(EnemyAt({7, 7}), nullptr);
}

// A list of zone cells limits where a loose enemy may go. When none of them is near enough to the
// fixed enemy, the loose one keeps its place and a log line is written.
TEST_F(BuildGridTest, DynamicEnemyZone) {
    for (bool reachable : {true, false}) {
        TearDown();
        SetUp();
        EnemyTemplate("W0", 10);
        auto d = Data({{{3, 3}, "Prefabs/Enemies/W0"}, {{7, 7}, "Prefabs/Enemies/W0"}});
        At(d, {3, 3}).IsFixedGenPos = true;
        // Counted in steps from the fixed enemy at (3, 3), the cells (1, 2) and (2, 1) are three
        // away and (6, 6) is six. The second list holds just the distant cell, so nothing in it
        // can be used.
        d.ManualEnemyZoneInit = reachable ? std::vector<Crdnt>{{1, 2}, {2, 1}, {6, 6}} : std::vector<Crdnt>{{6, 6}};
        map->MakeMapByData(d);
        if (reachable) {
            EXPECT_EQ(EnemyAt({7, 7}), nullptr);
            // The test sets no seed, so either of the two near cells is a correct result.
            EXPECT_TRUE(EnemyAt({1, 2}) || EnemyAt({2, 1}));
        } else {
            EXPECT_NE(EnemyAt({7, 7}), nullptr);
            // The text says that there is no position to place at. It is expected at Log level,
            // not as an error.
            EXPECT_EQ(CountLines(eng::LogLevel::Log, "没有可以摆布的点位"), 1);
        }
    }
}

// An NPC among the tiles turns the stage into a protection task. The player is then put near the
// NPC although the data holds no player marker, obstacles such as the rock are cleared, and the
// chest stays.
TEST_F(BuildGridTest, ProtectStage) {
    EnemyTemplate("W0", 10);
    for (int seed = 0; seed < 5; ++seed) {
        TearDown();
        SetUp();
        EnemyTemplate("W0", 10);
        eng::Random::InitState(static_cast<uint64_t>(seed));
        map->MakeMapByData(Data({{{4, 4}, "Prefabs/OnMapThings/Test/Npc"},
                                 {{4, 5}, "Prefabs/OnMapThings/Test/Rock"},
                                 {{5, 5}, "Prefabs/OnMapThings/Test/Chest"},
                                 {{3, 4}, "Prefabs/OnMapThings/Test/Trap"}}));
        EXPECT_EQ(stage->CurrStageTask, StageCtrl::EStageTask::ProtectNPC);
        auto* left = map->GetOnFloorThingTypeHere<OnFloorThing>({4, 5});
        // The player may be placed on the very cell the rock left. It is found as an OnFloorThing
        // too, so the lookup returning the player is also a pass.
        EXPECT_TRUE(!left || left == player.Get());  // the rock is gone
        EXPECT_NE(map->GetOnFloorThingTypeHere<OFTChest>({5, 5}), nullptr);
        // Fatal on purpose: the distance checks below read the player's coordinates, which say
        // nothing about a player that is on no cell.
        ASSERT_TRUE(PlayerInAnyCell());
        EXPECT_LE(GridMapUtils::GetBlockCntDistance(player->Crdnt, {4, 4}), 3);
        // Round brackets are needed here, because the preprocessor would split a braced {4, 4} at
        // its comma into two macro arguments.
        EXPECT_FALSE(player->Crdnt == Crdnt(4, 4));
        EXPECT_FALSE(player->Crdnt == Crdnt(3, 4));
    }
    // No trap-free cell within reach: the error, and no enemy moves.
    TearDown();
    SetUp();
    EnemyTemplate("W0", 10);
    std::vector<std::pair<Crdnt, std::string>> things{
        {{0, 0}, "Prefabs/OnMapThings/Test/Npc"}, {{7, 7}, "Prefabs/Enemies/W0"}, {{7, 0}, "Prefabs/Enemies/W0"}};
    // Covers the same reach of 3 that was checked above. These entries come after the NPC and the
    // last entry for a cell wins in Data, so the radius list must not contain (0, 0), or a trap
    // would replace the NPC.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({0, 0}, 3, true))
        things.push_back({c, "Prefabs/OnMapThings/Test/Trap"});
    map->MakeMapByData(Data(things));
    // The text says that there is nowhere to put the player. The enemies in the two far corners
    // then stay too, which shows that their placement was not carried out.
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "玩家位置无处可放！！"), 1);
    EXPECT_NE(EnemyAt({7, 7}), nullptr);
    EXPECT_NE(EnemyAt({7, 0}), nullptr);
    EXPECT_FALSE(PlayerInAnyCell());
}

// A generated chapter-one stage built in a live fight stage and drawn headless; the screenshot
// is kept beside the test results.
TEST_F(BuildGridTest, GeneratedStageRendersFloorsAndThings) {
    // This configuration is a global that outlives the fixture, so the test resets it at its end.
    GameAPPGlobal::Conf_ChapterStageMapEnv =
        GameAPPGlobal::LoadConfAsset<ChapterStageMapEnvConfSO>("Conf_Chapter/StageMapEnvConf");
    // A fatal assertion inside a helper only leaves the helper. The macro makes the test stop as
    // well, so nothing is drawn without an open view.
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());

    EnemyTemplate("Grunt", 50);
    auto* conf = Fight("Chapter_1/EnemyAndDifficulty/Difficulty_1");
    conf->EnemyConfs = {E("Grunt")};
    conf->EnemyTypePickRng = {1, 1};
    StageGenParamDefine p;
    p.ChapterNo = 1;
    // A fixed seed gives the same generated stage on each run, so the picture is comparable
    // between runs.
    eng::Random::InitState(2024);
    auto data = StageGenerator::GenRandomStageData(p, conf);
    ASSERT_TRUE(data);
    // Builds by way of the stage controller and not by calling the map directly, so the checks
    // below cover the path from generated data to the grid.
    stage->StartStage(*data);
    EXPECT_EQ(map->FloorGODict().size(), 64u);
    EXPECT_FALSE(map->GetAllOnMapByType<Enemy>().empty());
    int obstacles = 0;
    // Adds one for each tile whose path names a map thing. Paths of enemies and the player marker
    // do not contain that folder and add zero.
    for (auto& t : data->TileDataList) obstacles += t.OnFloorThingPath.find("OnMapThings") != std::string::npos;
    EXPECT_GT(obstacles, 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "MakeMapByData"), 0);

    eng::Engine::StepFrames(2);
    eng::Display::RenderNow();
    SaveAndCheckBoardShot("GeneratedStage_Chapter1.png");
    eng::Display::Close();
    GameAPPGlobal::Conf_ChapterStageMapEnv.reset();
}

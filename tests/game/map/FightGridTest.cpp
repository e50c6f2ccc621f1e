/*
 * Checks the 8 by 8 grid of a fight: which things and floors a cell holds, who is told when a
 * thing arrives, leaves or moves, and what happens when the floor under them changes. Most tests
 * fill the board with recording floors, put recording things on it, act through the map and
 * compare one shared log line by line, so the order of the hooks is part of what is tested. Two
 * counters follow the "OFTMoved" and "OFTAdded" events. Other tests use floors made from
 * templates, because decorations, move-in effects and picking by position depend on them. Later
 * tests cover how enemies arrive and how things leave the grid.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MapTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/combatants/Enemy.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/creatures/Creature.h"
#include "game/fight/EnemyInFighting.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapPop.h"
#include "game/map/FloorDefineLibrary.h"
#include "game/map/MapTemplateLibraries.h"
#include "game/map/OFTGroupObstacle.h"
#include "game/map/OFTPlacementConfs.h"
#include "support/CurrentFight.h"

namespace {
// Points at the running test's log between SetUp and TearDown. It is global because the recording
// components are made by AddComponent without arguments. The hooks use it unchecked, so they may
// only run between those two.
std::vector<std::string>* gLog = nullptr;

// Things and floors that write what they hear.
template <class Base>
class Heard : public Base {
public:
    // The line is written before the base hook runs, so whatever the base sets off appears after
    // it in the log.
    void OnBeTrampled(OnFloorThing* t) override {
        gLog->push_back(this->name() + " trampled by " + t->name());
        Base::OnBeTrampled(t);
    }
    void OnBeTrampledLeave(OnFloorThing* t) override {
        gLog->push_back(this->name() + " left by " + t->name());
        Base::OnBeTrampledLeave(t);
    }
    // The argument is the cell the thing came from, so "stood at 1,1" names the old cell and not
    // the new one.
    void OnStandPosChanged(Crdnt from) override {
        gLog->push_back(this->name() + " stood at " + std::to_string(from.x) + "," + std::to_string(from.y));
        Base::OnStandPosChanged(from);
    }
};
using HeardThing = Heard<OnFloorThing>;
using HeardTrap = Heard<OFTTrap>;
using HeardCreature = Heard<Creature>;

// A floor that records who steps in and out. Stepping in still runs the normal floor behaviour,
// such as hiding a decoration; stepping out is only written down.
class HeardFloor : public FloorTile {
public:
    void OnBeStepIntoRun(OnFloorThing* t) override {
        gLog->push_back(name() + " in: " + t->name());
        FloorTile::OnBeStepIntoRun(t);
    }
    void OnBeStepOutRun(OnFloorThing* t) override { gLog->push_back(name() + " out: " + t->name()); }
};

class GridTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        gLog = &log;
        EventManager::StartListening("OFTMoved", EventCallback(this, "moved", [this] { ++moved; }));
        EventManager::StartListening("OFTAdded", EventCallback(this, "added", [this] { ++added; }));
    }
    void TearDown() override {
        gLog = nullptr;
        // The bodies are null here, so it is the owner and the name that identify the listener.
        // They must match the pair used in SetUp.
        EventManager::StopListening("OFTMoved", EventCallback(this, "moved", nullptr));
        EventManager::StopListening("OFTAdded", EventCallback(this, "added", nullptr));
        MapTest::TearDown();
    }
    // Recording floors on every cell but the ones listed.
    void HeardFloors(std::vector<Crdnt> without = {}) {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                if (std::find(without.begin(), without.end(), Crdnt{x, y}) != without.end()) continue;
                // Names the floor after its cell, x then y, so {3, 5} is "F35" in the log.
                auto* go = eng::GameObject::Create("F" + std::to_string(x) + std::to_string(y),
                                                   stage->FloorRuntimeParent.Get());
                auto* ft = go->AddComponent<HeardFloor>();
                ft->NameKey = "flr_grassland";
                map->AddFloorTile({x, y}, ft);
            }
    }
    // A floor built from its template the way the stage build names it.
    FloorTile* TemplateFloor(const std::string& name, Crdnt at) {
        auto* ft =
            PoolFactory::Instance()->Spawn<FloorTile>("Prefabs/FloorTiles/" + name, stage->FloorRuntimeParent.Get());
        // The floor lists in the map's queries compare object names, so the tile needs its plain
        // template name rather than whatever the pool gave it.
        ft->gameObject()->SetName(name);
        ft->transform().SetPosition(map->GetCenterPosByCrdnt(at));
        map->AddFloorTile(at, ft);
        return ft;
    }
    std::vector<std::string> log;
    int moved = 0, added = 0;
};
}  // namespace

TEST_F(GridTest, CellsWithoutFloorOrThingsAnswerNullFalseZeroOrEmpty) {
    HeardFloors({{0, 7}});
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({2, 2}), nullptr);
    EXPECT_TRUE(map->IsEmptyLandHere({2, 2}));
    EXPECT_TRUE(map->CanStepInto({2, 2}));
    EXPECT_FALSE(map->CanStepInto({0, 7}));  // no floor, no thing
    EXPECT_FALSE(map->CanStepInto({9, 9}));
    // A cell that has not held a thing yet has no list at all, while one that has been emptied
    // keeps an empty list. Callers must expect both; IsEmptyLandHere answers true for either.
    EXPECT_EQ(map->GetOnFloorThingTypeHere<OnFloorThing>({2, 2}), nullptr);
    EXPECT_TRUE(map->GetAllOnFloorThingTypeHere<OnFloorThing>({2, 2}).empty());
    EXPECT_FALSE(map->HasNoneHitableAndNoneStepIntoThingHere({2, 2}));
    EXPECT_TRUE(map->IsAllOnFloorThingsCanStepInto({2, 2}));
    EXPECT_EQ(map->GetStepCostOfFloor({0, 7}), 0);
    EXPECT_FALSE(map->IsFloorInTheList({2, 2}, nullptr));
    EXPECT_EQ(map->GetPosOnTile({0, 7}, false).x, 0);
    EXPECT_FALSE(map->FindAllMovingOFTList().has_value());
    EXPECT_TRUE(map->GetAllTileCanHideOut().empty());

    auto* t = Thing<OnFloorThing>("Pot", {2, 2});
    map->RemoveOnFloorThing(t);
    ASSERT_NE(map->GetOnFloorThingsByCrdnt({2, 2}), nullptr);
    EXPECT_TRUE(map->GetOnFloorThingsByCrdnt({2, 2})->empty());
    EXPECT_TRUE(map->IsEmptyLandHere({2, 2}));
    EXPECT_EQ(t->Crdnt, (Crdnt{2, 2}));  // keeps its old cell

    std::vector<Crdnt> none;
    // No path, null or empty, costs 99999 rather than 0, so it cannot pass for the cheapest one.
    EXPECT_EQ(map->GetTotalStepCostByPath(nullptr), 99999);
    EXPECT_EQ(map->GetTotalStepCostByPath(&none), 99999);
    map->GetFloorGOByCrdnt({0, 5})->StepCost = 2;
    // The first cell counts too, so the single cell costs 2. The broken path adds 2 for {0, 5} and
    // 1 for {0, 6} and stops at {0, 7}, which has no floor: 3. Merely skipping that cell would add
    // {1, 7} and give 4.
    std::vector<Crdnt> one{{0, 5}}, broken{{0, 5}, {0, 6}, {0, 7}, {1, 7}};
    EXPECT_EQ(map->GetTotalStepCostByPath(&one), 2);
    EXPECT_EQ(map->GetTotalStepCostByPath(&broken), 3);
}

TEST_F(GridTest, ArrivalCellsFollowTheTrapsAndTheFloorLists) {
    HeardFloors();
    // Only the object's name changes; the floor's key stays that of grass. The lists below must
    // therefore match by name.
    map->GetFloorGOByCrdnt({1, 1})->gameObject()->SetName("Water");
    auto* confGo = eng::GameObject::Create("Conf");
    auto* conf = confGo->AddComponent<OFTBornConf>();
    struct Case {
        std::vector<std::string> white, black;
        bool result;
    };
    // A whitelist that is not empty decides alone: the last case has Water in both lists and is
    // allowed. The blacklist counts only when the whitelist is empty, and with both empty any
    // floor will do.
    for (const Case& k : {Case{{"Ice"}, {}, false}, Case{{"Water"}, {}, true}, Case{{}, {"Water"}, false},
                          Case{{}, {"Ice"}, true}, Case{{}, {}, true}, Case{{"Water"}, {"Water"}, true}}) {
        conf->WhitelistFloorNames = k.white;
        conf->BlacklistFloorNames = k.black;
        EXPECT_EQ(map->IsPosCanSetToBornEnemy({1, 1}, false, conf, false, false), k.result);
        // The last argument set to true passes over both lists, so even the refused cases become
        // true.
        EXPECT_TRUE(map->IsPosCanSetToBornEnemy({1, 1}, false, conf, false, true));
    }
    EXPECT_TRUE(map->IsPosCanSetToBornEnemy({1, 1}, false, nullptr, false, false));

    Thing<TrapPopTrigger>("Trigger", {3, 3}, false);
    EXPECT_TRUE(map->IsPosCanSetToBornEnemy({3, 3}, false, nullptr, false, false));
    Thing<OFTTrap>("BearTrap", {4, 4}, false);
    // A trap closes the cell to an arriving enemy unless the fourth argument allows it, while the
    // pop trigger above does not close it.
    EXPECT_FALSE(map->IsPosCanSetToBornEnemy({4, 4}, false, nullptr, false, false));
    EXPECT_TRUE(map->IsPosCanSetToBornEnemy({4, 4}, false, nullptr, true, false));

    auto* e = Thing<Enemy>("Wolf", {5, 5}, false);
    e->CanStepIn = false;
    EXPECT_FALSE(map->IsPosCanSetToBornEnemy({5, 5}, false, nullptr, false, false));
    EXPECT_TRUE(map->IsPosCanSetToBornEnemy({5, 5}, true, nullptr, false, false));
    // The cell itself is taken and its neighbour {4, 4} holds a trap, but one free neighbour such
    // as {6, 6} is enough.
    EXPECT_TRUE(map->IsAnyNB8PosCanSetToBornEnemy({5, 5}, false, nullptr));
}

TEST_F(GridTest, TrampleHooksRunInTheirFixedOrder) {
    HeardFloors();
    auto* creature = Thing<HeardCreature>("Hero", {1, 1}, false);
    // With this off, the hero tramples others but is not trampled himself, which is why no "Hero
    // trampled by" line appears in this test.
    creature->CanStepIn = false;
    log.clear();
    auto* trap = Thing<HeardTrap>("Trap", {1, 1}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"Trap trampled by Hero", "F11 in: Trap"}));

    // A creature walks onto a cell holding a trap and a gas: the gas hears first.
    auto* trap2 = Thing<HeardTrap>("Trap2", {2, 2}, false);
    auto* gas = Thing<HeardThing>("Gas", {2, 2}, false);
    (void)trap2;
    (void)gas;
    log.clear();
    map->TransOnFloorThing(creature, {2, 2});
    // A move has a fixed order: the things left behind, the old floor, the things on the new cell
    // from the last arrival to the first, the new floor, and at last the mover with its old cell.
    EXPECT_EQ(log, (std::vector<std::string>{"Trap left by Hero", "F11 out: Hero", "Gas trampled by Hero",
                                             "Trap2 trampled by Hero", "F22 in: Hero", "Hero stood at 1,1"}));
    EXPECT_EQ(moved, 1);

    // A newcomer that can be stepped into hears of everyone there, front to back.
    log.clear();
    // The cell lists Trap2, Gas, Hero. The coin hears of them in that order, then those that can
    // be stepped into hear of the coin in reverse, so Gas comes before Trap2 and Hero is left out.
    auto* pickup = Thing<HeardThing>("Coin", {2, 2}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"Coin trampled by Trap2", "Coin trampled by Gas", "Coin trampled by Hero",
                                             "Gas trampled by Coin", "Trap2 trampled by Coin", "F22 in: Coin"}));
    // Leaving differs from arriving in two ways: those who stay hear front to back, Trap2 before
    // Gas, and the floor gets no step-out.
    log.clear();
    map->RemoveOnFloorThing(pickup);
    EXPECT_EQ(log, (std::vector<std::string>{"Coin left by Trap2", "Coin left by Gas", "Coin left by Hero",
                                             "Trap2 left by Coin", "Gas left by Coin"}));
    // Not in its cell's list any more: a second removal hears nothing.
    log.clear();
    map->RemoveOnFloorThing(pickup);
    EXPECT_TRUE(log.empty());
    (void)trap;
}

TEST_F(GridTest, AReSeatRunsTheHooksAgainWithoutAMove) {
    HeardFloors({{0, 7}});
    auto* a = Thing<HeardThing>("A", {3, 3}, false);
    auto* b = Thing<HeardThing>("B", {3, 3}, false);
    // Adding a thing that is already in the cell moves it behind the others instead of listing it
    // twice, so the order becomes B, A.
    map->AddOnFloorThing({3, 3}, a);  // twice: once, at the end
    EXPECT_EQ(*map->GetOnFloorThingsByCrdnt({3, 3}), (Map64Ctrl::OFTList{b, a}));
    log.clear();
    moved = 0;
    // Moving to its own cell counts as success, and things leave and trample each other as in a
    // real move. The floor hears only the step-in, and "OFTMoved" is not raised.
    EXPECT_TRUE(map->TransOnFloorThing(b, {3, 3}));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"B left by A", "A left by B", "B trampled by A", "A trampled by B",
                                             "F33 in: B", "B stood at 3,3"}));
    EXPECT_FALSE(map->TransOnFloorThing(nullptr, {1, 1}));

    // From a cell without floor: no step-out, still a move.
    auto* c = Thing<HeardThing>("C", {0, 7}, false);
    log.clear();
    map->TransOnFloorThing(c, {1, 7});
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"F17 in: C", "C stood at 0,7"}));

    // Births raise "OFTAdded" and place the thing on its cell.
    auto* go = eng::GameObject::Create("Born", stage->OnFloorThingRuntimeParent.Get());
    auto* born = go->AddComponent<OnFloorThing>();
    // Set before the birth, which places the thing at the tile's position plus this offset.
    born->DispPutOffset = {0, 0.25f};
    map->SetOFTBorn({4, 4}, born);
    // Exactly one: the three things put on the grid earlier in this test did not raise the event,
    // only the birth did.
    EXPECT_EQ(added, 1);
    EXPECT_NEAR(go->transform().position().y, map->GetPosOnTile({4, 4}, false).y + 0.25f, 1e-5);
}

TEST_F(GridTest, ChangingAFloorUnderBoundThingsAndCreatures) {
    HeardFloors();
    auto* deco = Thing<HeardThing>("Grass", {2, 2}, false);
    // Bound to the floor, so the grass goes with the old floor. The block is bound as well but is
    // a group obstacle, and those outlive the change.
    deco->IsBindOnFloor = true;
    auto* block = Thing<OFTGroupObstacle>("Block", {2, 2}, false);
    block->IsBindOnFloor = true;
    auto* walker = Thing<HeardCreature>("Walker", {2, 2}, false);
    walker->WillDropWater = true;
    log.clear();
    map->ChangeFloorRuntime({2, 2}, "Water");
    EXPECT_TRUE(deco->IsDestroying());
    EXPECT_FALSE(block->IsDestroying());
    EXPECT_EQ(block->Crdnt, (Crdnt{2, 2}));
    // The walker stepped out of the old floor first and sank in the new one.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "F22 out: Walker");
    EXPECT_TRUE(walker->IsDestroying());
    FloorTile* water = map->GetFloorGOByCrdnt({2, 2});
    ASSERT_NE(water, nullptr);
    // A floor changed during the fight carries the suffix "_Chng" in its name. A list that says
    // "Water" does not match it, as the checks below show; the key and the template path stay
    // without the suffix.
    EXPECT_EQ(water->name(), "Water_Chng");
    EXPECT_EQ(water->NameKey, "flr_water");
    EXPECT_EQ(water->PrefabFrom, "Prefabs/FloorTiles/Water");
    std::vector<std::string> plain{"Water"}, changed{"Water_Chng"};
    EXPECT_FALSE(map->IsFloorInTheList({2, 2}, &plain));
    EXPECT_TRUE(map->IsFloorInTheList({2, 2}, &changed));
    // Both the destroyed grass and the sunken walker are out of the cell's list as soon as the
    // call returns, without a frame in between.
    EXPECT_EQ(*map->GetOnFloorThingsByCrdnt({2, 2}), (Map64Ctrl::OFTList{block}));
    EXPECT_EQ(sounds.back(), "new:Weather/FloorToWater");
    // The new floor is drawn on its cell's line.
    ASSERT_TRUE(water->SR);
    EXPECT_EQ(water->SR->sortingOrder(), 10000);
    EXPECT_EQ(water->SR->sortingLayerName(), "StageMapLineDisp");
}

TEST_F(GridTest, AGroupWithAFixedFloorGivesItToAllFourCells) {
    HeardFloors();
    auto* master = Thing<OFTGroupObstacle>("Altar", {3, 5}, false);
    for (Crdnt c : {Crdnt{4, 5}, Crdnt{3, 6}, Crdnt{4, 6}})
        Thing<OFTGroupObstacle>("Slave", c, false)->GroupRole = OFTGroupObstacle::EGroupRole::Slave;
    // The floor's name and the binding must be set before RefreshOnPlayStart, which is the call
    // that changes the floors. Only the master carries the name; the three slaves get the floor
    // through it.
    master->FixedFloorPrefabName = "DesertBrick";
    master->IsBindOnFloor = true;
    master->RefreshOnPlayStart();
    for (Crdnt c : {Crdnt{3, 5}, Crdnt{4, 5}, Crdnt{3, 6}, Crdnt{4, 6}}) {
        EXPECT_EQ(map->GetFloorGOByCrdnt(c)->name(), "DesertBrick_Chng");
        EXPECT_EQ(map->GetOnFloorThingTypeHere<OFTGroupObstacle>(c)->Crdnt, c);
    }
    EXPECT_FALSE(master->IsDestroying());
    // {5, 5} touches the group's square of {3, 5} to {4, 6} from outside, so it shows that the
    // change stops at the group's edge.
    EXPECT_EQ(map->GetFloorGOByCrdnt({5, 5})->name(), "F55");
}

TEST_F(GridTest, AnUnknownFloorKeepsTheOldFloorAndItsThings) {
    HeardFloors();
    auto* pot = Thing<OnFloorThing>("Pot", {5, 1}, false);
    auto* grass = Thing<HeardThing>("Grass", {5, 1}, false);
    grass->IsBindOnFloor = true;
    FloorTile* old = map->GetFloorGOByCrdnt({5, 1});
    problems.clear();
    log.clear();
    // The template has to be looked up before anything is touched. If things stepped out or bound
    // ones were destroyed first, a wrong name would damage the cell without giving it a new floor.
    map->ChangeFloorRuntime({5, 1}, "Lava");
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(map->GetFloorGOByCrdnt({5, 1}), old);
    EXPECT_FALSE(old->IsDestroying());
    EXPECT_FALSE(grass->IsDestroying());
    EXPECT_TRUE(log.empty());  // nobody stepped out
    EXPECT_EQ(*map->GetOnFloorThingsByCrdnt({5, 1}), (Map64Ctrl::OFTList{pot, grass}));
}

TEST_F(GridTest, ASecondFloorOnACellIsRefused) {
    HeardFloors();
    FloorTile* first = map->GetFloorGOByCrdnt({3, 3});
    auto* second = eng::GameObject::Create("Second", stage->FloorRuntimeParent.Get())->AddComponent<FloorTile>();
    // A cell off the board, so that the check at the end can tell whether the refused call wrote a
    // cell into the tile.
    second->Crdnt = {-1, -1};
    problems.clear();
    map->AddFloorTile({3, 3}, second);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(map->GetFloorGOByCrdnt({3, 3}), first);
    EXPECT_EQ(second->Crdnt, (Crdnt{-1, -1}));
}

TEST_F(GridTest, TheGridHasItsOwnSortingLayer) {
    problems.clear();
    EXPECT_GT(eng::SortingLayers::IndexOf("StageMapLineDisp"), eng::SortingLayers::IndexOf("Default"));
    RegisterMapComponents();   // start-up twice adds it once
    auto& layers = eng::SortingLayers::Layers();
    EXPECT_EQ(std::count(layers.begin(), layers.end(), "StageMapLineDisp"), 1);
    EXPECT_TRUE(problems.empty());
}

TEST_F(GridTest, DecorationsKeepToTheThemeAndToThreeKindsPerFloor) {
    // A fixed seed makes the draws the same on each run.
    eng::Random::InitState(5);
    FloorTile* grass = TemplateFloor("GrassLand", {0, 0});
    // The decorations chosen over many draws; with fresh, each draw starts a new fight's count.
    auto names = [&](bool fresh) {
        std::vector<std::string> out;
        for (int i = 0; i < 60; ++i) {
            // Clearing the record before each draw keeps the limit of three kinds from taking
            // effect, so the result shows what the theme alone allows.
            if (fresh) map->FloorAttachmentRecDict.clear();
            grass->RefreshAttachment();
            if (grass->ShowingAttachment) out.push_back(grass->ShowingAttachment->name());
        }
        // Sorted and without repeats, so the expected lists below are in alphabetical order.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    // No theme: every decoration with a weight may come, the untagged one included.
    EXPECT_EQ(names(true), (std::vector<std::string>{"Flowers", "Mushrooms", "Pebbles", "Stump"}));
    // Within one fight a floor kind settles on three kinds at most.
    map->FloorAttachmentRecDict.clear();
    // Four kinds could come, but once three are on record the fourth is shut out, whichever it is.
    EXPECT_EQ(names(false).size(), 3u);
    EXPECT_EQ(map->FloorAttachmentRecDict["flr_grassland"].size(), 3u);
    // Three kinds already used in this fight: the fourth is never chosen.
    map->FloorAttachmentRecDict["flr_grassland"] = {{"Flowers", 1}, {"Mushrooms", 1}, {"Stump", 1}};
    EXPECT_EQ(names(false), (std::vector<std::string>{"Flowers", "Mushrooms", "Stump"}));
    // A theme rejects the untagged decoration and those of other themes.
    stage->FloorThemeTags = {"Desert"};
    // The forest decorations and the untagged Pebbles both fail the theme, so nothing is shown and
    // ShowingAttachment stays null in each draw.
    EXPECT_TRUE(names(true).empty());
    stage->FloorThemeTags = {"Forest"};
    EXPECT_EQ(names(true), (std::vector<std::string>{"Flowers", "Mushrooms", "Stump"}));
    // Shown decorations are counted by name under the floor's key.
    int counted = 0;
    for (auto& [n, c] : map->FloorAttachmentRecDict["flr_grassland"]) counted += c;
    EXPECT_GT(counted, 0);

    grass->AttachmentShowPercent = 0;
    grass->RefreshAttachment();
    EXPECT_EQ(grass->ShowingAttachment.Get(), nullptr);

    // Asking for a tag directly shows a decoration even though the show percent is still 0.
    grass->ShowAttachmentWithTheTag("Forest");
    ASSERT_TRUE(grass->ShowingAttachment);
    EXPECT_TRUE(grass->ShowingAttachment->gameObject()->activeSelf());
    grass->HideAttachment();
    auto* hidden = grass->ShowingAttachment.Get();
    // Turning the map must not pick another decoration: the tile holds the same one before and
    // after.
    grass->DealOnRotateMap(true);
    EXPECT_EQ(grass->ShowingAttachment.Get(), hidden);

    // A hittable thing entering hides a decoration that asks for it.
    stage->FloorThemeTags.clear();
    grass->AttachmentShowPercent = 100;
    // The draw is random, so it is repeated until Flowers comes up. At 100 percent and without a
    // theme a decoration is there each time, and clearing the record keeps Flowers from being shut
    // out by the limit.
    for (int i = 0; i < 40; ++i) {
        map->FloorAttachmentRecDict.clear();
        grass->RefreshAttachment();
        if (grass->ShowingAttachment->name() == "Flowers") break;
    }
    ASSERT_EQ(grass->ShowingAttachment->name(), "Flowers");
    EXPECT_TRUE(grass->ShowingAttachment->gameObject()->activeSelf());
    Thing<OFTCanBeHit>("Box", {0, 0}, false);
    EXPECT_FALSE(grass->ShowingAttachment->gameObject()->activeSelf());
}

TEST_F(GridTest, WholeBoardEnumerationWalksCellsInOrderOfFirstArrival) {
    HeardFloors();
    auto* a = Thing<OnFloorThing>("A", {5, 5}, false);
    auto* b = Thing<OnFloorThing>("B", {1, 1}, false);
    auto* c = Thing<OnFloorThing>("C", {5, 5}, false);
    auto* d = Thing<OnFloorThing>("D", {3, 0}, false);
    // {5, 5} was the first cell to hold a thing, so A and C come first, although B arrived between
    // them.
    EXPECT_EQ(map->GetAllOnMapByType<OnFloorThing>(), (std::vector<OnFloorThing*>{a, c, b, d}));
    // A cell keeps its place once it has held a thing, even when emptied.
    map->TransOnFloorThing(b, {3, 0});
    map->TransOnFloorThing(b, {1, 1});
    map->TransOnFloorThing(a, {7, 7});
    // {1, 1} was empty for a moment but keeps its second place with B. {7, 7} held its first thing
    // only now, so A comes last.
    EXPECT_EQ(map->GetAllOnMapByType<OnFloorThing>(), (std::vector<OnFloorThing*>{c, b, d, a}));
    a->CanBeOnFire = true;
    a->SetOnFire();
    d->IsBindOnFloor = true;
    EXPECT_EQ(map->GetAllOnFireOnFloorThings(), (std::vector<OnFloorThing*>{a}));
    EXPECT_EQ(map->GetAllOFTBindFloor(), (std::vector<OnFloorThing*>{d}));
}

TEST_F(GridTest, ZonesPathCutsPositionsAndRayPicks) {
    HeardFloors();
    for (Crdnt w : {Crdnt{2, 2}, Crdnt{2, 3}, Crdnt{3, 3}, Crdnt{3, 4}, Crdnt{4, 4}, Crdnt{5, 5}})
        map->GetFloorGOByCrdnt(w)->NameKey = "flr_water";
    // A zone grows through shared sides only: from {3, 3} to {2, 3} and {3, 4}, and on to {2, 2}
    // and {4, 4}. GetAllFloorsOfKey below ignores touching and counts all six.
    auto zone = map->DetectSameFloorZone({3, 3}, "flr_water");
    EXPECT_EQ(zone.size(), 5u);  // (5, 5) touches only by a corner
    EXPECT_EQ(zone.order.front(), (Crdnt{3, 3}));
    EXPECT_TRUE(map->DetectSameFloorZone({0, 0}, "flr_water").empty());
    EXPECT_EQ(map->GetAllFloorsOfKey("flr_water").size(), 6u);

    // A one-cell-wide corridor through a wall along x = 4.
    for (int y = 0; y < 8; ++y)
        if (y != 3) Thing<OnFloorThing>("Wall", {4, y}, false)->CanStepIn = false;
    // {4, 3} is the only gap in the wall, so an obstacle there would cut the board in two and it
    // is dropped. {0, 0} blocks nothing and stays.
    auto kept = map->FilterNoneWayBlockObstaclePutPos({{4, 3}, {0, 0}});
    EXPECT_EQ(kept, (std::vector<Crdnt>{{0, 0}}));

    EXPECT_EQ(map->FacingTargetCrdnt({3, 3}, {4, 4}), OnFloorThing::EFacing::Right);  // same centre x
    EXPECT_EQ(map->FacingTargetCrdnt({3, 3}, {2, 4}), OnFloorThing::EFacing::Left);
    EXPECT_EQ(map->GetCrdntByPos(map->GetCenterPosByCrdnt({6, 1})), (Crdnt{6, 1}));

    // The recording floors are bare objects that are given no position, so the pick needs a floor
    // made from its template. A position that hits no floor answers {-1, -1}.
    map->ChangeFloorRuntime({6, 1}, "GrassLand");
    EXPECT_EQ(map->GetFloorCrdntByPos(map->GetPosOnTile({6, 1}, false)), (Crdnt{6, 1}));
    EXPECT_EQ(map->GetFloorCrdntByPos({-999, -999}), (Crdnt{-1, -1}));
}

TEST_F(GridTest, TheFloorLibraryHoldsEveryFloorTemplateByName) {
    FloorDefineLibrary::LoadCache();
    for (const std::string& name : eng::Resources::ListFolder("Prefabs/FloorTiles")) {
        FloorTile* ft = FloorDefineLibrary::GetFloorDefine(name);
        ASSERT_NE(ft, nullptr) << name;
        EXPECT_FALSE(ft->NameKey.empty()) << name;
        EXPECT_GE(ft->StepCost, 1) << name;
    }
    // The floors that hand-made stages name, and the ones the floor kinds change into.
    for (const char* name :
         {"Water", "SwamptLand", "GrassLand", "GreenLand", "DesertBrick", "Sand_L", "Sand_M", "Sand_H", "BrownSand",
          "DarkSand", "LoessLand", "Ice", "IceCracked", "Snow", "SnowRoad", "SnowThick"})
        EXPECT_NE(FloorDefineLibrary::GetFloorDefine(name), nullptr) << name;
    EXPECT_EQ(FloorDefineLibrary::GetFloorDefine("Lava"), nullptr);
    FloorTile* water = FloorDefineLibrary::GetFloorDefine("Water");
    FloorDefineLibrary::LoadCache();
    // Loading a second time keeps the same objects, so a pointer taken earlier still matches.
    EXPECT_EQ(FloorDefineLibrary::GetFloorDefine("Water"), water);
    // The message after the check is built only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GridTest, ATileAnimationRemovesItselfAfterItsDelayOfGameTime) {
    HeardFloors();
    auto* go = eng::GameObject::Create("Anim");
    auto* anim = go->AddComponent<OnMapTileAnimEffect>();
    anim->Offset = {0, 1};
    anim->DelayToDestroy = 0.5f;
    eng::Ref<eng::GameObject> ref = go;
    anim->PlayAnimAtCrdnt({2, 5});
    EXPECT_NEAR(go->transform().position().y, map->GetPosOnTile({2, 5}, false).y + 1, 1e-5);
    // The half second must end after these 25 frames and within the 10 that follow.
    eng::Engine::StepFrames(25);
    EXPECT_TRUE(ref);
    eng::Engine::StepFrames(10);
    EXPECT_FALSE(ref);

    auto* stay = eng::GameObject::Create("Stay")->AddComponent<OnMapTileAnimEffect>();
    // A delay of 0 means that the animation stays, not that it goes at once.
    stay->DelayToDestroy = 0;
    eng::Ref<eng::GameObject> stayRef = stay->gameObject();
    stay->PlayAnimAtCrdnt({1, 1});
    eng::Engine::StepFrames(60);
    EXPECT_TRUE(stayRef);
}

TEST_F(GridTest, EnemiesArrivingDuringTheFightByTheirArrivalStyle) {
    HeardFloors();
    // The root changes only after the floors are in place; the enemy template used here is kept
    // with the test data.
    eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/map");
    const std::string path = "Prefabs/Enemies/TestWolf";
    auto* trap = Thing<HeardTrap>("Trap", {2, 2}, false);
    (void)trap;

    log.clear();
    auto* plain = dynamic_cast<Enemy*>(CreateEnemyInFighting(*map, path, {2, 2}));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsBornOnFighting);
    EXPECT_EQ(plain->PrefabFrom, path);
    EXPECT_EQ(plain->HPCurr, 6);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Trap trampled by TestWolf_0", "F22 in: TestWolf_0"}));
    EXPECT_TRUE(plain->ActMgr->IsAnyActRunning());  // the wait, then the birth

    // Put on its cell by the birth act later: in the list at once, invisible, nothing trampled.
    log.clear();
    BornParam later;
    // The enemy is listed in its cell but kept transparent. The trap and the floor stay silent and
    // "OFTAdded" is not raised, so the counter is still 1.
    later.IsSetPosAfterBorn = true;
    auto* hidden = CreateEnemyInFighting(*map, path, {2, 2}, later);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({2, 2})->back(), hidden);
    EXPECT_FLOAT_EQ(hidden->SR->color.a, 0);
    EXPECT_EQ(added, 1);
    // Destroyed before its birth act shows it, it still leaves its cell at once.
    EXPECT_EQ(hidden->OnGrid.Get(), map);
    // The link to the grid is set as soon as the enemy is listed, so destroying it before the
    // birth act can still find the cell and clear it. No frame is stepped before the check.
    hidden->DestroyMe();
    auto* cell = map->GetOnFloorThingsByCrdnt({2, 2});
    EXPECT_TRUE(!cell || std::find(cell->begin(), cell->end(), hidden) == cell->end());

    BornParam debut;
    debut.BornPosStyle = DelayToBornOFTInfo::EBornPosStyle::SPDebut;
    auto* special = CreateEnemyInFighting(*map, path, {6, 6}, debut);
    EXPECT_EQ(special->Crdnt, (Crdnt{6, 6}));
    // With this style the enemy knows its cell but is not in the cell's list when the call
    // returns.
    EXPECT_EQ(map->GetOnFloorThingsByCrdnt({6, 6}), nullptr);

    EXPECT_EQ(CreateEnemyInFighting(*map, "Prefabs/Enemies/Nobody", {1, 1}), nullptr);
}

TEST_F(GridTest, MoveInEffectsWaitForThePlayerAndSkipPopTriggers) {
    TemplateFloor("Water", {1, 1});
    TemplateFloor("Water", {1, 2});
    auto fxCount = [&] { return stage->FXRuntimeParent->childCount(); };
    Thing<OnFloorThing>("Early", {1, 1}, false);
    EXPECT_EQ(fxCount(), 0);  // the player has not started play
    auto* player = Thing<Creature>("Player", {1, 2}, false);
    // Set after the player has arrived on its own water tile, so that arrival makes no effect. The
    // count of 0 below then depends on the trigger alone.
    stage->PlayerRuntime = player;
    Thing<TrapPopTrigger>("Trigger", {1, 1}, false);
    EXPECT_EQ(fxCount(), 0);
    Thing<OnFloorThing>("Late", {1, 1}, false);
    ASSERT_EQ(fxCount(), 1);
    eng::GameObject* fx = stage->FXRuntimeParent->GetChild(0);
    EXPECT_NEAR(fx->transform().position().y, map->GetPosOnTile({1, 1}, false).y, 1e-5);
    eng::Engine::StepFrames(60);
    // The pointer can still be read because the effect is switched off and kept for reuse, not
    // destroyed.
    EXPECT_FALSE(fx->activeSelf());  // back in its pool
}

TEST_F(GridTest, AThingDestroyedWhileNoFightIsCurrentLeavesItsGrid) {
    PlainFloors();
    auto* rock = Thing<OnFloorThing>("Rock", {2, 2});
    ASSERT_EQ(map->GetOnFloorThingsByCrdnt({2, 2})->size(), 1u);
    // Without a current fight the rock cannot find the map through it, so it has to leave by its
    // own link to the grid.
    MakeFightCurrent(nullptr);
    eng::Destroy(rock->gameObject());
    // eng::Destroy takes effect with the frame, so one Step is needed before the list is read.
    eng::Engine::Step();
    auto* list = map->GetOnFloorThingsByCrdnt({2, 2});
    EXPECT_TRUE(!list || list->empty()) << "no freed thing stays in a cell list";
    EXPECT_TRUE(map->GetAllOnMapByType<OnFloorThing>().empty());
}

// A floor's box is as wide and high as its drawn face, so it also covers the corners of the four
// neighbours' faces: a point inside a face, its centre too, picks that face's cell. The face is
// drawn above the floor's origin, where the things on the cell stand.
TEST_F(GridTest, APointInsideAFloorsDiamondPicksThatFloor) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) TemplateFloor("GrassLand", {x, y});
    eng::Engine::Step();
    const eng::Vec2 half = map->TileHalfSize;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const Crdnt c{x, y};
            const eng::Vec2 centre = map->GetPosOnTile(c, false);
            // A point is inside the diamond while its x share and y share of the half size add up
            // to less than 1. Those here reach at most 0.6, the last one as 0.3 + 0.3; a point at
            // 0.6 and 0.6 would be in the box but on a neighbour's face.
            for (eng::Vec2 off :
                 {eng::Vec2{0, 0}, eng::Vec2{0.6f * half.x, 0}, eng::Vec2{-0.6f * half.x, 0},
                  eng::Vec2{0, 0.6f * half.y}, eng::Vec2{0, -0.6f * half.y}, eng::Vec2{0.3f * half.x, 0.3f * half.y}})
                EXPECT_EQ(map->GetFloorCrdntByPos(centre + off), c) << x << "," << y << " + " << off.x << "," << off.y;
        }
}

// The grid's cost models: floors in hundreds, the trap surcharges by attention level, ice, fake
// enemies, floating and the dark king's state, the lists, and the three models no step uses.
#include "MapTestFixture.h"
#include "game/combatants/Enemy.h"
#include "game/combatants/Player.h"
#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorKinds.h"
#include "game/map/MapActorWalkPathfinder.h"

#include <random>

class PathCostTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapWalkerQueries::Use(nullptr);  // no creature answers left by an earlier test
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The ice test lays its own floor on (1, 1).
        if (name == "IceFakeEnemyFloatingAndTheDarkKing")
            PlainFloors("flr_grass", {{1, 1}});
        else if (name != "MagicModelNeedsAFloorOrAHittableThing" && name != "OutwardSearchAgreesWithTheOneGoalSearch")
            PlainFloors();
    }
    void TearDown() override {
        MapWalkerQueries::Use(nullptr);
        MapTest::TearDown();
    }
    OFTTrap* Trap(Crdnt at, OFTTrap::EAttentionLv lv) {
        auto* t = Thing<OFTTrap>("Trap", at, false);
        t->AttentionLv = lv;
        return t;
    }
    static int Cost(MapActorWalkPathfinder& f, Crdnt c) { return f.GetGVal(c, 0); }
};

TEST_F(PathCostTest, TrapSurchargeByAttentionLevel) {
    using L = OFTTrap::EAttentionLv;
    struct Case {
        L lv;
        int on, off;
    } cases[] = {{L::Normal, 1200, 200}, {L::MustAttention, 1200, 1200}, {L::Ignore, 200, 200}};
    int x = 0;
    for (auto& c : cases) {
        const Crdnt cell{x++, 0};
        map->GetFloorGOByCrdnt(cell)->StepCost = 2;
        Trap(cell, c.lv);
        MapActorWalkPathfinder f;
        EXPECT_EQ(Cost(f, cell), c.on);
        f.TrapAttention = false;
        EXPECT_EQ(Cost(f, cell), c.off);
        f.SkipStepCost = true;
        EXPECT_EQ(Cost(f, cell), 100);
        EXPECT_EQ(f.GetGVal(cell, 7, Crdnt{5, 5}), f.GetGVal(cell, 7));  // the parent is ignored
    }
    Trap({0, 4}, L::Normal);
    Trap({0, 4}, L::MustAttention);
    MapActorWalkPathfinder f;
    EXPECT_EQ(Cost(f, {0, 4}), 100 + 1000 + 2);
}

TEST_F(PathCostTest, IceFakeEnemyFloatingAndTheDarkKing) {
    auto* go = eng::GameObject::Create("Ice", stage->FloorRuntimeParent.Get());
    map->AddFloorTile({1, 1}, go->AddComponent<IceTile>());
    MapActorWalkPathfinder f;
    EXPECT_EQ(Cost(f, {1, 1}), 101);
    f.TrapAttention = false;
    EXPECT_EQ(Cost(f, {1, 1}), 100);
    f.TrapAttention = true;
    Thing<OFTC_FakeEnemy>("Fake", {2, 2}, false);
    EXPECT_EQ(Cost(f, {2, 2}), 101);

    map->GetFloorGOByCrdnt({3, 3})->StepCost = 3;
    auto* walker = Thing<Enemy>("Walker", {0, 0}, false);
    MapActorWalkPathfinder w(walker);
    EXPECT_EQ(Cost(w, {3, 3}), 300);
    walker->IsFloating = true;
    EXPECT_EQ(Cost(w, {3, 3}), 100);
    walker->IsFloating = false;
    // Only the walker holds the dark king; step points stay the floors' costs.
    struct DarkKing final : MapWalkerQueries {
        const Creature* who = nullptr;
        bool IsHoldingActState(const Creature* c, const std::string& key) override {
            return c == who && key == "hs_actBuff_darkKing";
        }
    } darkKing;
    darkKing.who = walker;
    MapWalkerQueries::Use(&darkKing);
    EXPECT_EQ(Cost(w, {3, 3}), 100);

    // The player pays what things on the cell ask of it.
    auto* player = Thing<Player>("Player", {0, 1}, false);
    Thing<OnFloorThing>("Bush", {4, 4}, false)->ExtraPlayerPathFindingG = 30;
    MapActorWalkPathfinder p(player);
    EXPECT_EQ(Cost(p, {4, 4}), 130);
    EXPECT_EQ(Cost(w, {4, 4}), 100);
}

TEST_F(PathCostTest, ListsAndCarefulEnemies) {
    auto* rock = Thing<OnFloorThing>("Rock", {1, 0}, false);
    rock->CanStepIn = false;
    MapActorWalkPathfinder f(std::vector<Crdnt>{{1, 0}, {0, 1}}, std::vector<Crdnt>{{0, 1}}, nullptr);
    EXPECT_EQ(f.GetAllWalkableNeighborNodesCrdnt({0, 0}), (std::vector<Crdnt>{{1, 0}, {0, 1}}));
    MapActorWalkPathfinder blocked(std::nullopt, std::vector<Crdnt>{{0, 1}}, nullptr);
    EXPECT_TRUE(blocked.GetAllWalkableNeighborNodesCrdnt({0, 0}).empty());

    Trap({5, 4}, OFTTrap::EAttentionLv::MustAttention);
    auto* enemy = Thing<Enemy>("Enemy", {4, 4}, false);
    MapActorWalkPathfinder e(enemy);
    e.TrapAttention = false;
    auto nbs = e.GetAllWalkableNeighborNodesCrdnt({4, 4});
    EXPECT_EQ(std::count(nbs.begin(), nbs.end(), Crdnt{5, 4}), 0);
    auto* player = Thing<Player>("Player", {6, 4}, false);
    MapActorWalkPathfinder p(player);
    p.TrapAttention = false;
    nbs = p.GetAllWalkableNeighborNodesCrdnt({6, 4});
    EXPECT_EQ(std::count(nbs.begin(), nbs.end(), Crdnt{5, 4}), 1);
    EXPECT_EQ(Cost(p, {5, 4}), 1100);
}

TEST_F(PathCostTest, MagicModelNeedsAFloorOrAHittableThing) {
    // Floors on (0, 0) and (1, 0) only; an enemy stands on (1, 0).
    for (Crdnt c : {Crdnt{0, 0}, Crdnt{1, 0}}) {
        auto* go = eng::GameObject::Create("Grass", stage->FloorRuntimeParent.Get());
        map->AddFloorTile(c, go->AddComponent<FloorTile>());
    }
    auto* enemy = Thing<Enemy>("Enemy", {1, 0}, false);
    enemy->CanStepIn = false;
    MapActorMagicPathfinder magic;
    EXPECT_EQ(magic.GetAllWalkableNeighborNodesCrdnt({0, 0}), (std::vector<Crdnt>{{1, 0}}));
    map->GetFloorGOByCrdnt({1, 0})->StepCost = 2;
    EXPECT_EQ(magic.GetGVal({1, 0}, 5), 205);
    EXPECT_EQ(magic.GetGVal({0, 1}, 5), 105);
    MapActorWalkPathfinder walk;
    EXPECT_TRUE(walk.GetAllWalkableNeighborNodesCrdnt({0, 0}).empty());
}

TEST_F(PathCostTest, DetectWalkAttackAndGhostModels) {
    auto* enemy = Thing<Enemy>("Enemy", {1, 0}, false);
    enemy->CanStepIn = false;
    map->GetFloorGOByCrdnt({1, 0})->StepCost = 2;

    auto* player = Thing<Player>("Player", {3, 3}, false);
    player->CanStepIn = false;
    stage->PlayerRuntime = player;
    MapEnemyAIDetectPathfinder detect;
    auto nbs = detect.GetAllWalkableNeighborNodesCrdnt({3, 2});
    EXPECT_EQ(std::count(nbs.begin(), nbs.end(), Crdnt{3, 3}), 1);

    MapEnemyAIWalkAttackPathfinder wa(enemy);
    wa.SetTargetCrdnt({3, 3});
    nbs = wa.GetAllWalkableNeighborNodesCrdnt({3, 2});
    EXPECT_EQ(std::count(nbs.begin(), nbs.end(), Crdnt{3, 3}), 1);
    EXPECT_EQ(wa.GetGVal({1, 0}, 0), 200);

    MapGhostPathfinder ghost(std::nullopt, std::vector<Crdnt>{{4, 3}});
    EXPECT_EQ(ghost.GetAllWalkableNeighborNodesCrdnt({3, 3}), (std::vector<Crdnt>{{2, 3}, {3, 4}, {3, 2}}));
    EXPECT_EQ(ghost.GetGVal({1, 0}, 10), 110);
    EXPECT_EQ(ghost.GetHVal({0, 0}, {2, 3}), 5);
}

// One search outward from a goal gives every cell a path to it: the cheapest there is under the
// model (no dearer than the one-goal search's, reached or not alike), through cells a step may
// enter, the goal entered whatever holds it when it is on the white list.
TEST_F(PathCostTest, PathsToOneGoalFromEveryCell) {
    for (Crdnt c : {Crdnt{1, 2}, Crdnt{1, 3}, Crdnt{2, 2}, Crdnt{5, 5}}) map->GetFloorGOByCrdnt(c)->StepCost = 2;
    for (Crdnt c : {Crdnt{4, 1}, Crdnt{2, 5}, Crdnt{6, 2}, Crdnt{3, 4}, Crdnt{4, 3}, Crdnt{4, 4}})
        Thing<OnFloorThing>("Rock", c, false)->CanStepIn = false;
    Trap({3, 6}, OFTTrap::EAttentionLv::Normal);
    const Crdnt goal{3, 3};
    Thing<OnFloorThing>("Holder", goal, false)->CanStepIn = false;
    MapActorWalkPathfinder f(std::vector<Crdnt>{goal}, std::nullopt, nullptr);
    f.RememberCells(true);
    MapActorWalkPathfinder::PathsToGoal paths;
    ASSERT_TRUE(f.FindPathsTo(goal, paths));
    auto costOf = [&](const std::vector<Crdnt>& p) {
        int g = 0;
        for (Crdnt c : p) g = f.GetGVal(c, g);
        return g;
    };
    std::vector<Crdnt> field;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const Crdnt from{x, y};
            paths.PathFrom(from, field);
            std::vector<Crdnt> one = f.FindPath(from, goal);
            if (!one.empty()) one.erase(one.begin());
            EXPECT_EQ(field.empty(), one.empty()) << from.x << "," << from.y;
            if (field.empty()) continue;
            EXPECT_EQ(field.back(), goal);
            Crdnt at = from;
            for (Crdnt c : field) {
                EXPECT_EQ(GridMapUtils::GetBlockCntDistance(at, c), 1);
                at = c;
            }
            EXPECT_EQ(costOf(field), paths.g[static_cast<size_t>(x * 8 + y)]);
            EXPECT_LE(costOf(field), costOf(one)) << from.x << "," << from.y;
        }
    // A rock may start a path (a walker stands where it stands) but none goes through one.
    paths.PathFrom({4, 3}, field);
    EXPECT_FALSE(field.empty());
    for (Crdnt c : field) EXPECT_FALSE((c == Crdnt{4, 4}) || (c == Crdnt{3, 4}));
    // A derived model answers no.
    MapEnemyAIDetectPathfinder detect;
    EXPECT_FALSE(detect.FindPathsTo(goal, paths));
}

// Where the outward search says it knows the one-goal search's path or step points, it agrees
// with that search cell by cell, on random boards of every kind the model reads: floors of
// several costs (free ones, ice and extra path costs among them), rocks, traps of each attention level (some
// stacked), fake enemies, enemies and players walking (floating or not), white and black lists,
// trap attention on and off.
TEST_F(PathCostTest, OutwardSearchAgreesWithTheOneGoalSearch) {
    std::mt19937 rng(90);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto cell = [&] { return Crdnt{pick(8), pick(8)}; };
    int claimedPaths = 0, plainCells = 0, plainPoints = 0;
    for (int trial = 0; trial < 120; ++trial) {
        TearDown();
        SetUp();
        std::vector<Crdnt> ice;
        for (int i = pick(3); i > 0; --i) ice.push_back(cell());
        PlainFloors("flr_grass", ice);
        for (Crdnt c : ice) {
            auto* go = eng::GameObject::Create("Ice", stage->FloorRuntimeParent.Get());
            if (!map->GetFloorGOByCrdnt(c)) map->AddFloorTile(c, go->AddComponent<IceTile>());
        }
        // Half the boards are a careful enemy's plain walk: whole steps only.
        const bool plain = trial % 2 == 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                FloorTile* ft = map->GetFloorGOByCrdnt({x, y});
                // Free floors only off the plain walk: no shipped floor is free.
                if (pick(4) == 0) ft->StepCost = plain ? 1 + pick(3) : pick(4);
                if (!plain && pick(8) == 0) ft->PathFindExtraCost = pick(2) ? 50 : 3;
            }
        for (int i = pick(12); i > 0; --i) Thing<OnFloorThing>("Rock", cell(), false)->CanStepIn = false;
        using L = OFTTrap::EAttentionLv;
        for (int i = pick(4); i > 0; --i) {
            const Crdnt at = cell();
            Trap(at, static_cast<L>(pick(3)));
            if (!plain && pick(3) == 0) Trap(at, L::Normal);
        }
        if (!plain)
            for (int i = pick(3); i > 0; --i) Thing<OFTC_FakeEnemy>("Fake", cell(), false);
        Creature* walker = nullptr;
        switch (plain ? 1 : pick(4)) {
        case 1: walker = Thing<Enemy>("Walker", cell(), false); break;
        case 2: walker = Thing<Player>("Walker", cell(), false); break;
        case 3:
            walker = Thing<Enemy>("Walker", cell(), false);
            walker->IsFloating = true;
            break;
        default: break;
        }
        if (walker && !plain)
            for (int i = pick(3); i > 0; --i) Thing<OnFloorThing>("Bush", cell(), false)->ExtraPlayerPathFindingG = 30;
        const Crdnt goal = cell();
        std::vector<Crdnt> white, black;
        for (int i = pick(4); i > 0; --i) white.push_back(cell());
        if (pick(2)) white.push_back(goal);
        for (int i = plain ? 0 : pick(3); i > 0; --i) black.push_back(cell());
        MapActorWalkPathfinder f(white, black.empty() ? std::nullopt : std::optional(black), walker);
        f.TrapAttention = plain ? false : pick(2) == 0;
        f.WithFloorExtraCost = !plain && pick(2) == 0;
        f.SkipStepCost = walker && walker->IsFloating;
        f.RememberCells(true);

        std::array<int, 64> points{};
        for (int i = 0; i < 64; ++i)
            points[static_cast<size_t>(i)] = MapWalkerQueries::PathCost(walker, {{i / 8, i % 8}}, map);
        MapActorWalkPathfinder::PathsToGoal paths;
        ASSERT_TRUE(f.FindPathsTo(goal, paths, &points));
        std::vector<Crdnt> field;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const Crdnt from{x, y};
                std::vector<Crdnt> one = f.FindPath(from, goal);
                if (!one.empty()) one.erase(one.begin());
                const int onePoints = MapWalkerQueries::PathCost(walker, one, map);
                const std::string where = "trial " + std::to_string(trial) + " from " + std::to_string(x) + "," +
                                          std::to_string(y) + " to " + std::to_string(goal.x) + "," +
                                          std::to_string(goal.y);
                // Where it can't tell, nothing to compare.
                EXPECT_EQ(paths.PointsOfFindPath(from).value_or(onePoints), onePoints) << where;
                if (paths.PathIsFindPaths(from)) {
                    ++claimedPaths;
                    paths.PathFrom(from, field);
                    EXPECT_EQ(field, one) << where;
                }
                if (plain) {
                    ++plainCells;
                    plainPoints += paths.PointsOfFindPath(from).has_value();
                }
            }
    }
    // The shortcut serves: a careful enemy's plain walk nearly always knows its step points.
    EXPECT_GT(claimedPaths, 0);
    EXPECT_GT(plainPoints * 10, plainCells * 9) << plainPoints << " of " << plainCells;
}

#include "game/core/AStarPathfindUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "CrdntTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GridMapUtils.h"

namespace {

using V = std::vector<Crdnt>;

// The grid models' shape: 100 per step, block distance as the estimate, four neighbours in
// GetNB4Grid order unless a test reorders them.
struct GridModel : IAStarMapPathfinder {
    std::set<std::pair<int, int>> walls;
    std::function<V(Crdnt, V)> reorder;
    std::function<int(Crdnt to, Crdnt from)> stepCost;  // parent-aware cost, when set
    int targetCalls = 0, neighbourCalls = 0, gCalls = 0, hCalls = 0;
    Crdnt target{-1, -1};

    void SetTargetCrdnt(Crdnt t) override {
        ++targetCalls;
        target = t;
    }
    V GetAllWalkableNeighborNodesCrdnt(Crdnt c) override {
        ++neighbourCalls;
        V out;
        for (Crdnt n : GridMapUtils::GetNB4Grid(c, false))
            if (!walls.count({n.x, n.y})) out.push_back(n);
        return reorder ? reorder(c, out) : out;
    }
    int GetGVal(Crdnt, int costSoFar) override {
        ++gCalls;
        return costSoFar + 100;
    }
    int GetGVal(Crdnt c, int costSoFar, Crdnt parent) override {
        ++gCalls;
        return costSoFar + (stepCost ? stepCost(c, parent) : 100);
    }
    int GetHVal(Crdnt from, Crdnt to) override {
        ++hCalls;
        return GridMapUtils::GetBlockCntDistance(from, to);
    }
};

struct Runner : eng::Component {};

class AStarPathfindUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        GridMapUtils::SetMapEdge({0, 7}, {0, 7});
    }
    void TearDown() override { eng::Engine::Reset(); }
};

int nextCell = 0;
AStarPathfindingNode Node(int g, int h) { return AStarPathfindingNode{nullptr, {nextCell++, 0}, g, h}; }

}  // namespace

TEST_F(AStarPathfindUtilTest, StartIsGoalCallsOnlySetTarget) {
    GridModel m;
    EXPECT_EQ(AStarPathfindUtil::StartFinding(m, {2, 2}, {2, 2}), (V{{2, 2}}));
    EXPECT_EQ(m.targetCalls, 1);
    EXPECT_EQ(m.neighbourCalls + m.gCalls + m.hCalls, 0);
}

TEST_F(AStarPathfindUtilTest, AdjacentGoalIsAcceptedOnGenerationWhateverItCosts) {
    GridModel m;
    // Stepping straight in costs 10000; round via (0,1),(1,1) would cost 300.
    m.stepCost = [](Crdnt to, Crdnt from) { return to == Crdnt{1, 0} && from == Crdnt{0, 0} ? 10000 : 100; };
    EXPECT_EQ(AStarPathfindUtil::StartFinding(m, {0, 0}, {1, 0}), (V{{0, 0}, {1, 0}}));
    EXPECT_EQ(m.neighbourCalls, 1);
    EXPECT_EQ(m.target, (Crdnt{1, 0}));
}

TEST_F(AStarPathfindUtilTest, WalledGoalGivesEmptyPathAfterClosingEveryReachableCell) {
    GridModel m;
    m.walls = {{6, 7}, {7, 6}};
    EXPECT_TRUE(AStarPathfindUtil::StartFinding(m, {0, 0}, {7, 7}).empty());
    EXPECT_EQ(m.neighbourCalls, 64 - 3);
}

TEST_F(AStarPathfindUtilTest, TiesGoThroughTheNeighbourListedFirst) {
    struct Case {
        bool yFirst;
        V want;
    };
    for (const Case& c : {Case{false, {{3, 3}, {4, 3}, {4, 4}}}, Case{true, {{3, 3}, {3, 4}, {4, 4}}}}) {
        GridModel m;
        m.reorder = [&](Crdnt, V ns) {
            // Put the +y neighbour ahead of +x, or the other way round.
            std::stable_sort(ns.begin(), ns.end(), [&](Crdnt a, Crdnt b) {
                auto rank = [&](Crdnt n) { return c.yFirst ? -n.y : -n.x; };
                return rank(a) < rank(b);
            });
            return ns;
        };
        EXPECT_EQ(AStarPathfindUtil::StartFinding(m, {3, 3}, {4, 4}), c.want) << "yFirst " << c.yFirst;
    }
}

// A small graph with costs per edge and no estimate, cells standing for its nodes.
struct EdgeModel : IAStarMapPathfinder {
    struct Edge {
        Crdnt from, to;
        int cost;
    };
    std::vector<Edge> edges;
    void SetTargetCrdnt(Crdnt) override {}
    V GetAllWalkableNeighborNodesCrdnt(Crdnt c) override {
        V out;
        for (const Edge& e : edges)
            if (e.from == c) out.push_back(e.to);
        return out;
    }
    int GetGVal(Crdnt, int costSoFar) override { return costSoFar; }
    int GetGVal(Crdnt c, int costSoFar, Crdnt parent) override {
        for (const Edge& e : edges)
            if (e.from == parent && e.to == c) return costSoFar + e.cost;
        return costSoFar;
    }
    int GetHVal(Crdnt, Crdnt) override { return 0; }
};

TEST_F(AStarPathfindUtilTest, LoweredOpenNodeWaitsForTheNextScan) {
    const Crdnt S{0, 0}, A{1, 0}, M{2, 0}, N{3, 0}, E{4, 0};
    EdgeModel m;
    // Expanding A adds N at 500 (cheaper than M's 1000, so N becomes the pick) and then lowers
    // M to 200. The stale pick N is expanded next and reaches E first: cost 600, not 300.
    m.edges = {{S, A, 100}, {S, M, 1000}, {A, N, 400}, {A, M, 100}, {N, E, 100}, {M, E, 100}};
    EXPECT_EQ(AStarPathfindUtil::StartFinding(m, S, E), (V{S, A, N, E}));
}

TEST_F(AStarPathfindUtilTest, OpenListKeepsItsChosenMinimumUntilTheNextScan) {
    AStarPathfindingNode a = Node(10, 0), b = Node(20, 0), c = Node(15, 0), d = Node(15, 0);
    AStarPathfindUtil::PriorityNodeDict open;
    EXPECT_EQ(open.GetFirst(), nullptr);
    open.Add(a.Crdnt, &a);
    open.Add(b.Crdnt, &b);
    open.Add(c.Crdnt, &c);
    EXPECT_EQ(open.GetFirst(), &a);
    c.G = 1;  // re-scored below a: not seen until the next scan
    open.SortList();
    EXPECT_EQ(open.GetFirst(), &a);
    open.Remove(a.Crdnt);
    EXPECT_EQ(open.GetFirst(), &c);
    open.Add(d.Crdnt, &d);  // not strictly cheaper than c
    EXPECT_EQ(open.GetFirst(), &c);
    AStarPathfindingNode e = Node(0, 0);
    open.Add(e.Crdnt, &e);  // strictly cheaper: taken at once
    EXPECT_EQ(open.GetFirst(), &e);
    EXPECT_EQ(open.GetLast(), &e);
    EXPECT_EQ(open.GetCount(), 4);
    open.Remove({99, 99});
    EXPECT_EQ(open.GetCount(), 4);
    // Nodes at or above the scan's bound are never chosen.
    AStarPathfindingNode big = Node(999999, 0);
    AStarPathfindUtil::PriorityNodeDict high;
    AStarPathfindingNode first = Node(1, 0);
    high.Add(first.Crdnt, &first);
    high.Add(big.Crdnt, &big);
    high.Remove(first.Crdnt);
    EXPECT_EQ(high.GetFirst(), nullptr);
}

TEST_F(AStarPathfindUtilTest, RoutineYieldsBeforeEveryNthExpansion) {
    // The walled goal expands all 61 reachable cells; the counts show where the frame breaks fall.
    for (int yieldCnt : {1, 3}) {
        eng::Engine::Reset();
        auto* runner = eng::GameObject::Create("runner")->AddComponent<Runner>();
        auto model = std::make_shared<GridModel>();
        model->walls = {{6, 7}, {7, 6}};
        auto result = std::make_shared<AStarPathfindUtil::AsyncResult>();
        result->ResultList.push_back({9, 9});
        AStarPathfindUtil::StartFindingCoroutineOn(runner, model, {0, 0}, {7, 7}, yieldCnt, result);
        EXPECT_EQ(model->targetCalls, 1);
        EXPECT_EQ(model->neighbourCalls, yieldCnt - 1) << "first frame, yieldCnt " << yieldCnt;
        int frames = 0;
        while (!result->HasFinished && frames < 200) {
            eng::Engine::Step();
            ++frames;
            if (!result->HasFinished) {
                ASSERT_EQ(model->neighbourCalls, yieldCnt - 1 + frames * yieldCnt) << "frame " << frames;
            }
        }
        EXPECT_TRUE(result->HasFinished);
        EXPECT_EQ(model->neighbourCalls, 61);
        EXPECT_EQ(frames, yieldCnt == 1 ? 61 : 20) << "yieldCnt " << yieldCnt;  // 2 + 3 per frame for 3
        EXPECT_EQ(result->ResultList, (V{{9, 9}}));                             // untouched when unreachable
    }
}

TEST_F(AStarPathfindUtilTest, RoutineMatchesTheOneShotSearchAndAppends) {
    GridModel sync;
    sync.walls = {{1, 0}, {1, 1}, {1, 2}};
    const V want = AStarPathfindUtil::StartFinding(sync, {0, 0}, {2, 0});
    ASSERT_FALSE(want.empty());

    auto* runner = eng::GameObject::Create("runner")->AddComponent<Runner>();
    auto model = std::make_shared<GridModel>();
    model->walls = sync.walls;
    auto result = std::make_shared<AStarPathfindUtil::AsyncResult>();
    AStarPathfindUtil::StartFindingCoroutineOn(runner, model, {0, 0}, {2, 0}, 0, result);
    ASSERT_TRUE(result->HasFinished);  // yieldCnt 0: no frame break at all
    EXPECT_EQ(result->ResultList, want);

    // A second search into the same record lands behind the first.
    AStarPathfindUtil::StartFindingCoroutineOn(runner, model, {5, 5}, {5, 5}, 2, result);
    V both = want;
    both.push_back({5, 5});
    EXPECT_EQ(result->ResultList, both);

    // Stopping the runner's routines leaves a search unfinished.
    auto stopped = std::make_shared<AStarPathfindUtil::AsyncResult>();
    AStarPathfindUtil::StartFindingCoroutineOn(runner, model, {0, 0}, {7, 7}, 1, stopped);
    AStarPathfindUtil::StopFindingCoroutineOn(runner);
    eng::Engine::StepFrames(100);
    EXPECT_FALSE(stopped->HasFinished);
}

TEST_F(AStarPathfindUtilTest, FarthestPathFillsAndFilters) {
    GridMapUtils::SetMapEdge({0, 3}, {0, 0});  // a corridor of four cells
    GridModel m;
    {
        LogCapture log;
        auto all = AStarPathfindUtil::GetFarthestPath(m, {0, 0}, 0.0f);
        EXPECT_EQ(all, (std::vector<V>{
                           {{0, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text, "Farthest G is 300");
    }
    // 300 * 0.6 = 180: the cells at 200 and 300.
    EXPECT_EQ(AStarPathfindUtil::GetFarthestPath(m, {0, 0}, 0.6f).size(), 2u);
    EXPECT_EQ(m.targetCalls, 0);

    GridModel boxed;
    boxed.walls = {{1, 0}};
    EXPECT_EQ(AStarPathfindUtil::GetFarthestPath(boxed, {0, 0}, 1.0f), (std::vector<V>{{{0, 0}}}));
}

TEST_F(AStarPathfindUtilTest, NodeMapSurvivesGrowthAndErasure) {
    AStarPathfindUtil::NodeMap map;
    std::vector<AStarPathfindingNode> nodes(300);
    std::vector<Crdnt> keys;
    for (int i = 0; i < 300; ++i) keys.push_back({i % 17 - 8, i / 17 - 3});  // negatives included
    for (int i = 0; i < 300; ++i) map.Set(keys[i], &nodes[i]);
    ASSERT_EQ(map.size(), 300);
    for (int i = 0; i < 300; i += 2) map.Erase(keys[i]);
    map.Erase({1000, 1000});
    EXPECT_EQ(map.size(), 150);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(map.Find(keys[i]), i % 2 ? &nodes[i] : nullptr) << i;
    map.Set(keys[1], &nodes[0]);  // replacing keeps the count
    EXPECT_EQ(map.size(), 150);
    EXPECT_EQ(map.Find(keys[1]), &nodes[0]);
}

namespace {
// A board of random walls and entry costs, read by StartFinding through the virtual interface
// and by FindOnBoard through the board form. Free (0) and very dear (past the scan's bound)
// cells make the estimate and the stale pick matter.
struct RandomBoard : IAStarMapPathfinder {
    std::array<int, 64> cost{};
    std::array<bool, 64> wall{};
    static size_t At(Crdnt c) { return static_cast<size_t>(c.x * 8 + c.y); }

    void SetTargetCrdnt(Crdnt) override {}
    V GetAllWalkableNeighborNodesCrdnt(Crdnt c) override {
        V out;
        for (Crdnt n : GridMapUtils::GetCrossLines(c, 1, 1))
            if (!wall[At(n)]) out.push_back(n);
        return out;
    }
    int GetGVal(Crdnt c, int costSoFar) override { return costSoFar + cost[At(c)]; }
    int GetHVal(Crdnt from, Crdnt to) override { return GridMapUtils::GetBlockCntDistance(from, to); }

    int Neighbours(Crdnt c, Crdnt* out) {
        int n = 0;
        for (Crdnt to : GetAllWalkableNeighborNodesCrdnt(c)) out[n++] = to;
        return n;
    }
    int GVal(Crdnt c, int costSoFar) { return GetGVal(c, costSoFar); }
    int HVal(Crdnt c, Crdnt end) { return GetHVal(c, end); }
};
}  // namespace

TEST_F(AStarPathfindUtilTest, BoardFormFindsTheSamePathsAsTheSearch) {
    eng::Random::InitState(59);
    const int costs[] = {0, 1, 2, 100, 100, 100, 101, 200, 300, 1100, 1000000};
    int found = 0, missed = 0;
    for (int board = 0; board < 300; ++board) {
        RandomBoard m;
        const int wallShare = eng::Random::Range(0, 40);
        for (size_t i = 0; i < 64; ++i) {
            m.wall[i] = eng::Random::Range(0, 100) < wallShare;
            m.cost[i] = costs[eng::Random::Range(0, static_cast<int>(std::size(costs)))];
        }
        for (int pair = 0; pair < 20; ++pair) {
            const Crdnt s{eng::Random::Range(0, 8), eng::Random::Range(0, 8)};
            const Crdnt e{eng::Random::Range(0, 8), eng::Random::Range(0, 8)};
            const V path = AStarPathfindUtil::StartFinding(m, s, e);
            ASSERT_EQ(AStarPathfindUtil::FindOnBoard(m, s, e), path) << "board " << board << " pair " << pair;
            (path.empty() ? missed : found)++;
        }
    }
    // Both outcomes were met many times.
    EXPECT_GT(found, 1000);
    EXPECT_GT(missed, 100);
}

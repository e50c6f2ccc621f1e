// Board geometry and path search on the 8 by 8 board, with Boost.Graph's A* on the same grid
// as a yardstick.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "game/core/AStarPathfindUtil.h"
#include "game/core/GridMapUtils.h"

#ifdef CG_HAVE_BOOST_GRAPH
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#endif

namespace {

// A snake of walls: the path from (0,0) to (7,7) has to wind through two gaps.
//   y=7  . . . # . . . .
//   y=6  . . . # . # . .
//   ...  . . . # . # . .
//   y=2  . . . # . # . .
//   y=1  . . . . . # . .
//   y=0  . . . # . # . .
struct Board {
    std::array<std::array<bool, 8>, 8> wall{};  // [x][y]
    Board() {
        for (int y = 0; y < 8; ++y) {
            // Column 3 is open only at y=1 and column 5 only at y=7. The shortest path goes up and
            // right all the way: 4 steps to (3,1), 8 to (5,7) and 2 to (7,7), so 14 steps over 15
            // cells.
            if (y != 1) wall[3][y] = true;
            if (y != 7) wall[5][y] = true;
        }
    }
};
const Board kBoard;
const Crdnt kStart{0, 0};
const Crdnt kGoal{7, 7};

// A step costs 100, the same as an edge weight in the Boost graph below, so both searches weigh
// paths alike.
struct GridCost : IAStarMapPathfinder {
    // Nothing to remember, since GetHVal is handed the target with each call.
    void SetTargetCrdnt(Crdnt) override {}
    std::vector<Crdnt> GetAllWalkableNeighborNodesCrdnt(Crdnt c) override {
        std::vector<Crdnt> out = GridMapUtils::GetNB4Grid(c, false);
        // The wall array is indexed without a range check, so this relies on GetNB4Grid leaving
        // out cells beyond the board's edge.
        std::erase_if(out, [](Crdnt n) { return kBoard.wall[n.x][n.y]; });
        return out;
    }
    int GetGVal(Crdnt, int costSoFar) override { return costSoFar + 100; }
    int GetHVal(Crdnt from, Crdnt to) override { return GridMapUtils::GetBlockCntDistance(from, to); }
};

void BM_AStarPathOnBoard(benchmark::State& state) {
    GridCost cost;
    size_t len = 0;
    for (auto _ : state) {
        auto path = AStarPathfindUtil::StartFinding(cost, kStart, kGoal);
        len = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path_cells"] = static_cast<double>(len);
}
BENCHMARK(BM_AStarPathOnBoard);

void BM_RadiusQuery(benchmark::State& state) {
    for (auto _ : state) {
        auto disc = GridMapUtils::GetAllGridsRadius({3, 4}, 3, false);
        benchmark::DoNotOptimize(disc.data());
    }
}
BENCHMARK(BM_RadiusQuery);

void BM_RingQuery(benchmark::State& state) {
    for (auto _ : state) {
        auto ring = GridMapUtils::GetCircleGridsRadius({3, 4}, 1, 3);
        benchmark::DoNotOptimize(ring.data());
    }
}
BENCHMARK(BM_RingQuery);

#ifdef CG_HAVE_BOOST_GRAPH

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Numbers the cells column by column: (0,0) is 0, (1,0) is 8 and (7,7) is 63. Dividing by 8 gives
// x back and the remainder gives y.
int Index(int x, int y) { return x * 8 + y; }

// Wall cells keep their vertex but get no edges, so the cell numbering has no holes.
Graph BuildGraph() {
    Graph g(64);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (kBoard.wall[x][y]) continue;
            // Only the right and upper neighbours are linked. The graph is undirected, so looking
            // left and down as well would add each edge twice.
            if (x + 1 < 8 && !kBoard.wall[x + 1][y]) boost::add_edge(Index(x, y), Index(x + 1, y), 100, g);
            if (y + 1 < 8 && !kBoard.wall[x][y + 1]) boost::add_edge(Index(x, y), Index(x, y + 1), 100, g);
        }
    }
    return g;
}

// Counts cells while the edges cost 100, so it never overestimates: at the start it says 14 where
// the real cost is 1400. The path found is therefore a shortest one, but the estimate steers the
// search only weakly.
struct BlockDistance : boost::astar_heuristic<Graph, int> {
    int operator()(Vertex v) const {
        int x = static_cast<int>(v) / 8, y = static_cast<int>(v) % 8;
        return std::abs(x - kGoal.x) + std::abs(y - kGoal.y);
    }
};

struct FoundGoal {};
struct StopAtGoal : boost::default_astar_visitor {
    // astar_search has no early exit of its own, so an exception ends it. A vertex is examined
    // when it leaves the queue, and by then the goal's predecessor chain is complete.
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == static_cast<Vertex>(Index(kGoal.x, kGoal.y))) throw FoundGoal{};
    }
};

void BM_BoostAStarPathOnBoard(benchmark::State& state) {
    const Graph g = BuildGraph();
    // Allocated once and reused, because astar_search initialises both maps at the start of each
    // call.
    std::vector<Vertex> pred(boost::num_vertices(g));
    std::vector<int> dist(boost::num_vertices(g));
    size_t len = 0;
    for (auto _ : state) {
        try {
            boost::astar_search(g, static_cast<Vertex>(Index(kStart.x, kStart.y)), BlockDistance{},
                                boost::predecessor_map(pred.data()).distance_map(dist.data()).visitor(StopAtGoal{}));
        } catch (const FoundGoal&) {}
        std::vector<Crdnt> path;
        // Walks from the goal back to the start, which is the one vertex on the way that is its
        // own predecessor. The path comes out in reverse order, with both ends counted.
        for (Vertex v = Index(kGoal.x, kGoal.y);; v = pred[v]) {
            path.push_back({static_cast<int>(v) / 8, static_cast<int>(v) % 8});
            if (v == pred[v]) break;
        }
        len = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path_cells"] = static_cast<double>(len);
}
BENCHMARK(BM_BoostAStarPathOnBoard);

#endif

}  // namespace

BENCHMARK_MAIN();

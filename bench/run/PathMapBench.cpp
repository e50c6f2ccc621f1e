// One chapter-3 path map, from the node counts to the last event, with every log line built
// and delivered as the game ships it (only the copy to stderr is off, as in the other benches).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/GameCtrlTap.h"
#include "game/run/PathMapV3Generator.h"

namespace {

void BM_PathMapChapter3(benchmark::State& state) {
    eng::Log::SetStderrEnabled(false);
    TestGameCtrl().GetChapterNo = [] { return 3; };
    uint64_t seed = 1;
    int width = 0;
    for (auto _ : state) {
        eng::Random::InitState(seed++);
        PathMapV3Generator::NodeMatrix m = PathMapV3Generator::GenPathMapData(3, GamePlayCtrl::EDifficulty::Normal);
        width = m.Width();
        benchmark::DoNotOptimize(m.At(0, 0));
    }
    state.counters["columns"] = width;
    TestGameCtrl().GetChapterNo = {};
}
BENCHMARK(BM_PathMapChapter3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
BENCHMARK_MAIN();

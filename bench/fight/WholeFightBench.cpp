// A real chapter-one fight of the running game, without a display (nothing is drawn):
//  - an enemy's step on the generated board at the first player turn: the card chosen, the
//    stand table built and scored, the stand cell and the turn-end search, as the enemy step
//    runs it for each enemy (goal: under 167 us, 1 % of a 60 Hz frame);
//  - the peak memory of one whole fight played by the fight driver, as a counter in MB
//    (goal: under 100 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "support/FightDriver.h"
#include "support/PeakMemory.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path TempDir() { return MakeTempDir("cg-bench-fight"); }

fight_driver::Options FightOptions(const std::filesystem::path& dir) {
    fight_driver::Options o;
    o.character = "Warrior_Hero";
    o.seed = 20261227;
    // Chapter one's busiest normal fight: the board the enemy step is measured on stays full.
    o.difficulty = 4;
    o.assets = CG_TEST_ASSETS;
    o.saveDir = dir / "save";
    return o;
}

void BM_EnemyStepOnChapterOneBoard(benchmark::State& state) {
    const auto dir = TempDir();
    {
        fight_driver::Driver driver(FightOptions(dir));
        std::string why;
        if (!driver.Start(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        driver.Play(true);
        StageCtrl* stage = driver.Stage();
        auto enemies = stage ? stage->GetAllEnemies(true) : std::vector<Enemy*>{};
        if (enemies.empty()) {
            state.SkipWithError("no enemy on the board");
            return;
        }
        Enemy* acting = enemies.back();
        state.counters["enemies"] = static_cast<double>(enemies.size());
        state.counters["things"] = static_cast<double>(stage->GetAllOFT().size());
        for (auto _ : state) {
            acting->DecideToUseCard();
            acting->walkStepPointRuntime = acting->WalkStepPoint;
            acting->SetHasEndMyTurn(false);
            acting->hasRunCoreActThisTurn = false;
            acting->RunAICycleV4();
            acting->toRunActionCMD = nullptr;
            acting->SetHasEndMyTurn(false);
            acting->hasRunCoreActThisTurn = true;
            acting->RunAICycleV4();
            benchmark::DoNotOptimize(acting->toRunActionCMD);
            acting->toRunActionCMD = nullptr;
        }
    }
    GameAPPGlobal::Clear();
    eng::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_EnemyStepOnChapterOneBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OneFightPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const auto dir = TempDir();
        ResetPeak();
        const long before = PeakKB();
        {
            fight_driver::Driver driver(FightOptions(dir));
            std::string why;
            if (!driver.Start(why)) {
                state.SkipWithError(why.c_str());
                return;
            }
            const auto r = driver.Play();
            state.counters["rounds"] = r.rounds;
            state.counters["won"] = r.end == fight_driver::Report::End::Won;
        }
        GameAPPGlobal::Clear();
        eng::Engine::Reset();
        state.counters["peak_MB"] = PeakKB() / 1024.0;
        state.counters["before_MB"] = before / 1024.0;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
BENCHMARK(BM_OneFightPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

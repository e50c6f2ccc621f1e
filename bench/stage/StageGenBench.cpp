// One whole random stage generation on the shipped chapter recipes, retries included, with the
// log silenced as in a release game's fight start.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/GameAPPGlobal.h"
#include "game/map/MapComponents.h"
#include "game/floor_things/FloorThingsTables.h"
#include "game/creatures/CreatureTables.h"
#include "game/core/CoreComponents.h"
#include "game/combatants/Enemy.h"
#include "game/map/NormalModeConfMGR.h"
#include "game/map/StageGenerator.h"
#include "game/run/NormalModeCtrl.h"

namespace {
// The benchmark argument picks the chapter, and one ConfStageFight serves all iterations.
// Registration, the scene and the configuration asset are set up before the loop, so their cost is
// not timed.
void BM_GenRandomStage(benchmark::State& state) {
    eng::Engine::Reset();
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Log::SetStderrEnabled(false);
    RegisterCoreComponents();
    RegisterMapComponents();
    RegisterCreatureComponents();
    RegisterCombatantsComponents();
    RegisterFloorThingsComponents();
    NormalModeCtrl::RegisterComponent();
    eng::SceneManager::RegisterScene("Bench", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("Bench");
    GameAPPGlobal::Conf_ChapterStageMapEnv =
        GameAPPGlobal::LoadConfAsset<ChapterStageMapEnvConfSO>("Conf_Chapter/StageMapEnvConf");
    auto* go = eng::GameObject::Create("Conf");
    auto* conf = go->AddComponent<ConfStageFight>();
    StageGenParamDefine p;
    p.ChapterNo = static_cast<int>(state.range(0));
    // Seeded once for the run, not for each iteration: successive iterations generate from
    // successive random states, while every run starts the same sequence again. Results then
    // average over several stages and can still be repeated.
    eng::Random::InitState(7);
    for (auto _ : state) {
        auto data = StageGenerator::GenRandomStageData(p, conf);
        benchmark::DoNotOptimize(data);
    }
    // This global outlives the function, so it is released by hand, before the engine is reset.
    // Logging is switched back on for whatever runs next.
    GameAPPGlobal::Conf_ChapterStageMapEnv.reset();
    eng::Log::SetStderrEnabled(true);
    eng::Engine::Reset();
}
BENCHMARK(BM_GenRandomStage)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();

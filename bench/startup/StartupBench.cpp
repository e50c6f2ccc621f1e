// Start-up to the title screen, as `cardgrid --headless` runs it: the boot scene's logo, the
// main scene with all configuration loaded, and every frame drawn on the headless screen.
// Then the title left alone, drawn the way the window draws (SDL's renderer, its software
// backend offscreen): the frames drawn of those stepped, and the thread's CPU time a frame, as
// the share of a core it takes at 60 frames a second (goal: under 2 %).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/services/Application.h"
#include "game/boot/GameScenes.h"
#include "game/core/GameAPPGlobal.h"
#include "game/persistence/GameAppData.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "game/ui_menus/UIPanelCover.h"

namespace {
// Frames from the boot scene to the first frame that shows the title; -1 if it never does.
int BootToTitle() {
    eng::Engine::Reset();
    GameAPPGlobal::Clear();
    RegisterGameScenes();
    eng::SceneManager::LoadScene("BootScene");
    for (int frame = 1; frame <= 1000; ++frame) {
        eng::Engine::Step();
        if (eng::SceneManager::GetActiveScene()->name() != "MainScene") continue;
        auto* canvas = UIGameCanvas::Instance();
        if (canvas && canvas->PanelCover && canvas->PanelCover->gameObject()->activeInHierarchy()) return frame;
    }
    return -1;
}

// A fresh save folder and the assets, quiet logs; the folder's path, empty when none was made.
std::string UseTempSaveDir() {
    eng::Log::SetStderrEnabled(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "cg-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    eng::Application::SetSaveDir(tmpl);
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    return tmpl;
}

// A fresh save folder and the screen open, as a launch past the first two finds them: the
// folder's path, or empty (the benchmark skipped) when none can be made.
std::string OpenLaunch(benchmark::State& state, const eng::DisplayOptions& display) {
    const std::string tmpl = UseTempSaveDir();
    if (tmpl.empty()) {
        state.SkipWithError("no temporary folder");
        return {};
    }
    eng::Display::Open(display);
    // The first two launches stop at the tip; later ones go straight to the title.
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::GameTipAmt, 2);
    return tmpl;
}

void BM_StartupToTitle(benchmark::State& state) {
    const std::string tmpl = OpenLaunch(state, {true, 720, 1280, "cardgrid"});
    if (tmpl.empty()) return;
    int frames = 0;
    for (auto _ : state) frames = BootToTitle();
    state.counters["frames"] = frames;
    eng::Engine::Reset();
    eng::Display::Close();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_IdleTitle(benchmark::State& state) {
    eng::DisplayOptions o;
    o.drawThroughRenderer = true;
    const std::string tmpl = OpenLaunch(state, o);
    if (tmpl.empty()) return;
    if (BootToTitle() < 0) {
        state.SkipWithError("the title never showed");
        return;
    }
    eng::Engine::StepFrames(900);  // the title's opening fades (logo, title) end
    constexpr int kFrames = 600;
    double cpu = 0;
    int drawn = 0;
    for (auto _ : state) {
        const int before = eng::Display::framesRendered();
        const double start = ThreadMicros();
        eng::Engine::StepFrames(kFrames);
        cpu = (ThreadMicros() - start) / kFrames;
        drawn = eng::Display::framesRendered() - before;
    }
    state.counters["stepped"] = kFrames;
    state.counters["drawn"] = drawn;
    state.counters["frame_cpu_us"] = cpu;
    state.counters["core_pct_at_60"] = cpu * 60 / 1e6 * 100;
    eng::Engine::Reset();
    eng::Display::Close();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_IdleTitle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// From the screen's opening to its first drawn frame: the scenes registered, the boot scene
// loaded and its first frame stepped, as the window does before it shows anything.
void BM_OpenToFirstFrame(benchmark::State& state) {
    const std::string tmpl = UseTempSaveDir();
    if (tmpl.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        eng::Engine::Reset();
        GameAPPGlobal::Clear();
        eng::Display::Open({true, 720, 1280, "cardgrid"});
        RegisterGameScenes();
        eng::SceneManager::LoadScene("BootScene");
        for (steps = 0; steps < 60 && eng::Display::framesRendered() == 0; ++steps) eng::Engine::Step();
        state.PauseTiming();
        eng::Engine::Reset();
        eng::Display::Close();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();

// Start-up to the title screen, as `cardgrid --headless` runs it: the boot scene's logo, the
// main scene with all configuration loaded, and every frame drawn on the headless screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
#include "game/ui_fight/UIGameCanvas.h"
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

void BM_StartupToTitle(benchmark::State& state) {
    const std::string tmpl = UseTempSaveDir();
    if (tmpl.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::Display::Open({true, 720, 1280, "cardgrid"});
    // The first two launches stop at the tip; later ones go straight to the title.
    GameAppData::Instance()->AddStatCnt(GameAppData::EStatSaveKey::GameTipAmt, 2);
    int frames = 0;
    for (auto _ : state) frames = BootToTitle();
    state.counters["frames"] = frames;
    eng::Engine::Reset();
    eng::Display::Close();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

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

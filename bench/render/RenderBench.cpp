// One frame of a busy screen with the software renderer: 300 sprites over four sorting layers
// (some turned, mirrored or tinted) and 100 UI elements (panels, texts, buttons).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

using namespace eng;

namespace {

uint32_t g_seed = 12345;
float Rand01() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return (g_seed >> 8) / 16777216.0f;
}

// Appends rather than "a" + b: GCC 12 warns wrongly about the latter at -O3.
std::string Name(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

GameObject* g_moving = nullptr;  // one sprite the step benchmark moves

void BuildScene() {
    Engine::Reset();
    SortingLayers::SetLayers({"Background", "Default", "StageMapLineDisp", "Effects"});
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    const char* layers[] = {"Background", "Default", "StageMapLineDisp", "Effects"};
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create(Name("S", i));
        if (i == 1) g_moving = go;
        go->transform().SetPosition({(Rand01() - 0.5f) * 9, (Rand01() - 0.5f) * 16});
        if (i % 7 == 0) go->transform().SetRotation(Rand01() * 360);
        if (i % 5 == 0) go->transform().SetLocalScale({-1, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Name("Sprites/Bench/Thing", i % 24));
        sr->SetSortingLayerName(layers[i % 4]);
        sr->SetSortingOrder(static_cast<int>(Rand01() * 14000));
        if (i % 3 == 0) sr->color = {1, 0.8f, 0.8f, 0.8f};
    }
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create(Name("UI", i), canvas->gameObject());
        auto* rt = RectTransform::Of(go);
        rt->anchoredPosition = {(Rand01() - 0.5f) * 600, (Rand01() - 0.5f) * 1100};
        rt->sizeDelta = {120, 48};
        if (i % 10 < 6) {
            auto* img = go->AddComponent<Image>();
            img->color = {0.2f, 0.2f, 0.3f, 0.85f};
            if (i % 2 == 0) img->SetSprite(Name("Sprites/Bench/Panel", i % 6));
        } else if (i % 10 < 9) {
            auto* t = go->AddComponent<Text>();
            std::string n = std::to_string(i);
            t->text = i % 3 ? std::string("Attack <color=#ff8080>").append(n).append("</color>")
                            : std::string("<b>第").append(n).append("回合</b>");
            t->fontSize = 22;
        } else {
            go->AddComponent<Image>();
            go->AddComponent<Button>();
        }
    }
}

// The scene on a fresh headless screen, drawn once: sprites, fonts and texts are made on the
// first frame.
bool OpenScene(benchmark::State& state) {
    if (!Display::Open({true, 720, 1280, "cardgrid"})) {
        state.SkipWithError("no headless display");
        return false;
    }
    BuildScene();
    Engine::Step();
    return true;
}

void BM_RenderFrame(benchmark::State& state) {
    if (!OpenScene(state)) return;
    for (auto _ : state) Display::RenderNow();
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole frame in which one sprite moves, so every frame is drawn again.
void BM_WholeFrameStep(benchmark::State& state) {
    if (!OpenScene(state)) return;
    auto* moving = g_moving;
    int drawn = Display::framesRendered(), n = 0;
    for (auto _ : state) {
        moving->transform().SetPosition({(n++ % 100) * 0.05f - 2.5f, 0});
        Engine::Step();
    }
    if (Display::framesRendered() - drawn != n) state.SkipWithError("a frame was not drawn");
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_WholeFrameStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole frame of the same scene standing still: recorded, found unchanged, not drawn.
void BM_StillFrameStep(benchmark::State& state) {
    if (!OpenScene(state)) return;
    for (auto _ : state) Engine::Step();
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_StillFrameStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

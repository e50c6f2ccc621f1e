// Cost of the tween phase: 200 endless tweens of the kinds the game runs most (moves, scales,
// fades by setter, a shake), each frame stepped through the engine's loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"

namespace {

// The setter tweens keep raw pointers into this vector, so it must not be resized while they run.
std::vector<float> g_alpha;

void StartTweens(int count) {
    eng::Engine::Reset();
    eng::Random::InitState(42);
    g_alpha.assign(static_cast<size_t>(count), 1.0f);
    for (int i = 0; i < count; ++i) {
        auto* go = eng::GameObject::Create("t");
        // Durations run from 0.5 to 0.99 seconds, which spreads the loop ends over many frames
        // instead of bunching them in one.
        float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        // With a count of 200, each of the four kinds gets 50 tweens.
        switch (i % 4) {
        case 0: eng::Tweens::DOMove(go, {3, 1}, d)->SetLoops(-1, eng::LoopType::Yoyo); break;
        case 1: eng::Tweens::DOScale(go, 2, d)->SetEase(eng::Ease::OutBack)->SetLoops(-1, eng::LoopType::Yoyo); break;
        case 2: {
            float* a = &g_alpha[static_cast<size_t>(i)];
            eng::Tweens::To([a] { return *a; }, [a](float v) { *a = v; }, 0, d)
                ->SetTarget(go)
                ->SetLoops(-1, eng::LoopType::Yoyo);
            break;
        }
        default: eng::Tweens::DOShakePosition(go, d, {0.2f, 0.2f})->SetLoops(-1); break;
        }
    }
    // Two untimed frames, so that work done only on the first frames stays out of the figures.
    eng::Engine::StepFrames(2);
}

void BM_FrameWith200Tweens(benchmark::State& state) {
    StartTweens(200);
    for (auto _ : state) eng::Engine::Step();
    eng::Engine::Reset();
}
BENCHMARK(BM_FrameWith200Tweens)->Unit(benchmark::kMicrosecond);

void BM_TweenPhaseOnly200(benchmark::State& state) {
    StartTweens(200);
    // Called without Step, so no other part of the frame is measured. Time is not advanced either:
    // it keeps the values of the last warm-up frame.
    for (auto _ : state) eng::Tweens::Update();
    eng::Engine::Reset();
}
BENCHMARK(BM_TweenPhaseOnly200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

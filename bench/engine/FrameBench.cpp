// One frame of a busy scene: 1,000 active objects with three components each, and 200
// running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace {
struct Spin : eng::Component {
    // Grows without wrapping at 360. A frame of 1/60 s adds 1.5 degrees.
    float angle = 0;
    void Update() override {
        angle += 90.0f * eng::Time::deltaTime();
        transform().SetLocalRotation(angle);
    }
};
struct Drift : eng::Component {
    void Update() override {
        auto p = transform().localPosition();
        // The shift is per frame, not per second: 100 frames move x by 1 whatever the time step.
        transform().SetLocalPosition({p.x + 0.01f, p.y});
    }
};
struct Idle : eng::Component {
    int ticks = 0;
    void LateUpdate() override { ++ticks; }
};

void BuildScene(int objects, int tweens) {
    eng::Engine::Reset();
    for (int i = 0; i < objects; ++i) {
        auto* go = eng::GameObject::Create("obj");
        go->AddComponent<Spin>();
        go->AddComponent<Drift>();
        go->AddComponent<Idle>();
        if (i < tweens) {
            // Odd objects move and even ones scale, so 200 tweens are 100 of each kind.
            auto* t = i % 2 ? eng::Tweens::DOMove(go, {5, 5}, 1.0f) : eng::Tweens::DOScale(go, 2.0f, 0.7f);
            // Endless loops keep the tweens running however many frames are timed; finite ones
            // would end after about a second of game time.
            t->SetLoops(-1, eng::LoopType::Yoyo);
        }
    }
}

void BM_FrameThousandObjects(benchmark::State& state) {
    eng::Log::SetStderrEnabled(false);
    BuildScene(1000, static_cast<int>(state.range(0)));
    // Keeps the first frame of the new objects out of the timing.
    eng::Engine::Step();
    for (auto _ : state) eng::Engine::Step();
    eng::Engine::Reset();
}
BENCHMARK(BM_FrameThousandObjects)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

// One frame of a busy scene: 1,000 active objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
struct Spin : eng::Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * eng::Time::deltaTime();
        transform().SetLocalRotation(angle);
    }
};
struct Drift : eng::Component {
    void Update() override {
        auto p = transform().localPosition();
        transform().SetLocalPosition({p.x + 0.01f, p.y});
    }
};
struct Idle : eng::Component {
    int ticks = 0;
    void LateUpdate() override { ++ticks; }
};

void BuildScene(int objects) {
    eng::Engine::Reset();
    for (int i = 0; i < objects; ++i) {
        auto* go = eng::GameObject::Create("obj");
        go->AddComponent<Spin>();
        go->AddComponent<Drift>();
        go->AddComponent<Idle>();
    }
}

void BM_FrameThousandObjects(benchmark::State& state) {
    eng::Log::SetStderrEnabled(false);
    BuildScene(1000);
    eng::Engine::Step();
    for (auto _ : state) eng::Engine::Step();
    eng::Engine::Reset();
}
BENCHMARK(BM_FrameThousandObjects)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();

#pragma once
// The one clock: frames, scaled and unscaled time, the time scale and the fixed step.
#include <cstdint>

namespace eng {

class Time {
public:
    static int frameCount() { return S().frameCount; }
    static float time() { return S().time; }
    static float deltaTime() { return S().deltaTime; }
    static float unscaledTime() { return S().unscaledTime; }
    static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
    static float realtimeSinceStartup() { return S().unscaledTime; }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0 ? dt : S().fixedDeltaTime; }
    // Headless frames step exactly this much.
    static constexpr float kHeadlessStep = 1.0f / 60.0f;

private:
    friend class Engine;
    struct State {
        int frameCount = 0;
        float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
        float timeScale = 1, fixedDeltaTime = 0.02f, fixedAccumulator = 0;
    };
    static State& S();
};
inline Time::State& Time::S() {
    static State s;
    return s;
}

}  // namespace eng

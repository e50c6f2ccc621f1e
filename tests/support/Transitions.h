#pragma once
// The fight transition circle runs one second of real time each way and blocks interface input
// meanwhile: tests that enter, reset or leave a fight step frames until it is over.
#include "engine/core/Engine.h"
#include "game/ui_fight/FightSceneSwitcherCircle.h"

// True when no closing or opening of the circle runs.
inline bool CircleIdle() {
    FightSceneSwitcherCircle* circle = FightSceneSwitcherCircle::Existing();
    return !circle || !circle->IsRunning();
}

// Steps frames until the circle is idle (a closing whose callback opens it again counts as one
// run); false when it still runs after that many frames.
inline bool StepUntilCircleIdle(int frames = 300) {
    for (int i = 0; i < frames && !CircleIdle(); ++i) eng::Engine::Step();
    return CircleIdle();
}

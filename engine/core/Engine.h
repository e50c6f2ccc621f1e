#pragma once
// The frame loop. One frame: input hooks, Start of new components, fixed steps, Update,
// routines, delayed calls, tweens, LateUpdate, render hooks, pending scene loads, then the
// destruction requested during the frame.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {

enum class FramePhase { Input, Tweens, Render, EndOfFrame };

// Where a frame's time went, for benchmarks looking at their slowest frames: wall time of each
// step of Engine::Step in microseconds. Measured only while switched on.
struct FrameSteps {
    enum Step { InputHooks, Start, FixedUpdate, Update, Routines, Invokes, TweenHooks, LateUpdate,
                RenderHooks, EndHooks, SceneLoads, Destroys, Count };
    static const char* Name(int step);
    double us[Count] = {};
};

class Engine {
public:
    // One frame; unscaled delta in seconds (headless runs use Time::kHeadlessStep).
    static void Step(float realDelta = Time::kHeadlessStep);
    static void StepFrames(int frames, float realDelta = Time::kHeadlessStep);
    static bool InFrame();

    // Services plug into the loop here (input, tweens, rendering, HTTP polling).
    static int AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(int id);
    // Called by Reset so services can drop their state.
    static void AddResetHook(std::function<void()> hook);

    // Destroys every scene and object and resets the clock, routines and delayed calls.
    // Tests call it between cases.
    static void Reset();

    // Times each step of every frame from now on (off: no clock is read).
    static void SetStepTiming(bool on);
    // The steps of the last frame run while timing was on.
    static const FrameSteps& LastFrameSteps();

    // Runs fn at the end of the frame in which delaySeconds of scaled time have passed, at the
    // step where a destruction asked for with the same delay takes effect (after drawing);
    // not at all when owner is destroyed first. For code that puts an object away where it
    // was destroyed before, such as a widget going back to its pool.
    static void AtFrameEnd(Object* owner, float delaySeconds, std::function<void()> fn);

    // Seconds of real time until the loop has work it knows of: 0 while a tween plays, a
    // routine waits for a frame or a condition, or a Start, a scene load or a destruction is
    // waiting; else the time to the earliest delayed call, timed destruction or timed routine
    // wait (infinity when there is none; on the scaled clock while the time scale is 0, never).
    // Components' own Update are not asked: a window that sleeps while its screen is still
    // wakes at least this often to let them run (see Display::RunUntilQuit).
    static double SecondsUntilDue();

    static void RequestQuit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }

private:
    static inline bool quit_ = false;
};

}  // namespace eng

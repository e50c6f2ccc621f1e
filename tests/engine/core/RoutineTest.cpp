/*
 * Checks how coroutines and delayed calls owned by a component advance with the frame loop. Each
 * test starts them on a fresh owner, steps the engine by a known number of frames, and reads what
 * the routine bodies wrote into local vectors or counters. Starting a routine runs it at once up
 * to its first wait; later progress needs a step. The same waits also decide how long the engine
 * reports it can idle, which the last test measures without letting time pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {
struct Owner : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Created after the reset, so every test gets its own owner and nothing started on an
        // earlier one carries over.
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override { Engine::Reset(); }
    Owner* owner = nullptr;
};

// The vector is held by reference across every wait, so it must outlive any later resumption of
// the routine. This applies to the other helpers here too.
Routine Counter(std::vector<int>& out) {
    for (int i = 0; i < 3; ++i) {
        out.push_back(Time::frameCount());
        co_await NextFrame{};
    }
}

// One entry means the wait is still pending and two mean it has ended; the tests read progress
// from the size alone.
Routine Waiter(std::vector<std::string>& out, float s, bool realtime) {
    out.push_back("begin");
    if (realtime)
        co_await WaitSecondsRealtime{s};
    else
        co_await WaitSeconds{s};
    out.push_back("end@" + std::to_string(Time::frameCount()));
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child1");
    co_await NextFrame{};
    out.push_back("child2");
}
Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent1");
    // The child runs at once to its own first wait, and the parent continues in the same step in
    // which the child ends, hence parent2@1 after a single step.
    co_await Child(out);
    out.push_back("parent2@" + std::to_string(Time::frameCount()));
}
Routine Instant(std::vector<std::string>& out) {
    out.push_back("instant");
    // Makes this function a coroutine although it never waits; without a co_ keyword it would be
    // an ordinary function that returns no Routine.
    co_return;
}
Routine ParentOfInstant(std::vector<std::string>& out) {
    co_await Instant(out);
    out.push_back("after");
}
}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    std::vector<int> frames;
    auto h = owner->StartRoutine(Counter(frames));
    EXPECT_EQ(frames, (std::vector<int>{0}));
    EXPECT_TRUE(h.IsRunning());
    // Values are written at frames 0, 1 and 2, but the third step is still needed: it resumes the
    // routine after its last wait so that it can leave the loop and end.
    Engine::StepFrames(3);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleRealtimeDoesNot) {
    std::vector<std::string> scaled, real;
    Time::SetTimeScale(0.5f);
    owner->StartRoutine(Waiter(scaled, 0.5f, false));
    owner->StartRoutine(Waiter(real, 0.5f, true));
    // These numbers fit frames of 1/60 s: 31 frames are about 0.52 s of real time, enough for the
    // real wait, but only 0.26 s at half speed. After 62 frames the scaled clock also passes 0.5
    // s.
    Engine::StepFrames(31);
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(scaled.size(), 1u) << "half speed: only 0.25 s of game time has passed";
    Engine::StepFrames(31);
    ASSERT_EQ(scaled.size(), 2u);
    Time::SetTimeScale(0);
    std::vector<std::string> frozen;
    owner->StartRoutine(Waiter(frozen, 0.1f, false));
    Engine::StepFrames(100);
    EXPECT_EQ(frozen.size(), 1u) << "a paused clock never ends a scaled wait";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> out;
    owner->StartRoutine(Parent(out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent1", "child1"}));
    Engine::Step();
    EXPECT_EQ(out, (std::vector<std::string>{"parent1", "child1", "child2", "parent2@1"}));

    out.clear();
    owner->StartRoutine(ParentOfInstant(out));
    EXPECT_EQ(out, (std::vector<std::string>{"instant", "after"})) << "a child that ends at once does not suspend";
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckEachFrame) {
    bool flag = false;
    int passes = 0;
    // The flag and counter come in as parameters, not captures: a coroutine keeps its parameters
    // in its own frame, while captures live in the lambda object and end with it.
    auto r = [](bool& f, int& n) -> Routine {
        co_await WaitUntil{[&] { return f; }};
        ++n;
        co_await WaitWhile{[&] { return f; }};
        ++n;
    };
    owner->StartRoutine(r(flag, passes));
    Engine::StepFrames(5);
    EXPECT_EQ(passes, 0);
    flag = true;
    Engine::Step();
    EXPECT_EQ(passes, 1);
    // The flag is still true, so the second wait holds however many frames pass.
    Engine::StepFrames(3);
    EXPECT_EQ(passes, 1);
    flag = false;
    Engine::Step();
    EXPECT_EQ(passes, 2);
}

TEST_F(RoutineTest, StopsWithOwnerDeactivationDestructionOrRequest) {
    std::vector<int> a, b, c;
    auto ha = owner->StartRoutine(Counter(a));
    // Deactivation ends the routine immediately, before any step, and the handle reports it.
    owner->gameObject()->SetActive(false);
    EXPECT_FALSE(ha.IsRunning());
    owner->gameObject()->SetActive(true);
    Engine::StepFrames(3);
    EXPECT_EQ(a.size(), 1u) << "reactivation does not resume a stopped routine";

    auto hb = owner->StartRoutine(Counter(b));
    owner->StopRoutine(hb);
    Engine::StepFrames(3);
    EXPECT_EQ(b.size(), 1u);

    owner->StartRoutine(Counter(c));
    // One value was written at the start and a second during the next step, since the owner goes
    // only at the end of that frame. The third is never written.
    Destroy(owner->gameObject());
    Engine::StepFrames(3);
    EXPECT_EQ(c.size(), 2u) << "the object lives until the end of the frame it was destroyed in";
    EXPECT_EQ(detail::RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerMidStepIsSafe) {
    auto r = [](Owner* o) -> Routine {
        co_await NextFrame{};
        // The routine stops itself and destroys its owner while its own body is still executing,
        // then reaches one more wait. Its state must last until that wait and must not be resumed
        // afterwards; o must not be used past this point.
        o->StopAllRoutines();
        DestroyImmediate(o->gameObject());
        co_await NextFrame{};
    };
    owner->StartRoutine(r(owner));
    Engine::StepFrames(3);
    EXPECT_EQ(detail::RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DelayedCallsByName) {
    int fired = 0;
    owner->Invoke("a", 0.1f, [&] { ++fired; });
    // Adds 10 instead of 1, so if the cancelled call ran it would show up in the total.
    owner->Invoke("b", 0.1f, [&] { fired += 10; });
    EXPECT_TRUE(owner->IsInvoking("a"));
    owner->CancelInvoke("b");
    EXPECT_FALSE(owner->IsInvoking("b"));
    // At 1/60 s a frame, 0.1 s is 6 frames: 5 frames fall short, and the 2 that follow carry the
    // clock past it.
    Engine::StepFrames(5);
    EXPECT_EQ(fired, 0);
    Engine::StepFrames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(owner->IsInvoking("a"));
    owner->Invoke("c", 0.1f, [&] { ++fired; });
    // Without a name, every pending call of this owner is dropped.
    owner->CancelInvoke();
    Engine::StepFrames(10);
    EXPECT_EQ(fired, 1);
    owner->Invoke("d", 0.1f, [&] { ++fired; });
    Destroy(owner->gameObject());
    Engine::StepFrames(10);
    EXPECT_EQ(fired, 1) << "a destroyed owner's calls never run";
}

// What the frame loop knows to be due, for a window that sleeps while its screen is still:
// timed waits and delayed calls by their clocks, every-frame waits and playing tweens at once.
TEST_F(RoutineTest, SecondsUntilDueFollowTheWaitsAndTheTimeScale) {
    // Nothing is waiting after this step, so the time until something is due is infinite. No
    // further step follows, so each wait below still has its full length left.
    Engine::Step();
    const double none = Engine::SecondsUntilDue();
    EXPECT_TRUE(std::isinf(none)) << none;
    std::vector<std::string> out;
    owner->StartRoutine(Waiter(out, 2.0f, false));
    owner->Invoke("soon", 1.5f, [] {});
    EXPECT_NEAR(Engine::SecondsUntilDue(), 1.5, 1e-4) << "the delayed call comes first";
    owner->CancelInvoke("soon");
    EXPECT_NEAR(Engine::SecondsUntilDue(), 2.0, 1e-4) << "then the timed wait";
    // The remaining 2.0 s of scaled time take 2.0 / 0.5 = 4.0 real seconds. At scale 0 they would
    // never pass, which gives infinity again.
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(Engine::SecondsUntilDue(), 4.0, 1e-4) << "scaled time runs at half speed";
    Time::SetTimeScale(0);
    EXPECT_TRUE(std::isinf(Engine::SecondsUntilDue())) << "scaled time stands";
    owner->StartRoutine(Waiter(out, 3.0f, true));
    EXPECT_NEAR(Engine::SecondsUntilDue(), 3.0, 1e-4) << "real time does not";
    float x = 0;
    // SetUpdate(true) puts the tween on real time, so it counts as playing even though the scale
    // is 0.
    Tween* tw = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1)->SetUpdate(true);
    EXPECT_EQ(Engine::SecondsUntilDue(), 0) << "an unscaled tween plays";
    // Removed so that the 0 expected at the end can come only from the routine waiting for the
    // next frame; the two timed waits alone would give 2.0.
    tw->Kill();
    Time::SetTimeScale(1);
    std::vector<int> frames;
    owner->StartRoutine(Counter(frames));
    EXPECT_EQ(Engine::SecondsUntilDue(), 0) << "a routine waiting for the next frame";
}

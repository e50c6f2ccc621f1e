// Faults in game code stay where they happen: a throwing callback is one log line and the loop
// goes on; a routine never runs on a destroyed owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

// Collects the text of each log entry at Error or above, so tests can count faults by counting
// lines. Stderr is off meanwhile, since the faults are intended.
class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetStderrEnabled(false);
        listener = Log::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture does.
        Log::RemoveListener(listener);
        Log::SetStderrEnabled(true);
        Engine::Reset();
    }
    int listener = 0;
    std::vector<std::string> errors;
};

struct Thrower : Component {
    std::string when;
    int updates = 0;
    // Compares text, not pointers; with when left empty no callback throws.
    void Throw(const char* callback) {
        if (when == callback) throw std::runtime_error("boom in " + when);
    }
    void Awake() override { Throw("Awake"); }
    void Start() override { Throw("Start"); }
    void Update() override {
        ++updates;
        Throw("Update");
    }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(FaultTest, ThrowingLifecycleCallbackIsOneLineAndFramesGoOn) {
    for (const char* callback : {"Awake", "Start", "Update", "LateUpdate", "OnDestroy"}) {
        SCOPED_TRACE(callback);
        // One test body serves five callbacks, so the objects and errors of the round before must
        // be cleared here.
        Engine::Reset();
        errors.clear();
        auto* go = GameObject::Create("Hero");
        // The component's field is set before Awake runs by adding it to an inactive object.
        go->SetActive(false);
        auto* t = go->AddComponent<Thrower>();
        t->when = callback;
        go->SetActive(true);
        auto* other = GameObject::Create("Bystander")->AddComponent<Counter>();
        int frame = Time::frameCount();
        Engine::StepFrames(3);
        EXPECT_EQ(Time::frameCount(), frame + 3);
        EXPECT_EQ(other->updates, 3);
        // Destroy only marks the object; OnDestroy runs at the end of the Step below, which is why
        // that extra frame is needed.
        if (std::string(callback) == "OnDestroy") Destroy(go);
        Engine::Step();
        // Update and LateUpdate throw in each of the 3 + 1 frames, giving 4 lines. Awake, Start
        // and OnDestroy run once, giving 1.
        int expected = std::string(callback) == "Update" || std::string(callback) == "LateUpdate" ? 4 : 1;
        ASSERT_EQ(static_cast<int>(errors.size()), expected);
        EXPECT_NE(errors[0].find(std::string(callback) + " of 'Hero' (Thrower)"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("boom in"), std::string::npos) << errors[0];
    }
}

TEST_F(FaultTest, ThrowingTweenAndDelayedCallsLeaveTheLoopRunning) {
    auto* go = GameObject::Create("Mover");
    auto* c = go->AddComponent<Counter>();
    float v = 0;
    bool laterTweenDone = false;
    // The target is what lets the log line name 'Mover' (Counter), which the search below relies
    // on.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.05f)->SetTarget(c)->OnComplete([] {
        throw std::runtime_error("tween callback");
    });
    Tweens::To([&] { return 0.0f; }, [](float) { throw std::logic_error("setter"); }, 1, 1);
    float w = 0;
    // Created after both faulty tweens, so its completion shows that a throw doesn't cut off the
    // tweens behind it.
    Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1, 0.05f)->OnComplete([&] { laterTweenDone = true; });
    // An int is not a std::exception, so a handler for that type alone would let this one through.
    c->Invoke("late", 0.01f, [] { throw 42; });
    int hookRuns = 0;
    int hook = Engine::AddFrameHook(FramePhase::Render, [&] {
        ++hookRuns;
        throw std::runtime_error("hook");
    });
    Engine::StepFrames(10);
    // The hook refers to a local counter, so it is removed before that counter goes out of scope.
    Engine::RemoveFrameHook(hook);
    EXPECT_EQ(hookRuns, 10);
    // The value arrives although the completion callback throws.
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_TRUE(laterTweenDone);
    EXPECT_EQ(c->updates, 10);
    // The tween callback, the throwing setter (its tween is killed, so once), the delayed call
    // and ten hook runs.
    ASSERT_EQ(errors.size(), 13u);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("OnComplete of 'Mover' (Counter)") != std::string::npos &&
                                       e.find("tween callback") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& e) { return e.find("delayed call of 'Mover'") != std::string::npos; }),
        1);
}

TEST_F(FaultTest, ResetAfterAFaultyFrameLeavesAWorkingLoop) {
    auto* t = GameObject::Create("Hero")->AddComponent<Thrower>();
    t->when = "Update";
    Engine::Step();
    // Reset must drop the throwing component as well: only the new counter should be updated
    // afterwards.
    Engine::Reset();
    auto* c = GameObject::Create("Next")->AddComponent<Counter>();
    Engine::StepFrames(2);
    EXPECT_EQ(c->updates, 2);
}

// ---- routines awaiting routines of other components

struct Enemy : Component {
    std::vector<std::string>* log = nullptr;
    int hp = 10;
    Routine Attack() {
        log->push_back("attack begins");
        // The test stops, destroys or deactivates an owner during this wait; the hp and log lines
        // after it show whether the routine was resumed.
        co_await WaitSeconds{0.1f};
        hp -= 1;  // runs on this enemy: a freed one would be a use after free
        log->push_back("attack lands");
    }
};
struct Hero : Component {
    std::vector<std::string>* log = nullptr;
    // Awaiting makes Attack a routine of the enemy, so its life hangs on the enemy as well as on
    // the hero.
    Routine Fight(Enemy* enemy) {
        log->push_back("fight begins");
        co_await enemy->Attack();
        log->push_back("fight goes on");
    }
};

// Adds two routine owners writing to one shared log, so the order of their steps can be compared.
// The log pointers must be set before a routine starts, because both routines write through them
// at once.
class RoutineOwnerTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        hero = GameObject::Create("hero")->AddComponent<Hero>();
        enemy = GameObject::Create("enemy")->AddComponent<Enemy>();
        hero->log = enemy->log = &log;
    }
    Hero* hero = nullptr;
    Enemy* enemy = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineOwnerTest, AwaitedRoutineOfADestroyedOwnerEndsTheAwaitingOne) {
    auto handle = hero->StartRoutine(hero->Fight(enemy));
    // One frame is less than the 0.1 second wait, so Attack is still suspended when its owner is
    // destroyed.
    Engine::Step();
    EXPECT_TRUE(handle.IsRunning());
    Destroy(enemy->gameObject());
    Engine::StepFrames(30);  // the enemy's memory is freed after the first of these
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"fight begins", "attack begins"}));
    // Neither the ended Attack nor the Fight waiting for it may be left behind.
    EXPECT_EQ(detail::RunningRoutineCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineOwnerTest, AwaitedRoutineOfADeactivatedOrStoppedOwnerEndsTheAwaitingOne) {
    auto handle = hero->StartRoutine(hero->Fight(enemy));
    // StartRoutine has already run both bodies up to the wait, so deactivating before any frame
    // still hits Attack in the middle.
    enemy->gameObject()->SetActive(false);
    Engine::StepFrames(30);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(enemy->hp, 10);
    enemy->gameObject()->SetActive(true);

    log.clear();
    handle = hero->StartRoutine(hero->Fight(enemy));
    // Stops only the enemy's routines, yet Fight must end too: it would otherwise wait for a
    // result that never comes. The second log line proves Attack had begun.
    enemy->StopAllRoutines();
    Engine::StepFrames(30);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"fight begins", "attack begins"}));
    EXPECT_EQ(detail::RunningRoutineCount(), 0);
}

TEST_F(RoutineOwnerTest, AwaitedRoutineOfALiveOwnerFinishesAndTheAwaitingOneResumes) {
    auto handle = hero->StartRoutine(hero->Fight(enemy));
    Engine::StepFrames(30);
    EXPECT_FALSE(handle.IsRunning());
    // The hit lands once, taking hp from 10 to 9, and only then does Fight log its last line.
    EXPECT_EQ(enemy->hp, 9);
    EXPECT_EQ(log.back(), "fight goes on");
}

TEST_F(RoutineOwnerTest, AwaitingOwnerDestroyedStopsTheAwaitedRoutine) {
    hero->StartRoutine(hero->Fight(enemy));
    Destroy(hero->gameObject());
    Engine::StepFrames(30);
    // The enemy is alive and active here, so hp staying at 10 shows that the awaited routine ended
    // with the one awaiting it.
    EXPECT_EQ(enemy->hp, 10);
    EXPECT_EQ(detail::RunningRoutineCount(), 0);
}

}  // namespace

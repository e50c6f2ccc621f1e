#pragma once
// Routines that resume over frames, as C++20 coroutines:
//
//   eng::Routine Blink(Sprite* s) {
//       for (int i = 0; i < 3; ++i) { s->Toggle(); co_await eng::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(sprite));
//
// The first step runs at once. Every wait suspends until a later frame's routine phase at the
// earliest; awaiting another Routine runs it as a child and resumes when it ends.
//
// Owners. A routine started with Component::StartRoutine belongs to that component. A routine
// written as a member function of a component (or whose first parameter is a component
// reference) also belongs to that component, its "self", whoever starts or awaits it:
// `co_await enemy->Attack()` from the hero's routine runs Attack only while both the hero and
// the enemy live. A routine never runs a step once one of its owners is destroyed or
// deactivated.
//
// When an awaited routine stops before it ends (its owner was destroyed, or it was stopped
// through StopRoutine), the routine awaiting it ends too, and so on up the chain: the awaiting
// code never resumes as if the awaited work had finished. Use a RoutineHandle and WaitWhile
// for a wait that should outlive the other side.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

class Component;
class RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Component* self = nullptr;  // the component whose member function this routine is

        promise_type() = default;
        // A member coroutine receives its object first (a free one, its first argument).
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>)
                self = const_cast<Component*>(static_cast<const Component*>(&first));
        }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // co_await on a Routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_{};
};

struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits until this many seconds of scaled time have passed.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits until this many seconds of unscaled time have passed.
struct WaitSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits until the condition holds, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits while the condition holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Starts a routine owned by no component (it ends only by finishing or Engine::Reset).
RoutineHandle StartGlobalRoutine(Routine routine);
void StopRoutine(const RoutineHandle& handle);

namespace detail {
RoutineHandle StartRoutineFor(Component* owner, Routine routine);
void StopRoutinesOf(const Component* owner);
void UpdateRoutines();
void ResetRoutines();
int RunningRoutineCount();
// Seconds of real time until a routine may resume: 0 while one waits for a frame or a condition
// (asked every frame), infinity with none waiting; a timed wait on the scaled clock while the
// time scale is 0 never comes due.
double SecondsUntilRoutineDue();
}  // namespace detail

}  // namespace eng

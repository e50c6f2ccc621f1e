/*
 * Runs coroutines as routines, each with a RoutineState in one static list that controls the life
 * of its coroutine frame. Starting a routine runs its first step at once; a wait then stores a
 * condition in the state, and UpdateRoutines resumes the routine when the condition holds. A
 * routine that awaits another becomes its parent: the child's end resumes the parent, while a stop
 * ends the whole chain. Steps can start or stop other routines, so loops that run them work on a
 * copy of the list.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

class RoutineState {
public:
    Routine::Handle handle{};
    Ref<Component> owner;
    // A null owner could mean none was given or that it is destroyed; the flag tells these apart,
    // as only the second ends the routine.
    bool hasOwner = false;
    Ref<Component> self;  // the component whose member function this is, if any
    bool hasSelf = false;
    std::function<bool()> ready;
    // A timed wait ends at this clock reading (scaled or unscaled), after its own frame; any
    // other wait is asked every frame.
    float wakeAt = -1;
    bool wakeUnscaled = false;
    std::shared_ptr<RoutineState> child;
    // Weak, because the parent already holds the child strongly and two strong links would keep
    // both alive.
    std::weak_ptr<RoutineState> parent;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool startingInline = false;

    void DestroyFrame() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
};

namespace {
std::vector<std::shared_ptr<RoutineState>>& All() {
    static std::vector<std::shared_ptr<RoutineState>> all;
    return all;
}

void Resume(const std::shared_ptr<RoutineState>& s);

// An inactive object counts as gone, so deactivating it ends its routines for good instead of
// pausing them.
bool Gone(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return !c || c->IsDestroying() || !c->gameObject()->activeInHierarchy();
}
bool OwnerGone(const RoutineState& s) { return (s.hasOwner && Gone(s.owner)) || (s.hasSelf && Gone(s.self)); }

void Finish(const std::shared_ptr<RoutineState>& s) {
    s->finished = true;
    s->DestroyFrame();
    if (s->startingInline) return;  // the awaiting parent carries on without suspending
    if (auto p = s->parent.lock(); p && p->child == s && !p->stopped) {
        // Cleared before the parent runs: its next step may await another routine and set a new
        // child, which a later reset would lose.
        p->child.reset();
        Resume(p);
    }
}

void Stop(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->finished) return;
    // Set before the calls below, which lead back here through the parent and child links. If A
    // awaits B and B awaits C, stopping B stops C, whose call back to B returns at once, and then
    // A.
    s->stopped = true;
    s->ready = nullptr;
    if (s->child) Stop(s->child);
    // A routine that stops itself (or its owner) mid-step is freed once the step returns.
    if (!s->running) s->DestroyFrame();
    // The awaiting routine must not resume as if this one had finished: it ends too.
    if (auto p = s->parent.lock(); p && p->child == s) Stop(p);
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    if (!s->handle || s->stopped) return;
    if (OwnerGone(*s)) {
        Stop(s);
        return;
    }
    // Cleared before the step, since the next wait inside it stores a new condition here.
    s->ready = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Stop leaves the frame alone while its step is running, so it is freed here.
    if (s->stopped) {
        s->DestroyFrame();
        return;
    }
    if (s->handle.done()) Finish(s);
}

// Takes the frame over from the Routine and lists its state, without running anything yet. An
// empty Routine gives null.
std::shared_ptr<RoutineState> Launch(Routine routine, Component* owner, const std::shared_ptr<RoutineState>& parent) {
    auto h = routine.Release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    h.promise().state = s;
    if (owner) {
        s->owner = owner;
        s->hasOwner = true;
    }
    if (Component* self = h.promise().self) {
        s->self = self;
        s->hasSelf = true;
    }
    s->parent = parent;
    All().push_back(s);
    return s;
}

std::shared_ptr<RoutineState> StateOf(Routine::Handle h) { return h.promise().state; }

void SetReady(Routine::Handle h, std::function<bool()> ready, float wakeAt = -1, bool wakeUnscaled = false) {
    if (auto s = StateOf(h)) {
        s->ready = std::move(ready);
        s->wakeAt = wakeAt;
        s->wakeUnscaled = wakeUnscaled;
    }
}
}  // namespace

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the exception in flight to learn its type. It goes no further than the log
        // line.
        throw;
    } catch (const std::exception& e) { Log::Exception(std::string("routine: ") + e.what()); } catch (...) {
        Log::Exception("routine: unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Runs the awaited routine's first step right here, under the parent's owner. Returning false lets
// the parent carry on in the same step, as when the child ended without waiting; true leaves it
// suspended until Finish resumes it.
bool Routine::await_suspend(Handle parentHandle) {
    auto parent = StateOf(parentHandle);
    Component* owner = parent && parent->hasOwner ? parent->owner.Get() : nullptr;
    auto child = Launch(std::move(*this), owner, parent);
    if (!child) return false;
    // Linked before the child runs, so that a stop during its first step reaches the parent.
    if (parent) parent->child = child;
    child->startingInline = true;
    Resume(child);
    child->startingInline = false;
    // Stopped with the child (its owner went away in its first step): stay suspended, the
    // caller frees this frame once the step returns.
    if (parent && parent->stopped) return true;
    if (child->finished || child->stopped) {
        if (parent) parent->child.reset();
        return false;
    }
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->stopped && !s->finished;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    // The frame number keeps the wait from ending in the frame it began: awaited in frame 10, it
    // is ready from frame 11.
    SetReady(h, [f = Time::frameCount()] { return Time::frameCount() > f; });
}

// The condition decides when the wait ends; the clock reading passed after it serves
// SecondsUntilRoutineDue. Even a wait of 0 seconds lasts until a later frame.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetReady(
        h, [f = Time::frameCount(), t0 = Time::time(), s = seconds] { return Time::frameCount() > f && Time::time() - t0 >= s; },
        Time::time() + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetReady(
        h,
        [f = Time::frameCount(), t0 = Time::unscaledTime(), s = seconds] {
            return Time::frameCount() > f && Time::unscaledTime() - t0 >= s;
        },
        Time::unscaledTime() + seconds, true);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    // Without a condition the wait ends on the next frame, and WaitWhile does the same.
    SetReady(h, [f = Time::frameCount(), c = condition] { return Time::frameCount() > f && (!c || c()); });
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    SetReady(h, [f = Time::frameCount(), c = condition] { return Time::frameCount() > f && !(c && c()); });
}

RoutineHandle StartGlobalRoutine(Routine routine) { return detail::StartRoutineFor(nullptr, std::move(routine)); }

void StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.state.lock()) Stop(s);
}

namespace detail {

RoutineHandle StartRoutineFor(Component* owner, Routine routine) {
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("routine not started: '" + owner->name() + "' is inactive");
        return {};
    }
    auto s = Launch(std::move(routine), owner, nullptr);
    if (!s) return {};
    RoutineHandle handle{s};
    // A routine that never waits is finished before the caller receives the handle, which then
    // reads as not running.
    Resume(s);
    return handle;
}

void StopRoutinesOf(const Component* owner) {
    auto snapshot = All();
    for (auto& s : snapshot)
        if ((s->hasOwner && s->owner.Raw() == owner) || (s->hasSelf && s->self.Raw() == owner)) Stop(s);
}

void UpdateRoutines() {
    // Routines started during this pass are not in the copy, so they are first asked in the next
    // one.
    auto snapshot = All();
    for (auto& s : snapshot) {
        if (s->stopped || s->finished) continue;
        // Checked for awaiting routines too: an owner gone ends the whole chain.
        if (OwnerGone(*s)) {
            Stop(s);
            continue;
        }
        // An awaiting routine is resumed by its child's Finish, not from here.
        if (s->child) continue;
        if (s->ready && s->ready()) Resume(s);
    }
    auto& all = All();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const std::shared_ptr<RoutineState>& s) { return s->stopped || s->finished; }),
              all.end());
}

void ResetRoutines() {
    auto snapshot = All();
    // Stopping comes before clearing, because Stop is what destroys the suspended frames.
    for (auto& s : snapshot) Stop(s);
    All().clear();
}

double SecondsUntilRoutineDue() {
    double due = std::numeric_limits<double>::infinity();
    for (auto& s : All()) {
        if (s->stopped || s->finished || s->child) continue;
        // A wait without a known end has to be asked every frame, so the answer is 0 whatever the
        // others say.
        if (!s->ready || s->wakeAt < 0) return 0;
        const float scale = s->wakeUnscaled ? 1.0f : Time::timeScale();
        // At time scale 0 a scaled wait never comes due; if no other wait has an end, the result
        // stays infinite.
        if (scale <= 0) continue;
        const float now = s->wakeUnscaled ? Time::unscaledTime() : Time::time();
        // Converts game time to real time: waking at 12 with the clock at 10 and scale 0.5 gives 4
        // seconds. An overdue wait counts as 0.
        due = std::min(due, std::max(0.0, static_cast<double>(s->wakeAt - now) / scale));
    }
    return due;
}

int RunningRoutineCount() {
    int n = 0;
    for (auto& s : All())
        if (!s->stopped && !s->finished) ++n;
    return n;
}

}  // namespace detail
}  // namespace eng

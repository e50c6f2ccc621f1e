/*
 * Runs the game frame by frame. Step advances the clock, then takes components, routines, delayed
 * calls and hooks through a fixed order of phases. Destruction has stages: a request is only
 * queued, the queue is worked off near the end of the frame, and memory is freed last, so raw
 * pointers held during the frame stay valid. The queues, hooks and step lists are static state
 * used without locks, so everything here belongs on one thread. Reset empties the queues between
 * sessions but keeps the registered hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveLists.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeVersion.h"
#include "engine/core/Tween.h"

namespace eng {

namespace detail {
void CancelInvokesOf(const Component* owner, const std::string* name);
void RunDestroyGameObject(GameObject* go);

// Gathers the code that works on the private state of components and game objects, so that the
// order of teardown is decided in one place.
struct LifecycleAccess {
    // The flag is set before any callback, so a destroy request made from within OnDisable or
    // OnDestroy returns at once instead of running the teardown twice. Routines and delayed calls
    // are stopped before OnDestroy, and the component has left the live lists by then.
    static void TearDownComponent(Component* c) {
        if (c->IsDestroying()) return;
        c->destroying_ = true;
        if (GameObject* go = c->gameObject()) go->ComponentsChanged();
        TouchTree();
        LiveIndex::Drop(c);
        c->DeliverDisable();
        detail::StopRoutinesOf(c);
        detail::CancelInvokesOf(c, nullptr);
        // A component that never awoke gets no OnDestroy.
        if (c->awoken_) GuardedCallback(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }

    static void DestroyComponentNow(Component* c) {
        GameObject* go = c->gameObject();
        TearDownComponent(c);
        c->MarkDestroyed();
        auto& list = go->components_;
        // The list is searched only after the teardown, since callbacks may have changed it.
        // Ownership moves to the graveyard before the erase, which would otherwise free the
        // component on the spot.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                Bury(std::move(*it));
                list.erase(it);
                go->ComponentsChanged();
                TouchTree();
                break;
            }
        }
    }
    static void RunDestroyGameObject(GameObject* go) {
        // An object already being destroyed is left alone, so queuing it twice, or queuing a child
        // along with its parent, does no harm.
        if (!go || go->destroying_) return;
        // Every object of the tree leaves the queries first, then the callbacks run.
        if (LiveIndex::Listed(go)) LiveIndex::DropTree(go);
        std::vector<GameObject*> tree;
        go->VisitTree(true, [&](const GameObject& g) {
            tree.push_back(const_cast<GameObject*>(&g));
            return true;
        });
        // The whole tree is flagged before the first callback. An OnDestroy that destroys another
        // object of the same tree is then ignored, and does not start a second teardown in the
        // middle of this one.
        for (auto* g : tree) g->destroying_ = true;
        TouchTree();
        for (auto* g : tree) {
            // A copy, because callbacks may change the component list while it is walked.
            std::vector<Component*> comps;
            for (auto& c : g->components_) comps.push_back(c.get());
            for (auto* c : comps) TearDownComponent(c);
        }
        // A separate pass, so that no object of the tree is marked destroyed until all its
        // callbacks have run.
        for (auto* g : tree) {
            g->MarkDestroyed();
            for (auto& c : g->components_) c->MarkDestroyed();
        }
        // Only the root is handed over; its children are still owned by it and are freed with it.
        Bury(go->DetachFromParent());
    }

    // Memory is freed at the end of the frame (or at the next Reset), never while a caller may
    // still hold a raw pointer from a component list or a callback cascade.
    template <class T>
    static void Bury(std::unique_ptr<T> obj) {
        // The graveyard holds different types as void pointers, so each entry carries a deleter
        // that remembers the real type.
        if (obj) Graveyard().emplace_back(obj.release(), [](void* p) { delete static_cast<T*>(p); });
    }

    static std::vector<std::unique_ptr<void, void (*)(void*)>>& Graveyard() {
        static std::vector<std::unique_ptr<void, void (*)(void*)>> g;
        return g;
    }

    static bool Started(const Component* c) { return c->started_; }
    static void MarkStarted(Component* c, LiveList& unstarted) {
        LiveIndex::DropFrom(unstarted, c);  // while it still stands where the list has it
        c->started_ = true;
    }
};
}  // namespace detail

namespace {
// A delayed call. rawOwner is only compared, never followed, while owner tells whether the
// component still exists. Cancelling sets a flag and leaves the entry in place, because
// ProcessInvokes holds indices into the list while calls run.
struct InvokeEntry {
    Ref<Component> owner;
    const Component* rawOwner;
    std::string name;
    float due;
    std::function<void()> fn;
    bool cancelled = false;
};
struct TimedDestroy {
    Ref<Object> target;
    bool isGameObject;
    float due;
};
struct EndCall {
    Ref<Object> owner;
    float due;
    std::function<void()> fn;
};
struct LoopState {
    bool inFrame = false;
    std::vector<EndCall> endCalls;
    std::vector<InvokeEntry> invokes;
    std::vector<TimedDestroy> timedDestroys;
    // The flag is true for a game object and false for a component; it decides the cast when the
    // queue is worked off.
    std::vector<std::pair<Ref<Object>, bool>> destroyQueue;
    // Ordered by id, and ids only grow, so the hooks of a phase run in the order they were added.
    std::map<int, std::pair<FramePhase, std::function<void()>>> hooks;
    std::vector<std::function<void()>> resetHooks;
    int nextHookId = 1;
};
LoopState& L() {
    static LoopState s;
    return s;
}

// Step timing: one clock read between steps while it is on.
struct StepClock {
    bool on = false;
    // Replaced only when a frame completes, so a reader never sees a half-measured one.
    FrameSteps last;
    FrameSteps current;
    std::chrono::steady_clock::time_point mark;
} stepClock;

inline void StartSteps() {
    if (!stepClock.on) return;
    stepClock.current = FrameSteps{};
    stepClock.mark = std::chrono::steady_clock::now();
}
// Charges the time since the previous mark to this step and moves the mark on. The steps therefore
// cover the frame without gaps, and a step without its own EndStep would be charged to the next
// one.
inline void EndStep(FrameSteps::Step step) {
    if (!stepClock.on) return;
    auto now = std::chrono::steady_clock::now();
    stepClock.current.us[step] += std::chrono::duration<double, std::micro>(now - stepClock.mark).count();
    stepClock.mark = now;
}

// The components each step of the frame walks: only those whose class overrides the step's
// callback, and for Start those not started yet, kept up to date with the trees. The frame walks
// copies taken at its start, so a change made during it never moves the lists it is walking.
bool WantsStart(Component* c) { return !detail::LifecycleAccess::Started(c); }
bool WantsFixed(Component* c) { return c->framePhases() & Component::kFixedUpdatePhase; }
bool WantsUpdate(Component* c) { return c->framePhases() & Component::kUpdatePhase; }
bool WantsLate(Component* c) { return c->framePhases() & Component::kLateUpdatePhase; }

struct StepList {
    detail::LiveList kept;
    std::vector<Component*> frame;
    // A version the list is not expected to have, so that the first Take copies.
    uint64_t copied = ~uint64_t{0};
    StepList(bool (*wants)(Component*), bool stable) : kept(wants, stable) {}
    // Copies only when the list has changed since the last copy; a frame without changes costs one
    // comparison.
    std::vector<Component*>& Take() {
        if (copied != kept.version()) {
            frame = kept.components();
            copied = kept.version();
        }
        return frame;
    }
};
struct StepLists {
    // Whether a component has started changes; the phases it overrides do not.
    StepList unstarted{WantsStart, false}, fixed{WantsFixed, true}, update{WantsUpdate, true}, late{WantsLate, true};
};
StepLists& Lists() {
    static StepLists l;
    return l;
}

template <class F>
void ForEachLive(std::vector<Component*>& comps, F&& f) {
    // Checked at each component's turn, so one that an earlier component disables in the same pass
    // is skipped.
    for (auto* c : comps) {
        // Components destroyed earlier this frame are still allocated (destruction waits for
        // the end of the frame), so the flag checks are safe.
        if (c->isActiveAndEnabled()) f(c);
    }
}

void RunHooks(FramePhase phase) {
    // Ids first (a hook may add or remove hooks); the buffer is reused so frames don't allocate.
    static std::vector<int> ids;
    // The buffer is shared, so a nested run appends its ids behind those of the outer one and cuts
    // back to its own base when done. Positions are kept as indices because the buffer may move as
    // it grows.
    size_t base = ids.size();
    for (auto& [id, h] : L().hooks)
        if (h.first == phase) ids.push_back(id);
    size_t end = ids.size();
    for (size_t i = base; i < end; ++i) {
        // Looked up again by id: a hook removed by an earlier one is skipped, and one added
        // meanwhile waits for the next run of the phase.
        auto it = L().hooks.find(ids[i]);
        if (it != L().hooks.end()) {
            auto hook = it->second.second;  // the hook may remove itself while it runs
            Guarded(hook, [] { return std::string("frame hook"); });
        }
    }
    ids.resize(base);
}

void ProcessInvokes() {
    auto& s = L();
    // Calls scheduled by a call run on a later frame at the earliest.
    size_t count = s.invokes.size();
    std::vector<size_t> due;
    for (size_t i = 0; i < count; ++i)
        if (!s.invokes[i].cancelled && Time::time() >= s.invokes[i].due) due.push_back(i);
    // Calls run in order of due time, and those due at the same time in the order they were
    // scheduled.
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return s.invokes[a].due < s.invokes[b].due; });
    for (size_t i : due) {
        auto& e = s.invokes[i];
        if (e.cancelled) continue;
        // Marked before the call runs, so the callback can schedule itself again under the same
        // name and HasInvoke reports only the new entry.
        e.cancelled = true;
        Component* o = e.owner.Get();
        if (!o || o->IsDestroying()) continue;
        // Moved out first because the call may schedule others, which can reallocate the list and
        // leave e dangling. Nothing touches e after this.
        auto fn = std::move(e.fn);
        if (fn) detail::GuardedCallback(*o, "delayed call", fn);
    }
    // Entries are removed only now, as the indices in due had to stay valid until the last call.
    s.invokes.erase(
        std::remove_if(s.invokes.begin(), s.invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        s.invokes.end());

    std::vector<TimedDestroy> keep;
    // Destroys that have come due join the ordinary queue, which this same frame still works off.
    // Entries whose target is gone are dropped.
    auto timed = std::move(s.timedDestroys);
    s.timedDestroys.clear();
    for (auto& t : timed) {
        if (!t.target) continue;
        if (Time::time() >= t.due)
            s.destroyQueue.emplace_back(t.target, t.isGameObject);
        else
            keep.push_back(t);
    }
    for (auto& k : keep) s.timedDestroys.push_back(k);
}

// The due calls are taken out of the list before any of them runs, so one added by a call waits
// for a later frame. They run in the order they were added, not by due time as delayed calls do.
void RunEndCalls() {
    auto& s = L();
    if (s.endCalls.empty()) return;
    std::vector<EndCall> due;
    auto keep = std::stable_partition(s.endCalls.begin(), s.endCalls.end(),
                                      [](const EndCall& c) { return Time::time() < c.due; });
    std::move(keep, s.endCalls.end(), std::back_inserter(due));
    s.endCalls.erase(keep, s.endCalls.end());
    for (auto& c : due) {
        Object* o = c.owner.Get();
        if (!o || !c.fn) continue;
        Guarded(c.fn, [] { return std::string("frame-end call"); });
    }
}

void ProcessDestroyQueue() {
    auto& s = L();
    // Repeats until nothing is left, so what an OnDestroy destroys goes in the same frame. Each
    // round works on a moved-out queue, since the callbacks may add to the member.
    while (!s.destroyQueue.empty()) {
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& [ref, isGo] : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (isGo)
                detail::LifecycleAccess::RunDestroyGameObject(static_cast<GameObject*>(o));
            else
                detail::LifecycleAccess::DestroyComponentNow(static_cast<Component*>(o));
        }
    }
}

}  // namespace

namespace detail {

// A delay is counted in game time, so it stretches with timeScale and stands still at 0. With no
// delay the target goes when the queue is next worked off.
void QueueDestroy(Object* target, bool isGameObject, float delay) {
    auto& s = L();
    if (delay > 0)
        s.timedDestroys.push_back({Ref<Object>(target), isGameObject, Time::time() + delay});
    else
        s.destroyQueue.emplace_back(Ref<Object>(target), isGameObject);
}

// A negative delay counts as zero. A zero delay set during Update still runs in the same frame,
// because delayed calls come later; set during LateUpdate, it waits for the next.
void AddInvoke(Component* owner, const std::string& name, float delay, std::function<void()> fn) {
    L().invokes.push_back({Ref<Component>(owner), owner, name, Time::time() + std::max(0.0f, delay), std::move(fn)});
}

// Without a name, all calls of the owner are cancelled. The entries stay in the list until
// ProcessInvokes next clears it.
void CancelInvokesOf(const Component* owner, const std::string* name) {
    for (auto& e : L().invokes)
        if (e.rawOwner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool HasInvoke(const Component* owner, const std::string& name) {
    for (auto& e : L().invokes)
        if (!e.cancelled && e.rawOwner == owner && e.name == name) return true;
    return false;
}

void RunDestroyGameObject(GameObject* go) { LifecycleAccess::RunDestroyGameObject(go); }

}  // namespace detail

bool Engine::InFrame() { return L().inFrame; }

void Engine::Step(float realDelta) {
    auto& s = L();
    // A nested frame would walk and change the lists the outer one is using, so it is refused.
    if (s.inFrame) {
        Log::Error("Engine::Step called inside a frame");
        return;
    }
    s.inFrame = true;
    // Whatever escapes the frame, the next one may run.
    struct FrameEnd {
        ~FrameEnd() {
            L().inFrame = false;
            // Runs on every way out of the frame, after all walks over raw pointers have ended.
            detail::LifecycleAccess::Graveyard().clear();
        }
    } frameEnd;
    auto& t = Time::S();
    t.frameCount += 1;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // Game time follows timeScale: a real 0.02 s at scale 0.5 advances it by 0.01 s, while the
    // unscaled clock gets the full 0.02.
    t.deltaTime = realDelta * t.timeScale;
    t.time += t.deltaTime;

    StartSteps();
    RunHooks(FramePhase::Input);
    EndStep(FrameSteps::InputHooks);

    auto& lists = Lists();
    // Taken after the input hooks and before Start, so a component created in a Start gets its
    // first Update in the next frame.
    std::vector<Component*>& fixedList = lists.fixed.Take();
    std::vector<Component*>& updateList = lists.update.Take();
    std::vector<Component*>& lateList = lists.late.Take();
    if (!lists.unstarted.kept.components().empty()) {
        for (auto* c : lists.unstarted.Take()) {
            // An inactive component stays in the list and is tried again each frame until it is
            // active.
            if (!detail::LifecycleAccess::Started(c) && c->isActiveAndEnabled()) {
                // Marked before the callback, so Start runs at most once even if it fails.
                detail::LifecycleAccess::MarkStarted(c, lists.unstarted.kept);
                detail::GuardedCallback(*c, "Start", [c] { c->Start(); });
            }
        }
    }
    EndStep(FrameSteps::Start);

    // Time is saved up and spent in fixed portions. With a delta of 0.05 and a fixed step of 0.02,
    // two steps run and 0.01 is carried over.
    t.fixedAccumulator += t.deltaTime;
    int fixedSteps = 0;
    while (t.fixedAccumulator >= t.fixedDeltaTime && fixedSteps < 8) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++fixedSteps;
        ForEachLive(fixedList, [](Component* c) {
            // A component that was inactive during the Start step may have been enabled since; it
            // must not be updated before its Start has run.
            if (detail::LifecycleAccess::Started(c))
                detail::GuardedCallback(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        });
    }
    // After eight steps the remaining time is dropped, so one very slow frame does not burden the
    // following ones with a backlog.
    if (fixedSteps == 8) t.fixedAccumulator = 0;
    EndStep(FrameSteps::FixedUpdate);

    ForEachLive(updateList, [](Component* c) {
        if (detail::LifecycleAccess::Started(c)) detail::GuardedCallback(*c, "Update", [c] { c->Update(); });
    });
    EndStep(FrameSteps::Update);
    detail::UpdateRoutines();
    EndStep(FrameSteps::Routines);
    ProcessInvokes();
    EndStep(FrameSteps::Invokes);
    RunHooks(FramePhase::Tweens);
    EndStep(FrameSteps::TweenHooks);
    ForEachLive(lateList, [](Component* c) {
        if (detail::LifecycleAccess::Started(c)) detail::GuardedCallback(*c, "LateUpdate", [c] { c->LateUpdate(); });
    });
    EndStep(FrameSteps::LateUpdate);
    RunHooks(FramePhase::Render);
    EndStep(FrameSteps::RenderHooks);
    RunHooks(FramePhase::EndOfFrame);
    EndStep(FrameSteps::EndHooks);
    // Scenes change only after all phases and hooks have finished, so no phase runs half on the
    // old scene and half on the new one.
    SceneManager::ProcessPending();
    EndStep(FrameSteps::SceneLoads);
    // Runs ahead of the destroy queue, so an end call still finds objects that were queued for
    // destruction during the frame. Its time is counted under Destroys.
    RunEndCalls();
    ProcessDestroyQueue();
    EndStep(FrameSteps::Destroys);
    if (stepClock.on) stepClock.last = stepClock.current;
}

const char* FrameSteps::Name(int step) {
    // The order must match the values of FrameSteps::Step, which index this table.
    static const char* const names[Count] = {"input", "start", "fixed", "update", "routines", "invokes",
                                             "tweens", "late", "render", "end", "loads", "destroys"};
    return step >= 0 && step < Count ? names[step] : "?";
}

// Gives the real seconds until queued work next falls due: 0 if the next frame already has some,
// infinity if nothing is waiting. Frame hooks and components with update callbacks are not
// considered, so a caller must account for those itself.
double Engine::SecondsUntilDue() {
    auto& s = L();
    if (!s.destroyQueue.empty() || SceneManager::HasPendingLoad() || Tweens::AnyPlaying()) return 0;
    for (auto* c : Lists().unstarted.kept.components())
        if (c->isActiveAndEnabled()) return 0;
    const float scale = Time::timeScale();
    auto scaledDue = [scale](float at) {
        // Converts game time to real time: 2 s ahead at scale 0.5 is 4 real seconds. Overdue work
        // gives 0, and at scale 0 game time never gets there.
        return scale > 0 ? std::max(0.0, static_cast<double>(at - Time::time()) / scale)
                         : std::numeric_limits<double>::infinity();
    };
    double due = detail::SecondsUntilRoutineDue();
    for (auto& e : s.invokes)
        if (!e.cancelled) due = std::min(due, scaledDue(e.due));
    for (auto& t : s.timedDestroys)
        if (t.target) due = std::min(due, scaledDue(t.due));
    for (auto& c : s.endCalls)
        if (c.owner) due = std::min(due, scaledDue(c.due));
    return due;
}

void Engine::SetStepTiming(bool on) { stepClock.on = on; }

const FrameSteps& Engine::LastFrameSteps() { return stepClock.last; }

void Engine::StepFrames(int frames, float realDelta) {
    // The quit flag is tested before each frame, so a quit requested in one frame prevents the
    // rest.
    for (int i = 0; i < frames && !quit_; ++i) Step(realDelta);
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = L().nextHookId++;
    L().hooks[id] = {phase, std::move(hook)};
    return id;
}

void Engine::RemoveFrameHook(int id) { L().hooks.erase(id); }

// The owner only decides whether the call still happens: if it is gone when the call falls due,
// the call is dropped. A null owner or an empty function is ignored.
void Engine::AtFrameEnd(Object* owner, float delaySeconds, std::function<void()> fn) {
    if (!owner || !fn) return;
    L().endCalls.push_back({Ref<Object>(owner), Time::time() + std::max(0.0f, delaySeconds), std::move(fn)});
}

void Engine::AddResetHook(std::function<void()> hook) { L().resetHooks.push_back(std::move(hook)); }

void Engine::Reset() {
    auto& s = L();
    // Scenes go first, so anything their reset adds to the queues is wiped by the clears that
    // follow.
    SceneManager::ResetAll();
    detail::ResetRoutines();
    s.invokes.clear();
    s.timedDestroys.clear();
    s.destroyQueue.clear();
    s.endCalls.clear();
    s.inFrame = false;
    // Reset hooks stay registered and run on every Reset. Frame hooks and their id counter are
    // untouched too, so an id handed out earlier remains valid.
    for (auto& h : s.resetHooks) h();
    detail::LifecycleAccess::Graveyard().clear();
    Time::S() = Time::State{};
    quit_ = false;
}

}  // namespace eng

/*
 * Plays values over time: a manager owns the tweens in one list, and each tween phase it advances
 * their local times, which leads through GotoTime to a Render that hands the interpolated value to
 * a setter. A tweener renders one value. A sequence renders by moving the tweens it has taken over
 * from the manager, through the same GotoTime. User callbacks run in the middle of all this and
 * may kill, restart or create tweens, so a kill only marks, removal waits for Compact at the end
 * of Update, and code that has run a callback checks for a change of course before going on.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

// Arithmetic for the tweened value types.
float Add(float a, float b) { return a + b; }
float Sub(float a, float b) { return a - b; }
float Mul(float a, float s) { return a * s; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec2 Mul(Vec2 a, float s) { return a * s; }
// No component is clamped, so an ease that overshoots can hand the setter values outside the two
// end points.
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Names a tween callback by its target for an exception line.
std::string TweenSite(const Tween& t, const char* callback) {
    // target() gives null once the target has died, so the casts never touch a destroyed object; a
    // null or other kind of target falls through to the plain line.
    Object* target = t.target();
    if (auto* c = dynamic_cast<Component*>(target)) return "tween " + detail::CallSite(*c, callback);
    if (auto* go = dynamic_cast<GameObject*>(target))
        return std::string("tween ") + callback + " of '" + go->name() + "'";
    return std::string("tween ") + callback;
}

// State shared by all tweens. A slot in list may be null: a tween taken into a sequence leaves its
// empty slot behind until Compact. Walks over the list must therefore test each slot, and must go
// by index, since a callback can append and make the vector reallocate.
struct TweenManager {
    std::vector<std::unique_ptr<Tween>> list;
    std::vector<std::unique_ptr<Tween>> graveyard;  // reused, so removal does not allocate
    int hookId = 0;
    bool resetHookAdded = false;
    bool dirty = false;  // something to remove
};
// Built on first use, so a tween may be made from anywhere without depending on the order in which
// statics are initialised.
TweenManager& M() {
    static TweenManager m;
    return m;
}

}  // namespace

// A tween of one value between a getter and a setter; with a path (punch, shake) it plays
// offsets from the start value at equal steps instead.
template <class T>
class Tweener final : public Tween {
public:
    // A negative duration becomes 0, which Render shows as progress 1, so the end value is set on
    // the first update past the delay.
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {
        duration_ = duration > 0 ? duration : 0;
    }
    // Offsets from the start value, filled in before the tween is handed to the manager. Empty
    // means a plain tween from start to end.
    std::vector<T> path;

    // Sets the flags directly instead of going through KillNow, so the manager is not marked dirty
    // for a tween it does not own.
    static std::unique_ptr<Tween> MakeDead() {
        auto t = std::make_unique<Tweener>(nullptr, nullptr, T{}, 0.0f);
        t->killed_ = true;
        t->playing_ = false;
        return t;
    }

private:
    void Startup() override {
        // From() has already fixed the start and the change. Reading again here would take the
        // value it jumped to as the start.
        if (fromSet_) return;
        start_ = get_ ? get_() : T{};
        // With a start of 4 and an end of 10 the change is 6; if relative, it is 10 and the tween
        // ends at 14.
        change_ = relative_ ? end_ : Sub(end_, start_);
    }
    // Swaps the ends: with a current value of 2 and an end of 5 it starts at 5 with a change of
    // -3, or if relative at 7 with a change of -5. The setter is called at once, so the value
    // already stands there during the delay. SetRelative has to come before this, because Startup
    // no longer looks at it afterwards.
    void DoFrom() override {
        if (started_ || !path.empty() || !get_) return;
        T now = get_();
        T from = relative_ ? Add(now, end_) : end_;
        start_ = from;
        change_ = Sub(now, from);
        fromSet_ = true;
        if (set_) set_(from);
    }
    void Render(int loop, float posInLoop, bool) override {
        float f = duration_ > 0 ? posInLoop / duration_ : 1;
        // Progress is mirrored before the ease is applied, so an odd loop retraces the same curve
        // backwards instead of easing afresh.
        if (loopType_ == LoopType::Yoyo && (loop & 1)) f = 1 - f;
        float e = EasedProgress(f);
        T v;
        if (!path.empty()) {
            v = Add(start_, PathAt(e));
        } else {
            // Incremental shifts the base by one full change per loop: start 1, change 2, loop 3
            // gives a base of 7, and halfway at linear ease a value of 8.
            T base = loopType_ == LoopType::Incremental ? Add(start_, Mul(change_, static_cast<float>(loop))) : start_;
            v = Add(base, Mul(change_, e));
        }
        if (set_) set_(v);
    }
    // Finds the segment and blends within it: with 5 points and e = 0.6, x is 2.4, so it lies 0.4
    // of the way from point 2 to point 3. Capping the index at size - 2 keeps i + 1 valid at e =
    // 1, where u becomes 1 and the last point comes out. A single point returns early, as size - 2
    // would wrap around. Overshooting eases are clamped to the ends of the path.
    T PathAt(float e) const {
        if (path.size() == 1) return path[0];
        float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
        size_t i = std::min(static_cast<size_t>(x), path.size() - 2);
        float u = x - static_cast<float>(i);
        return Add(path[i], Mul(Sub(path[i + 1], path[i]), u));
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    // Valid only after Startup or DoFrom; the end value is always rendered as start_ plus change_.
    T start_{};
    T change_{};
    bool fromSet_ = false;
};

// ---- Tween

Tween::~Tween() = default;

namespace {
// A nested tween's timing is fixed when it is added: the sequence has placed it by then.
bool TimingLocked(const Tween* t, bool nested) {
    // A nested tween is refused with a warning, a killed one silently, so chains on a dead tween
    // stay quiet.
    if (nested) Log::Warning("Tween: the timing of a tween inside a sequence is fixed when it is added");
    return nested || !t->IsActive();
}
}  // namespace

Tween* Tween::SetDelay(float seconds) {
    if (!TimingLocked(this, parent_ != nullptr)) delay_ = seconds > 0 ? seconds : 0;
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    if (TimingLocked(this, parent_ != nullptr)) return this;
    // Leaves loops_ either -1 or at least 1: 0 becomes 1 and -5 becomes -1. Span and GotoTime rely
    // on this when they test for a negative count and take loops_ - 1 as the last loop.
    if (loops == 0 || loops < -1) loops = loops < -1 ? -1 : 1;
    loops_ = loops;
    loopType_ = type;
    return this;
}

Tween* Tween::SetEase(Ease ease) {
    if (!killed_) {
        ease_ = ease;
        // A curve takes precedence in EasedProgress, so an old one has to go for the named ease to
        // count.
        curve_.reset();
    }
    return this;
}

Tween* Tween::SetEase(EaseCurve curve) {
    if (!killed_) curve_ = std::make_shared<const EaseCurve>(std::move(curve));
    return this;
}

Tween* Tween::SetId(std::string id) {
    if (!killed_) id_ = std::move(id);
    return this;
}

Tween* Tween::SetTarget(Object* target) {
    if (killed_) return this;
    // The life token is kept beside the pointer because it can still be read after the object is
    // gone; the pointer alone could not tell. A null target drops the token, and such a tween
    // never counts as having a dead target.
    target_ = target;
    targetLife_ = target ? target->LifeToken() : nullptr;
    return this;
}

Tween* Tween::SetUpdate(bool unscaled) {
    if (!killed_) unscaled_ = unscaled;
    return this;
}

Tween* Tween::SetAutoKill(bool autoKill) {
    if (!killed_) autoKill_ = autoKill;
    return this;
}

Tween* Tween::SetRelative(bool relative) {
    // Once started, the change has been worked out from this flag, so a later switch is ignored.
    if (!killed_ && !started_) relative_ = relative;
    return this;
}

Tween* Tween::From() {
    if (!killed_ && !TargetDead()) DoFrom();
    return this;
}

Tween* Tween::OnStart(std::function<void()> fn) {
    if (!killed_) onStart_ = std::move(fn);
    return this;
}
Tween* Tween::OnUpdate(std::function<void()> fn) {
    if (!killed_) onUpdate_ = std::move(fn);
    return this;
}
Tween* Tween::OnComplete(std::function<void()> fn) {
    if (!killed_) onComplete_ = std::move(fn);
    return this;
}
Tween* Tween::OnKill(std::function<void()> fn) {
    if (!killed_) onKill_ = std::move(fn);
    return this;
}

void Tween::Pause() {
    // Only Update looks at this flag. For a tween inside a sequence it has no effect, since the
    // sequence moves its tweens without asking.
    if (!killed_) playing_ = false;
}

void Tween::Play() {
    // A completed tween stays stopped at its end; Restart is the way to play it again.
    if (!killed_ && !completed_) playing_ = true;
}

void Tween::Restart(bool includeDelay) {
    if (killed_) return;
    if (parent_) {
        Log::Warning("Tween: a tween inside a sequence is played by the sequence");
        return;
    }
    // Rewinds without callbacks. The jump itself can kill the tween if its target has died, hence
    // the second check. completed_ is cleared after the jump because a tween with no delay and no
    // duration is complete even at time 0.
    GotoTime(includeDelay ? 0 : delay_, false, false);
    if (killed_) return;
    completed_ = false;
    playing_ = true;
}

void Tween::Complete(bool withCallbacks) {
    // An endless tween has no end to jump to. completing_ also turns away a Complete made from a
    // callback of this same jump.
    if (killed_ || loops_ < 0 || completed_ || completing_) return;
    if (parent_) {
        Log::Warning("Tween: a tween inside a sequence is played by the sequence");
        return;
    }
    completing_ = true;
    GotoTime(Span(), true, withCallbacks);
    completing_ = false;
    if (killed_) return;
    // An OnComplete that called Restart has cleared completed_ again, and then the tween plays on
    // instead of being killed, unless a kill was asked for during the jump.
    if (completed_) playing_ = false;
    if ((completed_ && autoKill_) || killAfterComplete_) KillNow();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (completing_) {
        // Asked from a callback of the jump to the end: the jump finishes first.
        killAfterComplete_ = true;
        return;
    }
    // With auto kill on, Complete has usually killed the tween already; KillNow then returns at
    // once, so OnKill does not fire twice.
    if (complete) Complete();
    KillNow();
}

// Marks first and calls OnKill last, so the callback sees a dead tween and a Kill from inside it
// does nothing. The object itself stays in its owner until later, which keeps this valid during
// the callback. Tweens inside a sequence are marked along with it, but their own OnKill does not
// fire.
void Tween::KillNow() {
    if (killed_) return;
    MarkKilledTree();
    playing_ = false;
    M().dirty = true;
    if (onKill_) {
        auto fn = std::move(onKill_);
        onKill_ = nullptr;
        Guarded(fn, [this] { return TweenSite(*this, "OnKill"); });
    }
}

// A nested tween lives only as long as every sequence around it.
bool Tween::IsActive() const { return !killed_ && (!parent_ || parent_->IsActive()); }

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    if (parent_) return parent_->IsPlaying();
    return playing_ && !completed_;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. For endless
// loops the infinite span leaves the time without an upper bound in GotoTime.
double Tween::Span() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, time_ - delay_)); }

int Tween::CompletedLoops() const {
    double pos = std::max(0.0, time_ - delay_);
    // With no duration there is no loop length to divide by, so the completed flag answers
    // instead.
    if (duration_ <= 0) return completed_ ? 1 : 0;
    int n = static_cast<int>(std::floor(pos / duration_));
    return loops_ >= 0 ? std::min(n, loops_) : n;
}

Object* Tween::target() const { return TargetDead() ? nullptr : target_; }

float Tween::EasedProgress(float t) const { return curve_ ? curve_->EaseAt(t) : EaseValue(ease_, t); }

// The one way a tween's time changes, used by Update, Restart, Complete and sequences alike. It
// stores the new time, runs Startup on the first pass beyond the delay, renders, then fires
// OnUpdate and OnComplete. fireOwn covers this tween's callbacks, fireInner those of tweens and
// callbacks inside a sequence. The time is stored before any user code runs, so a time_ that
// differs from now afterwards shows that a nested call has moved the tween, and this call gives
// way.
void Tween::GotoTime(double t, bool fireOwn, bool fireInner) {
    if (killed_) return;
    if (TargetDead()) {
        KillNow();
        return;
    }
    double span = Span();
    double now = std::clamp(t, 0.0, span);
    double prev = time_;
    time_ = now;
    if (now < delay_) {
        // Rewound into the delay: show the start again.
        if (started_ && prev >= delay_) Render(0, 0, false);
        // Being back in the delay undoes completion, though started_ stays set, so the start value
        // is not read a second time.
        completed_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
        if (fireOwn && onStart_) {
            // Moved out before the call, so it cannot fire twice even if the callback moves this
            // tween again.
            auto fn = std::move(onStart_);
            onStart_ = nullptr;
            Guarded(fn, [this] { return TweenSite(*this, "OnStart"); });
            if (killed_ || time_ != now) return;
        }
    }
    double pos = now - delay_;
    int loop = 0;
    double inLoop = 0;
    if (duration_ > 0) {
        // The exact end belongs to the last loop at its full length, not to a loop beyond it. With
        // duration 2 and 3 loops, position 5 gives loop 2 at 1 second, and position 6 gives loop 2
        // at 2 seconds.
        double whole = std::floor(pos / duration_);
        if (loops_ >= 0 && whole >= loops_) {
            loop = loops_ - 1;
            inLoop = duration_;
        } else {
            loop = static_cast<int>(whole);
            inLoop = pos - whole * duration_;
        }
    }
    Render(loop, static_cast<float>(inLoop), fireInner);
    // A callback may have killed or moved this tween meanwhile; then that call has the say.
    if (killed_ || time_ != now) return;
    if (fireOwn && onUpdate_) {
        Guarded(onUpdate_, [this] { return TweenSite(*this, "OnUpdate"); });
        if (killed_ || time_ != now) return;
    }
    bool done = loops_ >= 0 && now >= span;
    if (!done) {
        // Moved back from its end, the tween counts as unfinished and can complete again.
        completed_ = false;
    } else if (!completed_) {
        // Set before the callback, so that a Restart inside OnComplete can clear it and have the
        // last word.
        completed_ = true;
        if (fireOwn && onComplete_) {
            auto fn = std::move(onComplete_);
            onComplete_ = nullptr;
            Guarded(fn, [this] { return TweenSite(*this, "OnComplete"); });
        }
    }
}

// ---- Sequence

bool Sequence::CanEdit(const char* what) const {
    if (killed_) return false;
    // A parent has already placed this sequence by its span, and a running one is walking items_,
    // so neither may change any more.
    if (started_ || parent_) {
        Log::Warning(std::string("Sequence::") + what + ": refused, the sequence has started or is nested");
        return false;
    }
    return true;
}

// Keeps items_ sorted by start. upper_bound puts a new item behind those with an equal start, so
// items at the same time play in the order they were added: with starts 0, 1, 1, 2 a new 1 goes to
// index 3.
void Sequence::AddItem(double start, std::unique_ptr<Tween> tween, std::function<void()> cb) {
    auto at =
        std::upper_bound(items_.begin(), items_.end(), start, [](double s, const Item& it) { return s < it.start; });
    Item item;
    item.start = start;
    item.tween = std::move(tween);
    item.callback = std::move(cb);
    items_.insert(at, std::move(item));
}

Sequence* Sequence::AddTween(double start, Tween* t, const char* what) {
    // Checked before the tween is taken over, so on a refusal it stays with the manager and plays
    // on its own.
    if (!CanEdit(what)) return this;
    if (!t || t == this) {
        Log::Error(std::string("Sequence::") + what + ": no tween to add");
        return this;
    }
    auto owned = Tweens::TakeForSequence(t);
    if (!owned) return this;
    owned->parent_ = this;
    if (owned->loops_ < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        // Written directly, as SetLoops refuses a tween that has a parent. An infinite span would
        // make the sequence's duration infinite.
        owned->loops_ = 1;
    }
    // Delay and loops count towards the place it takes up: start 1, delay 0.5, duration 2 and 2
    // loops end at 5.5. The sequence grows to that only if it is not longer already.
    double end = start + owned->Span();
    AddItem(start, std::move(owned), {});
    lastStart_ = start;
    duration_ = static_cast<float>(std::max<double>(duration_, end));
    return this;
}

Sequence* Sequence::Append(Tween* t) { return AddTween(duration_, t, "Append"); }
Sequence* Sequence::Join(Tween* t) { return AddTween(lastStart_, t, "Join"); }
Sequence* Sequence::Insert(float atTime, Tween* t) { return AddTween(std::max(0.0f, atTime), t, "Insert"); }

Sequence* Sequence::AppendInterval(float seconds) {
    // A gap is nothing but a longer duration_, the point where the next Append starts.
    if (CanEdit("AppendInterval") && seconds > 0) duration_ += seconds;
    return this;
}

Sequence* Sequence::PrependInterval(float seconds) {
    if (!CanEdit("PrependInterval") || seconds <= 0) return this;
    // All starts shift by the same amount, so the order holds. lastStart_ moves along to keep a
    // later Join level with its tween.
    for (auto& it : items_) it.start += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> fn) {
    // Leaves lastStart_ alone, so a Join after a callback still lines up with the last tween.
    if (CanEdit("AppendCallback")) AddItem(duration_, nullptr, std::move(fn));
    return this;
}

Sequence* Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (!CanEdit("InsertCallback")) return this;
    atTime = std::max(0.0f, atTime);
    AddItem(atTime, nullptr, std::move(fn));
    // Stretches the sequence to reach the callback; the timeline never moves past duration_, so
    // one beyond it would not fire.
    duration_ = std::max(duration_, atTime);
    return this;
}

// Reaches through nested sequences as well, and runs no callbacks.
void Sequence::MarkKilledTree() {
    killed_ = true;
    for (auto& it : items_)
        if (it.tween) it.tween->MarkKilledTree();
}

// Brings each item to the state it has at the new position. Standing still counts as forward. The
// generation noted here reveals a callback that rendered this sequence again, after which the rest
// of this outdated pass is dropped.
void Sequence::MoveTo(double from, double to, bool fire) {
    const int gen = gen_;
    const bool forward = to >= from;
    const bool inclusive = fresh_;
    if (forward)
        fresh_ = false;
    else
        fresh_ = !fire && to <= 0;  // a silent rewind to the start: its callbacks fire again
    // Returns false when a callback changed the course (killed or moved this sequence).
    auto visit = [&](Item& it) {
        if (Tween* c = it.tween.get()) {
            if (c->killed_) return true;
            if (c->TargetDead()) {
                // Only this one tween dies with its target; the rest of the sequence plays on.
                c->KillNow();
                return gen == gen_ && !killed_;
            }
            double span = c->Span();
            double local = to - it.start;
            // Clamping finishes a tween that a long frame jumped over: start 1, span 2, moved to 4
            // gives a local time of 3, clamped to 2.
            double at = std::clamp(local, 0.0, span);
            if (forward) {
                // Not reached yet, so it is left alone; its start value must be read when its turn
                // comes, after earlier items have had their effect.
                if (local < 0) return true;
                // Equal time alone is not enough to skip. A new tween already stands at 0 but has
                // still to start, and one with no span has still to complete, so both must go
                // through GotoTime once.
                bool settled = at == c->time_ && (c->started_ || at < c->delay_) && (at < span || c->completed_);
                if (settled) return true;
            } else if (at == c->time_) {
                return true;
            }
            c->GotoTime(at, fire, fire);
        } else if (fire && it.callback) {
            double t = it.start;
            // The end reached is included and the end left is not, so a callback at 0.5 fires once
            // when the moves are 0 to 0.5 and 0.5 to 1, and likewise on the way back. A callback
            // exactly at the loop's start would be missed by this rule, so fresh_ lets it in on
            // the first forward move.
            bool hit = forward ? ((from < t || (inclusive && t == from)) && t <= to) : (to <= t && t < from);
            if (hit) Guarded(it.callback, [this] { return TweenSite(*this, "sequence callback"); });
        }
        return gen == gen_ && !killed_;
    };
    // Forward in time order, backward in reverse. When several items drive the same value, a
    // rewind thus handles the earliest last and leaves its start value standing.
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (!visit(items_[i])) return;
    } else {
        for (size_t i = items_.size(); i-- > 0;)
            if (!visit(items_[i])) return;
    }
    curPos_ = to;
}

// Turns a loop number and a position into moves along the timeline. On odd Yoyo loops the position
// is mirrored: with duration 3, 1 second into loop 1 is point 2.
void Sequence::Render(int loop, float posInLoop, bool fireInner) {
    const int gen = ++gen_;
    const bool yoyo = loopType_ == LoopType::Yoyo;
    auto odd = [](int l) { return (l & 1) != 0; };
    double target = (yoyo && odd(loop)) ? duration_ - posInLoop : posInLoop;
    auto stop = [&] { return gen != gen_ || killed_; };
    if (fireInner) {
        // Play through each loop boundary so the callbacks on the way fire in order.
        while (curLoop_ < loop) {
            // Finishes the current loop before entering the next. With Restart and duration 2,
            // going from 1.5 in loop 0 to 0.5 in loop 1 plays 1.5 to 2, rewinds silently to 0,
            // then plays 0 to 0.5.
            double end = (yoyo && odd(curLoop_)) ? 0.0 : duration_;
            MoveTo(curPos_, end, true);
            if (stop()) return;
            ++curLoop_;
            // Yoyo needs no rewind, as the next loop begins where this one ended. The silent
            // rewind also sets fresh_, so callbacks at 0 fire in every loop.
            if (!yoyo) MoveTo(end, 0, false);
            if (stop()) return;
        }
        while (curLoop_ > loop) {
            double begin = (yoyo && odd(curLoop_)) ? duration_ : 0.0;
            MoveTo(curPos_, begin, true);
            if (stop()) return;
            --curLoop_;
            // The mirror case, reached when time runs backwards: the earlier loop is entered at
            // its end without callbacks, then played back from there.
            if (!yoyo) MoveTo(begin, duration_, false);
            if (stop()) return;
        }
    }
    // Without callbacks the loops in between are skipped and the timeline goes straight to the
    // target point.
    curLoop_ = loop;
    MoveTo(curPos_, target, fireInner);
}

// ---- Tweens

namespace {

// A tween that is killed from the start and never in the manager: what calls on no object get,
// so that chained settings on it do nothing.
Tween* DeadTween() {
    static std::unique_ptr<Tween> dead = Tweener<float>::MakeDead();
    return dead.get();
}

Tween* NullTarget(const char* what) {
    Log::Error(std::string("Tweens::") + what + ": no object to tween");
    return DeadTween();
}

}  // namespace

void Tweens::Reset() {
    auto& m = M();
    if (m.hookId) {
        Engine::RemoveFrameHook(m.hookId);
        m.hookId = 0;
    }
    // No callbacks: the objects they would touch are gone by now.
    while (!m.list.empty()) {
        auto dead = std::move(m.list);
        m.list.clear();
        for (auto& t : dead)
            if (t) t->MarkKilledTree();
        dead.clear();
    }
    m.dirty = false;
}

// Closes the gaps in place and keeps the order of the rest: a live tween, a killed one, an empty
// slot and another live one become the two live ones. Killed tweens are destroyed only after the
// list is whole again, since their destructors may run code that calls back into the manager.
// dirty is cleared first, so a kill made from there is kept for the next pass.
void Tweens::Compact() {
    auto& m = M();
    if (!m.dirty) return;
    m.dirty = false;
    size_t w = 0;
    for (size_t r = 0; r < m.list.size(); ++r) {
        auto& p = m.list[r];
        if (p && p->killed_) {
            m.graveyard.push_back(std::move(p));
        } else if (p) {
            if (w != r) m.list[w] = std::move(p);
            ++w;
        }
    }
    m.list.resize(w);
    m.graveyard.clear();
}

// Joins the frame loop with the first tween, and again with the first one after a Reset. The reset
// hook is added just once and stays.
Tween* Tweens::Add(std::unique_ptr<Tween> t) {
    auto& m = M();
    if (!m.resetHookAdded) {
        m.resetHookAdded = true;
        Engine::AddResetHook(&Tweens::Reset);
    }
    if (!m.hookId) m.hookId = Engine::AddFrameHook(FramePhase::Tweens, &Tweens::Update);
    Tween* raw = t.get();
    m.list.push_back(std::move(t));
    return raw;
}

// Searches from the back, where tweens made just before sit. t is compared by address and read
// only once found in the list, so a pointer to a tween already removed is not followed. The slot
// is left empty rather than erased, as Update may be walking the list. The shared dead tween is
// passed over quietly because its error was logged when it was handed out.
std::unique_ptr<Tween> Tweens::TakeForSequence(Tween* t) {
    auto& list = M().list;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].get() != t) continue;
        if (t->killed_) break;
        M().dirty = true;
        return std::move(list[i]);
    }
    if (t != DeadTween()) Log::Error("Sequence: the tween is killed or already in a sequence");
    return nullptr;
}

Tween* Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Add(std::make_unique<Tweener<float>>(std::move(getter), std::move(setter), endValue, duration));
}
Tween* Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
    return Add(std::make_unique<Tweener<Vec2>>(std::move(getter), std::move(setter), endValue, duration));
}
Tween* Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return Add(std::make_unique<Tweener<Color>>(std::move(getter), std::move(setter), endValue, duration));
}

Sequence* Tweens::NewSequence() {
    // Uses new because the constructor is private and make_unique cannot reach it.
    std::unique_ptr<Sequence> s(new Sequence());
    Sequence* raw = s.get();
    Add(std::move(s));
    return raw;
}

// Builds a path of swings + 1 points that begins and ends at offset zero. With vibrato 10 and
// duration 0.5 there are 5 swings, and at elasticity 1 the offsets are 0, 1, -0.75, 0.5, -0.25 and
// 0 times strength. Elasticity scales just the negative ones, so at 0 the value returns to the
// start without passing it. The minimum of 2 swings keeps the divisor swings - 1 above zero.
Tween* Tweens::Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength, float duration,
                     int vibrato, float elasticity) {
    auto t = std::make_unique<Tweener<Vec2>>(std::move(getter), std::move(setter), Vec2{}, duration);
    int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    t->path.reserve(static_cast<size_t>(swings) + 1);
    t->path.push_back({});
    for (int i = 0; i < swings - 1; ++i) {
        float amp = 1 - static_cast<float>(i) / static_cast<float>(swings - 1);
        t->path.push_back(strength * (i % 2 == 0 ? amp : -amp * elasticity));
    }
    t->path.push_back({});
    return Add(std::move(t));
}

Tween* Tweens::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration, Vec2 strength,
                     int vibrato, float randomness, bool fade) {
    auto t = std::make_unique<Tweener<Vec2>>(std::move(getter), std::move(setter), Vec2{}, duration);
    // Linear ease spends equal time on each step of the path; a SetEase chained on the result
    // replaces it.
    t->SetEase(Ease::Linear);
    int steps = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    t->path.reserve(static_cast<size_t>(steps) + 1);
    t->path.push_back({});
    float angle = 0;
    for (int i = 1; i < steps; ++i) {
        // The first direction is random, and each later one is the opposite of the last, turned by
        // up to randomness either way. At 0 the shake stays on one line, at 180 any direction can
        // follow.
        angle = i == 1 ? Random::Range(0.0f, 360.0f) : angle - 180 + Random::Range(-randomness, randomness);
        // With 5 steps and fade on, the four offsets have amplitudes 1, 0.75, 0.5 and 0.25.
        float amp = fade ? 1 - static_cast<float>(i - 1) / static_cast<float>(steps - 1) : 1;
        float rad = angle * kDeg2Rad;
        t->path.push_back({strength.x * std::cos(rad) * amp, strength.y * std::sin(rad) * amp});
    }
    t->path.push_back({});
    return Add(std::move(t));
}

namespace {

using VecGet = Vec2 (Transform::*)() const;
using VecSet = void (Transform::*)(Vec2);
using FloatGet = float (Transform::*)() const;
using FloatSet = void (Transform::*)(float);

// The closures hold a bare Transform pointer. Setting go as the target is what keeps them from
// being called after the object is destroyed.
Tween* VectorTween(GameObject* go, VecGet get, VecSet set, Vec2 to, float duration, const char* what) {
    if (!go) return NullTarget(what);
    Transform* tr = &go->transform();
    return Tweens::To([tr, get] { return (tr->*get)(); }, [tr, set](Vec2 v) { (tr->*set)(v); }, to, duration)
        ->SetTarget(go);
}

// One axis only, so another tween can drive the other.
Tween* AxisTween(GameObject* go, VecGet get, VecSet set, bool y, float to, float duration, const char* what) {
    if (!go) return NullTarget(what);
    Transform* tr = &go->transform();
    auto read = [tr, get, y] {
        Vec2 v = (tr->*get)();
        return y ? v.y : v.x;
    };
    // Reads the whole vector again at each write, so the other axis keeps whatever was last set on
    // it.
    auto write = [tr, get, set, y](float a) {
        Vec2 v = (tr->*get)();
        (y ? v.y : v.x) = a;
        (tr->*set)(v);
    };
    return Tweens::To(read, write, to, duration)->SetTarget(go);
}

// Angles are blended as plain numbers, with no shortest way round: from a reading of 350 to 10 it
// turns back through 340 degrees.
Tween* AngleTween(GameObject* go, FloatGet get, FloatSet set, float to, float duration, const char* what) {
    if (!go) return NullTarget(what);
    Transform* tr = &go->transform();
    return Tweens::To([tr, get] { return (tr->*get)(); }, [tr, set](float v) { (tr->*set)(v); }, to, duration)
        ->SetTarget(go);
}

// Rotation as the x of a vector, for the punch and shake paths.
std::function<Vec2()> ReadAngle(Transform* tr) {
    return [tr] { return Vec2{tr->localRotation(), 0}; };
}
std::function<void(Vec2)> WriteAngle(Transform* tr) {
    return [tr](Vec2 v) { tr->SetLocalRotation(v.x); };
}

}  // namespace

Tween* Tweens::DOMove(GameObject* go, Vec2 to, float duration) {
    return VectorTween(go, &Transform::position, &Transform::SetPosition, to, duration, "DOMove");
}
Tween* Tweens::DOMoveX(GameObject* go, float to, float duration) {
    return AxisTween(go, &Transform::position, &Transform::SetPosition, false, to, duration, "DOMoveX");
}
Tween* Tweens::DOMoveY(GameObject* go, float to, float duration) {
    return AxisTween(go, &Transform::position, &Transform::SetPosition, true, to, duration, "DOMoveY");
}
Tween* Tweens::DOLocalMove(GameObject* go, Vec2 to, float duration) {
    return VectorTween(go, &Transform::localPosition, &Transform::SetLocalPosition, to, duration, "DOLocalMove");
}
Tween* Tweens::DOLocalMoveX(GameObject* go, float to, float duration) {
    return AxisTween(go, &Transform::localPosition, &Transform::SetLocalPosition, false, to, duration, "DOLocalMoveX");
}
Tween* Tweens::DOLocalMoveY(GameObject* go, float to, float duration) {
    return AxisTween(go, &Transform::localPosition, &Transform::SetLocalPosition, true, to, duration, "DOLocalMoveY");
}
Tween* Tweens::DOScale(GameObject* go, Vec2 to, float duration) {
    return VectorTween(go, &Transform::localScale, &Transform::SetLocalScale, to, duration, "DOScale");
}
Tween* Tweens::DOScale(GameObject* go, float to, float duration) { return DOScale(go, Vec2{to, to}, duration); }
Tween* Tweens::DORotate(GameObject* go, float degrees, float duration) {
    return AngleTween(go, &Transform::rotation, &Transform::SetRotation, degrees, duration, "DORotate");
}
Tween* Tweens::DOLocalRotate(GameObject* go, float degrees, float duration) {
    return AngleTween(go, &Transform::localRotation, &Transform::SetLocalRotation, degrees, duration, "DOLocalRotate");
}

Tween* Tweens::DOPunchPosition(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    if (!go) return NullTarget("DOPunchPosition");
    Transform* tr = &go->transform();
    return Punch([tr] { return tr->localPosition(); }, [tr](Vec2 v) { tr->SetLocalPosition(v); }, punch, duration,
                 vibrato, elasticity)
        ->SetTarget(go);
}
Tween* Tweens::DOPunchScale(GameObject* go, Vec2 punch, float duration, int vibrato, float elasticity) {
    if (!go) return NullTarget("DOPunchScale");
    Transform* tr = &go->transform();
    return Punch([tr] { return tr->localScale(); }, [tr](Vec2 v) { tr->SetLocalScale(v); }, punch, duration, vibrato,
                 elasticity)
        ->SetTarget(go);
}
// The angle travels in x and the strength in y is 0, so the vector path drives the rotation alone.
Tween* Tweens::DOPunchRotation(GameObject* go, float punch, float duration, int vibrato, float elasticity) {
    if (!go) return NullTarget("DOPunchRotation");
    Transform* tr = &go->transform();
    return Punch(ReadAngle(tr), WriteAngle(tr), Vec2{punch, 0}, duration, vibrato, elasticity)->SetTarget(go);
}
Tween* Tweens::DOShakePosition(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness,
                               bool fade) {
    if (!go) return NullTarget("DOShakePosition");
    Transform* tr = &go->transform();
    return Shake([tr] { return tr->localPosition(); }, [tr](Vec2 v) { tr->SetLocalPosition(v); }, duration, strength,
                 vibrato, randomness, fade)
        ->SetTarget(go);
}
Tween* Tweens::DOShakeScale(GameObject* go, float duration, Vec2 strength, int vibrato, float randomness, bool fade) {
    if (!go) return NullTarget("DOShakeScale");
    Transform* tr = &go->transform();
    return Shake([tr] { return tr->localScale(); }, [tr](Vec2 v) { tr->SetLocalScale(v); }, duration, strength, vibrato,
                 randomness, fade)
        ->SetTarget(go);
}
Tween* Tweens::DOShakeRotation(GameObject* go, float duration, float strength, int vibrato, float randomness,
                               bool fade) {
    if (!go) return NullTarget("DOShakeRotation");
    Transform* tr = &go->transform();
    return Shake(ReadAngle(tr), WriteAngle(tr), duration, Vec2{strength, 0}, vibrato, randomness, fade)->SetTarget(go);
}

// With a null target nothing ends the tween early, so whatever the getter and setter refer to must
// outlive it, or the caller has to kill it.
Tween* Tweens::DOColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
    return To(std::move(getter), std::move(setter), to, duration)->SetTarget(target);
}

Tween* Tweens::DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                      float duration) {
    // Only the alpha moves, so a colour tween running beside it keeps its say over the rest.
    auto get = [getter] { return getter ? getter().a : 0.0f; };
    // With an empty getter or setter the tween still runs its time and fires its callbacks, but
    // writes nothing.
    auto set = [getter, setter](float a) {
        if (!getter || !setter) return;
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To(get, set, alpha, duration)->SetTarget(target);
}

// Paused tweens count too, as do completed ones kept by SetAutoKill(false).
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : M().list)
        if (t && !t->killed_) ++n;
    return n;
}

bool Tweens::AnyPlaying() {
    // A tween still waiting out its delay counts as playing, for its time moves on.
    const bool scaledStands = Time::timeScale() <= 0;
    for (auto& t : M().list)
        if (t && !t->killed_ && t->playing_ && !(scaledStands && !t->unscaled_)) return true;
    return false;
}

// The count is taken first, so tweens created by the callbacks of this pass survive it. Kills only
// mark, so the indices stay valid.
void Tweens::KillAll(bool complete) {
    auto& list = M().list;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Tween* t = list[i].get(); t && !t->killed_) t->Kill(complete);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without this a null would match every tween that has no target.
    if (!target) return 0;
    auto& list = M().list;
    size_t n = list.size();
    int killed = 0;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = list[i].get();
        // A dead target at the same address is another object that lived there before.
        if (t && !t->killed_ && t->target_ == target && !t->TargetDead()) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillById(const std::string& id, bool complete) {
    // Tweens without an id hold an empty string, and an empty search must not kill them all.
    if (id.empty()) return 0;
    auto& list = M().list;
    size_t n = list.size();
    int killed = 0;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = list[i].get();
        if (t && !t->killed_ && t->id_ == id) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::Update() {
    auto& m = M();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made during this phase wait for the next frame.
    const size_t n = m.list.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = m.list[i].get();
        if (!t || t->killed_) continue;
        if (t->TargetDead()) {
            t->KillNow();
            continue;
        }
        if (!t->playing_) continue;
        float dt = t->unscaled_ ? unscaled : scaled;
        // With no time passed a started tween has nothing to show. One not yet started is let
        // through, so without a delay it starts even while its clock stands still.
        if (dt <= 0 && t->started_) continue;
        // A getter or setter that throws would throw every frame: the tween is killed.
        if (!Guarded([&] { t->GotoTime(t->time_ + dt, true, true); }, [t] { return TweenSite(*t, "update"); })) {
            t->KillNow();
            continue;
        }
        // Checked after the callbacks have run: a Restart from OnComplete has cleared completed_,
        // and the tween goes on.
        if (!t->killed_ && t->completed_) {
            t->playing_ = false;
            if (t->autoKill_) t->KillNow();
        }
    }
    // The one place where slots disappear, once the walk is over and no index or raw pointer from
    // it is in use.
    Compact();
}

}  // namespace eng

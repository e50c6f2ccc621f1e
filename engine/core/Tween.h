#pragma once
// Tweens: values moved over time by an ease, with delays, loops, sequences and callbacks.
//
//   eng::Ref<eng::Tween> t = eng::Tweens::DOMove(go, {3, 0}, 0.5f)
//       ->SetEase(eng::Ease::OutBack)->SetDelay(0.2f)->OnComplete([] { ... });
//
// The manager owns every tween and updates them in the frame's tween phase; callers keep a
// raw pointer for chaining or an eng::Ref<eng::Tween>, which reads as null once the tween has
// been removed. A tween interpolates from the value it reads when it starts (after its delay).
// A tween with a target dies with it: the target is checked before every update.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Sequence;
class Tweens;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop continues from where the last one ended (tweeners only)
};

class Tween : public Object {
public:
    ~Tween() override;

    // Settings; each returns this for chaining. Timing settings belong before the start, and
    // before the tween is put into a sequence.
    Tween* SetDelay(float seconds);
    // loops -1 repeats endlessly (inside a sequence it counts as 1).
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween* SetEase(Ease ease);
    Tween* SetEase(EaseCurve curve);
    Tween* SetId(std::string id);
    // Kill by target finds it; a tween whose target is destroyed is killed.
    Tween* SetTarget(Object* target);
    // true: runs on the unscaled clock, so it keeps moving while the time scale is 0.
    Tween* SetUpdate(bool unscaled);
    // false: the tween stays after completing, to be restarted; it is killed only on request.
    Tween* SetAutoKill(bool autoKill);
    // Tweeners: the end value is an offset from the start value.
    Tween* SetRelative(bool relative = true);
    // Tweeners: jumps to the given value now and tweens back to the value read now.
    Tween* From();

    // OnStart: once, at the first start after the delay. OnUpdate: after every update.
    // OnComplete and OnKill: once, then cleared.
    Tween* OnStart(std::function<void()> fn);
    Tween* OnUpdate(std::function<void()> fn);
    Tween* OnComplete(std::function<void()> fn);
    Tween* OnKill(std::function<void()> fn);

    // Control. Calls on a killed tween do nothing.
    void Pause();
    void Play();
    // Back to the start values and playing; includeDelay false skips the delay.
    void Restart(bool includeDelay = true);
    // Jumps to the end and fires OnComplete (endless loops: nothing happens). Sequences skip
    // the callbacks inside them unless withCallbacks.
    void Complete(bool withCallbacks = false);
    // complete: first Complete(). Fires OnKill; the tween is removed at the next tween phase.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    // One loop, or with includeLoops all of them (infinity for endless loops); no delay.
    float Duration(bool includeLoops = true) const;
    // Time played since the start, delay excluded.
    float Elapsed() const;
    int CompletedLoops() const;
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    const std::string& id() const { return id_; }
    Object* target() const;
    bool isUnscaled() const { return unscaled_; }

protected:
    friend class Sequence;
    friend class Tweens;
    Tween() = default;

    // Reads the start values; called once, when the tween first passes its delay.
    virtual void Startup() {}
    // Shows the state at posInLoop seconds into loop number loop.
    virtual void Render(int loop, float posInLoop, bool fireInner) = 0;
    virtual void DoFrom() {}
    virtual void MarkKilledTree() { killed_ = true; }

    // Moves to local time t (delay included), firing the callbacks on request.
    void GotoTime(double t, bool fireOwn, bool fireInner);
    double Span() const;
    bool TargetDead() const { return targetLife_ && !*targetLife_; }
    void KillNow();
    float EasedProgress(float t) const;

    float duration_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::shared_ptr<const EaseCurve> curve_;
    bool relative_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    std::string id_;
    Object* target_ = nullptr;
    std::shared_ptr<bool> targetLife_;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;

    double time_ = 0;  // delay included
    bool started_ = false;
    bool completed_ = false;
    bool playing_ = true;
    bool killed_ = false;
    bool completing_ = false;
    bool killAfterComplete_ = false;
    Sequence* parent_ = nullptr;
};

// A timeline of tweens and callbacks. Tweens put into a sequence leave the manager and are
// played by the sequence; a sequence can hold sequences. Build it before it starts (its first
// update); later additions are refused. The clock, pausing and killing belong to the outermost
// sequence; a sequence has no ease of its own and Incremental loops replay like Restart.
class Sequence final : public Tween {
public:
    // Adds at the current end.
    Sequence* Append(Tween* t);
    // Starts together with the last tween added.
    Sequence* Join(Tween* t);
    // Starts at the given time from the sequence's start.
    Sequence* Insert(float atTime, Tween* t);
    Sequence* AppendInterval(float seconds);
    // Moves everything later by seconds.
    Sequence* PrependInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> fn);
    Sequence* InsertCallback(float atTime, std::function<void()> fn);

private:
    friend class Tweens;
    Sequence() = default;
    struct Item {
        double start = 0;
        std::unique_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
    };
    bool CanEdit(const char* what) const;
    void AddItem(double start, std::unique_ptr<Tween> tween, std::function<void()> cb);
    Sequence* AddTween(double start, Tween* t, const char* what);
    void Render(int loop, float posInLoop, bool fireInner) override;
    void MarkKilledTree() override;
    // Moves the timeline from one point to another of one loop.
    void MoveTo(double from, double to, bool fire);

    std::vector<Item> items_;
    double lastStart_ = 0;
    int curLoop_ = 0;
    double curPos_ = 0;
    int gen_ = 0;        // bumped by every render, so an outdated one stops
    bool fresh_ = true;  // at a loop's start; callbacks placed there have not fired yet
};

class Tweens {
public:
    // Any value by getter and setter.
    static Tween* To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween* To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
    static Tween* To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    static Sequence* NewSequence();

    // Punch: from the start value to start + strength and back in shrinking swings; vibrato is
    // swings per second, elasticity (0 to 1) how far it swings past the start. Shake: random
    // offsets up to strength, vibrato per second, each turned from the last by 180 degrees
    // give or take randomness; fade shrinks them towards the end. Both end at the start value.
    static Tween* Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength, float duration,
                        int vibrato = 10, float elasticity = 1);
    static Tween* Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration, Vec2 strength,
                        int vibrato = 10, float randomness = 90, bool fade = true);

    // Shortcuts on a scene object; the object is the target. A null object logs an error and
    // yields a dead tween, so chained calls do nothing.
    static Tween* DOMove(GameObject* go, Vec2 to, float duration);
    static Tween* DOMoveX(GameObject* go, float to, float duration);
    static Tween* DOMoveY(GameObject* go, float to, float duration);
    static Tween* DOLocalMove(GameObject* go, Vec2 to, float duration);
    static Tween* DOLocalMoveX(GameObject* go, float to, float duration);
    static Tween* DOLocalMoveY(GameObject* go, float to, float duration);
    static Tween* DOScale(GameObject* go, Vec2 to, float duration);
    static Tween* DOScale(GameObject* go, float to, float duration);
    // Z rotation in degrees, world or local.
    static Tween* DORotate(GameObject* go, float degrees, float duration);
    static Tween* DOLocalRotate(GameObject* go, float degrees, float duration);
    // Punches and shakes of the local position, the local scale and the local rotation.
    static Tween* DOPunchPosition(GameObject* go, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween* DOPunchScale(GameObject* go, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween* DOPunchRotation(GameObject* go, float punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween* DOShakePosition(GameObject* go, float duration, Vec2 strength, int vibrato = 10,
                                  float randomness = 90, bool fade = true);
    static Tween* DOShakeScale(GameObject* go, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                               bool fade = true);
    static Tween* DOShakeRotation(GameObject* go, float duration, float strength, int vibrato = 10,
                                  float randomness = 90, bool fade = true);
    // Colour and alpha of anything with a colour (sprites, images, texts), target optional.
    static Tween* DOColor(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                          float duration);
    static Tween* DOFade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                         float duration);

    // Tweens not yet killed that the manager plays (tweens inside sequences are not counted).
    static int ActiveCount();
    // Whether a tween would move on the next frame: one not killed, not paused, and not on the
    // scaled clock while the time scale is 0.
    static bool AnyPlaying();
    static void KillAll(bool complete = false);
    // Tweens the manager plays whose target is this object (a sequence counts by its own
    // target, not by those of the tweens in it); returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);

    // The tween phase of the frame; the engine calls it through a frame hook.
    static void Update();

private:
    friend class Sequence;
    static Tween* Add(std::unique_ptr<Tween> t);
    // Engine::Reset: drops every tween without callbacks and leaves the frame loop.
    static void Reset();
    // Removes the killed tweens; only between updates.
    static void Compact();
    static std::unique_ptr<Tween> TakeForSequence(Tween* t);
};

}  // namespace eng

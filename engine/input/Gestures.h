#pragma once
// Gesture recognisers fed each frame from the touches, or from the left mouse button when no
// finger is down. A recogniser reports each change of its state to StateUpdated; distances
// are in units of an inch (see SetDpi), times in seconds of the unscaled clock.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

enum class GestureState { Possible = 1, Began = 2, Executing = 4, Ended = 8, EndPending = 16, Failed = 32 };
const char* GestureStateName(GestureState state);

enum class SwipeDirection { Any, Left, Right, Up, Down };

class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;
    GestureState state() const { return state_; }
    // Where the gesture is, in screen pixels.
    Vec2 focus() const { return focus_; }
    float focusX() const { return focus_.x; }
    float focusY() const { return focus_.y; }
    bool enabled = true;
    std::function<void(GestureRecognizer&)> StateUpdated;

    // This one reports its end only once the other has failed (a tap waiting on a double tap).
    void RequireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) { mustFail_ = other; }

    // Internal: one frame of the pointer: down this frame, held, lifted, and where.
    struct Pointer {
        bool began, held, ended;
        Vec2 pos;
        int count;
    };
    void Feed(const Pointer& p, float now);
    void ResolvePending();
    // True while it has seen part of a gesture and may still succeed.
    virtual bool IsTracking() const { return tracking_; }
    void Reset();

protected:
    virtual void OnFrame(const Pointer& p, float now) = 0;
    virtual void OnReset() {}
    void SetState(GestureState s);
    // Success: ends now, or waits on the recogniser that must fail first.
    void Succeed();
    void Fail();
    Vec2 focus_;
    bool tracking_ = false;

private:
    GestureState state_ = GestureState::Possible;
    std::weak_ptr<GestureRecognizer> mustFail_;
    friend class Gestures;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    int numberOfTapsRequired = 1;
    float thresholdSeconds = 0.35f;  // longest press, and longest wait for the next tap
    float thresholdUnits = 0.35f;    // farthest a press may move
protected:
    void OnFrame(const Pointer& p, float now) override;
    void OnReset() override { taps_ = 0; }

private:
    int taps_ = 0;
    float downAt_ = 0, upAt_ = 0;
    Vec2 start_;
    bool down_ = false;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    float minimumDurationSeconds = 0.6f;
    float thresholdUnits = 0.35f;
    int maximumNumberOfTouchesToTrack = 1;

protected:
    void OnFrame(const Pointer& p, float now) override;

private:
    float downAt_ = 0;
    Vec2 start_;
    bool began_ = false;
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    SwipeDirection direction = SwipeDirection::Any;
    float minimumDistanceUnits = 1;
    float minimumSpeedUnits = 3;      // units per second
    float directionThreshold = 1.5f;  // the main axis must be this many times the other
    SwipeDirection endDirection() const { return endDirection_; }

protected:
    void OnFrame(const Pointer& p, float now) override;

private:
    float downAt_ = 0;
    Vec2 start_;
    SwipeDirection endDirection_ = SwipeDirection::Any;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    float thresholdUnits = 0.2f;
    // Movement since the last report, in pixels.
    float deltaX() const { return delta_.x; }
    float deltaY() const { return delta_.y; }

protected:
    void OnFrame(const Pointer& p, float now) override;

private:
    Vec2 start_, last_, delta_;
    bool panning_ = false;
};

class Gestures {
public:
    static void Add(const std::shared_ptr<GestureRecognizer>& g);
    static void Remove(const std::shared_ptr<GestureRecognizer>& g);
    static int count();
    // Pixels per unit (an inch); 160 unless the display knows better.
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace eng

/*
 * Turns one pointer reading per frame into tap, long-press, swipe and pan reports. Frame runs as
 * an Input listener: it reads the pointer once, feeds the enabled recognisers and then settles
 * those left in EndPending. Taps and swipes finish through Succeed, which respects the recogniser
 * that must fail first; long presses and pans set their states directly and do not wait. The
 * recogniser list, the dpi and the recent wins are shared by the whole process.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

struct GState {
    bool installed = false;
    float dpi = 160;
    std::vector<std::shared_ptr<GestureRecognizer>> list;
};
GState& G() {
    static GState s;
    return s;
}

float Units(Vec2 d) { return d.Length() / G().dpi; }

// Only touch 0 is followed; other touches just raise count. A touch lifted this frame is still
// counted, and so is a mouse button released this frame.
GestureRecognizer::Pointer ReadPointer() {
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        return {t.phase == TouchPhase::Began, !ended, ended, t.position, Input::touchCount()};
    }
    bool held = Input::GetMouseButton(0), down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    return {down, held, up, Input::mousePosition(), (held || up || down) ? 1 : 0};
}

void Frame() {
    auto list = G().list;  // callbacks may add or remove recognisers
    if (list.empty()) return;
    auto p = ReadPointer();
    float now = Time::unscaledTime();
    for (auto& g : list)
        if (g->enabled) g->Feed(p, now);
    // Runs after the whole Feed loop, so a waiting recogniser sees the other's result whichever
    // was added first.
    for (auto& g : list) g->ResolvePending();
}

// The time of a recogniser's last success, to tell a waiting one the other won this frame.
std::vector<std::pair<const GestureRecognizer*, float>>& Successes() {
    static std::vector<std::pair<const GestureRecognizer*, float>> s;
    return s;
}

}  // namespace

const char* GestureStateName(GestureState s) {
    switch (s) {
    case GestureState::Possible: return "Possible";
    case GestureState::Began: return "Began";
    case GestureState::Executing: return "Executing";
    case GestureState::Ended: return "Ended";
    case GestureState::EndPending: return "EndPending";
    case GestureState::Failed: return "Failed";
    }
    return "?";
}

void GestureRecognizer::SetState(GestureState s) {
    state_ = s;
    if (StateUpdated) StateUpdated(*this);
}

// state_ is written directly, so the return to Possible is not reported to StateUpdated.
void GestureRecognizer::Reset() {
    tracking_ = false;
    OnReset();
    state_ = GestureState::Possible;
}

void GestureRecognizer::Feed(const Pointer& p, float now) {
    if (state_ == GestureState::EndPending) return;  // waits for the other to decide
    OnFrame(p, now);
}

// Take a single tap that waits on a double tap: at the first lift the double tap is still
// tracking, so the single tap goes to EndPending. If the other already won in this frame, this one
// fails at once.
void GestureRecognizer::Succeed() {
    float now = Time::unscaledTime();
    auto& wins = Successes();
    // Wins older than this frame are dropped, so a past double tap cannot defeat a new single tap.
    std::erase_if(wins, [&](auto& w) { return w.second < now; });
    auto other = mustFail_.lock();
    bool otherActive = other && other->enabled && std::find(G().list.begin(), G().list.end(), other) != G().list.end();
    if (otherActive && std::any_of(wins.begin(), wins.end(), [&](auto& w) { return w.first == other.get(); })) {
        Fail();
        return;
    }
    wins.emplace_back(this, now);
    if (otherActive && other->IsTracking()) {
        tracking_ = false;
        SetState(GestureState::EndPending);
        return;
    }
    SetState(GestureState::Ended);
    Reset();
}

void GestureRecognizer::Fail() {
    SetState(GestureState::Failed);
    Reset();
}

// Keeps waiting while the other is tracking. One that was removed or destroyed in the meantime no
// longer blocks.
void GestureRecognizer::ResolvePending() {
    if (state_ != GestureState::EndPending) return;
    auto other = mustFail_.lock();
    if (other && other->IsTracking() && std::find(G().list.begin(), G().list.end(), other) != G().list.end()) return;
    auto& wins = Successes();
    bool otherWon = other && std::any_of(wins.begin(), wins.end(), [&](auto& w) { return w.first == other.get(); });
    if (otherWon) {
        Fail();
        return;
    }
    SetState(GestureState::Ended);
    Reset();
}

// ---- tap ----

void TapGestureRecognizer::OnFrame(const Pointer& p, float now) {
    if (p.began) {
        // A next tap far from the first starts over as a first tap.
        if (taps_ > 0 && Units(p.pos - start_) > thresholdUnits) Fail();
        // A Fail above has set taps_ back to 0, so start_ moves here; otherwise later taps are
        // measured from the first.
        if (taps_ == 0) start_ = p.pos;
        down_ = true;
        downAt_ = now;
        tracking_ = true;
        focus_ = p.pos;
    }
    if (!tracking_) return;
    // Drift counts only while pressed: between taps, with no finger down, the pointer is at the
    // mouse's position.
    if (p.count > 1 || (down_ && Units(p.pos - start_) > thresholdUnits)) {
        down_ = false;
        Fail();
        return;
    }
    if (down_ && p.ended) {
        down_ = false;
        focus_ = p.pos;
        if (now - downAt_ > thresholdSeconds) {
            Fail();
            return;
        }
        upAt_ = now;
        // With two taps required, the first lift makes 1 and tracking goes on; the second makes 2
        // and succeeds.
        if (++taps_ >= numberOfTapsRequired) Succeed();
        return;
    }
    // With 0.35 s and a lift at 1.0, the first frame past 1.35 fails. A single tap waiting on this
    // one then ends in the same frame.
    if (!down_ && taps_ > 0 && now - upAt_ > thresholdSeconds)
        Fail();
    else if (down_ && now - downAt_ > thresholdSeconds) {
        down_ = false;
        Fail();
    }
}

// ---- long press ----

void LongPressGestureRecognizer::OnFrame(const Pointer& p, float now) {
    if (p.began) {
        downAt_ = now;
        start_ = focus_ = p.pos;
        tracking_ = true;
        began_ = false;
    }
    if (!tracking_) return;
    if (p.count > maximumNumberOfTouchesToTrack) {
        began_ = false;
        Fail();
        return;
    }
    if (p.ended) {
        focus_ = p.pos;
        if (began_) {
            began_ = false;
            SetState(GestureState::Ended);
            Reset();
        } else {
            Fail();
        }
        return;
    }
    if (!began_) {
        // Drift matters only until Began; afterwards the finger may roam, and its moves are
        // reported as Executing.
        if (Units(p.pos - start_) > thresholdUnits) {
            Fail();
        } else if (now - downAt_ >= minimumDurationSeconds) {
            began_ = true;
            focus_ = p.pos;
            SetState(GestureState::Began);
        }
    } else if (p.pos != focus_) {
        focus_ = p.pos;
        SetState(GestureState::Executing);
    }
}

// ---- swipe ----

void SwipeGestureRecognizer::OnFrame(const Pointer& p, float now) {
    if (p.began) {
        start_ = focus_ = p.pos;
        downAt_ = now;
        tracking_ = true;
    }
    if (!tracking_ || !p.ended) return;
    Vec2 d = p.pos - start_;
    focus_ = p.pos;
    // The floor of 1/120 s avoids dividing by zero when press and lift fall in one frame.
    float dist = Units(d), speed = dist / std::max(now - downAt_, 1.0f / 120);
    float ax = std::fabs(d.x), ay = std::fabs(d.y);
    SwipeDirection dir = SwipeDirection::Any;
    // At 160 dpi a move of (200, 40) px in 0.25 s is about 1.27 units at 5.1 units/s, and 200 >=
    // 60 makes it Right. A move of (100, 80) has no main axis, stays Any and fails.
    if (ax > 0 && ax >= ay * directionThreshold)
        dir = d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    else if (ay > 0 && ay >= ax * directionThreshold)
        dir = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    bool ok = dir != SwipeDirection::Any && dist >= minimumDistanceUnits && speed >= minimumSpeedUnits &&
              (direction == SwipeDirection::Any || direction == dir);
    if (ok) {
        endDirection_ = dir;
        Succeed();
    } else {
        Fail();
    }
}

// ---- pan ----

void PanGestureRecognizer::OnFrame(const Pointer& p, float) {
    if (p.began) {
        start_ = last_ = focus_ = p.pos;
        tracking_ = true;
        panning_ = false;
    }
    if (!tracking_) return;
    focus_ = p.pos;
    if (p.ended) {
        if (panning_) {
            delta_ = p.pos - last_;
            panning_ = false;
            SetState(GestureState::Ended);
        }
        // A lift before the threshold reports nothing, not even Failed.
        Reset();
        return;
    }
    if (!panning_ && Units(p.pos - start_) >= thresholdUnits) {
        panning_ = true;
        // last_ follows the pointer before the pan starts too, so Began carries one frame's
        // movement: at 160 dpi, positions 0, 20, 40 px begin at 40 with a delta of 20.
        delta_ = p.pos - last_;
        SetState(GestureState::Began);
    } else if (panning_ && p.pos != last_) {
        delta_ = p.pos - last_;
        SetState(GestureState::Executing);
    }
    last_ = p.pos;
}

// ---- registry ----

void Gestures::Add(const std::shared_ptr<GestureRecognizer>& g) {
    auto& s = G();
    if (!s.installed) {
        s.installed = true;
        Input::AddFrameListener(Frame);
        Engine::AddResetHook([] {
            // installed stays true across a reset, because Input keeps its frame listeners and a
            // second registration would run Frame twice.
            G().list.clear();
            Successes().clear();
        });
    }
    if (g && std::find(s.list.begin(), s.list.end(), g) == s.list.end()) s.list.push_back(g);
}

void Gestures::Remove(const std::shared_ptr<GestureRecognizer>& g) {
    std::erase(G().list, g);
    if (g) g->Reset();
}

int Gestures::count() { return static_cast<int>(G().list.size()); }
float Gestures::dpi() { return G().dpi; }
void Gestures::SetDpi(float d) {
    if (d > 0) G().dpi = d;
}

}  // namespace eng

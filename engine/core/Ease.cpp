/*
 * Turns linear progress into eased progress, either by a formula chosen by number or along a curve
 * through key points. EaseValue settles both ends before it picks a formula, so the formulas only
 * deal with values strictly between 0 and 1. Most in-out forms are built from their in form by
 * InOut, and all bounces come from OutBounce. EaseCurve sorts its keys once, and Evaluate depends
 * on that order for its search; EaseAt only rescales its input and hands it on.
 */
#include "engine/core/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {

// Gives the Back eases an overshoot of about 10 %.
constexpr float kBack = 1.70158f;
// InOut halves what it is given, so the in-out form needs a stronger constant to overshoot by the
// same 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1/d. Each later arc is shifted to
    // its own middle and lifted so that it begins and ends at 1: the second dips to 0.75 and rises
    // by 0.25 on either side.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in-ease: the first half runs it forward, the second half mirrored.
template <class F>
float InOut(float t, F in) {
    // For a quadratic at t = 0.75 the second half gives 1 - 0.5 * 0.5 / 2 = 0.875. The halves meet
    // at 0.5 because an in-ease ends at 1.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Needed for exact ends: InExpo's formula would give about 0.001 at 0. It also keeps the
    // circular forms from taking the root of a negative number.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return Pow(t, 3);
    case Ease::OutCubic: return 1 - Pow(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return Pow(x, 3); });
    case Ease::InQuart: return Pow(t, 4);
    case Ease::OutQuart: return 1 - Pow(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return Pow(x, 4); });
    case Ease::InQuint: return Pow(t, 5);
    case Ease::OutQuint: return 1 - Pow(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return Pow(x, 5); });
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        // Written out instead of using InOut because it has a longer period than the other elastic
        // forms. At t = 0.5 the sine is -1, so both branches give 0.5 and the curve does not jump.
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached when the value is none of the enumerators, as a number read from data may be;
    // progress is then linear.
    return t;
}

EaseCurve::EaseCurve(std::vector<Key> keys, Mode mode) : keys_(std::move(keys)), mode_(mode) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float EaseCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than the time, so i is the last key at or before it. The two
    // returns above make sure that both keys exist. Where keys share a time, the last of them
    // counts from that moment on: with keys at 0, 1, 1 and 2, time 1 gives i = 2.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    size_t i = static_cast<size_t>(hi - keys_.begin()) - 1;
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    if (mode_ == Mode::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite; a key's slope is that of the line through its neighbours, flat at the ends.
    auto slope = [&](size_t k) {
        if (k == 0 || k + 1 >= keys_.size()) return 0.0f;
        float dt = keys_[k + 1].time - keys_[k - 1].time;
        return dt > 0 ? (keys_[k + 1].value - keys_[k - 1].value) / dt : 0.0f;
    };
    // Slopes are per unit of time, but u runs from 0 to 1 within the segment, hence the scaling by
    // its length. With keys (0,0), (1,1) and (3,3), the middle slope is 1, and time 0.5 gives 0.5
    // - 0.125 = 0.375.
    float m0 = slope(i) * span, m1 = slope(i + 1) * span;
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

float EaseCurve::EaseAt(float t) const {
    if (keys_.empty()) return t;
    // With the last key at 2 seconds, t = 0.25 reads the curve at 0.5 seconds.
    return Evaluate(t * keys_.back().time);
}

}  // namespace eng

#pragma once
// Easing functions of the tween service, and curves given as key points.
#include <vector>

namespace eng {

// The usual easing family. The numbering follows the common tween-library order, so data that
// stores an ease as a number keeps its meaning.
enum class Ease {
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nothing else is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 (Back and Elastic overshoot between).
float EaseValue(Ease ease, float t);

// A curve through key points (time, value). Between keys it is linear, or smooth (cubic with
// slopes taken from the neighbouring keys). Outside the keys it holds the end values.
class EaseCurve {
public:
    enum class Mode { Linear, Smooth };
    struct Key {
        float time = 0;
        float value = 0;
    };

    EaseCurve() = default;
    // Keys are sorted by time; keys with equal times keep their order.
    explicit EaseCurve(std::vector<Key> keys, Mode mode = Mode::Smooth);

    float Evaluate(float time) const;
    // As an ease: t in [0, 1] is stretched over the curve's time span, from 0 to the last key
    // (how curves authored in seconds are used as eases). No keys: linear.
    float EaseAt(float t) const;

    const std::vector<Key>& keys() const { return keys_; }
    Mode mode() const { return mode_; }

private:
    std::vector<Key> keys_;
    Mode mode_ = Mode::Smooth;
};

}  // namespace eng

#pragma once
// Plays a configured list of scale and fade tweens on its own object, all at once.
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
class Image;
}  // namespace eng

class TweenUtilAnim : public eng::Component {
public:
    enum class TwType { Scale = 0, Fade = 1 };
    struct TwrDefine {
        TwType Type = TwType::Scale;
        eng::Vec2 FloatValFromTo{};
        float Duration = 1;
        eng::Ease AnimEase = eng::Ease::OutQuad;
    };

    std::vector<TwrDefine> UseTwAnimations;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::Image> Img;

    void Play();
};

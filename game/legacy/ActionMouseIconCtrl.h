#pragma once
// A sprite that follows the mouse, showing whether the action under it may run. Nothing creates
// one.
#include <memory>

#include "engine/core/GameObject.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class ActionMouseIconCtrl : public eng::Component {
public:
    enum class EMode { None = 0, ActionValid = 1, ActionInvalid = 2 };

    EMode Mode = EMode::None;
    eng::Vec2 Offset{};
    eng::Ref<eng::SpriteRenderer> SR;
    std::shared_ptr<eng::Sprite> SpriteActionV, SpriteActionInv;

    void SetActionConf(std::shared_ptr<eng::Sprite> v, std::shared_ptr<eng::Sprite> inv);
    // None keeps the shown sprite.
    void SetMode(EMode mode);
    // To the mouse's world point under the main camera, plus Offset.
    void Update() override;
};

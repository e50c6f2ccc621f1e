#pragma once
// A glow behind a UI image: at start a copy of the image's sprite is centred on a larger
// texture (glowRange x 10 pixels more each way), everything around it opaque black, and shown
// by a new image object placed first under the same parent (drawn behind) with the glow
// material, which draws a blurred, tinted halo of the sprite.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Sprite;
class Material;
}  // namespace eng

class GlowEffect : public eng::Component {
public:
    std::shared_ptr<eng::Sprite> baseImg;
    std::shared_ptr<eng::Sprite> glowImg;
    eng::Ref<eng::GameObject> glowObject;
    float glowRange = 5;
    float glowSize = 1.5f;
    float glowStrength = 0.5f;
    eng::Color glowColor = eng::Color::White();
    std::shared_ptr<eng::Material> material;

    void Start() override;
    // Once: a second call, or an image without a sprite, makes nothing.
    void GenerateGlowObject();
    // The component's values into the material (the editor's hook; start does not call it).
    void UpdateEffect();
    // The sprite's pixels in a new texture of their own.
    static std::shared_ptr<eng::Sprite> GetTextureFromSprite(const std::shared_ptr<eng::Sprite>& sprite);
};

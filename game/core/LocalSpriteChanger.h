#pragma once
// Swaps a sprite or UI image for the one configured for the localization service's current
// language, each time it is enabled (titles and images with lettering). Of several entries for
// one language the last wins; a language without an entry keeps the sprite showing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
class Sprite;
class SpriteRenderer;
class Image;
}  // namespace eng

class LocalSpriteChanger : public eng::Component {
public:
    struct SpriteConf {
        std::string LanguageKey;  // a language name of the localization service ("English", "ChineseS")
        std::shared_ptr<eng::Sprite> SpriteToSet;
    };

    eng::Ref<eng::SpriteRenderer> SR;  // its own components unless set
    eng::Ref<eng::Image> Img;
    bool IsImgUseNativeSize = true;
    std::vector<SpriteConf> SpriteConfList;

    void Awake() override;
    void OnEnable() override;
};

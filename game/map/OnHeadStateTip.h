#pragma once
// One holding-state icon over a thing's head, with its value and countdown blocks.
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class OnHeadStateTip : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;
    eng::Ref<eng::GameObject> EffValDispGO;
    eng::Ref<eng::TextMesh> TxtEffVal;
    eng::Ref<eng::GameObject> CountdownDispGO;
    eng::Ref<eng::TextMesh> TxtCountdown;
    std::string KeyStr;

    // Without an icon path the tip's object is destroyed and nothing else happens; an icon
    // path without art shows the placeholder. An empty value or countdown hides its block.
    void ShowTip(const std::string& keyStr, const std::string& iconPath, const std::string& effVal,
                 const std::string& countdownVal);
};

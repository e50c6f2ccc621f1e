#pragma once
// A sprite that pops in: each enabling sets it to StartAlpha at StartScale, then fades to full
// and scales to 1 over FadeInDuration while a fade-out over FadeOutDuration waits StayDuration
// from the enabling (not from the end of the fade-in). Disabling kills the tweens unfinished.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
}

class TweenFadeScaleUtil : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;  // its own sprite renderer from start unless set
    // Set in the template: the path below this object of the sprite's object ("" for its own),
    // found at creation, before the first enabling.
    std::optional<std::string> SRPath;
    float StartScale = 3;
    float StartAlpha = 0.5f;
    float FadeInDuration = 0.5f;
    float StayDuration = 1;
    float FadeOutDuration = 0.4f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

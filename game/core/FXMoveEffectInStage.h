#pragma once
// An effect sprite that flies from one point to another (after MoveDelay, at MoveSpd units a
// second) while its sprite hops once, then calls its end callback once and destroys itself.
#include <functional>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
}

class FXMoveEffectInStage : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> SR;  // the sprite child; the first one below unless set
    float MoveSpd = 1;
    eng::Vec2 PosStart{}, PosEnd{};  // from the template; the flight takes its points as arguments
    float MoveDelay = 0;
    eng::Ease MoveEase = eng::Ease::Linear;
    float SRJumpHeight = 1;
    std::string SoundOnStart, SoundOnEnd;  // from the template; this component plays none
    std::function<void()> EffectEndDoOut;

    void Awake() override;
    // A speed of 0 or below moves at once (one log line) rather than dividing by it.
    void RunEffect(eng::Vec2 posStart, eng::Vec2 posEnd, std::function<void()> endRun);
    virtual void OnEffectEndDo();
};

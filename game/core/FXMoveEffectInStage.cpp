/*
 * Moves the object with one tween and lifts its sprite child with a second, local one, so the hop
 * adds to the flight. The first tween's completion leads to OnEffectEndDo, which ends the effect.
 */
#include "game/core/FXMoveEffectInStage.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"

void FXMoveEffectInStage::Awake() {
    if (!SR) SR = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
}

void FXMoveEffectInStage::RunEffect(eng::Vec2 posStart, eng::Vec2 posEnd, std::function<void()> endRun) {
    EffectEndDoOut = std::move(endRun);
    gameObject()->transform().SetPosition(posStart);
    float dist = std::hypot(posEnd.x - posStart.x, posEnd.y - posStart.y);
    float duration = 0;
    // A distance of 6 at MoveSpd 3 takes 2 seconds.
    if (MoveSpd > 0)
        duration = dist / MoveSpd;
    else
        eng::Log::Warning("FXMoveEffectInStage " + gameObject()->name() + ": MoveSpd " + std::to_string(MoveSpd) +
                          " is not above 0, moving at once");
    // The tween may outlive this component, so the callback tests a Ref instead of using a raw
    // this.
    eng::Ref<FXMoveEffectInStage> self = this;
    eng::Tweens::DOMove(gameObject(), posEnd, duration)->SetDelay(MoveDelay)->SetEase(MoveEase)->OnComplete([self] {
        if (self) self->OnEffectEndDo();
    });
    if (!SR) return;
    eng::GameObject* srGo = SR->gameObject();
    srGo->transform().SetLocalPosition({0, 0});
    // Two half-length loops go up and back: 1 second each for a 2-second flight.
    if (SRJumpHeight > 0)
        eng::Tweens::DOLocalMoveY(srGo, SRJumpHeight, duration * 0.5f)
            ->SetLoops(2, eng::LoopType::Yoyo)
            ->SetEase(eng::Ease::OutCubic);
}

void FXMoveEffectInStage::OnEffectEndDo() {
    // Emptied before the call, so a nested call cannot run it twice.
    if (auto fn = std::move(EffectEndDoOut)) {
        EffectEndDoOut = nullptr;
        fn();
    }
    eng::Destroy(gameObject());
}

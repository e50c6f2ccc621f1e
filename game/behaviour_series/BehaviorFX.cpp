/*
 * Places an effect on its target, plays it through an animator or a tween, and holds the executor
 * with a wait addition. In the tween case control runs from the end of the scaling to
 * DelayEndBehavior and then to EndBehavior, which ends the wait and destroys the object. The wait
 * is shared with the executor's controller, which is how the effect can end it.
 */
#include "game/behaviour_series/BehaviorFX.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/core/SimpleGlobal2DAnimator.h"
#include "game/creatures/Creature.h"
#include "game/fight/StageCtrl.h"
#include "game/map/Map64Ctrl.h"

void PlayScaleAndFade(eng::SpriteRenderer* sr, float scaleStart, float scaleEnd, float fadeStart, float fadeEnd,
                      float duration, std::function<void()> onDone) {
    // With no sprite the call returns without running onDone, so a caller must not rely on it for
    // cleanup.
    if (!sr) return;
    sr->gameObject()->transform().SetLocalScale({scaleStart, scaleStart});
    eng::Color c = sr->color;
    c.a = fadeStart;
    sr->color = c;
    // The tweens outlive this call, so they hold a Ref and test it before touching a sprite that
    // may be gone.
    eng::Ref<eng::SpriteRenderer> ref = sr;
    eng::Tweens::DOFade(
        sr->gameObject(), [ref] { return ref ? ref->color : eng::Color::White(); },
        [ref](eng::Color col) {
            if (ref) ref->color = col;
        },
        fadeEnd, duration);
    // Completion hangs on the scaling alone; the fade has the same duration but reports nothing.
    eng::Tweens::DOScale(sr->gameObject(), scaleEnd, duration)->OnComplete(std::move(onDone));
}

void BehaviorFX::KeepBusy(OnFloorThing* executor, float secs) {
    behavior = std::make_shared<ABAJustWait>(secs, nullptr, "");
    if (executor && executor->BehaviorCtrlr) executor->BehaviorCtrlr->AddAddition(behavior);
}

void BehaviorFX::StartPlay(OnFloorThing* executor, OnFloorThing* exeTo) {
    if (!exeTo) return;
    StageCtrl* stage = StageCtrl::Current();
    // Each later choice overrides the one before: the target's own position, then a point 0.6
    // above its tile, then a creature's body centre if it has one.
    eng::Vec2 at = exeTo->transform().position();
    if (stage && stage->MapCtrl) at = stage->MapCtrl->GetPosOnTile(exeTo->Crdnt, false) + eng::Vec2{0, 0.6f};
    if (dynamic_cast<Creature*>(exeTo) && exeTo->BodyCenterPos) at = exeTo->BodyCenterPos->transform().position();
    transform().SetPosition(at);
    // An animator takes precedence, so UseTween matters only when none is set.
    if (SAnim) {
        SAnim->PlayAnimByNameWithRestart("Play");
        KeepBusy(executor, 5.0f);
        return;
    }
    if (!SR) SR = GetComponent<eng::SpriteRenderer>();
    if (UseTween && SR) {
        eng::Ref<BehaviorFX> self = this;
        PlayScaleAndFade(SR.Get(), TweenScaleStart, TweenScaleEnd, TweenFadeStart, TweenFadeEnd, TweenDuration, [self] {
            if (self) self->DelayEndBehavior();
        });
        KeepBusy(executor, 0.5f);
    }
}

void BehaviorFX::DelayEndBehavior() {
    eng::Ref<BehaviorFX> self = this;
    // With the default values the end comes 1 + 0.2 = 1.2 seconds after the start: the tween, then
    // this delay.
    Invoke("EndBehavior", TweenEndDelay, [self] {
        if (self) self->EndBehavior();
    });
}

void BehaviorFX::EndBehavior() {
    // The wait ends before the object goes, and clearing the pointer keeps a second call from
    // ending it twice.
    if (behavior) behavior->OnEnd();
    behavior = nullptr;
    eng::Destroy(gameObject());
}

void BehaviorFX::RegisterComponent() {
    // The strings are the keys in the component's JSON data, so renaming one means changing that
    // data too.
    eng::ComponentRegistry::Register<BehaviorFX>("BehaviorFX", [](BehaviorFX& fx, const nlohmann::json& j) {
        eng::ReadField(j, "BehaviorFX", "UseTween", fx.UseTween);
        eng::ReadField(j, "BehaviorFX", "TweenDuration", fx.TweenDuration);
        eng::ReadField(j, "BehaviorFX", "TweenEndDelay", fx.TweenEndDelay);
        eng::ReadField(j, "BehaviorFX", "TweenScaleStart", fx.TweenScaleStart);
        eng::ReadField(j, "BehaviorFX", "TweenScaleEnd", fx.TweenScaleEnd);
        eng::ReadField(j, "BehaviorFX", "TweenFadeStart", fx.TweenFadeStart);
        eng::ReadField(j, "BehaviorFX", "TweenFadeEnd", fx.TweenFadeEnd);
    });
}

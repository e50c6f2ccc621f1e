/*
 * Applies one-off changes to the object a behaviour sits on, either directly in an engine callback
 * or through a delayed call. DelaySelfDestroy starts its delay by itself in Start, while
 * DelaySelfInactive waits for StartDelayInactive.
 */
#include "game/core/SelfActingBehaviours.h"

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

void ChildrenHider::Awake() {
    for (auto& ch : gameObject()->children()) ch->SetActive(false);
}

void DelaySelfDestroy::Start() {
    Invoke("DestroySelf", Delay, [this] { DestroySelf(); });
}

void DelaySelfDestroy::DestroySelf() { eng::Destroy(gameObject()); }

void DelaySelfInactive::StartDelayInactive() {
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    Invoke("InactiveSelfNow", Delay, [this] { InactiveSelfNow(); });
}

void DelaySelfInactive::InactiveSelfNow() { gameObject()->SetActive(false); }

void TweenSafeKeeper::OnDestroy() {
    // Tweens are killed by target, so those on the object and on each referenced component need
    // their own call; unset references are skipped.
    eng::Tweens::Kill(gameObject());
    if (SR) eng::Tweens::Kill(SR.Get());
    if (Img) eng::Tweens::Kill(Img.Get());
    if (Txt) eng::Tweens::Kill(Txt.Get());
    if (UITxt) eng::Tweens::Kill(UITxt.Get());
    if (RectTrans) eng::Tweens::Kill(RectTrans.Get());
}

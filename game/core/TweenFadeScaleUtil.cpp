#include "game/core/TweenFadeScaleUtil.h"

#include "engine/core/Tween.h"
#include "engine/render/Renderer.h"

void TweenFadeScaleUtil::Awake() {
    if (SR || !SRPath) return;
    eng::GameObject* go = SRPath->empty() ? gameObject() : gameObject()->Find(*SRPath);
    if (go) SR = go->GetComponent<eng::SpriteRenderer>();
}

void TweenFadeScaleUtil::Start() {
    // Set only now: the first enabling comes before start, so without SR from the template
    // the first showing is not animated.
    if (!SR) SR = gameObject()->GetComponent<eng::SpriteRenderer>();
}

void TweenFadeScaleUtil::OnEnable() {
    if (!SR) return;
    eng::SpriteRenderer* sr = SR.Get();
    sr->color.a = StartAlpha;
    gameObject()->transform().SetLocalScale({StartScale, StartScale});
    auto get = [sr] { return sr->color; };
    auto set = [sr](eng::Color c) { sr->color = c; };
    eng::Tweens::DOFade(sr, get, set, 1, FadeInDuration);
    eng::Tweens::DOScale(gameObject(), 1.0f, FadeInDuration);
    eng::Tweens::DOFade(sr, get, set, 0, FadeOutDuration)->SetDelay(StayDuration);
}

void TweenFadeScaleUtil::OnDisable() {
    if (SR) eng::Tweens::Kill(SR.Get());
    eng::Tweens::Kill(gameObject());
}

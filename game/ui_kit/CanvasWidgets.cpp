/*
 * Drives tweens and text for small canvas widgets, mostly by changing an object's active flag,
 * scale or alpha. Tween callbacks hold eng::Ref handles and test them, because the widget may be
 * gone before the tween ends. Starting an animation first stops the one it would compete with.
 */
#include "game/ui_kit/CanvasWidgets.h"

#include "engine/core/Tween.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"

void PlayIconFlash(eng::Image* img, float duration) {
    if (!img) return;
    eng::GameObject* go = img->gameObject();
    // The old tweens must stop before the reset below, or they would go on writing scale and
    // colour against the new ones.
    StopIconFlash(img);
    go->SetActive(true);
    go->transform().SetLocalScale({1, 1});
    img->color = eng::Color::White();
    eng::Tweens::DOScale(go, 3.0f, duration);
    eng::Ref<eng::Image> ref(img);
    eng::Tweens::DOFade(
        img, [ref] { return ref ? ref->color : eng::Color{}; },
        [ref](eng::Color c) {
            if (ref) ref->color = c;
        },
        0.0f, duration);
}

void StopIconFlash(eng::Image* img) {
    if (!img) return;
    // The fade is keyed to the image and the growth to its object, so both need a kill.
    eng::Tweens::Kill(img);
    eng::Tweens::Kill(img->gameObject());
}

void UIResolutionDetector::Refresh() {
    if (TxtVal) TxtVal->text = std::to_string(eng::Display::width()) + " x " + std::to_string(eng::Display::height());
}

void ScreenSupportCanvasEdge::Start() {
    // Measured once at start. With LeastAspect 2, 1920 x 1080 gives 1.78 / 2 = 0.89 and the edge
    // stays; 2400 x 1080 gives 1.11 and it is hidden.
    float h = static_cast<float>(eng::Display::height());
    if (h <= 0) return;
    float ratio = (static_cast<float>(eng::Display::width()) / h) / LeastAspect;
    if (ratio >= 1) gameObject()->SetActive(false);
}

void UILocalizationUtil::DealNewLines(eng::Text* text) {
    if (!text) return;
    std::string out;
    const std::string& s = text->text;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The bounds check keeps a lone backslash at the end of the text as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    text->text = out;
}

void UICGHider::OnEnable() {
    if (GOBtnFull) GOBtnFull->SetActive(false);
}

void UICGHider::FadeTo(float alpha, float duration) {
    // Only one fade may write the alpha; the new one starts from wherever the old one left it.
    if (cgTw) cgTw->Kill();
    eng::Ref<eng::CanvasGroup> cg = CG;
    cgTw = eng::Tweens::To([cg] { return cg ? cg->alpha : 0.0f; },
                           [cg](float a) {
                               if (cg) cg->alpha = a;
                           },
                           alpha, duration)
               ->SetTarget(CG.Get());
}

void UICGHider::HideCG() {
    if (!CG) return;
    FadeTo(0.1f, 0.3f);
    if (GOBtnFull) GOBtnFull->SetActive(true);
    // The eye pulses without end (-1 loops) until ShowCG kills it; the kill can land mid-pulse, so
    // ShowCG also resets the scale.
    if (GOBtnEye)
        eng::Tweens::DOScale(GOBtnEye.Get(), 1.2f, 0.3f)->SetLoops(-1, eng::LoopType::Yoyo)->SetTarget(GOBtnEye.Get());
}

void UICGHider::ShowCG() {
    if (!CG) return;
    FadeTo(1, 0.2f);
    if (GOBtnFull) GOBtnFull->SetActive(false);
    if (GOBtnEye) {
        eng::Tweens::Kill(GOBtnEye.Get());
        GOBtnEye->transform().SetLocalScale({1, 1});
    }
}

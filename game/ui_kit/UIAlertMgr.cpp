/*
 * Shows each message on its own clone of a template. The manager makes the clone inactive, and
 * StartShow activates it, fills in the text, stores the callback and starts the fade. Both alert
 * kinds run that callback from OnDestroy, so it runs at most once, whether the fade-out, DestroyMe
 * or outside code removed the alert.
 */
#include "game/ui_kit/UIAlertMgr.h"

#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/ui_kit/KitSound.h"

namespace {
constexpr const char* kPopSound = "UI/Alert/Pop";

// The fade starts from the alpha the group already has, so a group that stands at 1 shows no
// visible fade-in. Both lambdas test the group, since the tween can outlive it.
eng::Tween* FadeGroup(const eng::Ref<eng::CanvasGroup>& group, float to, float duration) {
    return eng::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                           [group](float a) {
                               if (group) group->alpha = a;
                           },
                           to, duration)
        ->SetUpdate(true);
}

// The slot is emptied before the call, so a second run finds nothing and a callback stored
// meanwhile is not wiped.
void RunOnce(std::function<void()>& slot) {
    auto fn = std::move(slot);
    slot = nullptr;
    if (fn) fn();
}

template <class T>
T* CopyTemplate(const eng::Ref<T>& tmplt, eng::GameObject* parent) {
    // Without a template the caller gets null, and its callback is dropped, not run.
    if (!tmplt) return nullptr;
    eng::GameObject* go = eng::GameObject::CloneInactive(tmplt->gameObject(), parent);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void UIAlert::StartShow(const std::string& text, bool forbidOp, float fadeInDuration, float stayDuration,
                        float fadeOutDuration, std::function<void()> onDestroyDo) {
    gameObject()->SetActive(true);
    if (TxtContent) TxtContent->text = text;
    OnDestroyDo = std::move(onDestroyDo);
    if (ImgFullBG) ImgFullBG->gameObject()->SetActive(forbidOp);
    eng::Ref<UIAlert> self = this;
    auto* seq = eng::Tweens::NewSequence();
    seq->Append(FadeGroup(AlertCanvasGroup, 1, fadeInDuration));
    seq->AppendInterval(stayDuration);
    seq->Append(FadeGroup(AlertCanvasGroup, 0, fadeOutDuration));
    // Fades of 0.2 and 0.3 around a stay of 1.5 remove the alert after 2 seconds in all.
    seq->SetUpdate(true)->SetTarget(this)->OnComplete([self] {
        if (self) eng::Destroy(self->gameObject());
    });
    PlayKitUISound(kPopSound);
}

void UIAlert::OnDestroy() { RunOnce(OnDestroyDo); }

void UIAlertWithConfirm::StartShow(const std::string& text, std::function<void()> onConfirm, float fadeInDuration) {
    gameObject()->SetActive(true);
    if (TxtContent) TxtContent->text = text;
    onConfirmDo = std::move(onConfirm);
    FadeGroup(AlertCanvasGroup, 1, fadeInDuration)->SetTarget(this);
    PlayKitUISound(kPopSound);
}

void UIAlertWithConfirm::DestroyMe() {
    // A second call while destruction is under way does nothing.
    if (!IsDestroying() && !gameObject()->IsDestroying()) eng::Destroy(gameObject());
}

void UIAlertWithConfirm::OnDestroy() { RunOnce(onConfirmDo); }

void UIAlertMgr::OnEnable() {
    if (AlertTemplate) AlertTemplate->gameObject()->SetActive(false);
}

UIAlert* UIAlertMgr::ShowAlert(const std::string& text, bool forbidOp, float stayDuration, float fadeInDuration,
                               float fadeOutDuration, std::function<void()> onDestroyDo) {
    UIAlert* alert = CopyTemplate(AlertTemplate, gameObject());
    // Fade-in and stay swap places here; both are float, so the compiler would not notice a
    // mix-up.
    if (alert) alert->StartShow(text, forbidOp, fadeInDuration, stayDuration, fadeOutDuration, std::move(onDestroyDo));
    return alert;
}

UIAlertWithConfirm* UIAlertMgr::ShowAlertWithConfirm(const std::string& text, std::function<void()> onConfirm,
                                                     float fadeInDuration) {
    UIAlertWithConfirm* alert = CopyTemplate(AlertWithConfirmTemplate, gameObject());
    if (alert) alert->StartShow(text, std::move(onConfirm), fadeInDuration);
    return alert;
}

#pragma once
// Alerts: short messages that fade in, stay and fade out on the unscaled clock (so they run
// while game time stands still), and messages that stay until their button is pressed. The
// manager makes a fresh copy of its template for each message; it keeps no list and no queue.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace eng {
class Text;
class Image;
class CanvasGroup;
}  // namespace eng

class UIAlert : public eng::Component {
public:
    eng::Ref<eng::Image> ImgFullBG;  // takes all input from the screens below while shown
    eng::Ref<eng::CanvasGroup> AlertCanvasGroup;
    eng::Ref<eng::Text> TxtContent;
    std::function<void()> OnDestroyDo;

    // Destroys itself when the fade-out ends; its destruction runs OnDestroyDo.
    void StartShow(const std::string& text, bool forbidOp, float fadeInDuration, float stayDuration,
                   float fadeOutDuration, std::function<void()> onDestroyDo);
    void OnDestroy() override;
};

class UIAlertWithConfirm : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> AlertCanvasGroup;
    eng::Ref<eng::Text> TxtContent;
    std::function<void()> onConfirmDo;

    void StartShow(const std::string& text, std::function<void()> onConfirm, float fadeInDuration);
    void DestroyMe();
    // Runs onConfirmDo however the alert goes away.
    void OnDestroy() override;
};

class UIAlertMgr : public eng::Component {
public:
    eng::Ref<UIAlert> AlertTemplate;
    eng::Ref<UIAlertWithConfirm> AlertWithConfirmTemplate;

    // The stay time comes before the fades here; UIAlert::StartShow takes the fade-in first.
    UIAlert* ShowAlert(const std::string& text, bool forbidOp, float stayDuration, float fadeInDuration,
                       float fadeOutDuration, std::function<void()> onDestroyDo = {});
    UIAlertWithConfirm* ShowAlertWithConfirm(const std::string& text, std::function<void()> onConfirm,
                                             float fadeInDuration);
    void OnEnable() override;
};

/*
 * Reuses one dialog object for each question: ShowConfirm overwrites the stored callbacks and
 * activates it, Confirm or Cancel runs its callback and deactivates it, and OnDisable runs the
 * close callback.
 */
#include "game/ui_kit/UIConfirm.h"

#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"

void UIConfirm::ShowConfirm(const std::string& content, std::function<void()> onConfirm, std::function<void()> onClose,
                            std::function<void()> onCancel) {
    ++showing_;
    onConfirmDo = std::move(onConfirm);
    onCloseDo = std::move(onClose);
    onCancelDo = std::move(onCancel);
    if (TxtContent) TxtContent->text = content;
    // Resets both button texts, so custom ones must be set after ShowConfirm.
    SetBtnTxt(eng::Localization::Translate("ui_cancelBtn"), eng::Localization::Translate("ui_confirmBtn"));
    gameObject()->SetActive(true);
}

void UIConfirm::SetBtnTxt(const std::string& cancelTxt, const std::string& confirmTxt) {
    if (TxtCancel) TxtCancel->text = cancelTxt;
    if (TxtConfirm) TxtConfirm->text = confirmTxt;
}

void UIConfirm::RunAndClose(std::function<void()>& slot) {
    // If the callback of showing 3 asks again, showing_ becomes 4 and the close below is skipped.
    int showing = showing_;
    auto fn = std::move(slot);
    slot = nullptr;
    if (fn) fn();
    // Shown again from the callback: that question stays, with everything it stored.
    if (showing_ != showing) return;
    CloseMe();
}

void UIConfirm::Confirm() { RunAndClose(onConfirmDo); }

void UIConfirm::Cancel() { RunAndClose(onCancelDo); }

void UIConfirm::CloseMe() { gameObject()->SetActive(false); }

void UIConfirm::OnDisable() {
    // Emptied first, so a close callback that shows the dialog again does not lose the new one.
    auto fn = std::move(onCloseDo);
    onCloseDo = nullptr;
    if (fn) fn();
}

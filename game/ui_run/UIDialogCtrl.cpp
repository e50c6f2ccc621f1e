#include "game/ui_run/UIDialogCtrl.h"

#include "game/ui_fight/UIGameCanvas.h"

void UIDialogCtrl::StartDialogueBunch(const std::string& bunchKey, std::function<void()> onBunchFinishDo) {
    (void)bunchKey;
    if (onBunchFinishDo) onBunchFinishDo();
}

void UIDialogCtrl::StartOnCanvas(const std::string& bunchKey, std::function<void()> onBunchFinishDo) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->DialogCtrl) {
        canvas->DialogCtrl->StartDialogueBunch(bunchKey, std::move(onBunchFinishDo));
        return;
    }
    if (onBunchFinishDo) onBunchFinishDo();
}

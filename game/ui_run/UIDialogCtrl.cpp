#include "game/ui_run/UIDialogCtrl.h"

#include "engine/core/Log.h"
#include "game/ui_fight/UIGameCanvas.h"

void UIDialogCtrl::StartDialogueBunch(const std::string& bunchKey, std::function<void()> onBunchFinishDo) {
    eng::Log::Info("dialogue bunch (not played yet): " + bunchKey);
    if (onBunchFinishDo) onBunchFinishDo();
}

void UIDialogCtrl::StartOnCanvas(const std::string& bunchKey, std::function<void()> onBunchFinishDo) {
    UIGameCanvas* canvas = UIGameCanvas::Existing();
    if (canvas && canvas->DialogCtrl) {
        canvas->DialogCtrl->StartDialogueBunch(bunchKey, std::move(onBunchFinishDo));
        return;
    }
    eng::Log::Info("no dialogue player; bunch ends at once: " + bunchKey);
    if (onBunchFinishDo) onBunchFinishDo();
}

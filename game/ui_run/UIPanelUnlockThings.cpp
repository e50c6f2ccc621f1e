/*
 * Enabling runs the base handler first, then the hand-over, which does nothing while no canvas
 * exists.
 */
#include "game/ui_run/UIPanelUnlockThings.h"

#include "game/ui_kit/UIGameCanvas.h"

void UIPanelUnlockThings::OnEnable() {
    UIPanel::OnEnable();
    CheckAndShow();
}

void UIPanelUnlockThings::CheckAndShow() {
    if (auto* canvas = UIGameCanvas::Existing()) canvas->OpenPanelByGOName("UIPanelGameOver");
}

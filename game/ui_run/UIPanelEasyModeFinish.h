#pragma once
// The end of an easy-mode run after the second chapter's boss: opening it ends the run as a
// passed one and removes the interrupted run's file; its button goes back to the title.
#include "game/ui_kit/UIPanel.h"

namespace eng {
class CanvasGroup;
}

class UIPanelEasyModeFinish : public UIPanel {
public:
    eng::Ref<eng::CanvasGroup> CG;

    void Awake() override;
    void OnEnable() override;
    void BackToCoverMenu();

private:
    void BuildParts();
};

#pragma once
// The step between the death screen and the game-over result: nothing is unlocked yet, so it
// hands over to "UIPanelGameOver" as soon as it opens.
#include "game/ui_kit/UIPanel.h"

class UIPanelUnlockThings : public UIPanel {
public:
    void OnEnable() override;
    void CheckAndShow();
};

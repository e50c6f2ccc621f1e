#pragma once
// The soul-orb shop panel. Until the run screens land it is a plain panel whose talent tree
// has nothing to build.
#include "game/ui_kit/UIPanel.h"

class UIPanelSoulOrbsShop : public UIPanel {
public:
    void LoadNodes() {}
    // Closing clicks.
    void OnDisable() override;
};

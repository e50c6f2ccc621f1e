#pragma once
// The soul-orb shop panel. Until its talent tree is built, the tree's nodes are data only: one per
// talent of the shipped talent configuration, which start-up loads and the profile panel sums.
#include <map>
#include <string>

#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/ui_kit/UIPanel.h"

// A node of the talent tree: the talent it stands for (a copy, so a reloaded configuration
// leaves no node pointing into the old one).
struct TalentTreeNode {
    UpgradeItem dataInfo;
};

class UIPanelSoulOrbsShop : public UIPanel {
public:
    // The tree's nodes by talent key.
    std::map<std::string, TalentTreeNode> fullNodeDict;

    void LoadNodes();
    // Closing clicks.
    void OnDisable() override;
};

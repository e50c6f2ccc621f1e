#pragma once
// The soul-orb shop: the talent tree a profile buys its lasting upgrades in between runs, with
// the soul orbs held, the progress over every talent level and the detail box of the selected
// node. Its Next leads to the character choice, Back to the title. The tree's nodes are placed
// by the builder (game/ui_run/SoulOrbScreens) from the looks asset; LoadNodes binds each to its
// talent record and links the nodes the records name.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/ui_kit/UIPanel.h"
#include "game/ui_run/TalentTreeNode.h"

namespace eng {
class Text;
}
class UITalentUpgradeDetail;

class UIPanelSoulOrbsShop : public UIPanel {
public:
    eng::Ref<eng::Text> TxtSoulOrbsAmt, TxtUpgradeProgress, TxtDebugTip;
    eng::Ref<eng::GameObject> NodesParent;
    eng::Ref<UITalentUpgradeDetail> TalentUpgradeDetail;
    // The nodes nothing links to.
    std::map<std::string, eng::Ref<TalentTreeNode>> rootNodeDict;
    // Every node by talent key, in the order they were added (hierarchy order).
    std::vector<std::pair<std::string, eng::Ref<TalentTreeNode>>> fullNodeDict;
    eng::Ref<TalentTreeNode> prepareToBuy;

    const std::vector<std::pair<std::string, eng::Ref<TalentTreeNode>>>& FullNodeDict() const { return fullNodeDict; }
    TalentTreeNode* FindNode(const std::string& key) const;

    void LoadNodes();
    void GoNext();
    void BackToCoverPanel();
    void Buy(TalentTreeNode* node);
    void RefreshAll();
    void RefreshCurrDetailHover();
    void RefreshOrbsAmt();
    void RefreshAllNodes();
    void RefreshUpgradeProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DoBuy();
    // Nodes without a record, warned about once.
    std::set<std::string> warnedNoRecord;
};

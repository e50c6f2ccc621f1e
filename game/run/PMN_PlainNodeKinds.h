#pragma once
// The rest site and the blacksmith. Each opens its panel when entered ("UIPanelRest",
// "UIPanelBlacksmith"); the panel ends the visit with LeaveNodeDo when it closes. A rest stays
// enterable until its panel sets ShouldSetVisitedOnFinish (a rest taken, or an alternative);
// the blacksmith is finished whenever it is left.
#include "game/run/PathMapV3NodeData.h"

namespace PMN_PlainNodeKinds {
inline constexpr char kRest[] = "PMN_Rest";
inline constexpr char kBlacksmith[] = "PMN_Blacksmith";
void Register();
}  // namespace PMN_PlainNodeKinds

// A node left open on the map counts the nodes finished since it was first left: 1 at the first
// leave, then 1 for every other node whose first visit finishes. Its icon after the first entry
// is "Sprites/PathMapV3/" + kind + "_visited".
class PMN_LeftOpenNode : public PathMapV3NodeData {
public:
    int nodePassedAfterLeave = 0;

    int NodePassedAfterLeave() const { return nodePassedAfterLeave; }
    std::string GetIconPath() const override;
    // A visited node's icon is a legend row of its own, named as visited.
    std::string GetLegendTitle() const override;
    void OnOtherNodeFinished() override;
    void LeaveNodeDo() override;
};

class PMN_Rest : public PMN_LeftOpenNode {
public:
    int leastRestoreHPPercent = 10;
    int restoreHPPercent = 30;

    std::string ClassName() const override { return PMN_PlainNodeKinds::kRest; }
    void GenNodeData() override { ShouldSetVisitedOnFinish = false; }
    void EnterNodeDo() override;
    bool ResumesOpenVisit() const override { return true; }
    void ResumeOpenVisit() override;
    // The healing percent lost per node passed: 5, or 0 with "la_noPriceIncrease".
    int GetRegenPercentTimes() const;
    // The base, the rest talent, less the ladder's cut and the nodes passed; never below the least.
    int GetHPRegenPercent() const;
    void SaveInterruptThings() override;
    // A missing or out-of-range percent reads as its default (10, 30), the second with one line.
    void LoadInterruptThings() override;
};

class PMN_Blacksmith : public PathMapV3NodeData {
public:
    // The upgrades bought in the open visit, which raise its price; 0 at each entry.
    int upgradesInOpenVisit = 0;

    PMN_Blacksmith() { ShouldSetVisitedOnFinish = true; }
    std::string ClassName() const override { return PMN_PlainNodeKinds::kBlacksmith; }
    bool CanSetIconAsUnknown() const override { return true; }
    void EnterNodeDo() override;
    bool ResumesOpenVisit() const override { return true; }
    void ResumeOpenVisit() override;
    void SaveOpenVisit() override;
    // A count outside 0 to 1000 reads as 0 with one line.
    void LoadOpenVisit() override;
    // The companion tip on a profile's second leave, then the base leave.
    void LeaveNodeDo() override;
};

#pragma once
// The plain node kinds, with no screen of their own (rest, blacksmith): each has its own class
// name and unknown-icon rule and, when entered, leaves at once, so the map finishes the node. The
// rest heals as its panel's rest button would before it leaves.
#include "game/run/PathMapV3NodeData.h"

template <const char* Name, bool Unknown>
class PMN_PlainNodeKind : public PathMapV3NodeData {
public:
    std::string ClassName() const override { return Name; }
    bool CanSetIconAsUnknown() const override { return Unknown; }
    void EnterNodeDo() override {
        PathMapV3NodeData::EnterNodeDo();
        LeaveNodeDo();
    }
};

namespace PMN_PlainNodeKinds {
inline constexpr char kRest[] = "PMN_Rest";
inline constexpr char kBlacksmith[] = "PMN_Blacksmith";
void Register();
}  // namespace PMN_PlainNodeKinds

// The rest site without its panel: entering rests at once (its share of maximum HP healed, the
// run's rest count raised) and leaves.
class PMN_Rest : public PathMapV3NodeData {
public:
    int leastRestoreHPPercent = 10;
    int restoreHPPercent = 30;

    std::string ClassName() const override { return PMN_PlainNodeKinds::kRest; }
    void EnterNodeDo() override;
    // The healing in percent of maximum HP: the base, the rest talent, less the ladder's cut.
    int GetHPRegenPercent() const;
};
using PMN_Blacksmith = PMN_PlainNodeKind<PMN_PlainNodeKinds::kBlacksmith, true>;

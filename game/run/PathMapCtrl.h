#pragma once
// The earlier path-map view, as far as the live game reaches it: the movement switch other
// screens turn off while they are open, and the step node the player stands on. The map, its
// view and the node kinds are in game/legacy; no run builds that map.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// A node of the earlier step-node path map, made by class name. Links are kept on both ends;
// the map's frames own the nodes.
class StepNode {
public:
    virtual ~StepNode() = default;
    int PhaseNo = 0;
    bool IsUnknown = false;
    std::vector<StepNode*> LinkNextList, LinkPrevList;

    void BindNodeAsMyNext(StepNode* nextOne) {
        LinkNextList.push_back(nextOne);
        nextOne->LinkPrevList.push_back(this);
    }
    void BindNodeAsMyPrev(StepNode* prevOne) {
        LinkPrevList.push_back(prevOne);
        prevOne->LinkNextList.push_back(this);
    }
    // The plain class name, matched against configured class lists.
    virtual const char* ClassName() const { return "StepNode"; }
    virtual std::string GetIconName() { return {}; }
    virtual void GenNodeData() {}
    virtual void EnterNodeDo() {}
    virtual void LeaveNodeDo() {}
};

class PathMapCtrl : public eng::Component {
public:
    bool canOpMove = false;
    std::shared_ptr<StepNode> CurrNode;
    void SetCanMove(bool canMove);
};

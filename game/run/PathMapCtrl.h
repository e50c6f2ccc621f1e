#pragma once
// The earlier path-map view, as far as the live game reaches it: the movement switch other
// screens turn off while they are open, and the step node the player stands on.
#include <memory>

#include "engine/core/GameObject.h"

// A node of the earlier step-node path map, made by class name; no run builds that map.
class StepNode {
public:
    virtual ~StepNode() = default;
    int PhaseNo = 0;
    int StepPhaseNo = 0;
    virtual void GenNodeData() {}
    virtual void EnterNodeDo() {}
};

class PathMapCtrl : public eng::Component {
public:
    bool canOpMove = false;
    std::shared_ptr<StepNode> CurrNode;
    void SetCanMove(bool canMove);
};

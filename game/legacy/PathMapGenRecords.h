#pragma once
// The earlier path map's records: phases of frames (lanes, top to bottom) of step nodes. Links
// are kept on both ends; a phase owns its frames, a frame its nodes.
#include <memory>
#include <string>
#include <vector>

#include "game/map/PathMapGenConfRecords.h"
#include "game/run/PathMapCtrl.h"

class StepFrame {
public:
    std::vector<StepFrame*> LinkNextList, LinkPrevList;
    std::vector<std::shared_ptr<StepNode>> NodeList;
    std::string TmpMark;

    void BindFrameAsMyNext(StepFrame* nextOne) {
        LinkNextList.push_back(nextOne);
        nextOne->LinkPrevList.push_back(this);
    }
    void BindFrameAsMyPrev(StepFrame* prevOne) {
        LinkPrevList.push_back(prevOne);
        prevOne->LinkNextList.push_back(this);
    }
};

class StepPhase {
public:
    std::vector<std::unique_ptr<StepFrame>> FrameList;
    bool IsAdjPhase = false;
    StepFrame* AddEmptyFrame(StepFrame* layerPrev = nullptr) {
        FrameList.push_back(std::make_unique<StepFrame>());
        if (layerPrev) layerPrev->BindFrameAsMyNext(FrameList.back().get());
        return FrameList.back().get();
    }
};

using StepPhaseList = std::vector<std::unique_ptr<StepPhase>>;

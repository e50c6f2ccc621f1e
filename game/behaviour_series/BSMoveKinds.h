#pragma once
// The move acts of the behaviour-series layer: each carries its executor to another cell by
// queuing walk steps. The transport jumps to a cell within its radius, the multi-step walk goes
// along a path as far as the points reach, and the one-step walk takes one step toward a target.
#include <optional>

#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/BehaviorSeries.h"

// A highlighted cell with the walk that reaches it.
struct HighlightTilePathInfo : HighlightTileInfo {
    using HighlightTileInfo::HighlightTileInfo;
    CrdntList PathSteps;
    int TotalCost = 0;
};

class BSMoveAct : public BSActorAct {
public:
    BSMoveAct(OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    const char* ClassName() const override { return "BSMoveAct"; }
    // The cells the executor can reach with usableAP points, each with a number (ParamInt) the
    // kind gives; null in the base.
    virtual std::optional<HLInfoList> GetAllMoveablePos(int usableAP, Crdnt startCrdnt, Crdnt targetCrdnt,
                                                        const CrdntList* whtPosList, const CrdntList* blkPosList);

protected:
    Creature* ExecutorCreature() const;
    // A creature executor that may not move refuses every kind.
    bool MayMove() const;
};

class BSMovTransport : public BSMoveAct {
public:
    struct ParamDefine {
        int CostAP = 1;
        int RangeRadius = 3;
        ABWalkStep::EWalkStepAnimStyle WalkStepAnimStyle = ABWalkStep::EWalkStepAnimStyle::HighJump;
    };
    BSMovTransport(ParamDefine p, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    ParamDefine Param;

    const char* ClassName() const override { return "BSMovTransport"; }
    std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                  const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt, const CrdntList* whtPosList,
                                                   const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetAllMoveablePos(int usableAP, Crdnt startCrdnt, Crdnt targetCrdnt,
                                                const CrdntList* whtPosList, const CrdntList* blkPosList) override;
    bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override;
};

class BSMovWalkMultiSteps : public BSMoveAct {
public:
    struct ParamDefine {
        ABWalkStep::EWalkStepAnimStyle WalkStepAnimStyle = ABWalkStep::EWalkStepAnimStyle::Chessman;
    };
    BSMovWalkMultiSteps(ParamDefine p, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    ParamDefine Param;

    const char* ClassName() const override { return "BSMovWalkMultiSteps"; }
    // The reachable cells with their paths and costs: "Step", or "StepNoAct" when the walk takes
    // every point left.
    std::vector<HighlightTilePathInfo> GetPlaceablePathList(Crdnt startCrdnt);
    std::optional<HLInfoList> GetPlaceablePosList(Crdnt startCrdnt, const CrdntList* whtPosList,
                                                  const CrdntList* blkPosList) override;
    std::optional<HLInfoList> GetExecutablePosList(Crdnt startCrdnt, Crdnt exeCrdnt, const CrdntList* whtPosList,
                                                   const CrdntList* blkPosList) override;
    bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override;
    // The walk from startCrdnt (left out) to toGoCrdnt; empty when unreachable or the same cell.
    CrdntList GetPath(Crdnt startCrdnt, Crdnt toGoCrdnt);
    int GetTotalCostOfPath(const CrdntList& pathNodes) const;
};

class BSMovWalkToNb1Step : public BSMoveAct {
public:
    struct ParamsDefine {
        ABWalkStep::EWalkStepAnimStyle WalkStepAnimStyle = ABWalkStep::EWalkStepAnimStyle::Chessman;
        std::optional<CrdntList> OutWhtList;
    };
    BSMovWalkToNb1Step(ParamsDefine p, OnFloorThing* executor, std::shared_ptr<InfoParamsDefine> infoParams);
    ParamsDefine Params;

    const char* ClassName() const override { return "BSMovWalkToNb1Step"; }
    std::optional<HLInfoList> GetAllMoveablePos(int usableAP, Crdnt startCrdnt, Crdnt targetCrdnt,
                                                const CrdntList* whtPosList, const CrdntList* blkPosList) override;
    // One step along the path toward exeCrdnt, the target to approach.
    bool RunSeriesAt(Crdnt startCrdnt, Crdnt exeCrdnt, std::function<void()> seriesEndDo) override;
};

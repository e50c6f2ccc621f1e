#pragma once
// Moves its thing along a list of cells, one AAMoveTo per cell on the thing's act runner, and
// advances only on that act's end. The base of the path-move family: kinds change it only
// through the hooks below. Every refusal (no path, a dead executor, a creature that may not
// move, too few step points, a cell off the map or blocked) ends the series normally.
#include <memory>
#include <optional>
#include <vector>

#include "game/creatures/ActorActSeries.h"
#include "game/creatures/ActorActs.h"

class AAS_MoveAlongPath : public ActorActSeries {
public:
    struct ParamsDefine {
        virtual ~ParamsDefine() = default;
        std::optional<std::vector<Crdnt>> PathNodes;  // the executor's own cell is not part of it
        float OneTileMoveDuration = 0.1f;
        bool TakeSnapshotOnEnd = false;
    };

    AAS_MoveAlongPath() = default;
    explicit AAS_MoveAlongPath(std::shared_ptr<ParamsDefine> p) : param(std::move(p)) {}
    void SetParam(std::shared_ptr<ParamsDefine> p) { param = std::move(p); }
    const std::shared_ptr<ParamsDefine>& Param() const { return param; }

    void RunActSeries() override;
    void EndSeries() override;
    void MoveToNextPos();
    void OnMoveOneStepEnd();

    virtual AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() { return AAMoveTo::ESRMoveAnimStyle::ChessWalk; }
    virtual bool ShouldCostStepPoint() { return true; }
    virtual bool ShouldFacingMoveDir() { return true; }
    virtual bool ShouldPlayBodyMoveSound() { return true; }
    virtual bool ShouldForceRefreshToMove() { return false; }
    virtual bool ShouldResetSRParentPos() { return true; }
    virtual bool MustCanMove() { return true; }
    virtual void DealNextCrdntNotInMap(Crdnt nextCrdnt) {
        (void)nextCrdnt;
        EndSeries();
    }
    virtual void DealMeetObstacle(OnFloorThing* theObstacle) {
        (void)theObstacle;
        EndSeries();
    }
    virtual void DealOnMoveAfterStepStart() {}
    virtual void DealOnMoveOnStepEnd() {}
    virtual void DealMustOnMoveOnStepEnd() {}

protected:
    bool DeadAndMayNotMove() { return IsExecutorDead() && !CanMoveIfDead(); }
    std::shared_ptr<ParamsDefine> param;
    int nextIdx = 0;
};

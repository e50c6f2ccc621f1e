#pragma once
// STAND-IN for the knock-back family until the forced moves land: a knock-back that moves its
// thing along a straight line (no impact at the end), the pull that derives from it, and a
// throw that ends at its first run. The series runner's merging and ordering recognise them.
#include <memory>
#include <string>

#include "game/creatures/AAS_MoveAlongPath.h"

class AAS_MvAP_BeBlowAway : public AAS_MoveAlongPath {
public:
    AAS_MvAP_BeBlowAway() = default;
    explicit AAS_MvAP_BeBlowAway(std::shared_ptr<ParamsDefine> p) : AAS_MoveAlongPath(std::move(p)) {}
    // "BlowByTrap;len;secs;dir" and "PushByGiver;len;secs".
    void ParseStrParams(const std::string& strParams) override;
    bool CanMoveIfDead() override { return true; }
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::None; }
    bool ShouldCostStepPoint() override { return false; }
    bool ShouldFacingMoveDir() override { return false; }
    bool ShouldPlayBodyMoveSound() override { return false; }
    bool MustCanMove() override { return false; }
};

class AAS_MvAP_Pull : public AAS_MvAP_BeBlowAway {
public:
    // "PullByGiver;len;secs;percent".
    void ParseStrParams(const std::string& strParams) override;
};

class AAS_BeOverarmThrow : public ActorActSeries {
public:
    void RunActSeries() override {
        ActorActSeries::RunActSeries();
        EndSeries();
    }
};

#pragma once
// Forced moves along a straight line: the knock-back drives its thing away (from a trap's
// direction, from its giver or from the card's release cell) and crashes it into whatever stops
// it; the pull drags its thing toward the giver and hurts it after every step. Both are made by
// name from an effect's act series and parsed once their executor, giver and context are set, so
// the path starts at the executor's cell of that moment. A string that matches no form builds no
// path: the series then ends at its first run without moving.
#include <memory>
#include <string>

#include "game/creatures/AAS_MoveAlongPath.h"

class AAS_MvAP_BeBlowAway : public AAS_MoveAlongPath {
public:
    AAS_MvAP_BeBlowAway() = default;
    explicit AAS_MvAP_BeBlowAway(std::shared_ptr<ParamsDefine> p) : AAS_MoveAlongPath(std::move(p)) {}

    // "BlowByTrap;len;secs;dir", "PushByGiver;len;secs", "PushFromRlsPos;len;secs".
    void ParseStrParams(const std::string& strParams) override;
    bool CanMoveIfDead() override { return true; }
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::None; }
    bool ShouldCostStepPoint() override { return false; }
    bool ShouldFacingMoveDir() override { return false; }
    bool ShouldPlayBodyMoveSound() override { return false; }
    bool MustCanMove() override { return false; }
    void DealNextCrdntNotInMap(Crdnt nextCrdnt) override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;

    // The damage one impact deals to `executor` (the thing that takes it) from a hit of totalDmg.
    static int GetImpactDmg(int totalDmg, OnFloorThing* executor);
    void OnImpactHitDo() {}
    // The player protected from forced moves by its artifact sees the tip and the artifact's
    // animation; answers whether `thing` is that player.
    static bool ShowsNoForcedMoveTip(OnFloorThing* thing);

protected:
    // The hit's damage of the context, 0 without one.
    int TotalDmg() const;
    void RegisterImpact(Crdnt at, float duration, int dmgToMe, int dmgToObstacle);
};

class AAS_MvAP_Pull : public AAS_MvAP_BeBlowAway {
public:
    struct PullParamDefine : ParamsDefine {
        int DmgPercentOnDrag = 0;
    };

    // "PullByGiver;len;secs;percent".
    void ParseStrParams(const std::string& strParams) override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void DealMustOnMoveOnStepEnd() override;
    int GetPullDmg(int totalDmg);
};

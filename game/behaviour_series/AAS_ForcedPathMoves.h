#pragma once
// Path moves forced on a thing: toward the giver (bewitched), away from it (scared), through
// obstacles (the lightning spirits and poison bubbles), and the popping ice's dash into the
// creature it meets. The two forced walks parse their path at once from the executor's
// reachable cells; a string that builds none ends the series at its first run.
#include <string>

#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/Creature.h"

class AAS_MvAP_BewitchingMove : public AAS_MoveAlongPath {
public:
    // One integer: the step count (at least 1 is looked at).
    void ParseStrParams(const std::string& strParams) override;
    bool ShouldCostStepPoint() override { return false; }
};

class AAS_MvAP_ScardMove : public AAS_MoveAlongPath {
public:
    // One integer: the step count (2 when not above 0).
    void ParseStrParams(const std::string& strParams) override;
    bool ShouldCostStepPoint() override { return false; }
};

class AAS_MvAP_IgnoreObstacle : public AAS_MoveAlongPath {
public:
    using AAS_MoveAlongPath::AAS_MoveAlongPath;
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::None; }
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
};

class AAS_MvAP_DashAndHit : public AAS_MoveAlongPath {
public:
    using AAS_MoveAlongPath::AAS_MoveAlongPath;
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::None; }
    bool ShouldCostStepPoint() override { return false; }
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void AttackCreatureAndDestorySelf();

private:
    eng::Ref<Creature> theObsCreature;
};

#pragma once
// Swoops: the user flies along its path through the things on it and applies the card's target
// effects itself to every creature it meets; the carrier is never released and is destroyed at
// the end. The enemy's swoop crashes through things that are not creatures (hurting itself and
// weakening its later hits), the boss's leaves black gas behind it, the player's straight swoop
// passes such things by.
#include <memory>
#include <vector>

#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"

class TriggerAndEffectsOnActor;

class AAS_MvAP_SwoopBase : public AAS_MvAP_CardMoveBase {
public:
    void DealOnMoveAfterStepStart() override {}
    void DealMustOnMoveOnStepEnd() override {}

protected:
    // The carrier's on-hit groups of its cards, then one of its extra effects. With `ownCopy` the
    // effects are this swoop's copies (made once), so weakening them leaves the card unchanged.
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> GatherGroups(bool ownCopy);
    // The step into the next path cell (through the obstacle), then `onEnd`.
    void FlyInto(std::function<void()> onEnd);
    // A short wait, then the next step.
    void GoOn();

private:
    std::vector<std::shared_ptr<TriggerAndEffectsOnActor>> copied;
    bool hasCopied = false;
};

class AAS_MvAP_Swooping : public AAS_MvAP_SwoopBase {
public:
    int hitByImpackObs = 8;
    int meetObstacleLoseAttDmg = 5;
    eng::Ref<OnFloorThing> meetObstacle;
    int hitSelfCnt = 0;
    bool stopBeforeEnd = false;

    void RunActSeries() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void DealMustOnMoveOnStepEnd() override;
    void EndSeries() override;
    void OnMoveToObstacleEnd();

protected:
    virtual bool IsBoss() const { return false; }
    float StepFactor() const { return IsBoss() ? 0.5f : 0.25f; }
};

class AAS_MvAP_SwoopingBoss : public AAS_MvAP_Swooping {
public:
    std::vector<Crdnt> obstacleCrdnts;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void DealOnMoveAfterStepStart() override;
    void DealMustOnMoveOnStepEnd() override {}

protected:
    bool IsBoss() const override { return true; }
};

class AAS_MvAP_SwoopingPlayer : public AAS_MvAP_SwoopBase {
public:
    eng::Ref<OnFloorThing> lastMetObstacle;
    void RunActSeries() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void OnMoveToObstacleEnd();
};

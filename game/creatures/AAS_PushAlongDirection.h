#pragma once
// Walks its executor forward behind a creature it shoves: each step knocks the creature one
// cell on (with damage when asked) and follows it when the cell it left is free.
#include <memory>
#include <optional>
#include <string>

#include "game/creatures/ActorActSeries.h"

class Creature;

class AAS_PushAlongDirection : public ActorActSeries {
public:
    struct ParamsDefine {
        Crdnt ToPushCrdnt{0, 0};
        int StepCount = 1;
        int DamagePerStep = 0;
    };

    AAS_PushAlongDirection() = default;
    explicit AAS_PushAlongDirection(ParamsDefine p) : param(p) {}
    const std::optional<ParamsDefine>& Param() const { return param; }

    // "PushPlayer;<steps>;<damage per step>": pushes the player from where it stands now.
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;

private:
    void Step();
    void OnStepEnd();

    std::optional<ParamsDefine> param;
    eng::Ref<Creature> toPushCreature;
    EAxisDirection direction = EAxisDirection::X_Positive;
    int hasMovedStepCnt = 0;
};

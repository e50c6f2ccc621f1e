#pragma once
// The burrowing enemies' moves under and out of the ground: attack in reach and go under, burrow
// to a cell at a set distance from the player and play a card there, and drill out at the
// announced cell, throwing aside and hurting what stands there.
#include <string>

#include "game/core/Crdnt.h"
#include "game/creatures/ActorActSeries.h"

class AAS_AttAndGoUnderground : public ActorActSeries {
public:
    struct ParamsDefine {
        int GridsRadius = 3;
    };
    ParamsDefine Param;
    // An integer: GridsRadius.
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void HideGoUnderground();
};

class AAS_BurrowOutUseCard : public ActorActSeries {
public:
    int betterGridDistance = 1;
    std::string useCard;
    // "betterGridDistance;useCard".
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void RunCard();
};

class AAS_DrillOutAttack : public ActorActSeries {
public:
    struct ParamsDefine {
        int GridsRadius = 2;
        int Damage = 12;
    };
    AAS_DrillOutAttack() = default;
    explicit AAS_DrillOutAttack(ParamsDefine p) : Param(p) {}
    ParamsDefine Param;
    Crdnt drillOutCrdnt{0, 0};
    // "GridsRadius;Damage".
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void DoAttack();
    void CheckAndEndSeries();
};

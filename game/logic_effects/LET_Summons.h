#pragma once
// The cell effects that bring creatures onto the grid: summons queued through the round loop's
// enemy-birth step, and the decoy planted beside the executor. A key or path that loads no fitting
// template plants and queues nothing, with one warning naming the path.
#include <string>

#include "game/logic_effects/LogicEffectOnMapTile.h"

// IntParam births of the enemy "Prefabs/Enemies/" + StrParam, each due next round; the birth
// step shows the tips of every summon due now, earlier ones included.
class LET_SummonEnemies : public LogicEffectOnMapTile {
public:
    std::string nameKey;
    int amt = 1;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// The decoy "Prefabs/OnMapThings/SP/" + StrParam on an enterable cell within 2 blocks of the
// executor's, neither its own cell nor one holding a decoy.
class LET_PlantFakeEnemy : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

void RegisterSummonEffects();

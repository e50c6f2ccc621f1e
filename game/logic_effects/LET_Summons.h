#pragma once
// The cell effects that bring creatures and circles onto the grid: summons queued through the round
// loop's enemy-birth step, the decoy planted beside the executor, and the dark mage's circles. A key or path that loads no fitting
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

// IntParam dark mage circles on cells of black gas drawn at random, the gas there replaced; no two
// circles on cells that share an edge. Run directly, never as a placement filter.
class LET_DMRndCircle : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

void RegisterSummonEffects();

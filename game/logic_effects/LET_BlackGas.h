#pragma once
// The cell effects that spread black gas over the grid in fixed shapes (a cross, the eight rays,
// random cells, a spray) and the one that condenses all of it into a black shadow. Every gas is
// planted by the configured planter with {"Trap_BlackGas", 99}, which plants whatever the cell
// holds; bosses, pop-up traps and configuration entries run them with the target cell set.
#include "game/core/Crdnt.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"

class TrapBlackGas;

namespace let_gas {
// Plants black gas on the cell; the gas lying there afterwards, none outside a fight.
TrapBlackGas* Plant(::Crdnt cell);
// The gas burst effect at the cell.
void Burst(::Crdnt cell);
}  // namespace let_gas

// IntParam: the arm length of the cross (the target counts as one).
class LET_BlackGasCross : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// IntParam: the number of gas cells, anywhere but the player's cell, 0.7 s after the start.
class LET_BlackGasFullmapRandom : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
    void MakeBlackGas();
};

// IntParam: the rounds the gas on the target and its eight rays lasts, written as it comes.
class LET_BlackGasMi : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// IntParam: the share (percent) of the cells within 2 that are gassed, at least 5 of them; a
// lasting gas is never shortened.
class LET_BlackGasSputtering : public LogicEffectOnMapTile {
public:
    void ParseParams(const Param3Types& p) override { param = p; }
    void RunEffect() override;
};

// The gas nearest the player becomes a black shadow; all gas goes.
class LET_BlkGasToBlkShadow : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

void RegisterBlackGasEffects();

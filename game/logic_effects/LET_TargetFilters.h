#pragma once
// Cell effects cards name for where they may be placed or clicked: filters that want an enemy,
// overrides of the click test for something to hit (their class names hold "_OVDETECT_"), and
// the freeze of the one creature on the chosen cell.
#include "game/logic_effects/LogicEffectOnMapTile.h"

// An enemy on the cell, within IntParam block cells of the executor.
class LET_EnemyInRange : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
};

class LET_EnemyOnlyFilter : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
};

// The cell can be entered.
class LET_OVDETECT_CanStepInto : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
};

// One of the slices shown on the cell is where a crossing slash may end.
class LET_OVDETECT_CrsSlshEndOK : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
};

// A creature within IntParam of the executor, start included, is frozen for two turns.
class LET_InRangeCreatureFroze : public LogicEffectOnMapTile {
public:
    int Range = 0;
    void ParseParams(const Param3Types& p) override { Range = p.IntParam; }
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The nature power of an object on the chosen cell (within IntParam of the executor, when there is
// one): the object needs a cross neighbour to be entered or holding a creature, must not be a
// hidden pop-up trap and must carry a TricksterNaturePwrConf. StrParam, a plain decimal
// integer, is the extra damage written into the conf when above 0.
class LET_NaturePwr : public LogicEffectOnMapTile {
public:
    int extraDmg = 0;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

void RegisterTargetFilterEffects();

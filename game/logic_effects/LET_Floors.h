#pragma once
// The environment's cell effects: floors turned into dark sand, ice, water or thick snow, cold
// air released, and the weather's hailstones that break ice and knock creatures aside. Cards,
// weathers and bosses name them; the destroy dealers that leave water, ice or dark sand and the
// teleporting buff that leaves cold air create them directly with only the cell set.
#include "game/core/Crdnt.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"

// The target and its axis neighbours become dark sand, but for dark sand and floor-bound things.
class LET_DarkSandFloorX : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// The target and its axis neighbours freeze; fires there go out first.
class LET_IceFloorX : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// The target and its axis neighbours become water; fires and burning go out.
class LET_WaterFloorX : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// A snow cell that can be entered or holds something that can be hit becomes thick snow.
class LET_ThickSnowFloor : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// One or two axis neighbours without cold air get some.
class LET_MakeColdAir : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// Fresh cold air on the target, in place of the one lying there.
class LET_MakeColdAirHere : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// Lands 0.5 s after the start: breaks the trap and the ice of the target, and blows whatever
// stands on its axis neighbours one cell outward.
class LET_BigHailStone : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
    void DealOnCenter();
};

// Lands 0.5 s after the start: breaks the trap of the target and cracks its ice one step.
class LET_SmallHailStone : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
    void DealOnDrop();
};

void RegisterFloorEffects();

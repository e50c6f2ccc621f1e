#pragma once
// The cell effects that place star lights, and the pick-up from a cell. A star stood on a cell
// lands at once; popped stars fly from a cell to free cells around it, each landing cell held for
// the stage group "Star" until the star lands, so two pops in one frame never share a cell.
#include <optional>

#include "game/logic_effects/LogicEffectOnMapTile.h"

class OFTStar;

// A star on crdnt itself, unless one lies there.
class LET_PlantStarHere : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;

protected:
    virtual void BeforeReady(OFTStar*) {}
    virtual void AfterStand(OFTStar*) {}
};

// Never an ultra star.
class LET_PlantStarNormalHere : public LET_PlantStarHere {
protected:
    void BeforeReady(OFTStar* star) override;
};

// Always an ultra star.
class LET_PlantStarUltraHere : public LET_PlantStarHere {
protected:
    void AfterStand(OFTStar* star) override;
};

// IntParam stars pop out of crdnt onto free cells; StrParam, when given, is the first radius (else
// 3, or 2 / 1 with the range artifacts); the radius grows up to 8 while stars are missing.
class LET_PopStar : public LogicEffectOnMapTile {
public:
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;

private:
    std::optional<int> radius;
    bool badRadius = false;
};

// One star jumps from the executor to a cell within 3 (IntParam above 0: within IntParam) that
// holds no star and can be entered or holds something that can be hit.
class LET_PopStarTo : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt cell) override;
    void RunEffect() override;
};

// The executor, a creature, picks up every pick-up on crdnt.
class LET_PickUpItemOnFloor : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

void RegisterStarEffects();

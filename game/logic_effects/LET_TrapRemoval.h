#pragma once
// The cell effects that act on a trap already lying on a cell: removing it (plainly, for money,
// or for the item hidden in it, digging in sand when it hides none), running the trickster's
// pending edit on it, and turning a fire into a trap of another kind. The trap of a cell is the
// first trap of its list, of any kind.
#include <string>

#include "game/logic_effects/LogicEffectOnMapTile.h"

class OFTTrap;

class LET_RemoveTrap : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// Named for a draw it never makes: it removes the trap as LET_RemoveTrap does.
class LET_RemoveTrapDrawCard : public LET_RemoveTrap {};

// IntParam: the money gained (a negative one is lost). Only a destroyable trap is offered, yet a
// direct run removes whatever trap lies there.
class LET_RemoveTrapGetMoney : public LogicEffectOnMapTile {
public:
    int Money = 0;

    void ParseParams(const Param3Types& p) override { Money = p.IntParam; }
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The trap's own item, else a dig in sand: 30 % nothing, else one item as a shop would offer.
// With every item slot full the replacement view opens and takes the item on its confirm.
class LET_RemoveTrapGetTrap : public LogicEffectOnMapTile {
public:
    std::string toGetItemKey;

    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    // Into the run's first free item slot, then the fight screen's slots are redrawn.
    void TakeItem();
};

// IntParam: the block distance from the executor's cell within which a thing can be edited.
class LET_EditTrap : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// StrParam: the trap template planted where the fire was, by the configured planter.
class LET_FireMakeTrap : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    // The small fire of the cell, else its fire, else its blue fire; none without one.
    OFTTrap* GetValidTrap(::Crdnt c);
};

void RegisterTrapRemovalEffects();

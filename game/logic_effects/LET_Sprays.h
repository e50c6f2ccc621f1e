#pragma once
// The cell effects that throw a neutral card from one cell at others: the acid fountain, the
// acid, blue-fire and fire sprays, and the fire explosion. The card does the damage, the states
// and the things it leaves; these choose the cells, the count and the moment. The sprays offer
// no cell as a placement filter: carriers and direct creators run them.
#include <memory>
#include <string>

#include "game/core/Crdnt.h"
#include "game/logic_effects/LogicEffectOnMapTile.h"

class CardV3Define;
class OFTTrap;
struct EffectsUtilToActor;

namespace let_fire {
// A fresh copy of the neutral card, or none with one warning naming the key.
std::shared_ptr<CardV3Define> NeutralCard(const std::string& key);
// The first effect of the card's first trigger entry; none when the card has none.
EffectsUtilToActor* FirstEffect(CardV3Define& card);
// Fires the card from `from` at `to` with no user; zone-bound firing skips a target outside the
// card's zone. Answers whether it fired.
bool FireFromCell(const std::shared_ptr<CardV3Define>& card, ::Crdnt from, ::Crdnt to, bool zoneBound);
}  // namespace let_fire

// StrParam "a-b": the range the thrown share of the cells within 5 is drawn from (30 to 40).
class LET_AcidFountain : public LogicEffectOnMapTile {
public:
    ::Crdnt percentRng{30, 40};

    void ParseParams(const Param3Types& p) override;
    void RunEffect() override;
    // The throw, 1.3 s after the spit starts.
    void RunAcidFountain();
};

class LET_AcidSputtering : public LogicEffectOnMapTile {
public:
    void ParseParams(const Param3Types& p) override { param = p; }
    void RunEffect() override;
};

// IntParam: the number of drops (below 1: one).
class LET_BlueFireSputtering : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// IntParam: the number of drops (below 1: one).
class LET_FireSputtering : public LogicEffectOnMapTile {
public:
    void RunEffect() override;
};

// StrParam "9Grids": the wide blast, else the cross; IntParam: the blast damage. The player is
// never hit by it.
class LET_FireMakeExplosion : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override { return GetValidTrap(c) != nullptr; }
    void RunEffect() override;
    // A small fire, else a fire, else a blue fire, else any fire of the cell.
    OFTTrap* GetValidTrap(::Crdnt c);
};

void RegisterSprayEffects();

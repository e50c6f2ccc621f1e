#pragma once
// The cell effects of the charging posts (plant, move, upgrade and its picker) and of the
// lightning spirits (plant, pull together, raise damage, explode, and the marked-enemy filter).
// StrParam names a post's template under "Prefabs/OnMapThings/SP/"; IntParam is how many times
// a post acts at once.
#include <memory>

#include "game/logic_effects/LogicEffectOnMapTile.h"

class HSV3ZoneCtrl;
class HighlightSliceV3;
class OFTChargingPile;

// A post from StrParam on a cell within 3 that holds no post and can be stepped into or hit;
// then it acts IntParam times.
class LET_PlantChargePile : public LogicEffectOnMapTile {
public:
    int triggerTimes = 0;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The player picks a cell within 3 of itself for the post on crdnt (held until the click); the
// post jumps there and acts IntParam times. With no cell to offer nothing is shown or held.
class LET_MoveChargePile : public LogicEffectOnMapTile, public std::enable_shared_from_this<LET_MoveChargePile> {
public:
    eng::Ref<OFTChargingPile> toMoveCP;
    eng::Ref<HSV3ZoneCtrl> movableZoneCtrl;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    void ConfirmedMoveTo(HighlightSliceV3* slice);
    void OnChargingPileMoveEndDo();
};

// The upgradable post on crdnt becomes the post of StrParam: the new template is loaded before
// the old post goes, so a template without a post keeps the old one. With IntParam above 0 the
// new post acts that many times (a mana post restoring one point less each time).
class LET_UpgradeChargePile : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// Opens the fight screen's upgrade picker for the upgradable post on crdnt with this record.
class LET_UpgradeChargePileUI : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// A spirit on a cell below 4 from the executor, of IntParam damage when above 0.
class LET_PlantLightningSpirit : public LogicEffectOnMapTile {
public:
    int triggerTimes = 0;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// With FloatParam above 0.9 a spirit first; then every spirit within IntParam of crdnt (crdnt
// itself left out) flies there along a path over any cell. StrParam, when given, is how far
// from the executor crdnt may be (else 3).
class LET_SuckLightningSpirits : public LogicEffectOnMapTile {
public:
    int placeDistance = 3;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The spirit on crdnt gains IntParam percent of its damage (half to even).
class LET_LSAddDmgPrcnt : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The spirit on crdnt explodes as "ec_lightningSpiritExp" of its damage + IntParam, and goes.
class LET_LSExplosion : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// A filter: a visible, mortal enemy holding the inductive mark.
class LET_LightningAttraction : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
};

void RegisterChargeSpiritEffects();

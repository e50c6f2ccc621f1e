#pragma once
// The cell effects that move creatures: two swap places (the player with an enemy by walking,
// the executor with the player or with the creature on the chosen cell by a blink), three make
// the player jump to the chosen cell and two make it step there. Every move is an act on the
// creatures' act managers, so the fight waits for it. A run object is dropped by its caller:
// whatever must happen after a wait or a landing keeps its own copy of the effect.
#include <memory>

#include "game/logic_effects/LogicEffectOnMapTile.h"

class Creature;

// The player walks onto the enemy on crdnt while the enemy walks onto the player's cell.
class LET_EnemyPosExchangeWalk : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
    void StartPosChange(Creature* player, Creature* enemy);
};

// After 0.7 s the executor and the player trade cells; fading copies of both stay behind.
class LET_TargetPosExchange : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
    void StartPosChange();
};

// After 0.1 s the executor trades cells with the creature on crdnt, which takes IntParam damage
// when above 0.
class LET_TargetPosExchangePlayer : public LogicEffectOnMapTile {
public:
    int damage = 0;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    void StartPosChange();
};

// The player jumps to an enterable cell within IntParam blocks of the executor (32 when IntParam
// is not above 0); with "la_c2A_landingAreaAddFireEX" the enemies round the landing get its state.
class LET_TransportTo : public LogicEffectOnMapTile {
public:
    int gridDist = 32;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    static void OnTransEnd();
};

// The jump of LET_TransportTo; on landing, the void-spike planter (made by name) leaves a spike on
// the cell jumped from when its own test accepts that cell.
class LET_TransportToLeaveVSpike : public LogicEffectOnMapTile {
public:
    static constexpr const char* kSpikePlanter = "LET_PlantVoidSpike";
    int gridDist = 32;
    ::Crdnt crdntOrg{0, 0};
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
    void LeaveVoidSpike();
};

// The player jumps onto a star lying on an enterable cell, at any distance.
class LET_TransportToStar : public LogicEffectOnMapTile {
public:
    int gridDist = 32;  // read, not used
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// The player steps onto crdnt. Any cell is offered; a cell the player cannot step into at release
// (something stands there) is refused then with one line, so two never share a cell.
class LET_WalkTo : public LogicEffectOnMapTile {
public:
    int gridDist = 32;  // not used
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// The player steps onto an enterable diagonal neighbour of the executor's cell (IntParam above 0:
// an enterable cell up to IntParam along a diagonal).
class LET_WalkToDiagonal : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

void RegisterMoveEffects();

#pragma once
// Cell effects of enemy cards that strengthen the enemy team: attack, defence, steps, healing,
// strike-back, cold shield, blue fire and cold turned into armour. The zone members reach every
// living enemy within a block distance of the cell the card's user stood on when it played; the
// caster is the enemy on the card's cell, and enemies acting after it in this round keep what
// they got into their next turn.
#include "game/logic_effects/LogicEffectOnMapTile.h"

class Enemy;

// amount;distance in StrParam (exactly two items, else the constructor values). A bad number is
// one error line, and the effect then admits no cell and does not run.
class LETZoneOnEnemies : public LogicEffectOnMapTile {
public:
    int amount = 1;
    int distance = 4;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;

protected:
    LETZoneOnEnemies(int amountDefault, int distanceDefault) : amount(amountDefault), distance(distanceDefault) {}
    bool malformed = false;
    bool InZone(const Enemy* e) const;
    // The last living enemy standing on crdnt, if any.
    Enemy* Caster(const std::vector<Enemy*>& enemies) const;
    static bool ActsAfter(const Enemy* caster, const Enemy* e);
};

// up;distance (1;3): every matching attack preview of the enemies in the zone, but the one on
// the card's cell, grows by up in one addition keyed by the class name.
class LET_AttUpInZone : public LETZoneOnEnemies {
public:
    LET_AttUpInZone() : LETZoneOnEnemies(1, 3) {}
    void RunEffect() override;
};

class LET_BlueFireInZone : public LETZoneOnEnemies {
public:
    LET_BlueFireInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_ColdShieldInZone : public LETZoneOnEnemies {
public:
    LET_ColdShieldInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_ColdToArmorInZone : public LETZoneOnEnemies {
public:
    LET_ColdToArmorInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_DefenseAndStepInZone : public LETZoneOnEnemies {
public:
    LET_DefenseAndStepInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_DefenseInZone : public LETZoneOnEnemies {
public:
    LET_DefenseInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_HealingInZone : public LETZoneOnEnemies {
public:
    LET_HealingInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

class LET_StrikeBackInZone : public LETZoneOnEnemies {
public:
    LET_StrikeBackInZone() : LETZoneOnEnemies(1, 4) {}
    void RunEffect() override;
};

// IntParam, raised by the enemy damage difficulty, as defence for every living enemy.
class LET_DefenseSelfAndTeammate : public LogicEffectOnMapTile {
public:
    bool IsThisPosValid(::Crdnt) override { return true; }
    void RunEffect() override;
};

// Every living enemy receives strike-back of IntParam, as a card's effect from the executor.
class LET_StrikeBackAllTeam : public LogicEffectOnMapTile {
public:
    int buffEff = 1;
    void ParseParams(const Param3Types& p) override;
    bool IsThisPosValid(::Crdnt c) override;
    void RunEffect() override;
};

// A plus its share of the "dif_enemyDmg" difficulty at the profile's level, half to even.
int EnemyDmgDifficultyRaise(int amount);

void RegisterEnemyZoneEffects();

#pragma once
// The enemy fly attacks: the enemy chooses a landing cell within its flight radius from which
// its attack pattern reaches the cell it wants to hit (preferring the cell farthest, by walk
// cost, from its teammates), flies there and releases its own attack carrier on landing. The
// card's own carrier is always discarded. Without an attack cell it flies to the free cell
// nearest its target by walk and releases nothing.
#include <string>
#include <vector>

#include "game/behaviour_series/AAS_CardPathMoveAttacks.h"

class Enemy;

class AAS_MvAP_EnemyFlyAttackBase : public AAS_MvAP_CardMoveBase {
public:
    int distance = 3;
    AAMoveTo::ESRMoveAnimStyle GetMoveAnimStyle() override { return AAMoveTo::ESRMoveAnimStyle::MidJump; }
    bool ShouldForceRefreshToMove() override { return true; }
    // An integer: the flight radius.
    void ParseStrParams(const std::string& strParams) override;
    void RunActSeries() override;
    void DealMeetObstacle(OnFloorThing* theObstacle) override;
    void EndSeries() override;

protected:
    virtual std::vector<Crdnt> AttackPattern(Crdnt stand) const = 0;
    virtual const char* AttackCardKey() const = 0;
    virtual const char* TileAnimPath() const = 0;

private:
    void MakeOwnCarrier(Enemy* enemy, Crdnt target);
};

class AAS_MvAP_DarkKnightFlyAttack : public AAS_MvAP_EnemyFlyAttackBase {
protected:
    std::vector<Crdnt> AttackPattern(Crdnt stand) const override;
    const char* AttackCardKey() const override { return "ec_att_dist2"; }
    const char* TileAnimPath() const override { return "Prefabs/ActionAnimEffectOnTile/FeiQiang"; }
};

class AAS_MvAP_EnemyFlyAttack : public AAS_MvAP_EnemyFlyAttackBase {
protected:
    std::vector<Crdnt> AttackPattern(Crdnt stand) const override;
    const char* AttackCardKey() const override { return "ec_att"; }
    const char* TileAnimPath() const override { return "Prefabs/ActionAnimEffectOnTile/Slash"; }
};

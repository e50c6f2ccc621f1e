#pragma once
// The walk-and-attack enemy's kinds: the bear boss, which picks its swipe or its roar by the
// player's place and its own missing health; the tree man, which always holds its two fixed
// attack cards; and the slime, which escapes instead of acting once it has been alive more turns
// than its threshold allows.
#include <nlohmann/json_fwd.hpp>

#include "game/behaviour_series/EnemyWalkNAttack.h"

class EnemyBossBear : public EnemyWalkNAttack {
public:
    std::optional<UsableBSActInfo> PickToUseAttAct(const std::vector<UsableBSActInfo>* list) override;
};

class EnemyTreeMan : public EnemyWalkNAttack {
public:
    void GenAllAttackActions() override;
    // Of two or more usable attacks, the first (its claw when both are usable).
    std::optional<UsableBSActInfo> PickToUseAttAct(const std::vector<UsableBSActInfo>* list) override;
};

class EnemySlimeX : public EnemyWalkNAttack {
public:
    int EscapeAfterNRound = 5;
    // Set to 1 at play start and grown by one after each turn the slime acts.
    int aliveRoundCnt = 0;

    void RefreshOnPlayStart() override;
    void DoActionInMyTurn() override;
    void EndMyTurn() override;

private:
    bool actingThisTurn = false;
};

// The kinds' components by class name, with their template fields.
void RegisterWalkNAttackComponents();

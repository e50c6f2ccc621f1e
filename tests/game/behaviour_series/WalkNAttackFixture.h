#pragma once
// The small fight of SeriesFixture without its two plain enemies, with the shipped attack,
// support and state definitions, the enemy moves of tests/data/behaviour_series and its enemy
// templates (a warrior, an auxiliary, a summoner, the bear, the tree man and the slime).
#include <string>

#include "game/behaviour_series/WalkNAttackKinds.h"
#include "SeriesFixture.h"

class WalkNAttackFixture : public SeriesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The enemy of tests/data/behaviour_series/Prefabs/Enemies/<name> on the cell, started for
    // play, at full health.
    template <class T = EnemyWalkNAttack>
    T* Spawn(const std::string& name, Crdnt at) {
        return dynamic_cast<T*>(SpawnWalker(name, at));
    }
    // Starts the enemy's turn and steps until it has ended; answers whether it did.
    bool RunTurn(Enemy* e, int maxFrames = 1200);
    // A thing no one may enter.
    OnFloorThing* Wall(Crdnt at);
    // The card of that definition key in the list, or null.
    static EnemyWalkNAttack::BSCardPtr CardOf(const std::vector<EnemyWalkNAttack::BSCardPtr>& list,
                                              const std::string& key);

private:
    EnemyWalkNAttack* SpawnWalker(const std::string& name, Crdnt at);
};

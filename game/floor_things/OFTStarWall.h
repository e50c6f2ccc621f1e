#pragma once
// The star wall: a wall raised by an effect. An enemy thrown against it takes
// ExtraImpactDmgToEnemy more impact damage (a thrown player none; the impact act reads both), and
// when it breaks it may leave a star, which then stays one round longer.
#include "game/floor_things/OFTTrap.h"

class OFTStarWall : public OFTTrap {
public:
    static constexpr const char* kTemplate = "Prefabs/OnMapThings/SP/StarWall";

    int ExtraImpactDmgToEnemy = 6;
    int ChangeToStarPercent = 20;

    int GetDispIntVal1() override { return ExtraImpactDmgToEnemy; }
    // Only the call that destroys the wall rolls for the star.
    void DestroyMe() override;
};

#pragma once
// STAND-INS for the floor things whose presence the card refreshers and usable filters read:
// the lightning spirit, the star light (ultra or not), the small fire and the charging post with
// its charge range. They carry only what the cards read; the floor-things subsystem replaces
// them with the real things.
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/OnFloorThing.h"

class OFTLightningSpirit : public OnFloorThing {};

class OFTStar : public OnFloorThing {
public:
    bool isUltraStar = false;
};

class TrapSmallFire : public OFTTrap {};

class OFTChargingPile : public OnFloorThing {
public:
    int ChargeRng = 1;
    // One cell further with the artifact "la_c2B_CPDist".
    int GetChargeRng() const { return ChargeRng + (RunQueries::HasThisLA("la_c2B_CPDist") ? 1 : 0); }
};

#pragma once
// The floor things whose presence the card refreshers and usable filters read. The star light
// and the small fire are the real things (their own headers); the lightning spirit and the
// charging post with its charge range are STAND-INS that carry only what the cards read (the
// fires and the wasp tell them apart by kind), until the floor-things subsystem brings them.
#include "game/creatures/RunQueries.h"
#include "game/floor_things/OFTStar.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/TrapFires.h"
#include "game/map/OnFloorThing.h"

class OFTLightningSpirit : public OnFloorThing {};

class OFTChargingPile : public OnFloorThing {
public:
    int ChargeRng = 1;
    // One cell further with the artifact "la_c2B_CPDist".
    int GetChargeRng() const { return ChargeRng + (RunQueries::HasThisLA("la_c2B_CPDist") ? 1 : 0); }
};

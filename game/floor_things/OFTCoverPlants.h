#pragma once
// STAND-IN for the cover plants: the bush only as a kind to tell apart (a falling apple never
// lands in one). Its hiding rules come with the cover plants.
#include "game/map/OnFloorThing.h"

class OFTShrub : public OnFloorThing {};

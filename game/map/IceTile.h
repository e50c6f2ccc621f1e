#pragma once
// STAND-IN for the ice floor kind: the walking cost models only test for the type (a small
// surcharge steers careful walkers around ice). The floor kinds replace it.
#include "game/map/FloorTile.h"

class IceTile : public FloorTile {};

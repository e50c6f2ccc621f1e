#pragma once
// STAND-IN for the earlier layer's tile attacks until they land: the launcher launches nothing
// and answers no attack object (a behaviour may wait on one).
#include "engine/core/GameObject.h"
#include "game/behaviour_series/ActorBehavior.h"

class OnFloorThing;

enum class ETargetPosAttDispStyle { Empty = 3 };

// An earlier-layer tile attack on the grid; gone once it has hit.
class TileAttack : public eng::Component {};

struct TileAttackLauncher {
    static TileAttack* LaunchTargetPosAttack(ETargetPosAttDispStyle, Crdnt, OnFloorThing*, const ParamAttExeDefine&) {
        return nullptr;
    }
};

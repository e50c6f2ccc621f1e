#pragma once
// STAND-IN for the earlier layer's tile attacks until they land: the launcher hands the attack to
// a hook (unset: nothing is launched) and answers the attack object, which a behaviour may wait on.
#include <functional>

#include "engine/core/GameObject.h"
#include "game/behaviour_series/ActorBehavior.h"

class OnFloorThing;

enum class ETargetPosAttDispStyle { Empty = 3 };

// An earlier-layer tile attack on the grid; gone once it has hit.
class TileAttack : public eng::Component {};

struct TileAttackLauncher {
    static inline std::function<TileAttack*(ETargetPosAttDispStyle, Crdnt, OnFloorThing*, const ParamAttExeDefine&)>
        LaunchHook;
    static TileAttack* LaunchTargetPosAttack(ETargetPosAttDispStyle style, Crdnt startCrdnt, OnFloorThing* attacker,
                                             const ParamAttExeDefine& exe) {
        return LaunchHook ? LaunchHook(style, startCrdnt, attacker, exe) : nullptr;
    }
};

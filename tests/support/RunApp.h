#pragma once
// The application as a run needs it, after a (re)start: the configuration cleared, the map,
// fight, run and path-map components (with the node kinds) registered, the board's edge, the seeded random source, and the
// game-wide controller (which loads the configuration again).
#include <cstdint>

#include "engine/core/Random.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GamePlayCtrl.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FightComponents.h"
#include "game/map/MapComponents.h"
#include "support/GridComponents.h"
#include "game/run/NormalModeCtrl.h"
#include "game/run/PathMapV3Ctrl.h"

inline GamePlayCtrl* StartRunApp(uint64_t seed) {
    GameAPPGlobal::Clear();
    RegisterGridComponents();
    RegisterFightComponents();
    NormalModeCtrl::RegisterComponent();
    PathMapV3Ctrl::RegisterComponents();
    GridMapUtils::SetMapEdge({0, 7}, {0, 7});
    eng::Random::InitState(seed);
    return GamePlayCtrl::Instance();
}

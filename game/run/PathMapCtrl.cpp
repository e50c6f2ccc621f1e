/*
 * Sets the path map's movement switch and logs each call.
 */
#include "game/run/PathMapCtrl.h"

#include "engine/core/Log.h"

void PathMapCtrl::SetCanMove(bool canMove) {
    canOpMove = canMove;
    eng::Log::Info(std::string("Path Map Can Move:") + (canMove ? "True" : "False"));
}

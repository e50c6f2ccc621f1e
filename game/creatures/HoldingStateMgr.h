#pragma once
// STAND-IN: the holding-state manager lives with the holding states.
#include "game/holding_states/HoldingStateMgr.h"

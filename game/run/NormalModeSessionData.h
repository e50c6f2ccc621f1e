#pragma once
// The run state of the normal mode, as the run controller holds it.
#include "game/run/GameSessionData.h"

class NormalModeSessionData : public GameSessionData {};

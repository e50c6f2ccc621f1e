#pragma once
// The run state of the normal mode, as the run controller holds it.
#include "game/persistence/GameSessionData.h"

class NormalModeSessionData : public GameSessionData {};

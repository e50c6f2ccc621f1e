/*
 * Forwards both clock readings straight to the engine's application service, keeping no state.
 */
#include "game/behaviour_series/TimeUtil.h"

#include "engine/services/Application.h"

int64_t TimeUtil::GetUnixTimestamp() { return eng::Application::UnixTimeSeconds(); }

int64_t TimeUtil::GetUnixTimestampMS() { return eng::Application::UnixTimeMilliseconds(); }

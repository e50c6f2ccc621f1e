/*
 * Stores a waiting effect's definition and countdown as JSON.
 */
#include "game/run/NextFightEffectRuntime.h"

#include "engine/core/Fields.h"

CG_RECORD(NextFightEffectRuntime, NFEDefine, Countdown)

#include "game/run/NextFightEffectDefines_SO.h"

#include "engine/core/Fields.h"

CG_RECORD_READ(NextFightEffectDefines_SO, NextFightEffectDefineList)

// The run state saves a waiting effect's definition with it.
CG_RECORD(NextFightEffect, Trend, NameKey)

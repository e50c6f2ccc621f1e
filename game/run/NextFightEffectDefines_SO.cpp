#include "game/run/NextFightEffectDefines_SO.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(NextFightEffect, Trend, NameKey)

CG_FROM_JSON_FIELDS(NextFightEffectDefines_SO, NextFightEffectDefineList)

// The run state saves a waiting effect's definition with it.
CG_TO_JSON_FIELDS(NextFightEffect, Trend, NameKey)

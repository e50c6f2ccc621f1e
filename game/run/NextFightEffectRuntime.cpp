#include "game/run/NextFightEffectRuntime.h"

#include "game/core/JsonHelper.h"

CG_TO_JSON_FIELDS(NextFightEffectRuntime, NFEDefine, Countdown)
CG_FROM_JSON_FIELDS(NextFightEffectRuntime, NFEDefine, Countdown)

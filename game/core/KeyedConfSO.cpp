#include "game/core/KeyedConfSO.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(KeyedConfSO, Key)

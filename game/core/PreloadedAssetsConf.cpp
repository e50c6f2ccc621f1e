#include "game/core/PreloadedAssetsConf.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(PreloadedAssetsConf, PreloadObjArr)

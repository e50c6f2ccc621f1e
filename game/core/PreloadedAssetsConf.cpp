/*
 * Reads a PreloadedAssetsConf from JSON through its PreloadObjArr field.
 */
#include "game/core/PreloadedAssetsConf.h"

#include "engine/core/Fields.h"

CG_RECORD_READ(PreloadedAssetsConf, PreloadObjArr)

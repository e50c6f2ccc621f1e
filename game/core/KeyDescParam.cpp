/*
 * Reads the Key and Desc of a KeyDescParam from JSON.
 */
#include "game/core/KeyDescParam.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(KeyDescParam, Key, Desc)

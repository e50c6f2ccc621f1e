/*
 * Defines the from_json overload that fills ClassName and StrParams.
 */
#include "game/creatures/CommClassWithStrParamsConf.h"

#include "game/core/JsonHelper.h"

CG_FROM_JSON_FIELDS(CommClassWithStrParamsConf, ClassName, StrParams)

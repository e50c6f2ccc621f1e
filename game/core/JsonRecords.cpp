#include "game/core/JsonRecords.h"

#include "engine/core/Fields.h"

CG_RECORD(Param3Types, StrParam, IntParam, FloatParam)
CG_RECORD_READ(KeyDescParam, Key, Desc)
CG_RECORD_READ(UniversalParam, StrParam, IntParam, FloatParam)
CG_RECORD_READ(WeightThing, KeyStr, IntVal, Weight)
CG_RECORD_READ(NameKeyThingWithWgtConf, LocalName, NameKey, Weight)
CG_RECORD_READ(CommClassWithStrParamsConf, ClassName, StrParams)
CG_RECORD_READ(CommClassWith3TypesParamConf, ClassName, Param)

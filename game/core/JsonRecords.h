#pragma once
// Loading the shared parameter records from configuration JSON (field names as in the records).
// Read with the one field reader: a missing field keeps its default; a field of the wrong kind,
// or a record that is not a JSON object, logs a warning and keeps the default.
#include <nlohmann/json_fwd.hpp>

#include "game/core/CommClassWith3TypesParamConf.h"
#include "game/core/CommClassWithStrParamsConf.h"
#include "game/core/Crdnt.h"
#include "game/core/KeyDescParam.h"
#include "game/core/NameKeyThingWithWgtConf.h"
#include "game/core/Param3Types.h"
#include "game/core/UniversalParam.h"
#include "game/core/WeightThing.h"

void from_json(const nlohmann::json& j, Param3Types& p);
void to_json(nlohmann::json& j, const Param3Types& p);
void from_json(const nlohmann::json& j, KeyDescParam& p);
void from_json(const nlohmann::json& j, UniversalParam& p);
void from_json(const nlohmann::json& j, WeightThing& p);
void from_json(const nlohmann::json& j, NameKeyThingWithWgtConf& p);
void from_json(const nlohmann::json& j, CommClassWithStrParamsConf& p);
void from_json(const nlohmann::json& j, CommClassWith3TypesParamConf& p);
// A cell is written [x, y], two whole numbers.

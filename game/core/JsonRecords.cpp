#include "game/core/JsonRecords.h"

#include <stdexcept>

#include "engine/core/Fields.h"

CG_RECORD(Param3Types, StrParam, IntParam, FloatParam)
CG_RECORD_READ(KeyDescParam, Key, Desc)
CG_RECORD_READ(UniversalParam, StrParam, IntParam, FloatParam)
CG_RECORD_READ(WeightThing, KeyStr, IntVal, Weight)
CG_RECORD_READ(NameKeyThingWithWgtConf, LocalName, NameKey, Weight)
CG_RECORD_READ(CommClassWithStrParamsConf, ClassName, StrParams)
CG_RECORD_READ(CommClassWith3TypesParamConf, ClassName, Param)

// A cell is written as {"x": .., "y": ..} (the saved stage data) and read from that or from
// [x, y] (configuration).
void from_json(const nlohmann::json& j, Crdnt& c) {
    if (j.is_object()) {
        Crdnt r = c;
        eng::ReadField(j, "Crdnt", "x", r.x);
        eng::ReadField(j, "Crdnt", "y", r.y);
        c = r;
        return;
    }
    // The field reader turns the throw into its warning and keeps the default cell.
    if (!j.is_array() || j.size() != 2 || eng::fields::Misfit<int>(j[0]) || eng::fields::Misfit<int>(j[1]))
        throw std::invalid_argument("expected [x, y] whole numbers, got " + j.dump());
    c = {j[0].get<int>(), j[1].get<int>()};
}

void to_json(nlohmann::json& j, const Crdnt& c) { j = {{"x", c.x}, {"y", c.y}}; }

// The configuration and template loaders: one JSON asset read as a record through the field
// reader, as a typed asset through the resource loader, and instantiated as a template.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace {

struct Row {
    std::string Key;
    int Weight = 1;
    float Chance = 0.5f;
    bool Enabled = true;
    std::vector<int> Levels;
    std::map<std::string, std::string> Texts;
    std::optional<double> Limit;
};
CG_RECORD_READ(Row, Key, Weight, Chance, Enabled, Levels, Texts, Limit)

struct Table {
    std::vector<Row> Rows;
    Row Default;
};
CG_RECORD_READ(Table, Rows, Default)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::SetUpOnce();
        eng::Resources::SetRoot(fuzz::Scratch() / "assets");
        eng::Resources::RegisterLoader<Table>([](const nlohmann::json& j, Table& t) { from_json(j, t); });
        return true;
    }();
    (void)ready;
    fuzz::WriteFile("assets/Conf/Table.json", std::string(reinterpret_cast<const char*>(data), size));
    eng::Resources::ClearCache();
    eng::Templates::ClearCache();
    (void)eng::Resources::Load<Table>("Conf/Table");
    if (eng::GameObject* go = eng::Templates::Instantiate("Conf/Table")) eng::DestroyImmediate(go);
    return 0;
}

/*
 * Registers the developer settings component by name, with a reader that fills its three fields
 * from the JSON keys spelled alike.
 */
#include "game/map/ModeDev.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"

void ModeDev::RegisterComponent() {
    eng::ComponentRegistry::Register<ModeDev>("ModeDev", [](ModeDev& c, const nlohmann::json& j) {
        eng::ReadField(j, "ModeDev", "UseDev", c.UseDev);
        eng::ReadField(j, "ModeDev", "DevChapterNo", c.DevChapterNo);
        eng::ReadField(j, "ModeDev", "DevStageNo", c.DevStageNo);
    });
}

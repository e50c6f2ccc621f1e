// The trap templates of the ice mine, the step-on damage traps, the status floors, the bubble and
// the drifting hazards: a negative damage, stacks or countdown counts as 0 and one past any fight
// (a count that would wrap when a state is given twice) as 9999, with one warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/OFTDriftingHazards.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TrapIceMine.h"
#include "game/floor_things/TrapPoisonBubble.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// Each row and value goes through one path: a JSON object with a single field is given to the
// component registry, the created component is read back through the row's typed getter, and the
// captured log is checked. The limits are thus tested where a template's fields are loaded, not by
// setting members directly.
class TrapTemplatesTest : public FightFixture {};

TEST_F(TrapTemplatesTest, ANegativeDamageOrCountdownCountsAsZeroWithOneWarning) {
    struct Row {
        const char* cls;
        const char* field;
        // The lambdas capture nothing, so they convert to plain function pointers. Each one casts
        // without a check, so the type it casts to must be the class that cls names; a mismatched
        // row would be undefined behaviour, not a failed test.
        int (*read)(eng::Component*);
    };
    const Row rows[] = {
        {"TrapIceMine", "DmgOnCenter", [](eng::Component* c) { return static_cast<TrapIceMine*>(c)->DmgOnCenter; }},
        {"TrapIceMine", "DmgOnSide", [](eng::Component* c) { return static_cast<TrapIceMine*>(c)->DmgOnSide; }},
        {"TrapSpike", "Damage", [](eng::Component* c) { return static_cast<TrapSpike*>(c)->Damage; }},
        {"TrapIceSlag", "Damage", [](eng::Component* c) { return static_cast<TrapIceSlag*>(c)->Damage; }},
        {"TrapVoidSpike", "Damage", [](eng::Component* c) { return static_cast<TrapVoidSpike*>(c)->Damage; }},
        {"TrapPoisonOnFloor", "Stacks", [](eng::Component* c) { return static_cast<TrapPoisonOnFloor*>(c)->Stacks; }},
        {"TrapSPPoison", "PoisonCD", [](eng::Component* c) { return static_cast<TrapSPPoison*>(c)->PoisonCD; }},
        {"TrapPoisonBubble", "PoisonCD", [](eng::Component* c) { return static_cast<TrapPoisonBubble*>(c)->PoisonCD; }},
        {"OFTMiasma", "PoisonStacks", [](eng::Component* c) { return static_cast<OFTMiasma*>(c)->PoisonStacks; }},
        {"OFTColdAir", "StopCnt", [](eng::Component* c) { return static_cast<OFTColdAir*>(c)->StopCnt; }},
        {"OFTSandDust", "LifeTime", [](eng::Component* c) { return static_cast<OFTSandDust*>(c)->LifeTime; }},
        {"OFTWasp", "Damage", [](eng::Component* c) { return static_cast<OFTWasp*>(c)->Damage; }},
        {"OFTWasp", "PoisonVal", [](eng::Component* c) { return static_cast<OFTWasp*>(c)->PoisonVal; }},
    };
    // Both ends are tried on each field: -4 is raised to 0 and the largest 32-bit int is lowered
    // to 9999. The text in said must match the warning's wording exactly.
    const struct {
        int given, kept;
        const char* said;
    } values[] = {{-4, 0, " is -4, below 0; counts as 0"}, {2147483647, 9999, " is 2147483647, above 9999; counts as 9999"}};
    for (const Row& r : rows)
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(r.cls) + "." + r.field + " " + std::to_string(v.given));
            // A new capture for each value, opened before the component is created, keeps the line
            // count from including warnings of earlier rows.
            LogCapture log(eng::LogLevel::Warning);
            eng::FieldScope scope("Trap_Bad");
            const nlohmann::json fields = {{r.field, v.given}};
            auto c = eng::ComponentRegistry::Create(r.cls, &fields);
            // Stops here on an unknown class name, since the getter below would dereference null.
            ASSERT_TRUE(c);
            EXPECT_EQ(r.read(c.get()), v.kept);
            // Together the two checks demand that the one captured line is the expected one, for
            // example "Trap_Bad: TrapSpike.Damage is -4, below 0; counts as 0".
            EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
            EXPECT_EQ(log.Count(std::string("Trap_Bad: ") + r.cls + "." + r.field + v.said), 1) << log.Joined();
        }
}

}  // namespace

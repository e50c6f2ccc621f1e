/*
 * Checks how configuration records are read from JSON: which fields may be absent, which values
 * are refused with a warning, and which defaults remain. Records are converted with nlohmann's
 * get, and warnings are counted through a log capture. The engine is reset around every test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/JsonRecords.h"
#include "support/LogCapture.h"

namespace {

class JsonRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Reset(); }
    void TearDown() override { eng::Engine::Reset(); }
};

TEST_F(JsonRecordsTest, Param3TypesFromConfiguration) {
    struct Case {
        const char* json;
        Param3Types expected;
        size_t warnings;
    };
    // Absent and null fields keep their defaults silently. A value of the wrong kind also leaves
    // the default but logs one warning, and the other fields are still read: IntParam "3" stays 0
    // while FloatParam becomes 1.5. A float field accepts the whole number 2, but an int field
    // refuses 2.5 instead of cutting it to 2, and refuses 5000000000 because it exceeds
    // 2147483647. The fractions used are exact in binary, so comparing with == is reliable.
    const std::vector<Case> cases = {
        {R"({"StrParam":"Fire","IntParam":3,"FloatParam":0.25})", {"Fire", 3, 0.25f}, 0},
        {R"({})", {}, 0},
        {R"(null)", {}, 0},
        {R"({"StrParam":null,"IntParam":-2})", {"", -2, 0}, 0},
        {R"({"FloatParam":2})", {"", 0, 2.0f}, 0},
        {R"({"IntParam":"3","FloatParam":1.5})", {"", 0, 1.5f}, 1},
        {R"({"IntParam":2.5})", {}, 1},
        {R"({"IntParam":5000000000})", {}, 1},
        {R"({"StrParam":7})", {}, 1},
        {R"([1,2,3])", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Created inside the loop so that each case counts only its own warnings.
        LogCapture log;
        Param3Types p = nlohmann::json::parse(c.json).get<Param3Types>();
        EXPECT_EQ(p, c.expected);
        EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), c.warnings);
    }
}

TEST_F(JsonRecordsTest, WeightedRowsAndHandlerRows) {
    auto j = nlohmann::json::parse(R"({
        "weights": [{"KeyStr":"Ch1_A","IntVal":2,"Weight":30}, {"KeyStr":"Ch1_B"}],
        "named": [{"LocalName":"Bat","NameKey":"bat"}, {"NameKey":"rat","Weight":5}],
        "act": {"ClassName":"ActPush","StrParams":"2;1"},
        "dealer": {"ClassName":"","Param":{"IntParam":4}},
        "tips": [{"Key":"KW_Burn","Desc":"KW_Burn_Desc"}],
        "universal": {"StrParam":"s","IntParam":9,"FloatParam":0.5}
    })");
    auto weights = j["weights"].get<std::vector<WeightThing>>();
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_EQ(weights[0].KeyStr, "Ch1_A");
    EXPECT_EQ(weights[0].IntVal, 2);
    EXPECT_EQ(weights[0].GetWeight(), 30);
    // The second row has no Weight, so this is the record's own default. It differs by type: the
    // named rows below fall back to 100.
    EXPECT_EQ(weights[1].GetWeight(), 1) << "a new WeightThing weighs 1";
    EXPECT_EQ(WeightThing::GetWeightArr(weights), (std::vector<int>{30, 1}));
    // The result is an optional, so callers must check it before using the weights.
    EXPECT_EQ(WeightThing::GetWeightArr({}), std::nullopt) << "nothing, not an empty array";

    auto named = j["named"].get<std::vector<NameKeyThingWithWgtConf>>();
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].LocalName, "Bat");
    EXPECT_EQ(named[0].GetWeight(), 100) << "a new NameKeyThingWithWgtConf weighs 100";
    EXPECT_EQ(named[1].GetWeight(), 5);

    auto act = j["act"].get<CommClassWithStrParamsConf>();
    EXPECT_TRUE(act.IsValidConf());
    EXPECT_EQ(act.StrParams, "2;1");
    auto dealer = j["dealer"].get<CommClassWith3TypesParamConf>();
    // Being readable and being valid are separate: this row parses, its Param holds 4, and it is
    // still not a usable configuration.
    EXPECT_FALSE(dealer.IsValidConf());
    EXPECT_EQ(dealer.Param.IntParam, 4);
    EXPECT_FALSE(CommClassWithStrParamsConf{}.IsValidConf());

    EXPECT_EQ(j["tips"].get<std::vector<KeyDescParam>>(), (std::vector<KeyDescParam>{{"KW_Burn", "KW_Burn_Desc"}}));
    EXPECT_EQ(j["universal"].get<UniversalParam>(), (UniversalParam{"s", 9, 0.5f}));
}

}  // namespace

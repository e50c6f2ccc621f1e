/*
 * Checks how records are read from and written to JSON field by field. The record macros supply
 * from_json and to_json for the sample types, and Read parses a text inside a named scope that
 * warnings then mention. LogCapture gathers those warnings, so each test compares both the values
 * and the number of lines. A bad field must cost one warning and nothing else of the record.
 */
#include "engine/core/Fields.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"

namespace {

enum class Kind { A = 0, B = 1 };

struct Inner {
    std::string Name = "none";
    int Count = 1;
};
CG_RECORD(Inner, Name, Count)

struct Sample {
    int I = 7;
    int64_t L = 8;
    float F = 0.5f;
    bool B = true;
    std::string S = "s";
    Kind K = Kind::A;
    std::vector<int> List{1, 2};
    std::optional<int> Opt;
    Inner Nested;
    std::vector<Inner> Rows;
    eng::Vec2 V{1, 2};
    eng::Color C{0.5f, 0.5f, 0.5f, 0.5f};
    std::set<int> Set{5};
};
CG_RECORD(Sample, I, L, F, B, S, K, List, Opt, Nested, Rows, V, C, Set)

Sample Read(const std::string& text) {
    Sample s;
    // Must be alive while from_json runs, because its name is the asset part of the warnings
    // checked below.
    eng::FieldScope scope("Configs/Sample");
    from_json(nlohmann::json::parse(text), s);
    return s;
}

}  // namespace

TEST(FieldsTest, GoodFieldsAreReadAndMissingOnesKeepDefaults) {
    LogCapture log(eng::LogLevel::Warning);
    // L is beyond 32 bits, F is given as a whole number, Set repeats the 2, and Nested and Rows
    // leave fields out. All of these are good input and must log nothing.
    Sample s = Read(R"({"I": -3, "L": 5000000000, "F": 2, "B": false, "S": "x", "K": 1, "List": [4],
                        "Opt": 9, "Nested": {"Name": "n"}, "Rows": [{"Count": 3}, {}], "V": [3, -4.5],
                        "C": [1, 0, 0], "Set": [2, 1, 2]})");
    EXPECT_EQ(s.I, -3);
    EXPECT_EQ(s.L, 5000000000);
    EXPECT_FLOAT_EQ(s.F, 2.0f);
    EXPECT_FALSE(s.B);
    EXPECT_EQ(s.S, "x");
    EXPECT_EQ(s.K, Kind::B);
    // The list replaces the default {1, 2} instead of adding to it.
    EXPECT_EQ(s.List, std::vector<int>{4});
    EXPECT_EQ(s.Opt, 9);
    EXPECT_EQ(s.Nested.Name, "n");
    // A nested record that is given in part keeps its own defaults for the rest.
    EXPECT_EQ(s.Nested.Count, 1);
    ASSERT_EQ(s.Rows.size(), 2u);
    EXPECT_EQ(s.Rows[0].Count, 3);
    EXPECT_EQ(s.Rows[1].Name, "none");
    EXPECT_EQ(s.V, (eng::Vec2{3, -4.5f}));
    EXPECT_EQ(s.C, (eng::Color{1, 0, 0, 1}));  // alpha 1 when left out
    EXPECT_EQ(s.Set, (std::set<int>{1, 2}));
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    Sample d = Read("{}");
    EXPECT_EQ(d.I, 7);
    EXPECT_FALSE(d.Opt.has_value());
    EXPECT_EQ(d.List, (std::vector<int>{1, 2}));
}

TEST(FieldsTest, EachKindOfBadFieldKeepsItsDefaultWithOneWarningNamingAssetRecordAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each text breaks one field: wrong type, fraction for a whole number, value out of range
    // (5000000000 for int, 1e300 for float) or wrong shape. The second string is the name the
    // warning must carry, and for a nested field that is the inner record, Inner.Count.
    const Case cases[] = {
        {R"({"I": 2.5})", "Sample.I"},
        {R"({"I": "3"})", "Sample.I"},
        {R"({"I": 5000000000})", "Sample.I"},
        {R"({"I": true})", "Sample.I"},
        {R"({"F": "0.5"})", "Sample.F"},
        {R"({"F": 1e300})", "Sample.F"},
        {R"({"B": 1})", "Sample.B"},
        {R"({"S": 4})", "Sample.S"},
        {R"({"K": 1.5})", "Sample.K"},
        {R"({"List": 3})", "Sample.List"},
        {R"({"Nested": {"Count": "x"}})", "Inner.Count"},
        {R"({"Nested": 4})", "Sample.Nested"},
        {R"({"V": [1]})", "Sample.V"},
        {R"({"V": [1, "2"]})", "Sample.V"},
        {R"({"V": {"x": 1, "y": 2}})", "Sample.V"},
        {R"({"C": [1, 1]})", "Sample.C"},
        {R"({"Set": 5})", "Sample.Set"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of one line separate.
        LogCapture log(eng::LogLevel::Warning);
        // Position 1 is just after the opening brace: {"I": 2.5} becomes {"Opt": 1, "I": 2.5},
        // which puts a good field beside the bad one.
        Sample s = Read(std::string(c.json).insert(1, R"("Opt": 1, )"));
        Sample def;
        EXPECT_EQ(s.I, def.I) << c.json;
        EXPECT_FLOAT_EQ(s.F, def.F) << c.json;
        EXPECT_EQ(s.B, def.B) << c.json;
        EXPECT_EQ(s.K, def.K) << c.json;
        EXPECT_EQ(s.List, def.List) << c.json;
        EXPECT_EQ(s.Nested.Count, def.Nested.Count) << c.json;
        EXPECT_EQ(s.V, def.V) << c.json;
        EXPECT_EQ(s.C, def.C) << c.json;
        EXPECT_EQ(s.Set, def.Set) << c.json;
        EXPECT_EQ(s.Opt, 1) << c.json << ": the rest of the record still loads";
        ASSERT_EQ(log.lines.size(), 1u) << c.json << "\n" << log.Joined();
        EXPECT_NE(log.lines[0].second.find("Configs/Sample"), std::string::npos) << log.Joined();
        EXPECT_NE(log.lines[0].second.find(c.field), std::string::npos) << log.Joined();
    }
}

TEST(FieldsTest, ABadListElementIsDroppedAndTheOthersStay) {
    LogCapture log(eng::LogLevel::Warning);
    Sample s = Read(R"({"List": [1, "two", 3]})");
    EXPECT_EQ(s.List, (std::vector<int>{1, 3}));
    ASSERT_EQ(log.lines.size(), 1u);
    // The index is the element's place in the JSON array, not in the shortened result.
    EXPECT_NE(log.lines[0].second.find("Sample.List[1]"), std::string::npos) << log.Joined();
}

TEST(FieldsTest, WritingReadsBackTheSameRecord) {
    Sample s;
    // The values set here differ from the defaults, so a field lost in writing or reading would
    // show.
    s.I = 42;
    s.K = Kind::B;
    s.Opt = 3;
    s.Rows = {Inner{"a", 2}};
    s.V = {7, 8};
    s.C = {0.25f, 0.5f, 0.75f, 1};
    s.Set = {3, 4};
    nlohmann::json j;
    to_json(j, s);
    Sample back;
    from_json(j, back);
    EXPECT_EQ(back.I, 42);
    EXPECT_EQ(back.K, Kind::B);
    EXPECT_EQ(back.Opt, 3);
    ASSERT_EQ(back.Rows.size(), 1u);
    EXPECT_EQ(back.Rows[0].Name, "a");
    EXPECT_EQ(back.Rows[0].Count, 2);
    EXPECT_EQ(back.V, s.V);
    EXPECT_EQ(back.C, s.C);
    EXPECT_EQ(back.Set, s.Set);
}

namespace {
enum class Counted { Zero = 0, One = 1, Two = 2 };
// Gives the reader the number of values, so 0 to 2 are accepted and 3 is refused.
constexpr int CgEnumCount(Counted) { return 3; }
struct Holder {
    Counted C = Counted::One;
    std::shared_ptr<Inner> Shared;
    std::vector<std::shared_ptr<Inner>> Rows;
};
CG_RECORD_READ(Holder, C, Shared, Rows)
}  // namespace

TEST(FieldsTest, CountedEnumerationsRefuseOtherNumbersAndSharedRecordsRead) {
    LogCapture log(eng::LogLevel::Warning);
    eng::FieldScope scope("Configs/Holder");
    Holder h;
    from_json(nlohmann::json::parse(R"({"C": 3, "Shared": {"Count": 4}, "Rows": [null, {"Name": "b"}, 5]})"), h);
    // One is the default and not the zero value, so this shows the field was left alone.
    EXPECT_EQ(h.C, Counted::One);
    ASSERT_TRUE(h.Shared);
    EXPECT_EQ(h.Shared->Count, 4);
    ASSERT_EQ(h.Rows.size(), 2u);  // the 5 is dropped
    // A null row is good input and keeps its place as an empty pointer, unlike the 5, which is no
    // record.
    EXPECT_EQ(h.Rows[0], nullptr);
    EXPECT_EQ(h.Rows[1]->Name, "b");
    EXPECT_EQ(log.Count("Configs/Holder: Holder.C: not a value of the enumeration"), 1) << log.Joined();
    Holder two;
    from_json(nlohmann::json::parse(R"({"C": 2, "Shared": null})"), two);
    EXPECT_EQ(two.C, Counted::Two);
    EXPECT_FALSE(two.Shared);
}

/*
 * Checks the loading of JSON tables, whose rows stand in a list under "Items", into typed rows and
 * the lookups built on them. JsonConfigLoader reads a file once into TArr and then indexes these
 * rows by a primary key, one row per key, or by a foreign key, a list per key; JsonHelper turns
 * text into rows and back without a file. The tests use one small row type and the fixture tree,
 * and read the warnings through LogCapture, since bad input is reported in the log and not thrown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Resources.h"
#include "game/core/IKeyableRow.h"
#include "game/core/JsonConfigLoader.h"
#include "game/core/JsonHelper.h"
#include "support/LogCapture.h"

namespace {
// One field for each kind of key and a value to recognise the row by. Val starts at -1, which the
// tables do not use, so a field that was not read can be told from one that was.
struct TestRow : IKeyableRow {
    std::string Id;
    std::string Group;
    int Val = -1;
    std::string GetPrimaryKey() const override { return Id; }
    std::string GetFKey() const override { return Group; }
};
// Names the fields the JSON reading and writing goes through; a field left out of this list would
// keep its default.
CG_RECORD(TestRow, Id, Group, Val)

std::vector<int> Vals(const std::vector<std::shared_ptr<TestRow>>& rows) {
    std::vector<int> v;
    for (auto& r : rows) v.push_back(r->Val);
    return v;
}

// Points the resource root at the fixture tree and keeps provoked warnings off the test output;
// TearDown puts both back for the tests that follow.
class JsonTable : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(false);
        eng::Resources::SetRoot(std::string(CG_TEST_DATA) + "/config/tree");
    }
    void TearDown() override {
        eng::Log::SetStderrEnabled(true);
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Engine::Reset();
    }
};
}  // namespace

TEST_F(JsonTable, PrimaryKeyKeepsTheLaterRowAndForeignKeysKeepFileOrder) {
    JsonConfigLoader<TestRow> t;
    t.LoadConfToPrimaryKeyHashMap("Tables/rows.json");
    // The rows are already there from the line above, so this adds an index and does not append
    // the five rows again.
    t.LoadConfToFKeyHashMap("Tables/rows.json");
    EXPECT_EQ(Vals(t.TArr), (std::vector<int>{1, 2, 3, 4, 5}));

    ASSERT_TRUE(t.GetByPK("r1"));
    // "r1" stands in rows 1 and 3, and the later one wins.
    EXPECT_EQ(t.GetByPK("r1")->Val, 3);
    EXPECT_EQ(t.GetByPK("r4")->Val, 5);
    EXPECT_FALSE(t.GetByPK(""));  // rows without a key are not indexed
    EXPECT_FALSE(t.GetByPK("r9"));
    EXPECT_EQ(t.TPKHashMap.size(), 3u);

    ASSERT_TRUE(t.GetByFK("g1"));
    // The foreign key keeps both "r1" rows, as its lists are built from the rows and not from the
    // primary index. Row 5 has no group and is in neither list.
    EXPECT_EQ(Vals(*t.GetByFK("g1")), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Vals(*t.GetByFK("g2")), (std::vector<int>{2}));
    EXPECT_FALSE(t.GetByFK(""));
    EXPECT_FALSE(t.GetByFK("g9"));

    int sum = 0;
    t.ProcAllConfFields([&](TestRow& r) { sum += r.Val; });
    // 1 + 2 + 3 + 4 + 5 = 15: the walk goes over all loaded rows, including row 1, which the
    // primary index has dropped.
    EXPECT_EQ(sum, 15);
}

TEST_F(JsonTable, LoadedRowsStayUntilAReloadIsAsked) {
    JsonConfigLoader<TestRow> t;
    t.LoadConf("Tables/rows.json", false);
    t.LoadConfToPrimaryKeyHashMap("Tables/other.json");  // a different path: the rows stay
    EXPECT_EQ(t.TArr.size(), 5u);
    // The index is built from the rows already held, so a key from the other file is not found.
    EXPECT_FALSE(t.GetByPK("x"));
    // The true forces the reload, and the new rows replace the old ones: one row with 9, not six.
    t.LoadConf("Tables/other.json", true);
    EXPECT_EQ(Vals(t.TArr), (std::vector<int>{9}));
}

TEST_F(JsonTable, UnreadableTablesWarnAndStayEmpty) {
    struct Case {
        const char* path;
        const char* warning;
    } cases[] = {
        {"Tables/missing.json", "can not get config :Tables/missing.json"},
        {"Tables/no_items.json", "can not get config :Tables/no_items.json"},
        {"Tables/empty.json", "empty config :Tables/empty.json"},
    };
    for (auto& c : cases) {
        LogCapture log(eng::LogLevel::Warning);
        JsonConfigLoader<TestRow> t;
        t.LoadConfToPrimaryKeyHashMap(c.path);
        t.LoadConfToFKeyHashMap(c.path);
        // Two warnings, one for each call: a failed load leaves no rows, so the second call tries
        // the file again. A file without "Items" is reported like a missing one.
        EXPECT_EQ(log.Count(c.warning), 2) << c.path << "\n" << log.Joined();
        EXPECT_TRUE(t.TArr.empty()) << c.path;
        EXPECT_TRUE(t.TPKHashMap.empty() && t.TFKHashMap.empty()) << c.path;
    }
}

// A bad field keeps its default and a row that is not an object is dropped, each with one
// warning naming the table; the rest of the table loads.
TEST_F(JsonTable, BadFieldsAndRowsOnlyLoseThemselves) {
    LogCapture log(eng::LogLevel::Warning);
    JsonConfigLoader<TestRow> t;
    t.LoadConfToPrimaryKeyHashMap("Tables/wrong_kind.json");
    ASSERT_EQ(t.TArr.size(), 1u) << log.Joined();
    EXPECT_EQ(t.TArr[0]->Id, "x");
    EXPECT_EQ(t.TArr[0]->Val, -1);
    EXPECT_EQ(log.Count("Tables/wrong_kind.json: TestRow.Val: expected a whole number"), 1) << log.Joined();

    // The 7 is no object and is dropped. "b" stays but loses its 2.5, which is no whole number,
    // and keeps -1; "c" loads fully.
    auto rows = JsonHelper::FromJson<TestRow>(R"({"Items": [7, {"Id": "b", "Val": 2.5}, {"Id": "c", "Val": 3}]})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Id, "b");
    EXPECT_EQ((*rows)[0].Val, -1);
    EXPECT_EQ((*rows)[1].Val, 3);
    // One warning from the table above and two from this text, for the 7 and for the 2.5.
    EXPECT_EQ(log.lines.size(), 3u) << log.Joined();
}

TEST_F(JsonTable, HelperWrapsRowsInItemsBothWays) {
    std::vector<TestRow> rows(2);
    rows[0].Id = "a";
    rows[0].Val = 1;
    rows[1].Id = "b";
    rows[1].Group = "g";
    for (bool pretty : {false, true}) {
        auto text = JsonHelper::ToJson(rows, pretty);
        // Line breaks appear in the pretty form alone; both forms must read back to the same rows.
        EXPECT_EQ(text.find('\n') != std::string::npos, pretty);
        EXPECT_EQ(nlohmann::json::parse(text).size(), 1u);  // the wrapper has "Items" only
        auto back = JsonHelper::FromJson<TestRow>(text);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), 2u);
        EXPECT_EQ((*back)[0].Id, "a");
        EXPECT_EQ((*back)[0].Val, 1);
        EXPECT_EQ((*back)[1].Group, "g");
    }
    // Broken text and a bare list without the "Items" wrapper both give null, which differs from a
    // valid table without rows.
    EXPECT_FALSE(JsonHelper::FromJson<TestRow>("not json"));
    EXPECT_FALSE(JsonHelper::FromJson<TestRow>("[1, 2]"));
    // An empty object is still a row, with all fields at their defaults.
    EXPECT_EQ(JsonHelper::FromJson<TestRow>(R"({"Items": [{}]})")->at(0).Val, -1);
}

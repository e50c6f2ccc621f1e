// Damaged or edited boot-time assets: every error of the JSON library is one log line naming
// the file, the asset counts as missing (or the field keeps its default), and the boot goes on.
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/services/Localization.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Fixture for tests that write their own asset folder. Each test calls UseAssets() first, then
// writes files with Asset(), and counts the captured log lines with LinesNaming().
class AssetsOutsideTest : public ServicesTest {
protected:
    // Must run before Asset(): until then the member path is empty, and an asset would be written
    // relative to the working directory.
    void UseAssets() {
        assets = dir / "assets";
        fs::create_directories(assets);
        Resources::SetRoot(assets);
    }
    void Asset(const std::string& name, const std::string& text) const { WriteAll(assets / name, text); }
    // Counts captured lines of Warning level or above that contain the text. A line adds one
    // however often the text occurs in it. The comparison relies on the log levels being ordered
    // by severity.
    int LinesNaming(const std::string& part) const {
        int n = 0;
        for (auto& [l, t] : lines) n += l >= LogLevel::Warning && t.find(part) != std::string::npos;
        return n;
    }
    fs::path assets;
};

// 100,000 arrays inside each other, 200,000 characters in all. Every bracket is closed, so the
// nesting depth is the one thing a reader can object to.
const std::string kDeep = std::string(100'000, '[') + std::string(100'000, ']');

TEST_F(AssetsOutsideTest, EveryJsonErrorIsOneLineAndAMissingAsset) {
    UseAssets();
    struct Case {
        const char* name;
        std::string text;
        bool reads;
    };
    const std::vector<Case> cases = {
        {"Good", R"({"a": 1})", true},
        {"Syntax", R"({"a": 1,)", false},
        {"NumberTooLarge", R"({"a": 1e999})", false},
        {"NegativeTooLarge", R"({"a": [-1e400]})", false},
        {"Deep", R"({"a": )" + kDeep + "}", false},
        {"BadUtf8", "{\"a\": \"\xff\xfe\"}", false},
        {"Empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Asset(std::string(c.name) + ".json", c.text);
        // The capture is emptied for each case, so the count below belongs to this load alone.
        lines.clear();
        EXPECT_EQ(Resources::LoadJson(c.name).has_value(), c.reads);
        // Exactly one line is wanted, so an error reported by two layers fails here just as a
        // silent one does.
        EXPECT_EQ(LinesNaming(std::string(c.name) + ".json"), c.reads ? 0 : 1);
    }
}

TEST_F(AssetsOutsideTest, ATemplateWithFieldsOfTheWrongKindBuildsWithDefaultsAndAnUnreadableOneIsNotMade) {
    UseAssets();
    struct Case {
        const char* name;
        std::string text;
        bool builds;
        int lines;  // warnings and errors naming the template
    };
    // A wrong kind of value costs just that field or component, and the object is still built. The
    // two cases marked false fail while the text is being parsed, so there is nothing to build
    // from.
    const std::vector<Case> cases = {
        {"NameNumber", R"({"name": 5})", true, 1},
        {"ActiveText", R"({"active": "yes"})", true, 1},
        {"ChildNameList", R"({"children": [{"name": ["x"]}]})", true, 1},
        {"ChildActiveNumber", R"({"children": [{"active": 2}]})", true, 1},
        // The type's warning, then the component without a type is skipped.
        {"ComponentTypeNumber", R"({"components": [{"type": 7}]})", true, 2},
        {"ComponentNotObject", R"({"components": [3]})", true, 1},
        {"PositionText", R"({"position": ["a", "b"]})", true, 1},
        {"HugeNumber", R"({"rotation": 1e999})", false, 1},
        {"DeepChildren",
         [] {
             // Each of the 5,000 rounds opens an object and an array, so the innermost braces sit
             // 10,000 containers deep. The second loop closes them all, which keeps the text well
             // formed.
             std::string t;
             for (int i = 0; i < 5000; ++i) t += R"({"children": [)";
             t += "{}";
             for (int i = 0; i < 5000; ++i) t += "]}";
             return t;
         }(),
         false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Asset(std::string("Prefabs/") + c.name + ".json", c.text);
        lines.clear();
        GameObject* go = Templates::Instantiate(std::string("Prefabs/") + c.name);
        EXPECT_EQ(go != nullptr, c.builds);
        EXPECT_EQ(LinesNaming(c.name), c.lines);
        if (go) DestroyImmediate(go);
        if (!c.builds) continue;
        // Built again from the text read once, it says nothing more; read again, it does.
        DestroyImmediate(Templates::Instantiate(std::string("Prefabs/") + c.name));
        // The capture was not cleared since the first build, so an unchanged total means the
        // second build logged nothing.
        EXPECT_EQ(LinesNaming(c.name), c.lines);
        // Dropping the cache makes the next build read the text again and repeat its warnings:
        // ComponentTypeNumber goes from 2 lines to 4.
        Templates::ClearCache();
        DestroyImmediate(Templates::Instantiate(std::string("Prefabs/") + c.name));
        EXPECT_EQ(LinesNaming(c.name), 2 * c.lines);
    }
    Asset("Prefabs/Fine.json", R"({"name": "Fine", "children": [{"name": "Kid"}]})");
    GameObject* go = Templates::Instantiate("Prefabs/Fine");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Fine");
}

TEST_F(AssetsOutsideTest, LanguageTablesOfTheWrongKindKeepTheirDefaults) {
    UseAssets();
    // The entry with a numeric name and the bare string give no usable name and are dropped. The
    // other three stay in their order, English with its numeric code ignored.
    Asset("Localization/Languages.json", R"({"Languages": [
        {"Name": "English", "Code": 5, "Font": ["Latin"]},
        {"Name": 12},
        "French",
        {"Name": "Deutsch", "Code": "de"},
        {"Name": "Broken", "Code": "xx"}
    ]})");
    // Of the three values just ui_ok is a string; the other two make up the "2 entries" of the
    // warning.
    Asset("Localization/English.json", R"({"ui_ok": "OK", "ui_num": 5, "ui_obj": {"a": 1}})");
    Asset("Localization/Deutsch.json", R"({"ui_ok": 1e999})");
    Asset("Localization/Broken.json", R"({"ui_ok": )" + kDeep + "}");
    lines.clear();
    Localization::Reload();
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Deutsch", "Broken"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "");  // the wrong kind keeps the default
    EXPECT_EQ(Localization::Translate("ui_ok"), "OK");
    EXPECT_EQ(Localization::Translate("ui_num"), "ui_num");
    EXPECT_EQ(CountLines(LogLevel::Warning, "Localization/English: 2 entries"), 1);
    EXPECT_EQ(LinesNaming("Deutsch.json"), 1);
    EXPECT_EQ(LinesNaming("Broken.json"), 1);
    // A language whose table could not be read can still be chosen; its texts then show their
    // keys.
    ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(Localization::Translate("ui_ok"), "ui_ok");
}

}  // namespace

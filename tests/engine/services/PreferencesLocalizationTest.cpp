/*
 * Checks stored preferences and translated texts, mostly by writing a file, calling Reload() and
 * comparing the values and the captured log lines. Preferences must survive a reload, keep to
 * their types and follow the save folder. Localization reads a language list and then a text table
 * for each language, and a key without a text is shown as itself. Further tests cover tables
 * merged at run time, listeners for language changes, and lists that are missing, repetitive or
 * too long.
 */
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/services/SaveFile.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

using PreferencesTest = ServicesTest;

TEST_F(PreferencesTest, ValuesPersistPerTypeAndDelete) {
    // Nothing is stored yet, so the default passed in comes back.
    EXPECT_EQ(Preferences::GetString("LocalizationLanguage", "Chinese"), "Chinese");
    EXPECT_EQ(Preferences::GetInt("n", 7), 7);
    Preferences::SetString("LocalizationLanguage", "English");
    Preferences::SetInt("n", 3);
    Preferences::SetFloat("vol", 0.25f);
    Preferences::Reload();  // from the file from here on
    EXPECT_EQ(Preferences::GetString("LocalizationLanguage"), "English");
    EXPECT_EQ(Preferences::GetInt("n"), 3);
    EXPECT_EQ(Preferences::GetFloat("vol"), 0.25f);
    // A value of another type reads as the default.
    EXPECT_EQ(Preferences::GetInt("LocalizationLanguage", -1), -1);
    EXPECT_EQ(Preferences::GetString("n", "d"), "d");

    Preferences::DeleteKey("n");
    // Without reading the file again, a deletion made only in memory would pass too.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("n"));
    EXPECT_TRUE(Preferences::HasKey("vol"));
    Preferences::DeleteAll();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("vol"));
    EXPECT_FALSE(Preferences::HasKey("LocalizationLanguage"));
}

TEST_F(PreferencesTest, DamagedFileReadsAsEmptyAndEachFolderHasItsOwn) {
    // Not valid JSON, written where the preferences are kept; Reload() then has to read it.
    WriteAll(SaveFile::FullPath(Preferences::kFileName), "{ not json");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("n", 4), 4);
    EXPECT_EQ(CountLines(LogLevel::Error, "preferences file"), 1);
    Preferences::SetInt("n", 1);  // replaces the damaged file
    // Changing the save folder is enough to change the preferences, without a Reload(). The new
    // folder has no "n" and gives the default 9, while the first still holds the 1.
    Application::SetSaveDir(dir / "other");
    EXPECT_EQ(Preferences::GetInt("n", 9), 9);
    Application::SetSaveDir(dir / "save");
    EXPECT_EQ(Preferences::GetInt("n", 9), 1);
}

using LocalizationTest = ServicesTest;

TEST_F(LocalizationTest, LanguagesCodesAndTranslations) {
    // The list keeps the order of the language file, and its first entry is the current language
    // at the start.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "ChineseS", "ChineseT", "Japanese"}));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    struct Case {
        const char* language;
        const char* code;
        const char* quit;
    };
    for (Case c : {Case{"English", "en", "Quit"}, Case{"ChineseS", "zh-CN", "退出"}, Case{"ChineseT", "zh-TW", "退出"},
                   Case{"Japanese", "ja", "終了"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
        EXPECT_EQ(Localization::CurrentLanguageCode(), c.code);
        EXPECT_EQ(Localization::Translate("ui_quit"), c.quit);
        // A missing text would come back as its key, so a different result proves that each table
        // has this entry.
        EXPECT_NE(Localization::Translate("ui_saveFileUseCopyback"), "ui_saveFileUseCopyback");
    }
    // Simplified and Traditional tables differ where the scripts do.
    Localization::SetCurrentLanguage("ChineseS");
    std::string simplified = Localization::Translate("ui_continue");
    Localization::SetCurrentLanguage("ChineseT");
    EXPECT_NE(Localization::Translate("ui_continue"), simplified);
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndOneWarning) {
    EXPECT_EQ(Localization::Translate("ui_noSuchText"), "ui_noSuchText");
    EXPECT_EQ(Localization::Translate("ui_noSuchText"), "ui_noSuchText");
    // Two lookups, one warning: a missing key is reported once for each table.
    EXPECT_EQ(CountLines(LogLevel::Warning, "ui_noSuchText"), 1);
    EXPECT_FALSE(Localization::HasTranslation("ui_noSuchText"));
    Localization::SetCurrentLanguage("Japanese");
    Localization::Translate("ui_noSuchText");
    EXPECT_EQ(CountLines(LogLevel::Warning, "ui_noSuchText"), 2);  // once more for the other table
}

TEST_F(LocalizationTest, ChangeEventFiresOnlyOnARealChange) {
    int calls = 0;
    std::string seen;
    // The listener holds references to locals of this test, so it has to be removed before they go
    // out of scope.
    int id = Localization::AddLanguageChangedListener([&] {
        ++calls;
        seen = Localization::CurrentLanguage();
    });
    // Choosing the current language succeeds but raises no event.
    EXPECT_TRUE(Localization::SetCurrentLanguage("English"));  // already current
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Localization::SetCurrentLanguage("ChineseT"));
    EXPECT_EQ(calls, 1);
    // The listener asked for the language during the call, so the change is complete before
    // listeners run.
    EXPECT_EQ(seen, "ChineseT");
    // An unknown language is refused, and the current one stays.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "ChineseT");
    Localization::RemoveLanguageChangedListener(id);
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, AMergedTableUpdatesAndAddsKeysAndAShortRowKeepsTheRest) {
    const std::string known = "ui_mergeKnown";
    // Gives the key a text in both languages before the listener is added, so the second merge has
    // something to update and something to leave alone.
    ASSERT_TRUE(Localization::MergeTable("Key,English,ChineseS\n" + known + ",old,旧\n", ',', "first"));
    int refreshed = 0;
    int id = Localization::AddLanguageChangedListener([&] { ++refreshed; });
    // Columns by name or code, quoted cells, a key with a comma and a line break, a short row,
    // and a column of no language.
    const std::string table =
        "Notes,Key,English,zh-CN\n"
        "x," + known + ",new\n"
        "y,ui_mergeAdded,\"a, \"\"b\"\"\nc\",加\r\n"
        "z,,ignored,ignored\n";
    // The columns are Notes, Key, English and zh-CN, the last being the code of ChineseS. Row x
    // has 3 cells for 4 columns, so only its English text changes. In row y the quotes protect the
    // comma and the line break, and a doubled quote becomes one. Row z has an empty key.
    ASSERT_TRUE(Localization::MergeTable(table, ',', "second"));
    EXPECT_EQ(Localization::Translate(known), "new");
    EXPECT_EQ(Localization::Translate("ui_mergeAdded"), "a, \"b\"\nc");
    EXPECT_EQ(CountLines(LogLevel::Warning, "second: 1 rows have fewer cells"), 1);
    Localization::SetCurrentLanguage("ChineseS");
    EXPECT_EQ(Localization::Translate(known), "旧");  // the short row left it
    EXPECT_EQ(Localization::Translate("ui_mergeAdded"), "加");
    // The one call comes from the change to ChineseS; the merge before it raised none.
    EXPECT_EQ(refreshed, 1);
    // Calls the listeners although the language stays the same.
    Localization::RefreshAll();
    EXPECT_EQ(refreshed, 2);
    // Without a "Key" column nothing is merged.
    EXPECT_FALSE(Localization::MergeTable("Name,English\n" + known + ",lost\n", ',', "third"));
    EXPECT_EQ(CountLines(LogLevel::Error, "third: no \"Key\" column"), 1);
    // The refused merge left the earlier text in place.
    EXPECT_EQ(Localization::Translate(known), "旧");
    Localization::RemoveLanguageChangedListener(id);
}

TEST_F(LocalizationTest, WithoutTablesTextsShowTheirKeys) {
    // The folder does not exist, so there is no language list, and English remains as the only
    // language.
    Resources::SetRoot(dir / "empty-assets");
    Localization::Reload();
    EXPECT_EQ(Localization::Languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(Localization::Translate("ui_quit"), "ui_quit");
    EXPECT_EQ(CountLines(LogLevel::Error, "no language list"), 1);
}

// Damaged copies of the shipped language list: a language named many times is loaded once
// with one warning (a missing table is looked for once), and a list longer than any menu stops
// at its bound with one warning.
TEST_F(LocalizationTest, ALanguageListedManyTimesIsLoadedOnce) {
    // Works on copies, so the list can be replaced while the tables stay the real ones.
    const fs::path root = dir / "lang-assets";
    fs::create_directories(root / "Localization");
    for (const char* name : {"English", "ChineseS", "ChineseT", "Japanese"})
        fs::copy_file(fs::path(CG_TEST_ASSETS) / "Localization" / (std::string(name) + ".json"),
                      root / "Localization" / (std::string(name) + ".json"));
    auto list = [](const std::vector<std::string>& names) {
        nlohmann::json l = nlohmann::json::array();
        // The JSON library turns a braced list of pairs that each begin with a string into an
        // object, so every name becomes one entry with three fields.
        for (const auto& n : names) l.push_back({{"Name", n}, {"Code", "xx"}, {"Font", "Latin"}});
        return nlohmann::json{{"Languages", l}}.dump();
    };
    std::vector<std::string> many(10000, "Japanese");
    // English goes in front, and languages keep the order of their first mention, so the result is
    // English, then Japanese.
    many.insert(many.begin(), "English");
    std::vector<std::string> distinct;
    // None of these 100 names has a table. The first 64 are kept, and each of them is reported
    // once as missing its table, which gives 64 lines.
    for (int i = 0; i < 100; ++i) distinct.push_back("Lang" + std::to_string(i));
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> languages;
        const char* warning;
        // One line for each different language without a table, however often it is listed:
        // Klingon appears five times but counts once.
        int missingTableLines;
    } cases[] = {
        {"English three times", {"English", "ChineseS", "English", "English"}, {"English", "ChineseS"},
         "the language English is listed 3 times", 0},
        {"a missing table five times", {"English", "Klingon", "Klingon", "Klingon", "Klingon", "Klingon"},
         {"English", "Klingon"}, "the language Klingon is listed 5 times", 1},
        {"ten thousand times", many, {"English", "Japanese"}, "the language Japanese is listed 10000 times", 0},
        {"a hundred languages", distinct, std::vector<std::string>(distinct.begin(), distinct.begin() + 64),
         "more than 64 languages", 64},
    };
    Resources::SetRoot(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(root / "Localization" / "Languages.json", list(c.names));
        // Cleared between writing the list and reading it, so the counts cover a single Reload().
        lines.clear();
        Localization::Reload();
        EXPECT_EQ(Localization::Languages(), c.languages);
        EXPECT_EQ(CountLines(LogLevel::Warning, c.warning), 1);
        EXPECT_EQ(CountLines(LogLevel::Warning, "no text table"), c.missingTableLines);
        // Whatever is wrong with the list, it gets one line in all, not one for each repeated
        // entry.
        EXPECT_EQ(CountLines(LogLevel::Warning, "Localization/Languages"), 1);
        // The last language kept must be selectable, even where it has no table.
        ASSERT_TRUE(Localization::SetCurrentLanguage(c.languages.back()));
        Localization::Translate("ui_quit");
    }
}

TEST_F(LocalizationTest, FontsCoverLatinAndChineseScripts) {
    auto latin = Localization::FontFor("English");
    auto cjk = Localization::FontFor("Japanese");
    // The fonts come from system packages, so a machine without them skips the test instead of
    // failing it.
    if (!latin || !cjk) GTEST_SKIP() << "fonts-dejavu-core or fonts-wqy-microhei not installed";
    EXPECT_EQ(latin->filename(), "DejaVuSans.ttf");
    EXPECT_EQ(cjk->filename(), "wqy-microhei.ttc");
    // Japanese and Simplified Chinese share one font file.
    EXPECT_EQ(Localization::FontFor("ChineseS"), cjk);
}

}  // namespace

/*
 * Checks that texts are looked up by key and language from JSON tables, and that two components
 * apply the language when their object is enabled. JLocalization keeps its tables and current
 * language in static state and stores the language choice in the preferences. A test therefore
 * writes its tables, loads them, and only then looks up texts or enables a component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/Application.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/services/ServicesFixture.h"
#include "engine/ui/Canvas.h"
#include "game/core/JLocalization.h"
#include "game/core/LocalSpriteChanger.h"
#include "game/core/LocalizeText.h"
#include "support/LogCapture.h"

namespace {

class JLocalizationTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base fixture goes up first and comes down last, so JLocalization is reset while the
        // services are still there. Without the resets, tables and the cached language would carry
        // over to the next test.
        ServicesTest::SetUp();
        JLocalization::Reset();
    }
    void TearDown() override {
        JLocalization::Reset();
        ServicesTest::TearDown();
    }
    // Table resources in an assets root of their own.
    void Tables(const std::vector<std::pair<std::string, std::string>>& files) {
        // Names are relative to the assets root, the same form LoadAndInit takes, so this must run
        // before loading.
        for (auto& [name, text] : files) WriteAll(dir / "assets" / name, text);
        eng::Resources::SetRoot(dir / "assets");
    }
};

// The arrays run in parallel: a key's position selects its text in each language, so "count" at
// index 2 gives the third entry. The English text uses {{0}} twice to show that every occurrence
// is filled.
const char* kTable = R"({"Key": ["hello", "", "count", "dup"],
  "Chinese": ["你好", "空", "{{0}}个{{1}}", "第一"],
  "English": ["Hello", "empty", "{{0}} of {{1}}, {{0}}", "first"]})";

}  // namespace

TEST_F(JLocalizationTest, WithoutATableEveryTextIsNull) {
    // A failed lookup yields this visible marker, not an empty text or an error.
    EXPECT_EQ(JLocalization::GetLanText("hello"), "_null_");
}

TEST_F(JLocalizationTest, LooksUpTheTrimmedKeyInTheStoredLanguage) {
    Tables({{"Texts/a.json", kTable},
            {"Texts/b.json", R"({"Key": ["dup"], "Chinese": ["第二"], "English": ["second"]})"}});
    // Load order matters: "dup" is in both files, and the text from a.json stays.
    JLocalization::LoadAndInit({"Texts/a.json", "Texts/b.json"});
    // Nothing stored: the default language.
    EXPECT_EQ(JLocalization::GetUseLan(), "Chinese");
    EXPECT_EQ(JLocalization::GetLanText("  hello\t"), "你好");
    EXPECT_EQ(JLocalization::GetLanText("dup"), "第一");  // the first text of a key given twice
    EXPECT_EQ(JLocalization::GetLanText(""), "_null_");
    EXPECT_EQ(JLocalization::GetLanText("missing"), "_null_");

    // Writes the preference directly, behind JLocalization's back, so only GetUseLan(true) picks
    // it up. SetUseLan works the other way and writes the preference itself.
    eng::Preferences::SetString("LocalizationLanguage", "English");
    EXPECT_EQ(JLocalization::GetLanText("hello"), "你好");  // the cached language holds until reloaded
    EXPECT_EQ(JLocalization::GetUseLan(true), "English");
    EXPECT_EQ(JLocalization::GetLanText("hello"), "Hello");

    JLocalization::SetUseLan("Chinese");
    EXPECT_EQ(eng::Preferences::GetString("LocalizationLanguage"), "Chinese");
}

TEST_F(JLocalizationTest, PlaceholdersAreFilledByIndexAndANullParameterLeavesItsOwn) {
    Tables({{"Texts/a.json", kTable}});
    JLocalization::LoadAndInit({"Texts/a.json"});
    JLocalization::SetUseLan("English");
    // A parameter's position is its placeholder number. The null one still takes up position 1,
    // and its placeholder stays readable in the result.
    EXPECT_EQ(JLocalization::GetLanText("count", {std::string("five"), std::nullopt}), "five of {{1}}, five");
    EXPECT_EQ(JLocalization::GetLanText("count"), "{{0}} of {{1}}, {{0}}");
}

TEST_F(JLocalizationTest, ATableThatIsNotJsonIsOneLineAndAddsNothing) {
    // The text breaks off inside the array, and none.json is never written. Both get their own log
    // line, so a bad file does not stop the rest of the list from loading.
    Tables({{"Texts/bad.json", "{\"Key\": [\"hello\""}});
    LogCapture log(eng::LogLevel::Error);
    JLocalization::LoadAndInit({"Texts/bad.json", "Texts/none.json"});
    EXPECT_EQ(log.Count("not valid JSON"), 1);
    EXPECT_EQ(log.Count("missing"), 1);
    EXPECT_EQ(JLocalization::GetLanText("hello"), "_null_");
}

TEST_F(JLocalizationTest, LocalizeTextFillsItsTextWhenEnabled) {
    Tables({{"Texts/a.json", kTable}});
    JLocalization::LoadAndInit({"Texts/a.json"});
    auto* go = eng::GameObject::Create("Title");
    go->AddComponent<eng::RectTransform>();
    auto* text = go->AddComponent<eng::Text>();
    // Inactive while the component is added, so the key is already set when the first enabling
    // reads it.
    go->SetActive(false);
    go->AddComponent<LocalizeText>()->LocalizationKey = "hello";
    go->SetActive(true);
    EXPECT_EQ(text->text, "你好");
    go->SetActive(false);
    JLocalization::SetUseLan("English");
    EXPECT_EQ(text->text, "你好");  // a change shows at the next enabling
    go->SetActive(true);
    EXPECT_EQ(text->text, "Hello");
}

TEST_F(JLocalizationTest, SpriteChangerTakesTheLastMatchAndKeepsTheSpriteWithoutOne) {
    auto* go = eng::GameObject::Create("Logo");
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    go->AddComponent<eng::RectTransform>();
    auto* img = go->AddComponent<eng::Image>();
    // Each sprite has its own size, so the size checked at the end also tells which one was
    // applied.
    auto original = eng::Sprite::Solid(4, 4, eng::Color::White());
    auto chinese = eng::Sprite::Solid(8, 8, eng::Color::White());
    auto englishA = eng::Sprite::Solid(16, 8, eng::Color::White());
    auto englishB = eng::Sprite::Solid(32, 16, eng::Color::White());
    sr->sprite = original;
    img->sprite = original;
    go->SetActive(false);
    auto* changer = go->AddComponent<LocalSpriteChanger>();
    // "English" appears twice to show that the later entry wins, and no entry fits Japanese, which
    // must leave both sprites alone.
    changer->SpriteConfList = {{"ChineseS", chinese}, {"English", englishA}, {"English", englishB}};

    // The changer follows the engine's language, not the one stored through
    // JLocalization::SetUseLan.
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("Japanese"));
    go->SetActive(true);
    EXPECT_EQ(sr->sprite, original);
    EXPECT_EQ(img->sprite, original);

    go->SetActive(false);
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("English"));
    go->SetActive(true);
    EXPECT_EQ(sr->sprite, englishB);
    EXPECT_EQ(img->sprite, englishB);
    // The image's rectangle takes on the new sprite's size, 32 by 16; the first English entry
    // would have given 16 by 8.
    EXPECT_EQ(img->rectTransform()->sizeDelta.x, 32);
    EXPECT_EQ(img->rectTransform()->sizeDelta.y, 16);
}

// The text widget's paged layout: characters counted as code points, pages cut to the rect's
// height, the page shown and the visible-character limit on screen.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "support/UiPlacement.h"

using namespace eng;

namespace {

class PagedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ASSERT_TRUE(Display::Open({true, 200, 200, "cardgrid"}));
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>()->referenceResolution = {200, 200};
        auto* tgo = GameObject::Create("Txt", go);
        txt = tgo->AddComponent<Text>();
        PlaceBottomLeft(txt->rectTransform(), {10, 10, 180, 180});
        txt->fontSize = 20;
    }
    void TearDown() override {
        Engine::Reset();
        Display::Close();
    }
    // Lit pixels in the text's box.
    static int Lit() {
        Display::RenderNow();
        int lit = 0;
        for (int x = 0; x < 200; x += 2)
            for (int y = 0; y < 200; y += 2) {
                Color c = Display::ReadPixel(x, y);
                lit += c.r + c.g + c.b > 0.3f;
            }
        return lit;
    }
    Text* txt = nullptr;
};

TEST_F(PagedTextTest, CharactersAreCodePointsWithoutTags) {
    txt->text = "H\xC3\xA9<color=#ff0000>\xE4\xB8\x96</color>!\n<b>x</b>";
    const auto& info = txt->textInfo();
    ASSERT_EQ(info.characterCount(), 6);  // H, é, 世, !, newline, x
    EXPECT_EQ(info.characterAt(0), U'H');
    EXPECT_EQ(info.characterAt(1), U'\u00E9');
    EXPECT_EQ(info.characterAt(2), U'\u4E16');
    EXPECT_EQ(info.characterAt(3), U'!');
    EXPECT_EQ(info.characterAt(4), U'\n');
    EXPECT_EQ(info.characterAt(5), U'x');
    EXPECT_EQ(info.characterAt(6), 0u);
    ASSERT_EQ(info.pageCount(), 1);
    EXPECT_EQ(info.pages[0].lastCharacterIndex, 5);
    // The layout follows the text as soon as it changes.
    txt->text = "ab";
    EXPECT_EQ(txt->textInfo().characterCount(), 2);
    txt->text = "";
    EXPECT_EQ(txt->textInfo().characterCount(), 0);
    EXPECT_EQ(txt->textInfo().pageCount(), 1);
    EXPECT_EQ(txt->textInfo().pages[0].lastCharacterIndex, -1);
}

TEST_F(PagedTextTest, PagesFitTheRectAndCoverEveryCharacterOnce) {
    txt->overflowMode = Text::OverflowMode::Page;
    txt->rectTransform()->sizeDelta = {180, 60};  // two or so lines of 20 units
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    text += "end.";
    txt->text = text;
    const auto& info = txt->textInfo();
    ASSERT_GT(info.pageCount(), 3);
    int next = 0;
    for (const auto& page : info.pages) {
        EXPECT_EQ(page.firstCharacterIndex, next);
        EXPECT_GE(page.lastCharacterIndex, page.firstCharacterIndex);
        EXPECT_GE(page.lineCount, 1);
        next = page.lastCharacterIndex + 1;
    }
    EXPECT_EQ(next, info.characterCount());
    EXPECT_EQ(info.characterAt(info.pages.back().lastCharacterIndex), U'.');
    // In overflow mode it is one page.
    txt->overflowMode = Text::OverflowMode::Overflow;
    EXPECT_EQ(txt->textInfo().pageCount(), 1);
}

TEST_F(PagedTextTest, TheLimitAndThePageDecideWhatIsDrawn) {
    txt->overflowMode = Text::OverflowMode::Page;
    txt->rectTransform()->sizeDelta = {180, 30};  // one line a page
    txt->text = "WWWWWW WWWWWW WWWWWW WWWWWW WWWWWW WWWWWW";
    ASSERT_GT(txt->textInfo().pageCount(), 1);
    txt->maxVisibleCharacters = 0;
    EXPECT_EQ(Lit(), 0);
    txt->maxVisibleCharacters = 3;
    int three = Lit();
    EXPECT_GT(three, 0);
    txt->maxVisibleCharacters = 6;
    int six = Lit();
    EXPECT_GT(six, three + three / 2);
    // One word a line. Page 2 with the limit inside page 1 shows nothing; with no limit, its
    // word, drawn where page 1's was.
    txt->pageToDisplay = 2;
    EXPECT_EQ(Lit(), 0);
    txt->maxVisibleCharacters = -1;
    EXPECT_EQ(Lit(), six);
    // A page past the last shows the last.
    txt->pageToDisplay = 99;
    EXPECT_GT(Lit(), 0);
}

}  // namespace

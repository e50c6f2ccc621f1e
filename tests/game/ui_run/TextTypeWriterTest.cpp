// The typewriter: its timings by character and language, the bip, pages and input, an empty
// text and a halted clock.
#include <algorithm>

#include "DialogFixture.h"
#include "game/core/GameSoundFXLib.h"
#include "support/UiPlacement.h"

namespace {

// The fixture puts the text and the typewriter on one object, with the two page markers as its
// children, so a test can read the whole state from txt, next, end and writer. Typing is observed
// through txt->maxVisibleCharacters as the engine is stepped frame by frame.
class TypeWriterTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        GameSoundFXLib::Instance();
        auto* go = eng::GameObject::Create("Writer");
        txt = go->AddComponent<eng::Text>();
        PlaceBottomLeft(txt->rectTransform(), {0, 0, 400, 120});
        txt->fontSize = 24;
        next = eng::GameObject::Create("Next", go);
        end = eng::GameObject::Create("End", go);
        writer = go->AddComponent<TextTypeWriter>();
        writer->GOTipNextPage = next;
        writer->GOTipEndPages = end;
        eng::Engine::Step();
    }
    // Counts plays whose clip name contains DialogBip in the silent backend's call log. Without
    // that backend the result is 0, which looks the same as no sound, so a test must check for the
    // backend first.
    int Bips() const {
        auto* silent = eng::Audio::Silent();
        if (!silent) return 0;
        return static_cast<int>(std::count_if(silent->calls().begin(), silent->calls().end(), [](auto& c) {
            return c.what == "play" && c.clip.find("DialogBip") != std::string::npos;
        }));
    }
    // Frames until the visible count changes, and the new count.
    std::pair<int, int> NextReveal() {
        int before = txt->maxVisibleCharacters;
        // Gives up after 199 frames with -1, a frame count no reveal can have, so a stalled writer
        // fails the comparison instead of looping for ever.
        for (int f = 1; f < 200; ++f) {
            eng::Engine::Step();
            if (txt->maxVisibleCharacters != before) return {f, txt->maxVisibleCharacters};
        }
        return {-1, before};
    }
    eng::Text* txt = nullptr;
    eng::GameObject *next = nullptr, *end = nullptr;
    TextTypeWriter* writer = nullptr;
};

TEST_F(TypeWriterTest, HiYouInEnglishAtTheDefaultTimings) {
    int ends = 0, pages = 0;
    TextTypeWriter::ShowParams p;
    p.OnOnePagePlayEnd = [&] { ++pages; };
    p.OnAllPagesPlayEnd = [&] { ++ends; };
    writer->ShowPages("Hi, you.", &p);
    // Nothing has been stepped yet: the text is hidden twice over, by a count of zero and by its
    // alpha, and the alpha goes to 1 with the first character.
    EXPECT_EQ(txt->maxVisibleCharacters, 0);
    EXPECT_FLOAT_EQ(txt->color.a, 0);
    // Frames after the previous reveal, and how many characters show then.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 3}, {12, 5}, {1, 6}, {1, 7}, {1, 8}};
    // With frames of 1/60 s, the comma as third character holds the next reveal for 12 frames, 0.2
    // s. The space then appears together with the y, so the count goes from 3 to 5.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(NextReveal(), expected[i]) << "reveal " << i;
        if (i == 0) { EXPECT_FLOAT_EQ(txt->color.a, 1); }
    }
    EXPECT_TRUE(writer->isInPlayAnim);
    // 35 frames are just short of 0.6 s; the 36th completes it (36/60) and fires both callbacks.
    eng::Engine::StepFrames(35);
    EXPECT_TRUE(writer->isInPlayAnim) << "the full stop waits 0.6 s";
    eng::Engine::Step();
    EXPECT_FALSE(writer->isInPlayAnim);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(ends, 1);
    // One page: the next-page marker gave way to the end marker at once.
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(end->activeSelf());
    EXPECT_FALSE(writer->hasSetTxt);
    EXPECT_FALSE(writer->DoInputActionToShowNext());
}

TEST_F(TypeWriterTest, OtherLanguagesTypeOrdinaryCharactersAtTheFullWait) {
    eng::Localization::SetCurrentLanguage("Japanese");
    writer->ShowPages("abc", nullptr);
    // The first character still comes after one frame; each later one takes 3 frames here, against
    // 1 in English.
    EXPECT_EQ(NextReveal(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(NextReveal(), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(NextReveal(), (std::pair<int, int>{3, 3}));
}

TEST_F(TypeWriterTest, BipOnTheFirstCharacterThenAtMostOneAFifthOfASecond) {
    if (!eng::Audio::Silent()) GTEST_SKIP() << "needs the silent audio backend";
    eng::Audio::Silent()->ClearCalls();
    // 150 characters outlast the 74 frames stepped here at one a frame, so the text does not run
    // out while bips are counted.
    writer->ShowPages(std::string(150, 'a'), nullptr);
    eng::Engine::Step();
    EXPECT_EQ(Bips(), 1);
    EXPECT_EQ(txt->maxVisibleCharacters, 1);
    eng::Engine::StepFrames(11);  // 11/60 s later: none yet
    EXPECT_EQ(Bips(), 1);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(Bips(), 2);
    // A character a frame for a second more: five more bips at most.
    eng::Engine::StepFrames(60);
    // Bips 12 frames apart from frame 1 give 7 by frame 74 (1, 13, 25, 37, 49, 61, 73); a gap of
    // 13 gives 6 (1, 14, 27, 40, 53, 66). Both are accepted because the gap may round either way.
    EXPECT_GE(Bips(), 6);
    EXPECT_LE(Bips(), 7);
}

TEST_F(TypeWriterTest, InputCompletesThePageThenTurnsItAndIsRefusedAfterTheLast) {
    PlaceBottomLeft(txt->rectTransform(), {0, 0, 400, 30});  // one line a page
    int pages = 0, ends = 0;
    TextTypeWriter::ShowParams p;
    p.OnOnePagePlayEnd = [&] { ++pages; };
    p.OnAllPagesPlayEnd = [&] { ++ends; };
    writer->ShowPages("First page here.\nSecond page here.\nThird page here.", &p);
    ASSERT_EQ(txt->textInfo().pageCount(), 3);
    eng::Engine::StepFrames(3);
    ASSERT_TRUE(writer->isInPlayAnim);
    EXPECT_TRUE(writer->DoInputActionToShowNext());
    EXPECT_EQ(txt->maxVisibleCharacters, txt->textInfo().pages[0].lastCharacterIndex + 1);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(writer->currPageIdx, 0);
    eng::Engine::StepFrames(30);
    EXPECT_EQ(txt->maxVisibleCharacters, txt->textInfo().pages[0].lastCharacterIndex + 1) << "a done page waits";
    EXPECT_TRUE(writer->DoInputActionToShowNext());
    EXPECT_EQ(writer->currPageIdx, 1);
    // pageToDisplay counts from one and currPageIdx from zero, so index 1 shows as 2.
    EXPECT_EQ(txt->pageToDisplay, 2);
    EXPECT_FALSE(next->activeSelf());
    StepUntilPageDone(writer);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(writer->DoInputActionToShowNext());
    EXPECT_TRUE(writer->DoInputActionToShowNext());  // completes page 3 while typing
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    EXPECT_FALSE(writer->DoInputActionToShowNext());
    EXPECT_EQ(txt->maxVisibleCharacters, txt->textInfo().characterCount());
}

TEST_F(TypeWriterTest, AnEmptyTextEndsAtOnceWithoutActivatingTheWriter) {
    writer->gameObject()->SetActive(false);
    int ends = 0;
    TextTypeWriter::ShowParams p;
    p.OnAllPagesPlayEnd = [&] { ++ends; };
    writer->ShowPages("", &p);
    // No frame has been stepped, so the callback ran inside ShowPages itself.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(writer->gameObject()->activeSelf());
    EXPECT_TRUE(end->activeSelf());
    EXPECT_FALSE(writer->DoInputActionToShowNext());
}

TEST_F(TypeWriterTest, ATimeScaleOfZeroHaltsTheTyping) {
    writer->ShowPages("abcdef", nullptr);
    // Two of the six characters are out by now, which leaves some to type once the clock runs
    // again.
    eng::Engine::StepFrames(2);
    const int shown = txt->maxVisibleCharacters;
    eng::Time::SetTimeScale(0);
    eng::Engine::StepFrames(120);
    EXPECT_EQ(txt->maxVisibleCharacters, shown);
    eng::Time::SetTimeScale(1);
    eng::Engine::StepFrames(2);
    EXPECT_GT(txt->maxVisibleCharacters, shown);
}

}  // namespace

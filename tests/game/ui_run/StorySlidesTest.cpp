// Story slides on the story panel: once per profile unless forced, page by page by tap, click or
// timer, Escape ends the whole show with one callback, and the speaker markers of dialogue lines.
#include "RunEndFixture.h"
#include "engine/render/Sprite.h"
#include "game/combatants/PlayerCharactorDefine.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"

namespace {

class StorySlidesTest : public RunEndTest {
protected:
    void SetUp() override {
        RunEndTest::SetUp();
        Launch();
        player = eng::GameObject::Create("PPT")->AddComponent<MainStoryPPTCtrl>();
    }
    bool Play(const std::string& key, bool force = false) {
        return player->CheckAndRunPPT(
            key, [this] { ++ended; }, force);
    }
    eng::Ref<MainStoryPPTCtrl> player;
    int ended = 0;
};

TEST_F(StorySlidesTest, ASeenShowCallsBackAtOnceUnlessForcedOrTheDeveloperReplays) {
    Profile()->Save<bool>("PPT_Two", true);
    EXPECT_FALSE(Play("PPT_Two"));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown(Story()));
    EXPECT_FALSE(Play("PPT_None", true));  // no such show
    EXPECT_EQ(ended, 2);

    EXPECT_TRUE(Play("PPT_Two", true));  // the endings ask with the replay forced
    EXPECT_TRUE(Shown(Story()));
    Story()->SkipPlay();
    EXPECT_EQ(ended, 3);

    GameDevCtrl::CurrDevConf()->IsDebugStoryPPT = true;
    EXPECT_TRUE(Play("PPT_Two"));
    GameDevCtrl::CurrDevConf()->IsDebugStoryPPT = false;
    Story()->SkipPlay();
    EXPECT_EQ(ended, 4);
}

TEST_F(StorySlidesTest, PagesGoOnByTapOrTimerAndTheShowIsSeenOnlyAtItsEnd) {
    ASSERT_TRUE(Play("PPT_Three"));
    EXPECT_EQ(Story()->pageIdx, 0);
    EXPECT_EQ(Story()->Txt->text, "txt_a");
    Seconds(7.9f);
    EXPECT_EQ(Story()->pageIdx, 0);
    Seconds(0.2f);  // 8 s without input
    EXPECT_EQ(Story()->pageIdx, 1);
    EXPECT_FALSE(Story()->Img->gameObject()->activeSelf());  // a text-only page
    Seconds(5);
    Tap(Story()->Txt->gameObject(), true);  // a tap goes on and restarts the timer
    EXPECT_EQ(Story()->pageIdx, 2);
    Seconds(7.5f);
    EXPECT_EQ(Story()->pageIdx, 2);
    EXPECT_FALSE(Profile()->Load<bool>("PPT_Three", false));  // not seen before its end
    Seconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Profile()->Load<bool>("PPT_Three", false));
    EXPECT_FALSE(Shown(Story()));
    EXPECT_EQ(Story()->pageIdx, -999);
    Tap(Story()->Txt->gameObject(), true);
    EXPECT_EQ(ended, 1);
}

TEST_F(StorySlidesTest, EscapeEndsTheShowWithOneCallbackAndAnInterruptedShowStaysUnseen) {
    ASSERT_TRUE(Play("PPT_Three"));
    eng::Input::InjectKey(eng::KeyCode::Escape, true);
    eng::Engine::Step();
    eng::Input::InjectKey(eng::KeyCode::Escape, false);
    eng::Engine::StepFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown(Story()));

    EXPECT_TRUE(Profile()->Load<bool>("PPT_Three", false));  // ended by the player: seen

    // A show replaced before its end is never marked seen; the one that ends is.
    Profile()->Save<bool>("PPT_Three", false);
    ASSERT_TRUE(Play("PPT_Three"));
    ASSERT_TRUE(Play("PPT_Two"));
    Story()->SkipPlay();
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(Profile()->Load<bool>("PPT_Three", false));
    EXPECT_TRUE(Profile()->Load<bool>("PPT_Two", false));
}

// The chapter's slides that the character page's Next starts open on their first page: the
// release that pressed Next is no tap on the show.
TEST_F(StorySlidesTest, SlidesStartedByAClickOrTapStartAtTheirFirstPage) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        if (touch) Launch();
        auto ppt = std::make_shared<StoryPPTConfSO>(*GameAPPGlobal::Conf_StoryPPT);
        ppt->PPTDefines.push_back(Show("PPT_BeforeChapter_1", {Page("", "txt_a"), Page("", "txt_b")}));
        GameAPPGlobal::Conf_StoryPPT = ppt;
        Profile()->SetFinishedTutorialStage();
        Profile()->Save<bool>("PPT_BeforeChapter_1", false);
        Tap(CoverButton("BtnNewGame"), touch);
        ASSERT_TRUE(Shown(Choose()));
        Tap(Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"), touch);
        UIChooseSubClass* page = Choose()->ChooseSubClass.Get();
        ASSERT_TRUE(Shown(page));
        for (auto& o : page->CharacerOptionList)
            if (o->CharacterDefine->CharactorNameKey == "Warrior_Hero") Tap(o->gameObject(), touch);
        Tap(page->GOBtnNext.Get(), touch);
        eng::Engine::StepFrames(2);
        ASSERT_TRUE(Shown(Story()));
        EXPECT_EQ(Story()->pageIdx, 0);
        EXPECT_EQ(Story()->Txt->text, "txt_a");
        // The next tap goes on to the second page.
        Tap(Story()->Txt->gameObject(), touch);
        EXPECT_EQ(Story()->pageIdx, 1);
        EXPECT_EQ(Story()->Txt->text, "txt_b");
    }
}

TEST_F(StorySlidesTest, AShowWithoutPagesFinishesAtOnce) {
    Play("PPT_Empty");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Shown(Story()));
}

TEST_F(StorySlidesTest, TwoPagesWithOnePictureFadeOnlyTheTextAndBackslashNBreaksTheLine) {
    ASSERT_TRUE(Play("PPT_Two"));
    Seconds(1);
    EXPECT_FLOAT_EQ(Story()->Img->color.a, 1);
    auto picture = Story()->Img->sprite;
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isPlaceholder());  // a missing picture shows the placeholder
    Story()->PlayNextPage();
    EXPECT_EQ(Story()->Img->sprite, picture);
    EXPECT_FLOAT_EQ(Story()->Img->color.a, 1);  // the picture stays
    EXPECT_FLOAT_EQ(Story()->Txt->color.a, 0);  // the text fades in again
    // The shipped line holds a backslash and an n, shown as a line break.
    EXPECT_NE(Story()->Txt->text.find('\n'), std::string::npos);
    EXPECT_EQ(Story()->Txt->text.find("\\n"), std::string::npos);
}

TEST(DialogLinesTest, TheFirstMarkerInTestOrderNamesTheSpeaker) {
    const struct {
        const char* key;
        const char* speaker;
    } cases[] = {{"dlg_c_then_p_", "CHRTR_Player"},
                 {"x_c_y", "CHRTR_CardTrader"},
                 {"a_B0M_b", "Enemy_B0M"},
                 {"a_u_b", "CHRTR_Unknown"},
                 {"plain", ""}};
    for (const auto& c : cases) EXPECT_EQ(DialogDef{c.key}.CharactorKey(), c.speaker) << c.key;
}

}  // namespace

// The death screen and its stories, the unlock step and the game-over result, the endings that
// close a run, and the run's end counted exactly once even when the application is killed at
// any of its steps. PNG shots of a slide page, the death space and the game-over summary go to
// build/<preset>/screens/.
#include <filesystem>

#include <nlohmann/json.hpp>
#include "RunEndFixture.h"

#include "engine/render/Display.h"
#include "game/artifacts_items/ItemV3Backpack.h"
#include "game/artifacts_items/ItemsV3Define.h"
#include "game/artifacts_items/LegendArtifactConfLoader.h"
#include "game/artifacts_items/LegendArtifactInventory.h"
#include "game/cards/CardBackpackV3.h"
#include "game/core/CachedConfLoaderUtil.h"
#include "game/core/EventManager.h"
#include "game/core/Simple2DAnimator.h"
#include "game/combatants/Player.h"
#include "game/fight/StageCtrl.h"
#include "game/persistence/GameCtrlQueries.h"
#include "game/run/PathMapV3Ctrl.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_fight/hand/UICardListDispV3.h"
#include "game/ui_menus/UIChooseMainClass.h"
#include "game/ui_menus/UIChooseSubClass.h"
#include "game/ui_menus/UIMenuSmallScreens.h"
#include "game/ui_run/UIBackpack.h"
#include "game/ui_run/UILegendArtifact.h"
#include "game/ui_run/UIPanelEasyModeFinish.h"
#include "game/ui_run/UIPanelGameOver.h"
#include "game/ui_run/UIVoidEndingSpace.h"
#include "support/LogCapture.h"

namespace {

// Each fixture test begins with the application launched and a run in play, and ends that run
// through the stage controller's own defeat or boss-win call, not by opening screens directly.
// What follows is read back from three places: the open panel, the counts in the profile and the
// interrupt save on disk. The session is gone once a run has ended, so whatever a test wants from
// it is taken beforehand, and loops start a new run when Sess() is null. The profile outlives the
// run, which is why most counts are compared with a value read earlier and why the order of cases
// within a loop matters.
class DeathAndEndingsTest : public RunEndTest {
protected:
    void SetUp() override {
        RunEndTest::SetUp();
        Launch();
        StartRun();
    }
    // Makes the run look this old by moving its start back instead of stepping frames: with the
    // play clock at 20, PlayedFor(600) stores -580. The clock goes on afterwards, so call it just
    // before the defeat. It needs a run in play, since Sess() is dereferenced.
    void PlayedFor(float seconds) { Sess()->StartTimeAt = GameCtrlQueries::Get().PlayClock() - seconds; }
    // The fight's defeat as the stage controller deals it.
    void Defeat() {
        BossStage()->DealGameOver();
        eng::Engine::StepFrames(3);
    }
    // A stage controller held inactive: without a fight it would see its player gone.
    static StageCtrl* BossStage() {
        // The object is switched off before the component is added, so the controller does not sit
        // on an active object even for a moment.
        auto* go = eng::GameObject::Create("Stage");
        go->SetActive(false);
        return go->AddComponent<StageCtrl>();
    }
    bool InterruptFile() { return GameInterruptSaveLoad::HaveAnInterruptSave(); }
    // An item in the run's second slot and one artifact.
    void CarryThings() {
        // Call this before the defeat, while the session still exists. The ASSERTs inside leave
        // this helper alone, not the calling test, which carries on with whatever was set up so
        // far.
        ItemV3Backpack* bp = Sess()->ItemBackpack.get();
        ASSERT_GE(bp->ItemSlots.size(), 2u);
        bp->ItemSlots[1] = GameAPPGlobal::ItemV3Loader->GetDefine("item_hpRegen", true);
        const auto& las = GameAPPGlobal::LegendArtifactLoader->CommLADict();
        ASSERT_FALSE(las.empty());
        Sess()->LAInventory->LAList.push_back(las.front());
    }
};

TEST_F(DeathAndEndingsTest, ADeathWithoutAStoryGoesStraightToTheGameOverResult) {
    // Each case misses one condition for a story. 599 seconds is one short of the 600 that brings
    // a story in the next test; 900 is long enough, but the dark mage has been met. That mark
    // stays in the profile, so its case must come last, or the short run would be tested with two
    // reasons at once.
    const struct {
        float seconds;
        bool metDarkMage;
    } cases[] = {{599, false}, {900, true}};
    for (const auto& c : cases) {
        if (!Sess()) StartRun();
        PlayedFor(c.seconds);
        if (c.metDarkMage) {
            const std::vector<std::string> met{"e_boss_darkMage"};
            Profile()->ProfileStat->AddMetEnemyStatBatch(&met);
            ASSERT_TRUE(Profile()->ProfileStat->HaveMetThisEnemy("e_boss_darkMage"));
        }
        const int losses = Losses();
        Defeat();
        EXPECT_EQ(OpenPanelName(), "UIPanelGameOver") << c.seconds;
        EXPECT_EQ(Losses(), losses + 1);
        EXPECT_EQ(Profile()->GetOnDeadStoryIdx(), 0);
        EXPECT_FALSE(InterruptFile());
        EXPECT_FALSE(Gpc()->IsReadyToPlay);
    }
}

TEST_F(DeathAndEndingsTest, DeathStoriesPlayInOrderWhileTheyExist) {
    // Exactly 600 seconds already counts as long enough, the other side of the 599 tested above.
    PlayedFor(600);
    Defeat();
    EXPECT_EQ(OpenPanelName(), "UIDeadSpace");
    Seconds(2.1f);  // the background's and the figure's fades; the dialogue ends at once
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("Die_1"));
    // The index is the number of stories told, and the next key is one higher: index 0 gave
    // "Die_1", so 1 now points at the second story.
    EXPECT_EQ(Profile()->GetOnDeadStoryIdx(), 1);
    EXPECT_EQ(OpenPanelName(), "UIPanelGameOver");

    // At index 2 there is no "Die_3": no story, the index stays.
    Profile()->AddOnDeadStoryIdx();
    StartRun();
    PlayedFor(700);
    Defeat();
    EXPECT_EQ(OpenPanelName(), "UIPanelGameOver");
    EXPECT_EQ(Profile()->GetOnDeadStoryIdx(), 2);
    // Both deaths count as losses, whether or not a story came before the result.
    EXPECT_EQ(Losses(), 2);
}

TEST_F(DeathAndEndingsTest, TheGameOverPanelEndsTheRunOnceAndItsTitleButtonOpensTheTitle) {
    Defeat();
    ASSERT_EQ(OpenPanelName(), "UIPanelGameOver");
    auto* panel = dynamic_cast<UIPanelGameOver*>(Canvas()->PanelGameOver.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Losses(), 1);
    panel->ClosePanel();
    panel->OpenPanel();  // opened again with no run playing: nothing is counted twice
    EXPECT_EQ(Losses(), 1);
    // Halves round to the even second: 59.5 becomes 60 and so does 60.5. Cutting off would give 59
    // for the first, rounding halves up 61 for the second. Minutes have to be split off after the
    // rounding, or 59.5 would read as 0 minutes 60 seconds.
    EXPECT_EQ(UIPanelGameOver::PlayTimeText(59.5f),
              "1" + eng::Localization::Translate("w_minute") + " 0" + eng::Localization::Translate("w_seconds"));
    EXPECT_EQ(UIPanelGameOver::PlayTimeText(60.5f), UIPanelGameOver::PlayTimeText(60));
    Tap(panel->gameObject()->Find("BtnReturnToMain"));
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
}

TEST_F(DeathAndEndingsTest, PlacesPassedCountTheNodesEnteredAfterTheStartAndNeverGoBelowNone) {
    Defeat();
    ASSERT_EQ(OpenPanelName(), "UIPanelGameOver");
    auto* panel = dynamic_cast<UIPanelGameOver*>(Canvas()->PanelGameOver.Get());
    ASSERT_NE(panel, nullptr);
    // The panel draws from the data of the last run played, so changing that object and calling
    // DispResult again is enough to test other counts without playing them.
    GameSessionData* ended = Gpc()->GetLastPlaySessData();
    ASSERT_NE(ended, nullptr);
    // Entered nodes, the start's entry included; none at all when the run ended in the tutorial.
    const struct {
        // The shown number is the entries less one, held at zero: 9 gives 8 and 1 gives 0, while 0
        // must not turn into -1.
        int entered;
        const char* shown;
    } cases[] = {{0, "0"}, {1, "0"}, {2, "1"}, {9, "8"}};
    for (const auto& c : cases) {
        ended->InSessStat.EnteredPathMapNodeCnt = c.entered;
        panel->DispResult();
        EXPECT_EQ(panel->TxtPassedNode->text, c.shown) << c.entered;
    }
}

TEST_F(DeathAndEndingsTest, TheGameOverShowsTheCharactersFigureAndNewGameLeadsToANewRun) {
    Defeat();
    ASSERT_EQ(OpenPanelName(), "UIPanelGameOver");
    auto* panel = dynamic_cast<UIPanelGameOver*>(Canvas()->PanelGameOver.Get());
    ASSERT_NE(panel, nullptr);
    // The character's figure from its template, not selected, playing its still animation.
    for (int opening = 0; opening < 2; ++opening) {
        // The first pass checks the figure made by the opening itself, the second the one left
        // after a refill. A leftover from the first filling would make the count below 2.
        if (opening == 1) {
            panel->DispResult();
            eng::Engine::Step();
        }
        auto figures = panel->CharDispParent->GetComponentsInChildren<UICharacerOption>(false);
        ASSERT_EQ(figures.size(), 1u) << "one figure, refilled at each opening";
        UICharacerOption* figure = figures.front();
        ASSERT_TRUE(figure->GOSelected && figure->SAnim);
        EXPECT_FALSE(figure->GOSelected->activeSelf());
        EXPECT_EQ(figure->SAnim->GetCurrentAnimName(), "Warrior_Hero_static");
        EXPECT_EQ(eng::RectTransform::Of(figure->gameObject())->anchoredPosition, (eng::Vec2{0, 0}));
        EXPECT_EQ(figure->TxtName->text, eng::Localization::Translate("Warrior_Hero"));
    }

    // New game: the character choice, from which a tapped class and its next button start a run.
    Tap(panel->gameObject()->Find("BtnRestart"));
    EXPECT_EQ(OpenPanelName(), "UIPanelChooseCharactor");
    ASSERT_TRUE(Shown(Choose()->ChooseMainClass.Get()));
    Tap(Choose()->ChooseMainClass->gameObject()->Find("SlotParent/Class_Warrior"));
    ASSERT_TRUE(Shown(Choose()->ChooseSubClass.Get()));
    Tap(Choose()->ChooseSubClass->GOBtnNext.Get());
    // The run is not expected at the moment of the tap; a few frames pass before the session is
    // looked up.
    eng::Engine::StepFrames(6);
    ASSERT_NE(Sess(), nullptr) << "a new run started";
    EXPECT_EQ(Sess()->CharactorNameKey, "Warrior_Hero");
}

TEST_F(DeathAndEndingsTest, TheGameOverShowsTheRunsItemSlotsArtifactIconsAndDeck) {
    CarryThings();
    // Deck and slot count are copied now because Sess() no longer gives the run after the defeat.
    const auto deck = Sess()->CardBackpack->AllCards();
    const size_t slots = Sess()->ItemBackpack->ItemSlots.size();
    Defeat();
    ASSERT_EQ(OpenPanelName(), "UIPanelGameOver");
    auto* panel = dynamic_cast<UIPanelGameOver*>(Canvas()->PanelGameOver.Get());
    ASSERT_NE(panel, nullptr);
    auto items = panel->ItemListParent->GetComponentsInChildren<UIItemV3Slot>(false);
    ASSERT_EQ(items.size(), slots);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->SlotIdx, static_cast<int>(i));
        EXPECT_EQ(items[i]->ItemTipParent.Get(), panel->gameObject());
        // Empty slots get a widget too, so the list is as long as the backpack and just index 1,
        // filled by CarryThings, holds an item.
        EXPECT_EQ(static_cast<bool>(items[i]->ItemInSlot), i == 1) << i;
    }
    EXPECT_EQ(items[1]->ItemInSlot->ItemDefine->Key, "item_hpRegen");
    EXPECT_FALSE(items[1]->ItemInSlot->OnClickDo) << "no click action";
    auto las = panel->LAListParent->GetComponentsInChildren<UILegendArtifact>(false);
    ASSERT_EQ(las.size(), 1u);
    EXPECT_EQ(las[0]->TipDispParent.Get(), panel->gameObject());
    // Filled afresh at each opening.
    panel->DispResult();
    eng::Engine::Step();
    EXPECT_EQ(panel->ItemListParent->GetComponentsInChildren<UIItemV3Slot>(false).size(), slots);

    Tap(panel->gameObject()->Find("BtnDeck"));
    UICardListDispV3* view = CanvasCardListDisp();
    ASSERT_TRUE(view && view->IsOpen());
    EXPECT_EQ(view->ShownCards(), deck);
    EXPECT_FALSE(view->TxtTipsForToDrawCardList->gameObject()->activeSelf());
    view->CloseMe();
}

TEST_F(DeathAndEndingsTest, EachBossWinThatEndsTheRunClosesItOnceAsPassedAndEndsOnTheTitle) {
    enum class E { X, Bad, Easy };
    for (E ending : {E::X, E::Bad, E::Easy}) {
        if (!Sess()) StartRun();
        // Taken anew in each pass, as the profile keeps the records of the endings before.
        const int records = Records();
        StageCtrl* stage = BossStage();
        auto* player = stage->gameObject()->AddComponent<Player>();
        player->HPMax = player->HPCurr = 10;
        stage->PlayerRuntime = player;
        // Chapter, boss name and difficulty together pick the ending: chapter 3 with "DarkMage" or
        // "DarkDragonKnight" leads to one of the two story endings, while chapter 2 at difficulty
        // -1 finishes the easy mode.
        Gpc()->ModeNormalCtrl->ChapterNo = ending == E::Easy ? 2 : 3;
        if (ending == E::X) Sess()->Chapter3BossName = "DarkMage";
        if (ending == E::Bad) Sess()->Chapter3BossName = "DarkDragonKnight";
        if (ending == E::Easy) Sess()->DifficultyV2Lv = -1;
        stage->DealWinBossFight();
        Seconds(0.6f);
        // The record exists before any ending scene has been clicked through, so leaving during
        // the scenes cannot lose it. The same count is checked again on the title, to show that
        // the scenes add no second one.
        EXPECT_EQ(Records(), records + 1) << static_cast<int>(ending);
        EXPECT_FALSE(InterruptFile());
        if (ending == E::Easy) {
            EXPECT_EQ(OpenPanelName(), "UIPanelEasyModeFinish");
            Tap(Canvas()->PanelEasyModeFinish->gameObject()->Find("BtnBackToCover"));
        } else {
            Seconds(2);  // the ending dialogue, then the slides
            ASSERT_TRUE(Shown(Story()));
            Story()->SkipPlay();
            // Then the credits roll, and the title once it closes.
            ASSERT_TRUE(Shown(Canvas()->CreditInfo.Get()));
            EXPECT_NE(OpenPanelName(), "UIPanelCover");
            Canvas()->CreditInfo->CloseMe();
        }
        EXPECT_EQ(OpenPanelName(), "UIPanelCover");
        EXPECT_EQ(Records(), records + 1);
        if (ending != E::Easy) {
            // These are totals, not differences: the first pass brings the wins to 1 and the
            // second to 2, so reordering the endings changes the expected numbers.
            EXPECT_EQ(Wins(), ending == E::X ? 1 : 2);  // an easy-mode end counts no win
        }
    }
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("XEndingVoidSpace"));
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("Boss3Meet1_part3"));
}

TEST_F(DeathAndEndingsTest, ANegativeDeathStoryIndexReadsAsTheFirstStory) {
    // Used as it stands, -3 would ask for a story "Die_-2"; read as 0 it leads to "Die_1".
    Profile()->Save<int>(GameProfileData::Name(GameProfileData::ESaveKeys::OnDeadStoryIdx), -3);
    PlayedFor(600);
    Defeat();
    EXPECT_EQ(OpenPanelName(), "UIDeadSpace");
    Seconds(2.1f);
    EXPECT_TRUE(Profile()->IsThisStoryPlayed("Die_1"));
}

TEST(DialogBunchConfTest, ARepeatedKeyLogsOneWarningAtLoad) {
    // The warning is logged while the JSON is converted, so the capture has to exist before that.
    LogCapture log(eng::LogLevel::Warning);
    const auto j = nlohmann::json::parse(R"({"DialogBunchDefList": [
        {"Key": "A", "Dialogs": [{"ContentKey": "a_p_1"}]}, {"Key": "A", "Dialogs": []},
        {"Key": "A", "Dialogs": []}, {"Key": "B", "Dialogs": [{"ContentKey": "b"}]}]})");
    DialogBunchConfSO conf = j.get<DialogBunchConfSO>();
    // Three definitions share the key "A", yet one line is logged, not one for each repeat.
    EXPECT_EQ(log.Count("\"A\" is used more than once"), 1);
    EXPECT_EQ(log.Count("\"B\""), 0);
    // The first "A" has one line and the later two have none, so a size of 1 here and "not valid"
    // below tell which definition each call reads.
    EXPECT_EQ(conf.GetDialogBunchDefByKey("A")->Dialogs.size(), 1u);  // the first for look-ups
    EXPECT_FALSE(conf.IsThisBunchDefValid("A"));                      // the last for validity
}

TEST_F(DeathAndEndingsTest, TheEndingSpaceGoesOnAfterItsFadeOrAfterItsDialogue) {
    UIVoidEndingSpace* space = Canvas()->VoidEndingSpace.Get();
    ASSERT_NE(space, nullptr);
    // The first pass plays the dialogue and thereby marks the story as played, which is the state
    // the second pass needs; the order cannot be swapped.
    for (bool played : {false, true}) {
        int fades = 0, ends = 0;
        space->RunFadeInThenDialog(
            "XEndingVoidSpace", [&] { ++fades; }, [&] { ++ends; });
        Seconds(0.55f);
        EXPECT_EQ(fades, 1);
        // At 0.55 seconds the fade is over. With the story already played, the end callback has
        // come by then; otherwise it waits for the dialogue. The later check for 1 also catches a
        // second call.
        EXPECT_EQ(ends, played ? 1 : 0) << played;
        Seconds(1.5f);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(space->gameObject()->activeSelf());
        EXPECT_TRUE(Profile()->IsThisStoryPlayed("XEndingVoidSpace"));
    }
}

// The disk as a kill at step k leaves it, then a fresh start: the end is counted once and the
// run is never offered to continue. Step -1 is a kill before the end began.
TEST_F(DeathAndEndingsTest, AKillAtAnyStepOfTheEndCountsTheEndExactlyOnce) {
    const std::filesystem::path snapshot = saveDir.parent_path() / "at_kill";
    for (int killAt : {-1, 0, 1, 2}) {
        if (!Sess()) StartRun();
        PlayedFor(30);
        const int deaths = Profile()->GetDeathCount();
        const int losses = Losses();
        // Emptied in each pass, since a recursive copy without an overwrite option fails on files
        // that already exist, and an old snapshot would satisfy the check further down.
        std::filesystem::remove_all(snapshot);
        if (killAt < 0) std::filesystem::copy(saveDir, snapshot, std::filesystem::copy_options::recursive);
        const EventCallback copyAtKill(&snapshot, "copy at the end step", [&] {
            auto s = GameInterruptSaveLoad::StoredRunEndStep();
            // The event is raised for the stored steps in turn, and the copy is made inside the
            // callback, before the end goes on. The snapshot thus holds what was on disk at step
            // killAt and nothing written later.
            if (s && static_cast<int>(*s) == killAt)
                std::filesystem::copy(saveDir, snapshot, std::filesystem::copy_options::recursive);
        });
        EventManager::StartListening(GameInterruptSaveLoad::kRunEndStepStoredEvent, copyAtKill);
        Defeat();
        // The callback refers to locals of this pass, so it has to be removed before the pass is
        // over.
        EventManager::StopListening(GameInterruptSaveLoad::kRunEndStepStoredEvent, copyAtKill);
        ASSERT_TRUE(std::filesystem::exists(snapshot)) << killAt;

        // The defeat above ran to its end, so its final files are replaced by the snapshot. The
        // swap lies between Restart and Launch, so that the new start reads the copied state.
        Restart();
        std::filesystem::remove_all(saveDir);
        std::filesystem::copy(snapshot, saveDir, std::filesystem::copy_options::recursive);
        Launch();
        if (killAt < 0) {
            EXPECT_TRUE(InterruptFile()) << "nothing was counted: the run can go on";
            EXPECT_EQ(Profile()->GetDeathCount(), deaths);
            EXPECT_EQ(Losses(), losses);
            // The run that survived is removed by hand, so the next pass starts one of its own.
            GameInterruptSaveLoad::JustDeleteSaveFile(-1);
            continue;
        }
        EXPECT_FALSE(InterruptFile()) << killAt;
        EXPECT_EQ(Profile()->GetDeathCount(), deaths + 1) << killAt;
        EXPECT_EQ(Losses(), losses + 1) << killAt;
        EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
    }
}

TEST_F(DeathAndEndingsTest, ShotsOfASlidePageTheDeathSpaceAndTheGameOverSummary) {
    ASSERT_TRUE(eng::Display::Open({true, 720, 1280, "cardgrid"}));
    std::filesystem::create_directories(CG_SCREENS_DIR);
    auto shot = [](const char* name) {
        eng::Display::RenderNow();
        EXPECT_TRUE(eng::Display::SaveScreenshot(std::string(CG_SCREENS_DIR) + "/" + name));
    };
    // A player meets these screens on a map that stood and was entered at its start node.
    for (int frame = 0; frame < 600 && !Gpc()->IsReadyToPlay; ++frame) eng::Engine::Step();
    ASSERT_TRUE(Gpc()->IsReadyToPlay);
    ASSERT_EQ(Sess()->InSessStat.EnteredPathMapNodeCnt, 1);
    // The stand-in map view draws over the interface; the screens below come when no map shows.
    Gpc()->ModeNormalCtrl->PathMapV3->gameObject()->SetActive(false);
    GameAPPGlobal::Conf_StoryPPT->PPTDefines.push_back(Show("PPT_Shot", {Page("Chapter1_1", "ppt_ch1_01")}));
    auto* player = eng::GameObject::Create("PPT")->AddComponent<MainStoryPPTCtrl>();
    player->CheckAndRunPPT("PPT_Shot", nullptr, true);
    Seconds(1);
    shot("story_slide.png");
    Story()->SkipPlay();

    // Whatever a player would see as the error bar shows in the shots too.
    LogCapture errors(eng::LogLevel::Error);
    UIDeadSpace* dead = Canvas()->DeadSpace.Get();
    dead->OpenRun(nullptr);
    Seconds(2.1f);
    EXPECT_EQ(dead->SAnim->GetCurrentAnimName(), "Warrior_Hero");
    shot("death_space.png");

    CarryThings();
    // PlayedFor is not called here: the run is far younger than 600 seconds, so the defeat opens
    // the summary without a story in between.
    Defeat();
    ASSERT_EQ(OpenPanelName(), "UIPanelGameOver");
    auto* panel = dynamic_cast<UIPanelGameOver*>(Canvas()->PanelGameOver.Get());
    ASSERT_NE(panel, nullptr);
    // The one entry checked at the start of the test, less the start itself, gives 0.
    EXPECT_EQ(panel->TxtPassedNode->text, "0") << "the run stands on its start node";
    shot("game_over.png");
    EXPECT_TRUE(errors.lines.empty()) << errors.Joined();
    eng::Display::Close();
    for (const char* f : {"story_slide.png", "death_space.png", "game_over.png"})
        EXPECT_TRUE(std::filesystem::exists(std::string(CG_SCREENS_DIR) + "/" + f)) << f;
}

}  // namespace

// The title: the start-game decisions, Continue or New Game, the logo fade, the change log and
// the menu's buttons, on the shipped game started headless.
#include "MenuFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "game/core/Simple2DAnimator.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/persistence/SaveFileAlert.h"
#include "game/run/GameSessionData.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_kit/UIAlertMgr.h"
#include "game/ui_menus/UIProfilePanel.h"
#include "game/ui_menus/UIStatAndHistory.h"
#include "game/ui_menus/UISysConfigOptions.h"
#include "game/ui_run/UIDeadSpace.h"
#include "support/LogCapture.h"

namespace {

class TitleMenuTest : public MenuTest {
protected:
    // A profile file in another slot than the current one.
    static void MakeOtherProfile(int slot) {
        GameProfileData other;
        other.Init(slot);
        other.Save<int>("SoulOrbsAmt", 0);
    }
    // An interrupted run of the current slot, stored by a run that was then left.
    static void StoreInterruptedRun() {
        Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        ASSERT_TRUE(GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
    }
    static std::string DeadSpaceAnim() {
        auto* dead = Canvas()->DeadSpace.Get();
        return dead && dead->SAnim ? dead->SAnim->GetCurrentAnimName() : "";
    }
    static std::string RunCharactor() {
        GameSessionData* sess = Gpc()->GetSessionData();
        return sess ? sess->CharactorNameKey : "";
    }
};

TEST_F(TitleMenuTest, NewGameDecisionTreeOpensOrStartsByTheProfile) {
    enum class Ask { None, Confirm, Cancel, Close };
    struct Row {
        const char* name;
        bool tutorialDone, otherProfile, orbs;
        Ask ask;
        const char* opens;    // the open panel afterwards ("" when none: a run started)
        const char* runChar;  // the run started, "" for none
        bool tutorialMarked;
    };
    const Row rows[] = {
        {"finished, no orbs", true, false, false, Ask::None, "UIPanelChooseCharactor", "", true},
        {"finished, orbs", true, false, true, Ask::None, "UIPanelSoulOrbsShop", "", true},
        {"new, alone", false, false, false, Ask::None, "", "Warrior_Hero", false},
        {"new, other slot, play it", false, true, false, Ask::Confirm, "", "Warrior_Hero", false},
        {"new, other slot, skip", false, true, true, Ask::Cancel, "UIPanelSoulOrbsShop", "", true},
        {"new, other slot, closed", false, true, false, Ask::Close, "UIPanelCover", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UseSaveDir(r.name);
        LaunchToTitle();
        if (r.tutorialDone) Profile()->SetFinishedTutorialStage();
        if (r.orbs) Profile()->AddSoulOrbs(5);
        if (r.otherProfile) MakeOtherProfile(2);
        // The shop's panel as the UI root will hold it.
        if (!Canvas()->gameObject()->Find("UIPanelSoulOrbsShop")) {
            auto* shop = eng::GameObject::Create("UIPanelSoulOrbsShop", Canvas()->gameObject());
            shop->SetActive(false);
            shop->AddComponent<UIPanel>();
        }

        Tap(CoverButton("BtnNewGame"));
        if (r.ask == Ask::None) {
            EXPECT_FALSE(ConfirmShown());
        } else {
            ASSERT_TRUE(ConfirmShown());
            EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirm_tutorialOtherPf"));
            EXPECT_EQ(Confirm()->TxtCancel->text, eng::Localization::Translate("ui_skip"));
            EXPECT_EQ(Confirm()->TxtConfirm->text, eng::Localization::Translate("ui_confirm_tutorialOtherPf_ok"));
            EXPECT_FALSE(Shown(Cover())) << "the title has closed under the question";
            if (r.ask == Ask::Confirm) Confirm()->Confirm();
            if (r.ask == Ask::Cancel) Confirm()->Cancel();
            if (r.ask == Ask::Close) Confirm()->CloseMe();
            eng::Engine::Step();
        }
        EXPECT_EQ(OpenPanelName(), r.opens);
        EXPECT_EQ(RunCharactor(), r.runChar);
        if (*r.runChar) {
            EXPECT_EQ(DeadSpaceAnim(), r.runChar);
            GameSessionData* sess = Gpc()->GetSessionData();
            ASSERT_NE(sess, nullptr);
            EXPECT_NE(sess->LAInventory, nullptr) << "the tutorial run got its starting artifacts";
        }
        EXPECT_EQ(Profile()->HasFinishTutorial(), r.tutorialMarked);
    }
}

TEST_F(TitleMenuTest, AnInterruptedRunIsAskedAboutFirstAndGivenUpOnlyOnConfirm) {
    LaunchToTitle();
    StoreInterruptedRun();
    MakeOtherProfile(1);
    LaunchToTitle();
    EXPECT_TRUE(Shown(CoverButton("BtnContinue")->GetComponent<eng::Image>()));
    EXPECT_FALSE(CoverButton("BtnNewGame")->activeSelf());

    // Cancel changes nothing.
    Cover()->CheckAndStartNewGame();
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirmNewGame"));
    int deaths = Profile()->GetDeathCount();
    Confirm()->Cancel();
    eng::Engine::Step();
    EXPECT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_EQ(Profile()->GetDeathCount(), deaths);

    // Confirm gives the run up once, and the tutorial question stays on screen.
    Cover()->CheckAndStartNewGame();
    Confirm()->Confirm();
    eng::Engine::Step();
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
    EXPECT_EQ(Profile()->GetDeathCount(), deaths + 1);
    ASSERT_TRUE(ConfirmShown());
    EXPECT_EQ(Confirm()->TxtContent->text, eng::Localization::Translate("ui_confirm_tutorialOtherPf"));
    EXPECT_EQ(Confirm()->TxtCancel->text, eng::Localization::Translate("ui_skip"));
    Confirm()->Cancel();
    eng::Engine::Step();
    EXPECT_EQ(Profile()->GetDeathCount(), deaths + 1);
    EXPECT_TRUE(Profile()->HasFinishTutorial());
    EXPECT_GT(Profile()->GetLastPlayDate().Year, 2000) << "skipping saved the play date";
    EXPECT_EQ(OpenPanelName(), "UIPanelChooseCharactor");
}

TEST_F(TitleMenuTest, ContinueOrNewGameByTheFileAndContinueResumesTheRun) {
    LaunchToTitle();
    EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
    EXPECT_FALSE(CoverButton("BtnContinue")->activeSelf());
    StoreInterruptedRun();
    LaunchToTitle();
    ASSERT_TRUE(CoverButton("BtnContinue")->activeSelf());
    EXPECT_FALSE(CoverButton("BtnNewGame")->activeSelf());

    // Chosen afresh at each enable: the file deleted elsewhere shows New Game next time.
    Cover()->ClosePanel();
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
    Cover()->ShowMenu();
    EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
    EXPECT_FALSE(CoverButton("BtnContinue")->activeSelf());

    // Continue on a file gone since the menu was shown starts nothing.
    StoreInterruptedRun();
    LaunchToTitle();
    GameInterruptSaveLoad::JustDeleteSaveFile(-1);
    lines.clear();
    Tap(CoverButton("BtnContinue"));
    EXPECT_FALSE(Gpc()->IsGamePlaying);
    EXPECT_TRUE(Logged("interrupted run is gone"));
    EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
    EXPECT_TRUE(Shown(Cover()));

    // A file that cannot be read is set aside by the loader: no run, and the title offers New Game.
    StoreInterruptedRun();
    LaunchToTitle();
    Write(GameInterruptSaveLoad::GetInterruptSaveFileName(-1), "not a save file");
    Tap(CoverButton("BtnContinue"));
    eng::Engine::StepFrames(5);
    EXPECT_FALSE(Gpc()->IsGamePlaying);
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());

    // A file that is there resumes through the loader and shows the run's character.
    StoreInterruptedRun();
    LaunchToTitle();
    Tap(CoverButton("BtnContinue"), true);
    eng::Engine::StepFrames(5);
    EXPECT_TRUE(Gpc()->IsGamePlaying);
    EXPECT_EQ(RunCharactor(), "Warrior_Hero");
    EXPECT_EQ(DeadSpaceAnim(), "Warrior_Hero");

    // Continue again while that run plays loads nothing over it.
    const int reloads = GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::InterruptContinueTimes);
    lines.clear();
    Cover()->ContinueInterruptGame();
    eng::Engine::StepFrames(5);
    EXPECT_TRUE(Gpc()->IsGamePlaying);
    EXPECT_EQ(GameAppData::Instance()->GetStatCnt(GameAppData::EStatSaveKey::InterruptContinueTimes), reloads);
    EXPECT_TRUE(Logged("a run is already playing"));
}

// A stored run whose HP cannot be played, continued from the title: mended with one line and
// played on (an HP that says nothing comes back whole, not one blow from the end), or set aside
// with the save-file alert, after which the title offers New Game.
TEST_F(TitleMenuTest, ARestoredRunWithUnplayableHPIsMendedOrSetAside) {
    struct Row {
        const char* name;
        int hp, maxHP;
        bool playable;
        int wantHP, wantMax;
        bool hpAsText = false;  // the HP's key holds text, not a number
    } rows[] = {
        {"playable", 60, 80, true, 60, 80},
        {"no HP", 0, 80, true, 80, 80},
        {"negative HP", -40, 80, true, 80, 80},
        {"HP of another kind", 0, 70, true, 70, 70, true},
        {"HP above the maximum", 500, 80, true, 80, 80},
        {"a huge maximum", 70, 2000000000, true, 70, GameInterruptSaveLoad::kMaxPlayableHP},
        {"no maximum", 50, 0, false, 0, 0},
        {"a negative maximum", 50, -7, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UseSaveDir(r.name);
        LaunchToTitle();
        StoreInterruptedRun();
        if (r.hpAsText) {
            GameInterruptSaveLoad::Save<std::string>("Sess_PlayerCurrHP", "6O");
        } else {
            GameInterruptSaveLoad::Save<int>("Sess_PlayerCurrHP", r.hp);
        }
        GameInterruptSaveLoad::Save<int>("Sess_PlayerMaxHP", r.maxHP);
        GameInterruptSaveLoad::SaveToFileNow();
        LaunchToTitle();
        ASSERT_TRUE(CoverButton("BtnContinue")->activeSelf());
        LogCapture log(eng::LogLevel::Warning);
        Tap(CoverButton("BtnContinue"), true);
        eng::Engine::StepFrames(5);
        const bool mended = r.hpAsText || r.wantHP != r.hp || r.wantMax != r.maxHP;
        EXPECT_EQ(log.Count("cannot be played"), mended ? 1 : 0) << log.Joined();
        if (r.hpAsText) {
            EXPECT_EQ(log.Count("another kind"), 1) << log.Joined();
        }
        const auto& alerts = SaveFileAlert::RaisedKeys();
        const bool alerted = std::find(alerts.begin(), alerts.end(), "ui_saveFileDieAndRmv") != alerts.end();
        if (r.playable) {
            ASSERT_TRUE(Gpc()->IsGamePlaying);
            GameSessionData* sess = Gpc()->GetSessionData();
            ASSERT_NE(sess, nullptr);
            EXPECT_EQ(sess->PlayerCurrHP, r.wantHP);
            EXPECT_EQ(sess->PlayerMaxHP, r.wantMax);
            EXPECT_FALSE(alerted);
        } else {
            EXPECT_EQ(log.Count("cannot be restored"), 1) << log.Joined();
            EXPECT_FALSE(Gpc()->IsGamePlaying);
            EXPECT_TRUE(Shown(Cover()));
            EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
            EXPECT_FALSE(CoverButton("BtnContinue")->activeSelf());
            EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
            EXPECT_TRUE(alerted);
        }
    }
}

// A stored run whose file the start can't read (cut short, or not ours) is set aside at once with
// one line and the save-file alert: the title offers New Game, never a Continue that fails.
TEST_F(TitleMenuTest, ARunFileTheStartCannotReadIsSetAsideBeforeTheTitleOffersIt) {
    const struct Row {
        const char* name;
        bool truncate;  // else the file is overwritten with text
    } rows[] = {{"cut short", true}, {"not a save", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UseSaveDir(r.name);
        LaunchToTitle();
        StoreInterruptedRun();
        const std::string file = GameInterruptSaveLoad::GetInterruptSaveFileName(-1);
        const std::string bytes = Read(file);
        ASSERT_GT(bytes.size(), 40u);
        Write(file, r.truncate ? bytes.substr(0, bytes.size() / 2) : std::string("{\"Sess_PlayerCurrHP\": 70}"));
        LogCapture log(eng::LogLevel::Warning);
        LaunchToTitle();
        EXPECT_EQ(log.Count("cannot be read"), 1) << log.Joined();
        EXPECT_FALSE(CoverButton("BtnContinue")->activeSelf());
        EXPECT_TRUE(CoverButton("BtnNewGame")->activeSelf());
        EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
        const auto& alerts = SaveFileAlert::RaisedKeys();
        EXPECT_NE(std::find(alerts.begin(), alerts.end(), "ui_saveFileDieAndRmv"), alerts.end());
        EXPECT_EQ(FilesStartingWith(file).size(), 1u) << "the file is kept aside for rescue by hand";
    }
}

TEST_F(TitleMenuTest, TheLogoFadesOverFramesAndALanguageChangeSwapsIt) {
    LaunchToTitle();
    Cover()->PlayOpeningAnimation();
    auto* chs = Cover()->ImgTitleChs.Get();
    ASSERT_NE(chs, nullptr);
    EXPECT_FLOAT_EQ(chs->Opacity, 0);
    EXPECT_FLOAT_EQ(chs->BlurStrength, 5);
    int frames = 0;
    while (!Cover()->startTitleBlurAnim && frames < 100) {
        eng::Engine::Step();
        ++frames;
    }
    EXPECT_NEAR(frames * eng::Time::kHeadlessStep, 0.6f, 0.02f);
    // The fade is counted in frames.
    int fade = 0;
    bool swappedMidFade = false;
    while (!Cover()->hasFinishedTitleAnim && fade < 200) {
        if (fade == 40) {
            eng::Localization::SetCurrentLanguage("ChineseS");
            swappedMidFade = Cover()->ImgTitleChs->gameObject()->activeSelf() &&
                             !Cover()->ImgTitleEn->gameObject()->activeSelf() && Cover()->startTitleBlurAnim;
            EXPECT_LT(chs->Opacity, 1.0f);
        }
        eng::Engine::Step();
        ++fade;
    }
    EXPECT_TRUE(swappedMidFade) << "the logo swapped and the fade went on";
    EXPECT_EQ(fade, 118);
    EXPECT_NEAR(chs->BlurStrength, 0.044f, 1e-3);
    EXPECT_FALSE(Cover()->startTitleBlurAnim);

    // After the fade a language change shows the new logo opaque at once.
    eng::Localization::SetCurrentLanguage("English");
    auto* en = Cover()->ImgTitleEn.Get();
    EXPECT_TRUE(en->gameObject()->activeSelf());
    EXPECT_FALSE(chs->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(en->Opacity, 1);
    EXPECT_FLOAT_EQ(en->gameObject()->FindComponent<eng::Text>("TxtLogo")->color.a, 1);
    // A second opening restarts the fade and keeps the finished mark.
    Cover()->PlayOpeningAnimation();
    EXPECT_FLOAT_EQ(en->Opacity, 0);
    EXPECT_TRUE(Cover()->hasFinishedTitleAnim);
}

TEST_F(TitleMenuTest, MenuButtonsDoTheirLine) {
    LaunchToTitle();
    EXPECT_EQ(Cover()->TxtVersion->text, "Ver " + eng::Application::version());
    EXPECT_EQ(UIPanelCover::GetAppCurrVersionNoF(),
              eng::Application::version().substr(0, eng::Application::version().find('f')));

    // The change log by language, and the version it was opened at.
    for (const char* lan : {"ChineseS", "ChineseT", "English"}) {
        eng::Localization::SetCurrentLanguage(lan);
        urls.clear();
        Tap(CoverButton("BtnChangeLog"));
        ASSERT_EQ(urls.size(), 1u) << lan;
        const std::string& shipped =
            std::string(lan) == "ChineseS" ? Cover()->ChangeLogURLInChina : Cover()->ChangeLogURLSteam;
        EXPECT_EQ(urls[0], UIPanelCover::ChangeLogAddress(shipped));
        // The game's own change log, shipped in its assets, opens where it lies and tells of this version.
        auto file = eng::Resources::Resolve(shipped);
        ASSERT_TRUE(file) << shipped;
        EXPECT_EQ(urls[0], eng::Application::FileUrl(*file));
        EXPECT_TRUE(eng::Application::IsOpenableUrl(urls[0])) << urls[0];
        auto text = eng::Resources::LoadText(shipped);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find(eng::Application::version()), std::string::npos) << shipped;
        EXPECT_EQ(GameAppData::Instance()->Load<std::string>("LastViewedChangeLogVersion", ""),
                  UIPanelCover::GetAppCurrVersionNoF());
    }
    eng::Localization::SetCurrentLanguage("English");
    // A machine with nothing to open it: the alert says where the change log lies.
    recorder.opens = false;
    GameAppData::Instance()->Save<std::string>("LastViewedChangeLogVersion", "");
    Tap(CoverButton("BtnChangeLog"));
    std::string told;
    for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>())
        if (a->TxtContent && a->gameObject()->activeInHierarchy()) told += a->TxtContent->text;
    const auto file = eng::Resources::Resolve(Cover()->ChangeLogURLSteam);
    ASSERT_TRUE(file);
    EXPECT_NE(told.find(file->string()), std::string::npos) << told;
    EXPECT_EQ(GameAppData::Instance()->Load<std::string>("LastViewedChangeLogVersion", ""),
              UIPanelCover::GetAppCurrVersionNoF());
    recorder.opens = true;
    eng::Engine::StepFrames(300);  // the alert goes
    EXPECT_EQ(UIPanelCover::ChangeLogAddress("https://example.org/log"), "https://example.org/log");
    EXPECT_EQ(UIPanelCover::ChangeLogAddress("NoSuchChangeLog.txt"), "");
    EXPECT_TRUE(Logged("neither a web address nor a file"));

    // Statistics opens over the title.
    Tap(CoverButton("BtnStat"));
    EXPECT_TRUE(Shown(Canvas()->StatAndHistory.Get()));
    Canvas()->StatAndHistory->CloseMe();
    // Profiles opens the slots in place of the title, and their back button brings it back;
    // Options opens over the title.
    Tap(CoverButton("BtnProfile"));
    EXPECT_EQ(OpenPanelName(), "UIProfilePanel");
    Tap(Canvas()->ProfilePanel->gameObject()->Find("BtnBack"));
    EXPECT_EQ(OpenPanelName(), "UIPanelCover");
    Tap(CoverButton("BtnSysConfig"));
    EXPECT_TRUE(Shown(Canvas()->SysConfigOptions.Get()));
    Canvas()->SysConfigOptions->CloseMe();
    // Links: empty ones have no button and open nothing.
    urls.clear();
    Cover()->OpenQQGroupURL();
    Cover()->OpenWishlist();
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(Cover()->gameObject()->Find("MainMenuArea/BtnWishlist"), nullptr);

    // New Game by touch reaches the character choice.
    Profile()->SetFinishedTutorialStage();
    Tap(CoverButton("BtnNewGame"), true);
    EXPECT_EQ(OpenPanelName(), "UIPanelChooseCharactor");

    // Quit ends the frame loop.
    Cover()->ShowMenu();
    Tap(CoverButton("BtnQuit"));
    EXPECT_TRUE(eng::Engine::QuitRequested());
}

}  // namespace

// The developer panel: made only with the developer switch, filled once from the developer
// configuration without notifications, its settings and its commands.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/services/Audio.h"
#include "game/core/DevConfSO.h"
#include "game/core/GameDevCtrl.h"
#include "game/combatants/Enemy.h"
#include "game/map/StageGenHooks.h"
#include "game/run/GameSessionData.h"
#include "game/support/FightFixture.h"
#include "engine/core/Resources.h"
#include "engine/services/SaveFile.h"
#include "engine/ui/LocalizedText.h"
#include "game/ui_menus/UIDevModel.h"
#include "game/ui_menus/UIDevTools.h"
#include "MenuFixture.h"

namespace {

// The key is held for one frame and released for another, so two calls in a row count as two
// separate presses. The tests rely on this to open and close the panel with F12.
void Press(eng::KeyCode key) {
    eng::Input::InjectKey(key, true);
    eng::Engine::Step();
    eng::Input::InjectKey(key, false);
    eng::Engine::Step();
}

class DevPanelTest : public MenuTest {
protected:
    void SetUp() override {
        // The switch is set before the base set-up and before any test launches to the title,
        // because the developer objects are made only if it is already on by then.
        GameDevCtrl::SetDeveloperMode(true);
        MenuTest::SetUp();
    }
    void TearDown() override {
        MenuTest::TearDown();
        GameDevCtrl::SetDeveloperMode(false);
        // The time scale is global and the speed commands change it, so it goes back to 1 for the
        // tests that follow.
        eng::Time::SetTimeScale(1);
    }
    // Looked up on each call and null until the title has been launched. Tests therefore call
    // LaunchToTitle first.
    static UIDevModel* Dev() { return Canvas()->DevModel.Get(); }
    // This is the configuration the panel reads and writes, so a test can prepare it before the
    // first opening and inspect it after a command.
    static DevConfSO& Conf() { return *GameDevCtrl::CurrDevConf(); }
    static std::vector<std::string> Options(const eng::Dropdown& d) {
        std::vector<std::string> out;
        for (auto& o : d.options) out.push_back(o.text);
        return out;
    }
};

// Built on MenuTest and not on DevPanelTest, so the developer switch is not turned on here. That
// difference is the whole point of the test.
TEST_F(MenuTest, WithoutTheDeveloperSwitchNoDeveloperObjectExistsAndF12DoesNothing) {
    LaunchToTitle();
    EXPECT_EQ(Canvas()->DevModel.Get(), nullptr);
    EXPECT_EQ(Canvas()->gameObject()->Find("UIDevModel"), nullptr);
    EXPECT_EQ(Canvas()->GetComponent<UIDevHotkey>(), nullptr);
    EXPECT_EQ(Canvas()->LocalizationModel.Get(), nullptr);
    EXPECT_EQ(Canvas()->GetComponentInChildren<UIMobileDragDebugCheat>(true), nullptr);
    const std::string before = OpenPanelName();
    Press(eng::KeyCode::F12);
    EXPECT_EQ(OpenPanelName(), before);
    Canvas()->SwitchDevModel();  // safe without a panel
}

TEST_F(DevPanelTest, F12OpensAndTheControlsFillOnceWithoutNotifications) {
    LaunchToTitle();
    ASSERT_NE(Dev(), nullptr);
    EXPECT_FALSE(Shown(Dev()));
    // The configuration is prepared before the first F12, because the controls take their values
    // at the first opening and not later.
    Conf().DevChapterNo = 2;
    Conf().DebugWeather = static_cast<int>(StageKinds::EWeather::Highland_Hailstone);
    Conf().DevPathMapV3Node = "PMN_Rest";
    Conf().DebugCards = {{"c_one", 1, false}, {"c_two", 1, true}};
    Conf().DebugLegendArtifacts = {"la_a", "la_b"};
    const auto cardsBefore = Conf().DebugCards.size();
    Press(eng::KeyCode::F12);
    ASSERT_TRUE(Shown(Dev()));
    // The order is part of what is checked, since the dropdown works by index. Highland_Hailstone
    // stands at position 9 counting from None as 0, which is the value expected below.
    EXPECT_EQ(Options(*Dev()->DebugWeatherDropDown),
              (std::vector<std::string>{"None", "Forest_Rain", "Forest_Miasma", "Forest_Lightning", "Desert_TornadoA",
                                        "Desert_TornadoB", "Desert_HotFire", "Desert_Wasp", "Highland_PlateauWind",
                                        "Highland_Hailstone", "Highland_Blizzard", "Extreme_Forest_Thunderstorm",
                                        "Extreme_Forest_MiasmaEX", "Extreme_Desert_FireTornado",
                                        "Extreme_Highland_WindHailstone", "Forbid"}));
    EXPECT_EQ(Dev()->DebugWeatherDropDown->value(), 9);
    EXPECT_EQ(Dev()->DebugPMNDropdown->options.size(), 12u);
    EXPECT_EQ(Dev()->DebugPMNDropdown->value(), 10);
    EXPECT_EQ(Dev()->DDChapterNo->value(), 2);
    EXPECT_EQ(Dev()->DebugEnemyDropdown->options.front().text, "None");
    EXPECT_GT(Dev()->DebugEnemyDropdown->options.size(), 1u);
    EXPECT_EQ(Dev()->DebugCardInputTxt2->text(), "c_two");
    EXPECT_TRUE(Dev()->TglCardUpgrade2->isOn());
    EXPECT_EQ(Dev()->DebugLAInputTxt2->text(), "la_b");
    // Each of these log lines comes from a change handler. Their absence shows that filling the
    // controls did not run the handlers, which would also have written to the configuration.
    EXPECT_FALSE(Logged("SetDebugWeather:") || Logged("SetDebugPMN:") || Logged("SetDebugChapterNo:"));
    // Two cards were set, and the card input handler writes three entries even when only one input
    // has text, as the next test shows. A stray call would have changed this count.
    EXPECT_EQ(Conf().DebugCards.size(), cardsBefore);
    EXPECT_FALSE(Dev()->isRunInit);
    EXPECT_NE(Dev()->AppPath->text.find("存档位置："), std::string::npos);

    // A choice writes the configuration and logs its index.
    Dev()->DebugWeatherDropDown->SetValue(1);
    EXPECT_EQ(Conf().DebugWeather, static_cast<int>(StageKinds::EWeather::Forest_Rain));
    EXPECT_TRUE(Logged("SetDebugWeather:1"));
    Dev()->DebugPMNDropdown->SetValue(0);
    // Option 0 stands for no chosen node and is stored as an empty string.
    EXPECT_EQ(Conf().DevPathMapV3Node, "");
    // The stage generator reads the bonus-enemy toggle itself.
    EXPECT_FALSE(StageGenHooks::MustBonusEnemy());
    Dev()->TglMustBonusEnemy->SetIsOn(true);
    EXPECT_TRUE(StageGenHooks::MustBonusEnemy());
    Dev()->TglMustBonusEnemy->SetIsOn(false);
    // The panel keeps its controls: a second showing fills nothing again.
    Press(eng::KeyCode::F12);
    EXPECT_FALSE(Shown(Dev()));
    // Changed while the panel is hidden. The dropdown still shows 2 afterwards, so later changes
    // to the configuration from outside do not reach the controls.
    Conf().DevChapterNo = 3;
    Press(eng::KeyCode::F12);
    EXPECT_EQ(Dev()->DDChapterNo->value(), 2);
}

TEST_F(DevPanelTest, SpeedCardAndArtifactInputsMusicAndTheQuickStart) {
    LaunchToTitle();
    Conf().DebugCards.clear();
    Press(eng::KeyCode::F12);
    UIDevModel* d = Dev();
    eng::Time::SetTimeScale(1);
    // At 1 the reduction has no effect, so 1 is the lower limit here. Two additions then give 1 +
    // 1 + 1 = 3.
    d->ReducePlaySpeed();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    d->AddPlaySpeed();
    d->AddPlaySpeed();
    EXPECT_EQ(eng::Time::timeScale(), 3);
    // The displayed speed is refreshed by the frame update and not by the command, so a frame must
    // pass before the text is read.
    eng::Engine::Step();
    EXPECT_EQ(d->TxtTimeScaleVal->text, "3");
    eng::Time::SetTimeScale(1);

    // Card input 2 alone: three entries, the middle one keyed.
    d->DebugCardInputTxt2->SetText("  c_fire ");
    d->OnDebugCardInput();
    ASSERT_EQ(Conf().DebugCards.size(), 3u);
    EXPECT_EQ(Conf().DebugCards[0].Key, "");
    EXPECT_EQ(Conf().DebugCards[1].Key, "c_fire");
    EXPECT_EQ(Conf().DebugCards[2].Key, "");
    EXPECT_EQ(Conf().DebugCards[1].Amt, 1);

    // The artifact inputs: both empty give none, one filled gives two entries.
    d->DebugLAInputTxt1->SetText("");
    d->DebugLAInputTxt2->SetText("");
    d->OnDebugLAInput();
    EXPECT_TRUE(Conf().DebugLegendArtifacts.empty());
    d->DebugLAInputTxt2->SetText("la_x");
    d->OnDebugLAInput();
    EXPECT_EQ(Conf().DebugLegendArtifacts, (std::vector<std::string>{"", "la_x"}));
    // Emptied again, so the configuration holds no artifact entries when the run is started below.
    d->DebugLAInputTxt2->SetText("");
    d->OnDebugLAInput();

    // Unmuting gives 0 dB whatever the options had set.
    eng::AudioMixer::SetFloat("MusicVolume", -23);
    d->MuteBGM(true);
    EXPECT_EQ(eng::AudioMixer::GetFloat("MusicVolume").value_or(1), -80);
    d->MuteBGM(false);
    EXPECT_EQ(eng::AudioMixer::GetFloat("MusicVolume").value_or(1), 0);

    // The quick start from the title, then nothing during the run.
    d->FastStartMage();
    EXPECT_FALSE(Shown(d));
    eng::Engine::Step();
    EXPECT_FALSE(Shown(Cover()));
    ASSERT_NE(Gpc()->GetSessionData(), nullptr);
    EXPECT_EQ(Gpc()->GetSessionData()->CharactorNameKey, "Wizard_Normal");
    // The address is kept to show that the second quick start leaves this very session in place
    // and does not replace it with an equal one.
    auto* run = Gpc()->GetSessionData();
    Canvas()->SwitchDevModel();
    d->FastStartMage();
    // Ten frames give a wrongly accepted start time to show itself. The first one needed a single
    // frame to take the cover away.
    eng::Engine::StepFrames(10);
    EXPECT_EQ(Gpc()->GetSessionData(), run);
    EXPECT_TRUE(Shown(d));

    // Money with a run; the earlier path map's command only logs.
    int money = run->Money;
    d->AddMoney();
    EXPECT_EQ(run->Money, money + 100);
    d->EnterBossRoom();
    EXPECT_TRUE(Logged("EnterBossRoom"));
}

// Collects the texts of the direct children in their order. Children already marked for
// destruction are skipped, so rows left from an earlier filling are not counted with the new ones,
// and children without a text are passed over.
std::vector<std::string> Rows(eng::GameObject* parent) {
    std::vector<std::string> out;
    for (auto& c : parent->children())
        if (!c->IsDestroying())
            if (auto* t = c->GetComponent<eng::Text>()) out.push_back(t->text);
    return out;
}

TEST_F(DevPanelTest, TheStatisticsLayersListEachChapterAndTheTotal) {
    LaunchToTitle();
    Press(eng::KeyCode::F12);
    auto* money = Dev()->DevStatMoneyLayer->GetComponent<UIDevStatLayerMoney>();
    auto* hp = Dev()->DevStatHPLoseLayer->GetComponent<UIDevStatLayerHPLose>();
    // Without a run the layers open as they were: empty.
    Dev()->OpenDevStatMoney();
    Dev()->OpenDevStatHPLose();
    EXPECT_TRUE(Rows(money->MoneySourceParent.Get()).empty());
    EXPECT_TRUE(Rows(hp->HPLoseSourceParent1.Get()).empty());
    money->CloseMe();
    hp->CloseMe();

    Dev()->FastStartMage();
    GameSessionData* run = Gpc()->GetSessionData();
    ASSERT_NE(run, nullptr);
    auto& st = run->InSessStat;
    st.Chap1MoneySourceDict = {{"Debug", 100}, {"Fight", 25}};
    // All four chapters are assigned, so nothing the quick start may have recorded can enter the
    // sums.
    st.Chap2MoneySourceDict = st.Chap3MoneySourceDict = st.Chap4MoneySourceDict = {};
    st.Chap1HPLoseSourceDict = {{"dev_noSuchSourceKey", 7}};
    st.Chap2HPLoseSourceDict = st.Chap3HPLoseSourceDict = st.Chap4HPLoseSourceDict = {};
    Canvas()->SwitchDevModel();
    Dev()->OpenDevStatMoney();
    eng::Engine::Step();
    // Chapter 1 gives its two sources, a rule, the sum 100 + 25 = 125 and a spacer. Chapters 2 to
    // 4 have no sources and give three rows each. With the two closing rows that makes 5 + 9 + 2 =
    // 16.
    std::vector<std::string> want = {"Debug = 100", "Fight = 25", "--------------", "章节总计 125", "  "};
    for (int chapter = 2; chapter <= 4; ++chapter)
        for (const char* r : {"--------------", "章节总计 0", "  "}) want.push_back(r);
    want.push_back("===================");
    want.push_back("总计 125");
    EXPECT_EQ(Rows(money->MoneySourceParent.Get()), want);
    // Opened again: rebuilt, not appended.
    money->CloseMe();
    Dev()->OpenDevStatMoney();
    eng::Engine::Step();
    EXPECT_EQ(Rows(money->MoneySourceParent.Get()), want);

    Dev()->OpenDevStatHPLose();
    eng::Engine::Step();
    // The health layer has a parent for each chapter, so a column ends with its own sum and has
    // neither the spacer nor the grand total of the money list.
    EXPECT_EQ(Rows(hp->HPLoseSourceParent1.Get()),
              (std::vector<std::string>{"dev_noSuchSourceKey = 7", "--------------", "章节总计 7"}));
    EXPECT_EQ(Rows(hp->HPLoseSourceParent4.Get()), (std::vector<std::string>{"--------------", "章节总计 0"}));
}

TEST_F(DevPanelTest, TheReloadReportsEachMissingFileInRedAndShowsTheFirstFilesTexts) {
    LaunchToTitle();
    auto* model = Canvas()->LocalizationModel.Get();
    ASSERT_NE(model, nullptr);
    auto* shown = eng::GameObject::Create("Shown", Canvas()->gameObject())->AddComponent<eng::Text>();
    shown->gameObject()->AddComponent<eng::LocalizedText>()->SetKey("ui_devReloadProbe");
    // A key without a translation is shown as itself. That gives the label a known text before the
    // reload.
    EXPECT_EQ(shown->text, "ui_devReloadProbe");
    model->OpenOrClose();
    EXPECT_EQ(model->TxtErrInfo->text, "");
    EXPECT_NE(model->TxtAppPath->text.find("存档目录位置："), std::string::npos);

    // An assets root of its own that holds only the first file.
    const auto oldRoot = eng::Resources::Root();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("cg-devloc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "StreamingAssets");
    {
        std::ofstream f(root / "StreamingAssets" / "loc1.csv");
        f << "Key,English,ChineseS\nui_devReloadProbe,Reloaded,已重载\n";
    }
    eng::Resources::SetRoot(root);
    model->StartReloadLocalizationCSV();
    // The root is put back and the folder deleted right after the call, so the reload has to
    // finish all its reading before it returns.
    eng::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);

    const std::string& report = model->TxtErrInfo->text;
    // Each missing file adds one line. loc1.csv exists and the files run up to loc9.csv, so 9 - 1
    // = 8 are reported.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 8);
    EXPECT_EQ(report.find("loc1.csv"), std::string::npos);
    EXPECT_NE(report.find("无法正确加载或处理文件:" + (root / "StreamingAssets").string() + "/loc9.csv"), std::string::npos);
    EXPECT_EQ(model->TxtErrInfo->color, (eng::Color{1, 0, 0, 1}));
    // The label was not touched since it was made, so the reload itself must refresh texts already
    // on screen. The word comes from the English column.
    EXPECT_EQ(shown->text, "Reloaded");
}

TEST_F(DevPanelTest, TheDragButtonFollowsThePointerAndOpensThePanel) {
    LaunchToTitle();
    auto* cheat = Canvas()->GetComponentInChildren<UIMobileDragDebugCheat>(true);
    ASSERT_NE(cheat, nullptr);
    const eng::Vec2 from = CentreOf(cheat->gameObject()), to{200, 300};
    // The pointer is brought onto the button first, so the press that follows lands on it.
    eng::Input::InjectMouseMove(from);
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, true, from);
    eng::Engine::Step();
    // The way is covered in fifths, one per frame: at i = 2 the pointer is 40 percent along. The
    // button has to follow over several frames and is compared only after the release.
    for (int i = 1; i <= 5; ++i) {
        eng::Input::InjectMouseMove(from + (to - from) * (static_cast<float>(i) / 5));
        eng::Engine::Step();
    }
    eng::Input::InjectMouseButton(0, false, to);
    eng::Engine::Step();
    const eng::Vec2 at = CentreOf(cheat->gameObject());
    EXPECT_NEAR(at.x, to.x, 1.5f);
    EXPECT_NEAR(at.y, to.y, 1.5f);
    EXPECT_FALSE(Shown(Dev())) << "a drag is not a press";
    Tap(cheat->gameObject());
    EXPECT_TRUE(Shown(Dev()));
}

TEST_F(DevPanelTest, TheChapterDropdownSelectsOneToThreeAndStaysOtherwise) {
    LaunchToTitle();
    // Pairs of configured chapter and shown index. 1 to 3 show themselves; 0 and the values
    // outside, 4 and -1, leave the dropdown at 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (auto [conf, shown] : cases) {
        Conf().DevChapterNo = conf;
        // Every case gets a panel of its own, because one panel fills its controls only once and
        // would keep the first case's value.
        auto* host = eng::GameObject::Create("Host" + std::to_string(conf), Canvas()->gameObject());
        eng::RectTransform::Of(host)->Stretch();
        UIDevModel* d = BuildDevModel(host);
        ASSERT_NE(d, nullptr);
        d->gameObject()->SetActive(true);
        EXPECT_EQ(d->DDChapterNo->value(), shown) << conf;
        // For 4 and -1 the dropdown shows 0 while the configuration keeps its number. A
        // notification during the filling could have overwritten it.
        EXPECT_EQ(Conf().DevChapterNo, conf) << "filled without notification";
        eng::Destroy(host);
        // A frame passes after the destruction so that the old host can go before the next one is
        // made.
        eng::Engine::Step();
    }
}

TEST_F(DevPanelTest, DeletingTheProfileOrTheAchievementsReloadsWhatWasInMemory) {
    LaunchToTitle();
    Profile()->AddSoulOrbs(250);
    // Without a file on disk the deletion would have nothing to do and the checks after it would
    // prove little.
    ASSERT_TRUE(eng::SaveFile::FileExists(Profile()->GetFilePath()));
    Dev()->DelCurrProfile();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 0) << "the deleted profile is not the live one any more";
    // Loading again tells a profile that is really gone from one reset only in memory: had the old
    // file survived, the 250 would come back.
    Gpc()->ReloadProfileData();
    EXPECT_EQ(Profile()->SoulOrbsAmt, 0);

    auto stat = Gpc()->StatGLB;
    auto ach = Gpc()->AchGLB;
    Dev()->CleanAchievement();
    // Compared with the ones kept before the call: the statistics and achievements must be
    // replaced by new objects, not emptied in place. Code that holds on to the old ones would keep
    // stale data.
    EXPECT_NE(Gpc()->StatGLB, stat);
    EXPECT_NE(Gpc()->AchGLB, ach);
    EXPECT_FALSE(eng::SaveFile::FileExists("AchGLB.sav"));
    EXPECT_FALSE(eng::SaveFile::FileExists("GLBGameStat.stat"));
}

class DevPanelFightTest : public FightFixture {};

TEST_F(DevPanelFightTest, EnemyHPCommandsSetValuesDirectly) {
    auto* go = eng::GameObject::Create("DevModel");
    // The panel component is put on a bare object, without the built panel or its controls. The
    // commands tested here must therefore work on the fight alone.
    auto* d = go->AddComponent<UIDevModel>();
    // Defence and a health other than 1 are set first, so that the checks show the command
    // changing them. Low health means exactly 1, and the defence is dropped to 0 on both enemies.
    enemyA->DefenseVal = 5;
    enemyB->HPCurr = 3;
    d->AllInStageEnemyLowHP();
    for (Enemy* e : {enemyA, enemyB}) {
        EXPECT_EQ(e->HPCurr, 1);
        EXPECT_EQ(e->DefenseVal, 0);
    }
    d->AllInStageEnemyFullHP();
    EXPECT_EQ(enemyA->HPCurr, enemyA->HPMax);
    d->SetPlayerHP1();
    EXPECT_EQ(player->HPCurr, 1);
    d->SetPlayerHPFull();
    EXPECT_EQ(player->HPCurr, player->HPMax);
}

class DevPanelShotTest : public MenuShotTest<DevPanelTest> {};

TEST_F(DevPanelShotTest, ThePanelOverTheTitle) {
    LaunchToTitle();
    Press(eng::KeyCode::F12);
    ASSERT_TRUE(Shown(Dev()));
    Save("dev_panel.png");
}

}  // namespace

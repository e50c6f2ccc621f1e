// The options panel, the profile slots and the error reporter's tip, on the shipped game started
// to its title; the three screens saved to build/<preset>/screens/options.png, profiles.png and
// error_tip.png.
#include <filesystem>

#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/services/Application.h"
#include "engine/services/Audio.h"
#include "engine/services/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/RumbleMgr.h"
#include "game/persistence/ErrorReporter.h"
#include "game/persistence/GameInterruptSaveLoad.h"
#include "game/run/NormalModeCtrl.h"
#include "game/ui_menus/UIProfilePanel.h"
#include "game/ui_menus/UISysConfigOptions.h"

namespace {

using ESysConfig = GameAppData::ESysConfig;

// Drives the options panel, the profile panel and the error tip with injected taps, then compares
// what the player sees with what was stored. SetUp launches the game, so a test body begins at the
// title. Rows come from the live panel, so OpenOptionsFromTitle has to run before RowOf; Stored
// and MixerDb then read the other two ends of a setting, its saved text and the audio mixer.
// MakeProfile and StoreInterruptedRunInCurrentSlot put files in a slot beforehand, for a panel or
// a relaunch to read back.
class OptionsProfilesTest : public MenuTest {
protected:
    // The base goes first: LaunchToTitle works in the save folder and clears the log lines that
    // the base sets up. If the launch fails its assertion, GoogleTest skips the test body.
    void SetUp() override {
        MenuTest::SetUp();
        LaunchToTitle();
    }
    static UISysConfigOptions* Options() { return Canvas()->SysConfigOptions.Get(); }
    static UIProfilePanel* Profiles() { return Canvas()->ProfilePanel.Get(); }
    // The cast gives null for a row of another kind as well as for a row that was not found, so
    // the tests check the pointer before they use it.
    template <class Row>
    static Row* RowOf(const char* key) {
        return dynamic_cast<Row*>(Options()->GetRowByKey(key));
    }
    // Reads the setting as raw text, so a volume compares as "0.1" and a switch as "false", with
    // no parsing in between.
    static std::string Stored(ESysConfig conf) { return GameAppData::Instance()->Load<std::string>(GameAppData::Name(conf), ""); }
    // An unset reference counts as hidden, and so does an object that is on while one of its
    // parents is off.
    static bool ShownGo(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
    static void OpenOptionsFromTitle() {
        Tap(CoverButton("BtnSysConfig"));
        ASSERT_TRUE(Shown(Options()));
    }
    // A parameter without a value reads as 999, far outside the -80 to 0 dB the tests expect, so a
    // missing one fails the comparison.
    static float MixerDb(const char* parameter) { return eng::AudioMixer::GetFloat(parameter).value_or(999); }
    static std::string TitleText() {
        auto* t = Options()->gameObject()->FindComponent<eng::Text>("TxtTitle");
        return t ? t->text : "";
    }
    // The run goes to whichever slot is current, so a test picks the slot and reloads the profile
    // first. StoreWholeRun takes the run from the normal mode's controller, which exists once
    // StartNewGamePlay has run; SaveToFileNow then puts it on disk, where the tests look for the
    // file at once.
    static void StoreInterruptedRunInCurrentSlot() {
        if (GameProfileData* profile = Gpc()->GetProfileData()) profile->SetFinishedTutorialStage();
        Gpc()->StartNewGamePlay(GamePlayCtrl::EGameMode::Normal, "Warrior_Hero");
        ASSERT_TRUE(GameInterruptSaveLoad::StoreWholeRun(*GamePlayCtrl::Existing()->ModeNormalCtrl));
        GameInterruptSaveLoad::SaveToFileNow();
    }
    // A profile file in a slot, with some play on it.
    static void MakeProfile(int slot, int seconds) {
        // This is a separate profile object, not the one the game holds, so the live profile does
        // not follow until it is reloaded. Init ties the object to its slot and must come before
        // the saves.
        GameProfileData other;
        other.Init(slot);
        other.Save<int>("SoulOrbsAmt", 3);
        other.AddGamePlayDuration(seconds);
        // Two calls, so that the slot's play count reads "2" in the panel.
        other.AddGamePlayCount();
        other.AddGamePlayCount();
        other.SaveLastPlayDate();
    }
};

TEST_F(OptionsProfilesTest, SteppingRowsHideTheirEndButtonsSaveAtOnceAndActOnTheirValue) {
    OpenOptionsFromTitle();
    auto* lan = RowOf<UISCR_NavBtns>("SysConf_Language");
    auto* vib = RowOf<UISCR_NavBtns>("SysConf_GamepadVibration");
    ASSERT_TRUE(lan && vib);
    EXPECT_EQ(lan->GetCurrOptionValue(), "English");
    // English is the first value, so there is nothing to step back to and the previous button is
    // off.
    EXPECT_FALSE(ShownGo(lan->BtnPrev));
    EXPECT_TRUE(ShownGo(lan->BtnNext));

    // Stepping to the last language: saved at once, the texts change, the log names it.
    for (int i = 0; i < 3; ++i) Tap(lan->BtnNext.Get());
    EXPECT_EQ(lan->GetCurrOptionValue(), "Japanese");
    EXPECT_EQ(Stored(ESysConfig::SysConf_Language), "Japanese");
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "Japanese");
    EXPECT_TRUE(Logged("设置语言：Japanese"));
    EXPECT_EQ(TitleText(), eng::Localization::Translate("ui_options"));
    EXPECT_FALSE(ShownGo(lan->BtnNext));
    EXPECT_EQ(Options()->GetValueByConfKey("SysConf_Language"), "Japanese");
    // The language is put back directly, without three taps on the row.
    eng::Localization::SetCurrentLanguage("English");

    // Vibration off through its value.
    ASSERT_NE(RumbleMgr::Existing(), nullptr);
    // "On" comes first in this row, so Next turns vibration off and Prev turns it on again.
    Tap(vib->BtnNext.Get());
    EXPECT_EQ(Stored(ESysConfig::SysConf_GamepadVibration), "false");
    EXPECT_FALSE(RumbleMgr::Existing()->IsRumbleOn);
    Tap(vib->BtnPrev.Get());
    EXPECT_TRUE(RumbleMgr::Existing()->IsRumbleOn);

    // With the first value invalid the previous button hides on the second.
    auto* end = RowOf<UISCR_NavBtns>("SysConf_EndTurnBtnType");
    ASSERT_TRUE(end && end->allOptionValues.size() >= 2);
    // The row's data is changed by hand here, with no tap to trigger a redraw, so RefreshBtns has
    // to be called before the buttons are checked.
    end->allOptionValues[0]->IsValid = false;
    end->currUsingOpVal = end->allOptionValues[1];
    end->RefreshBtns();
    EXPECT_FALSE(ShownGo(end->BtnPrev));
    // A hidden button can't be tapped, so the step is called directly: it must skip the invalid
    // value 0 and, finding no valid one before it, stay on value 1.
    end->ChangeToPrevValue();
    EXPECT_EQ(end->GetCurrOptionValue(), end->allOptionValues[1]->SaveValue);
}

TEST_F(OptionsProfilesTest, VolumeRowsSetDecibelsStoreTheSliderAndResetStoresAtOnce) {
    OpenOptionsFromTitle();
    auto* music = RowOf<UISCR_SB_Volumn>("SysConf_MusicVolumn");
    ASSERT_TRUE(music && music->ValSlider);
    music->ValSlider->SetValue(0.1f);
    // Decibels are 20 * log10(slider): 0.1 gives 20 * -1 = -20.
    EXPECT_NEAR(MixerDb("MusicVolume"), -20, 1e-3);
    EXPECT_EQ(Stored(ESysConfig::SysConf_MusicVolumn), "0.1");

    music->ValSlider->SetValue(0.05f);
    // One step down from 0.05 reaches the floor, so the slider stops at kMin, where the mixer
    // stands at -80 dB, and the previous button goes.
    Tap(music->BtnPrev.Get());
    EXPECT_FLOAT_EQ(music->ValSlider->value(), UISCR_SB_Volumn::kMin);
    EXPECT_NEAR(music->GetCurrVolumeValue(), -80, 1e-3);
    EXPECT_NEAR(MixerDb("MusicVolume"), -80, 1e-3);
    EXPECT_FALSE(ShownGo(music->BtnPrev));
    EXPECT_TRUE(ShownGo(music->BtnNext));
    // The next button hides a little before the end: 0.995 already counts as full.
    music->ValSlider->SetValue(0.995f);
    EXPECT_FALSE(ShownGo(music->BtnNext));
    EXPECT_TRUE(ShownGo(music->BtnPrev));

    // Reset: the volume to 1, 0 dB and "1" stored at once; the language stays.
    music->ValSlider->SetValue(0.3f);
    // A language other than the default start is set first, so that a reset which touched it would
    // show.
    eng::Localization::SetCurrentLanguage("ChineseS");
    Options()->ResetToDefault();
    ASSERT_TRUE(ConfirmShown());
    // The reset waits for the question to be confirmed; the values are checked after that. A
    // slider at 1 gives 20 * log10(1) = 0 dB.
    Confirm()->Confirm();
    EXPECT_FLOAT_EQ(music->ValSlider->value(), 1);
    EXPECT_NEAR(MixerDb("MusicVolume"), 0, 1e-3);
    EXPECT_EQ(Stored(ESysConfig::SysConf_MusicVolumn), "1");
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "ChineseS");
    eng::Localization::SetCurrentLanguage("English");
}

TEST_F(OptionsProfilesTest, StoredTextsThatReadAsNothingKeepTheRowsSafe) {
    // A stored volume that is no number reads as 1 with one line.
    GameAppData::Instance()->SaveSysConfig(ESysConfig::SysConf_SoundFXVolumn, "loud");
    // A stepping value that matches none: every value hidden, the row keeps what it had.
    auto* rclick = RowOf<UISCR_NavBtns>("SysConf_RClickCard");
    ASSERT_EQ(rclick, nullptr) << "rows are found only while the panel shows";
    OpenOptionsFromTitle();
    rclick = RowOf<UISCR_NavBtns>("SysConf_RClickCard");
    ASSERT_NE(rclick, nullptr);
    const std::string before = rclick->GetCurrOptionValue();
    Options()->CloseMe();
    GameAppData::Instance()->SaveSysConfig(ESysConfig::SysConf_RClickCard, "sideways");
    // Emptied after the first opening, so the line about "loud" has to come from the second one,
    // which reads the stored texts again.
    lines.clear();
    OpenOptionsFromTitle();
    auto* sound = RowOf<UISCR_SB_Volumn>("SysConf_SoundFXVolumn");
    ASSERT_TRUE(sound && sound->ValSlider);
    EXPECT_FLOAT_EQ(sound->ValSlider->value(), 1);
    EXPECT_TRUE(Logged("unknown value \"loud\""));
    // rclick was fetched at the first opening and is used again here: the test relies on the row
    // outliving the close and reopen of the panel.
    for (auto& v : rclick->allOptionValues) EXPECT_FALSE(v->gameObject()->activeSelf()) << v->SaveValue;
    EXPECT_EQ(rclick->GetCurrOptionValue(), before);
}

TEST_F(OptionsProfilesTest, TheTitleStyleHoldsTimeAndTheHotkeyPageSwitchesBack) {
    OpenOptionsFromTitle();
    // Opened from the title, the panel stops game time; closing it below sets the scale back to 1.
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FALSE(ShownGo(Options()->GOBtnCleanProfileData));
    Options()->OpenHotkeySetting();
    EXPECT_TRUE(ShownGo(Options()->GOHotkeyArea));
    EXPECT_FALSE(ShownGo(Options()->GOOptionArea));
    Tap(Options()->GOHotkeyArea->Find("BtnBackToOptions"));
    EXPECT_TRUE(ShownGo(Options()->GOOptionArea));
    Tap(Options()->GOOptionArea->Find("BtnSaveClose"));
    EXPECT_FALSE(Shown(Options()));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(Shown(Cover()));
}

TEST_F(OptionsProfilesTest, ProfileTimeShowsWholeHoursAndMinutesOrDashes) {
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 1 hour and 2 minutes with the 5 seconds
    // dropped. 60 is the smallest time that shows figures.
    const struct {
        int seconds;
        int h, m;
    } cases[] = {{3725, 1, 2}, {60, 0, 1}, {7200, 2, 0}};
    for (const auto& c : cases) {
        std::string want = eng::Localization::Translate("ui_profileTotalDuration");
        // 5 is the length of "{{h}}" and of "{{m}}". A translation without the placeholder makes
        // find return npos, and replace then throws std::out_of_range.
        want.replace(want.find("{{h}}"), 5, std::to_string(c.h));
        want.replace(want.find("{{m}}"), 5, std::to_string(c.m));
        EXPECT_EQ(UIProfileOption::DurationText(c.seconds), want) << c.seconds;
    }
    // Below one full minute there is nothing to show, and a negative time is treated the same way.
    for (int seconds : {59, 0, -5}) EXPECT_EQ(UIProfileOption::DurationText(seconds), "--") << seconds;
}

TEST_F(OptionsProfilesTest, DeletingASlotAsksWithItsNumberAndEmptiesItAtOnce) {
    MakeProfile(2, 3725);
    GameAppData::Instance()->SetProfileIdx(2);
    // Without the reload the live profile would still be the earlier slot's, and the run would not
    // belong to slot 2.
    Gpc()->ReloadProfileData();
    StoreInterruptedRunInCurrentSlot();
    // Slot 0 is made current again before the launch, so the slot deleted below is not the one in
    // use.
    GameAppData::Instance()->SetProfileIdx(0);
    LaunchToTitle();
    ASSERT_TRUE(Exists(GameInterruptSaveLoad::GetInterruptSaveFileName(2)));

    Tap(CoverButton("BtnProfile"));
    ASSERT_TRUE(Shown(Profiles()));
    UIProfileOption* slot2 = Profiles()->ProfileOptions[2].Get();
    // The label counts from 1: index 2 reads "FILE3".
    EXPECT_EQ(slot2->TxtSlotIdx->text, "FILE3");
    ASSERT_TRUE(ShownGo(slot2->GOProfileReady));
    EXPECT_EQ(slot2->TxtTotalDuration->text, UIProfileOption::DurationText(3725));
    EXPECT_EQ(slot2->TxtTotalPlayCount->text, "2");
    EXPECT_FALSE(ShownGo(Profiles()->ProfileOptions[1]->GOProfileReady));

    Tap(slot2->GOProfileReady->Find("BtnDelete"));
    ASSERT_TRUE(ConfirmShown());
    EXPECT_NE(Confirm()->TxtContent->text.find("FILE3"), std::string::npos) << Confirm()->TxtContent->text;
    Confirm()->Confirm();
    EXPECT_TRUE(ShownGo(slot2->GOProfileNone));
    // A slot owns three files, the profile, its statistics and the interrupted run, and the delete
    // has to remove them all.
    EXPECT_FALSE(Exists(GameProfileData::FilePath(2)));
    EXPECT_FALSE(Exists(GameProfileData::StatFilePath(2)));
    EXPECT_FALSE(Exists(GameInterruptSaveLoad::GetInterruptSaveFileName(2)));
    EXPECT_EQ(GameAppData::Instance()->GetProfileSaveIdx(), 0);
}

TEST_F(OptionsProfilesTest, UsingASlotSwitchesTheTitleBackLeavesItAndDeletingTheSlotInUseOffersNewGame) {
    StoreInterruptedRunInCurrentSlot();
    LaunchToTitle();
    ASSERT_TRUE(ShownGo(Cover()->BtnContinue));

    // Back after choosing another slot keeps the one in use.
    Tap(CoverButton("BtnProfile"));
    ASSERT_TRUE(Shown(Profiles()));
    EXPECT_TRUE(ShownGo(Profiles()->ProfileOptions[0]->GOHover));
    // A tap on a slot only marks it; the slot in use changes with BtnUse.
    Tap(Profiles()->ProfileOptions[1]->gameObject()->Find("ImgBack"));
    EXPECT_TRUE(ShownGo(Profiles()->ProfileOptions[1]->GOHover));
    EXPECT_FALSE(ShownGo(Profiles()->ProfileOptions[0]->GOHover));
    Tap(Profiles()->gameObject()->Find("BtnBack"));
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_EQ(GameAppData::Instance()->GetProfileSaveIdx(), 0);

    // Using slot 1, empty: current, reloaded, the title offers New Game; slot 0 again: Continue.
    for (int slot : {1, 0}) {
        // The order matters: ending on slot 0 leaves the slot with the stored run in use for the
        // deletion below.
        SCOPED_TRACE(slot);
        Tap(CoverButton("BtnProfile"));
        Tap(Profiles()->ProfileOptions[slot]->gameObject()->Find("ImgBack"));
        Tap(Profiles()->gameObject()->Find("BtnUse"));
        EXPECT_TRUE(Shown(Cover()));
        // The saved index and the loaded profile are separate, so both are checked: one could
        // change without the other.
        EXPECT_EQ(GameAppData::Instance()->GetProfileSaveIdx(), slot);
        EXPECT_EQ(Profile()->ProfileSlotIdx, slot);
        EXPECT_EQ(ShownGo(Cover()->BtnContinue), slot == 0);
        EXPECT_EQ(ShownGo(Cover()->BtnNewGame), slot != 0);
    }

    // Deleting the slot in use: its profile is read again, empty, and nothing writes it back.
    Profile()->Save<int>("SoulOrbsAmt", 40);
    Tap(CoverButton("BtnProfile"));
    // Called directly, past the confirm question, which the test before this one covers. The 40
    // saved above would still be read below if the old profile stayed in memory.
    Profiles()->ProfileOptions[0]->DoDelete();
    EXPECT_FALSE(Exists(GameProfileData::FilePath(0)));
    EXPECT_EQ(Profile()->Load<int>("SoulOrbsAmt", 0), 0);
    Tap(Profiles()->gameObject()->Find("BtnBack"));
    EXPECT_TRUE(ShownGo(Cover()->BtnNewGame));
    EXPECT_FALSE(ShownGo(Cover()->BtnContinue));
}

TEST_F(OptionsProfilesTest, ASlotWhoseFileCannotBeReadShowsEmptyAndIsLeftAsItWas) {
    Write(GameProfileData::FilePath(1), "not a profile");
    const std::string before = Read(GameProfileData::FilePath(1));
    // The count catches a backup or a replacement file written beside the unreadable one. Walking
    // a directory_iterator uses it up, so each count makes a new one.
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(saveDir), {});
    Tap(CoverButton("BtnProfile"));
    ASSERT_TRUE(Shown(Profiles()));
    EXPECT_TRUE(ShownGo(Profiles()->ProfileOptions[1]->GOProfileNone));
    EXPECT_EQ(Read(GameProfileData::FilePath(1)), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saveDir), {}), filesBefore);
}

TEST_F(OptionsProfilesTest, AnErrorShowsTheTipAndDeleteRunAndQuitAsksFirst) {
    ErrorReporter* reporter = ErrorReporter::Existing();
    ASSERT_TRUE(reporter && reporter->GOSorryErrorTip && reporter->GOConfirmKillInterrupt);
    // An error that starts with "RI.Hid" must not raise the tip. It is logged first because the
    // tip stays up once another error has shown it.
    eng::Log::Error("RI.Hid: a device hiccup");
    EXPECT_FALSE(ShownGo(reporter->GOSorryErrorTip));
    eng::Log::Error("something broke");
    ASSERT_TRUE(ShownGo(reporter->GOSorryErrorTip));

    StoreInterruptedRunInCurrentSlot();
    // Index -1 stands for the slot in use, where the run was just stored.
    const std::string file = GameInterruptSaveLoad::GetInterruptSaveFileName(-1);
    ASSERT_TRUE(Exists(file));
    Tap(reporter->GOSorryErrorTip->Find("BtnDeleteRunAndQuit"));
    ASSERT_TRUE(ShownGo(reporter->GOConfirmKillInterrupt));
    Tap(reporter->GOConfirmKillInterrupt->Find("BtnCancel"));
    EXPECT_FALSE(ShownGo(reporter->GOConfirmKillInterrupt));
    // Cancel must leave both the run and the game alone, and the tip stays so that its button can
    // be tapped again.
    EXPECT_TRUE(Exists(file));
    EXPECT_FALSE(eng::Application::isQuitting());

    Tap(reporter->GOSorryErrorTip->Find("BtnDeleteRunAndQuit"));
    Tap(reporter->GOConfirmKillInterrupt->Find("BtnConfirm"));
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(eng::Application::isQuitting());
}

// A class of its own, so that the drawn test gets a display while the other tests run without one.
class OptionsProfilesShotTest : public MenuShotTest<OptionsProfilesTest> {};

TEST_F(OptionsProfilesShotTest, OptionsProfilesAndTheErrorTip) {
    OpenOptionsFromTitle();
    Save("options.png");
    Options()->CloseMe();
    // Made before the panel opens, so the picture shows a used slot.
    MakeProfile(1, 3725);
    Tap(CoverButton("BtnProfile"));
    Save("profiles.png");
    Tap(Profiles()->gameObject()->Find("BtnBack"));
    eng::Log::Error("a failure shown to the player");
    Save("error_tip.png");
}

// The buttons under the rows read on one line in every language: a word broken over two lines
// (a katakana word, or one kana left alone under the rest) could not be read at a glance.
TEST_F(OptionsProfilesTest, TheButtonsLabelsFitOnOneLineInEveryLanguage) {
    OpenOptionsFromTitle();
    eng::Engine::StepFrames(2);
    for (const char* lang : {"English", "ChineseS", "ChineseT", "Japanese"}) {
        SCOPED_TRACE(lang);
        eng::Localization::SetCurrentLanguage(lang);
        eng::Engine::StepFrames(2);
        for (const char* name : {"BtnHotkeys", "BtnReset", "BtnSaveClose", "BtnCredits", "BtnCleanProfileData"}) {
            // Find also returns objects that are switched off: BtnCleanProfileData is hidden when
            // the panel is opened from the title, yet its label is measured too.
            eng::GameObject* btn = Options()->gameObject()->Find(std::string("GOOptionArea/") + name);
            ASSERT_NE(btn, nullptr) << name;
            auto* label = btn->FindComponent<eng::Text>("Txt");
            ASSERT_NE(label, nullptr) << name;
            ASSERT_FALSE(label->text.empty()) << name;
            eng::TextStyle one = label->style;
            // The reference letter is measured at the label's own font size; a different size
            // would make the line height wrong.
            one.size = label->fontSize;
            const float lineH = eng::Fonts::Measure("A", one).y;
            // The limit lies between one line and two: with a line of 30, one line passes under 45
            // and two lines, about 60, fail.
            EXPECT_LT(label->preferredSize().y, lineH * 1.5f) << name << ": " << label->text;
        }
    }
    eng::Localization::SetCurrentLanguage("English");
}

}  // namespace

/*
 * Checks how the application data survives starts, damage and odd values, using real files in a
 * save folder. Restart() ends one run and Init() begins the next; the recovery in Init either
 * backs up a readable APP.sav, restores it from the backup, or sets unreadable files aside. Which
 * of these took place is seen from the alerts, the files left in the folder and the values read
 * afterwards. The later tests cover the reading of single settings, the cached profile slot, the
 * counters and the platform checks.
 */
#include <functional>

#include "PersistenceFixture.h"
#include "engine/services/Localization.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameStatIOLocalFile.h"

namespace {

using ESysConfig = GameAppData::ESysConfig;
using EStatSaveKey = GameAppData::EStatSaveKey;
const char* const kApp = "APP.sav";
const char* const kBackup = "APP.sav_copyback";

class AppDataTest : public PersistenceTest {
protected:
    // The instance is looked up on each call, so no test holds on to an object from before a
    // Restart().
    static GameAppData& App() { return *GameAppData::Instance(); }
    static eng::SaveSettings AppFile() { return GameAppData::GetSaveSetting(); }

    // Two starts in a folder of their own: the first saves slot 2, a volume and a launch
    // count, the second's recovery copies them into the backup.
    void TwoStarts(const std::string& folder) {
        UseSaveDir(folder);
        App().Init();
        App().SetProfileIdx(2);
        App().SaveSysConfig(ESysConfig::SysConf_MusicVolumn, "0.25");
        App().AddStatCnt(EStatSaveKey::AppLaunch, 1);
        // The backup is made by the second Init, so whatever a test saves after TwoStarts is in
        // APP.sav but not in the backup.
        Restart();
        App().Init();
    }
};

// The ways a file can come back from the device unreadable.
struct Damage {
    const char* title;
    std::function<void(AppDataTest&, const std::string&)> apply;
};

std::vector<Damage> Damages() {
    return {
        {"flipped byte",
         [](AppDataTest& t, const std::string& f) {
             // Flipping one bit always gives a different byte, whatever the byte was, and leaves
             // the length of the file unchanged.
             std::string b = t.Read(f);
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
             t.Write(f, b);
         }},
        {"truncated",
         [](AppDataTest& t, const std::string& f) { t.Write(f, t.Read(f).substr(0, t.Read(f).size() / 2)); }},
        {"empty", [](AppDataTest& t, const std::string& f) { t.Write(f, ""); }},
        {"wrong key",
         [](AppDataTest& t, const std::string& f) {
             // The old file goes first, so that Save starts a new one with the other key and does
             // not meet contents written with the game's key.
             std::filesystem::remove(t.Full(f));
             eng::SaveFile::Save("ProfileSlotIdx", 1, eng::SaveSettings::Encrypted(f, "another-key"));
         }},
        {"plain json", [](AppDataTest& t, const std::string& f) { t.Write(f, R"({"ProfileSlotIdx":1})"); }},
    };
}

TEST_F(AppDataTest, FirstLaunchPassesWithoutBackupOrAlertAndWritesTheNoteOnce) {
    App().Init();
    EXPECT_TRUE(App().hasInit);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(Exists(kApp));
    EXPECT_FALSE(Exists(kBackup));
    EXPECT_FALSE(Exists("appStat.stat_copyback"));
    EXPECT_EQ(App().GetProfileSaveIdx(), 0);
    ASSERT_NE(App().AppStat, nullptr);
    EXPECT_EQ(dynamic_cast<GameStatIOLocalFile*>(App().AppStat->IO())->fileName, "appStat.stat");

    auto caidan = eng::Resources::LoadText("caidan");
    ASSERT_TRUE(caidan.has_value());
    EXPECT_FALSE(caidan->empty());
    EXPECT_EQ(Read(GameAppData::kNoteFileName), *caidan);

    // The note is written only when missing; a second Init in one run does nothing at all.
    Write(GameAppData::kNoteFileName, "mine");
    // This makes APP.sav exist, so if the second Init ran its recovery again, a backup would
    // appear.
    App().SetProfileIdx(1);
    App().Init();
    EXPECT_FALSE(Exists(kBackup));
    // After a restart Init does its work again, so this is where an existing note could be
    // overwritten.
    Restart();
    App().Init();
    EXPECT_EQ(Read(GameAppData::kNoteFileName), "mine");
    // The second start's probe passes on a real file and makes its backup.
    EXPECT_EQ(Read(kBackup), Read(kApp));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(AppDataTest, WithoutTheTextResourceNoNoteIsWritten) {
    eng::Resources::SetRoot(dir);  // an assets folder without "caidan"
    App().Init();
    EXPECT_FALSE(Exists(GameAppData::kNoteFileName));
}

TEST_F(AppDataTest, DamagedFileIsRestoredFromTheBackupOfThePreviousStart) {
    for (const auto& damage : Damages()) {
        SCOPED_TRACE(damage.title);
        // Each kind of damage gets a folder named after it, so the files set aside by one round
        // are not counted in the next.
        TwoStarts(damage.title);
        // These two changes come after the backup was made and are lost with the damaged file: the
        // launch count goes from 2 back to 1 and the slot from 1 back to 2.
        App().AddStatCnt(EStatSaveKey::AppLaunch, 1);
        App().SetProfileIdx(1);
        damage.apply(*this, kApp);
        // Taken after the damage, so the copy set aside can be compared with exactly what the
        // recovery found.
        const std::string damaged = Read(kApp);

        Restart();
        App().Init();
        EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});
        // Two of the damaged files hold slot 1, as did the file before the damage, so a 2 can only
        // come from the backup.
        EXPECT_EQ(App().GetProfileSaveIdx(), 2);
        EXPECT_EQ(App().GetStatCnt(EStatSaveKey::AppLaunch), 1);
        EXPECT_EQ(App().GetConfigValue(ESysConfig::SysConf_MusicVolumn), "0.25");
        // The damaged file is kept beside, byte for byte.
        auto aside = FilesStartingWith("APP.sav.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Read(aside[0]), damaged);
        EXPECT_EQ(Read(kBackup), Read(kApp));
        // Init works once per run, so the next round needs a fresh one before it calls Init in its
        // own folder.
        Restart();
    }
}

TEST_F(AppDataTest, AlertsWaitForTheUiHookAndArriveTranslated) {
    TwoStarts("save");
    Write(kApp, "garbage");
    Restart();
    App().Init();  // no UI yet

    std::vector<std::pair<std::string, float>> shown;
    // Setting the hook is enough to deliver the alert that was waiting; nothing else is called
    // before the count is checked.
    SaveFileAlert::SetShowHook([&](const std::string& text, float fade) { shown.emplace_back(text, fade); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, eng::Localization::Translate("ui_saveFileUseCopyback"));
    // The check above would also pass if the translation simply gave the key back, so this one
    // makes sure that a real text exists.
    EXPECT_NE(shown[0].first, "ui_saveFileUseCopyback");
    EXPECT_FLOAT_EQ(shown[0].second, 0.1f);

    // From now on alerts go straight to the hook.
    SaveFileAlert::Show("ui_saveFileDieAndRmv");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first, eng::Localization::Translate("ui_saveFileDieAndRmv"));
}

TEST_F(AppDataTest, BothUnreadableAreSetAsideAndEverythingReadsItsDefault) {
    struct Case {
        const char* title;
        bool withBackup;
    };
    for (const Case& c : {Case{"file and backup damaged", true}, Case{"damaged file without backup", false}}) {
        SCOPED_TRACE(c.title);
        TwoStarts(c.title);
        // TwoStarts always leaves a backup, so the case without one has to remove it.
        if (!c.withBackup) std::filesystem::remove(Full(kBackup));
        Write(kApp, "broken file");
        if (c.withBackup) Write(kBackup, "broken backup");

        Restart();
        App().Init();
        // One alert covers the whole loss, whether one file or two were unreadable.
        EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileDieAndRmv"});
        EXPECT_FALSE(Exists(kApp));
        EXPECT_FALSE(Exists(kBackup));
        auto asideFile = FilesStartingWith("APP.sav.damaged-");
        ASSERT_EQ(asideFile.size(), 1u);
        EXPECT_EQ(Read(asideFile[0]), "broken file");
        auto asideBackup = FilesStartingWith("APP.sav_copyback.damaged-");
        ASSERT_EQ(asideBackup.size(), c.withBackup ? 1u : 0u);
        if (c.withBackup) { EXPECT_EQ(Read(asideBackup[0]), "broken backup"); }

        // The loop ends at SysConf_GamepadVibration, so a setting placed after it in the enum
        // would not be checked here.
        for (int i = 0; i <= static_cast<int>(ESysConfig::SysConf_GamepadVibration); ++i) {
            auto conf = static_cast<ESysConfig>(i);
            EXPECT_EQ(App().GetConfigValue(conf), GameAppData::GetDefaultConfigValue(conf)) << GameAppData::Name(conf);
        }
        EXPECT_FALSE(App().HasSetLanguage());
        EXPECT_EQ(App().GetProfileSaveIdx(), 0);
        EXPECT_EQ(App().GetStatCnt(EStatSaveKey::AppLaunch), 0);

        // The game goes on: new values are saved and the next start is a normal one.
        App().SetProfileIdx(1);
        // Slot 1 differs from the default 0, so reading it back after the restart proves that it
        // was stored in a new file.
        Restart();
        App().Init();
        EXPECT_TRUE(Alerts().empty());
        EXPECT_EQ(App().GetProfileSaveIdx(), 1);
        EXPECT_TRUE(Exists(kBackup));

        // A second loss in the same second keeps the first one's files too.
        Write(kApp, "broken again");
        Write(kBackup, "broken again");
        Restart();
        App().Init();
        // The normal start in between made a new backup, which was then damaged as well. With a
        // backup in the first loss that gives 1 + 1 = 2 files set aside, without one 0 + 1 = 1.
        EXPECT_EQ(FilesStartingWith("APP.sav.damaged-").size(), 2u);
        EXPECT_EQ(FilesStartingWith("APP.sav_copyback.damaged-").size(), c.withBackup ? 2u : 1u);
        Restart();
    }
}

TEST_F(AppDataTest, SettingsReadTheirDefaultUnlessAValueTheOptionsWrite) {
    App().Init();
    struct Case {
        ESysConfig conf;
        std::string saved;
        std::string expected;
    };
    // Taken from the running game and not written out, because the default language depends on
    // where the test runs.
    const std::string lang = eng::Localization::CurrentLanguage();
    // An accepted value comes back as the text that was saved, so "0" stays "0" and is not turned
    // into "0.00". A volume that is no number, uses a comma or lies above 1 gives "1.00", and a
    // word the setting does not know gives that setting's default.
    const std::vector<Case> cases = {
        {ESysConfig::SysConf_MusicVolumn, "", "1.00"},
        {ESysConfig::SysConf_MusicVolumn, "0.35", "0.35"},
        {ESysConfig::SysConf_MusicVolumn, "0", "0"},
        {ESysConfig::SysConf_MusicVolumn, "loud", "1.00"},
        {ESysConfig::SysConf_MusicVolumn, "0,5", "1.00"},
        {ESysConfig::SysConf_SoundFXVolumn, "1.5", "1.00"},
        {ESysConfig::SysConf_SoundFXVolumn, "nan", "1.00"},
        {ESysConfig::SysConf_SoundFXVolumn, "0.8", "0.8"},
        {ESysConfig::SysConf_Language, "", lang},
        {ESysConfig::SysConf_Language, "ChineseT", "ChineseT"},
        {ESysConfig::SysConf_Language, "Klingon", lang},
        {ESysConfig::SysConf_Resolution, "", ""},
        {ESysConfig::SysConf_Resolution, "1280x720", "1280x720"},
        {ESysConfig::SysConf_FullScreen, "", "false"},
        {ESysConfig::SysConf_FullScreen, "true", "true"},
        {ESysConfig::SysConf_FullScreen, "maybe", "false"},
        {ESysConfig::SysConf_RClickCard, "", "play"},
        {ESysConfig::SysConf_RClickCard, "inspect", "inspect"},
        {ESysConfig::SysConf_MageModeKeep, "", "keep"},
        {ESysConfig::SysConf_EndTurnBtnType, "", "longpress"},
        {ESysConfig::SysConf_EndTurnBtnType, "click", "click"},
        {ESysConfig::SysConf_GamepadVibration, "", "true"},
        {ESysConfig::SysConf_GamepadVibration, "false", "false"},
        {ESysConfig::SysConf_GamepadVibration, "1", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameAppData::Name(c.conf) + " = \"" + c.saved + "\"");
        App().SaveSysConfig(c.conf, c.saved);
        // The file keeps even a rejected value as it was saved; the default is put in when it is
        // read. The "?" tells a key that is missing from one saved without text.
        EXPECT_EQ(eng::SaveFile::Load<std::string>(GameAppData::Name(c.conf), "?", AppFile()), c.saved);
        EXPECT_EQ(App().GetConfigValue(c.conf), c.expected);
    }

    // A value that is not text at all reads as the default too.
    eng::SaveFile::Save("SysConf_MusicVolumn", 0.5, AppFile());
    // As text, 0.5 would be a valid volume, so it is the stored type alone that leads to the
    // default.
    EXPECT_EQ(App().GetConfigValue(ESysConfig::SysConf_MusicVolumn), "1.00");

    App().SaveSysConfig(ESysConfig::SysConf_Language, "");
    // GetConfigValue still names a language in this state, so only HasSetLanguage tells whether
    // the player has chosen one.
    EXPECT_FALSE(App().HasSetLanguage());
    App().SaveSysConfig(ESysConfig::SysConf_Language, "Japanese");
    EXPECT_TRUE(App().HasSetLanguage());
}

TEST_F(AppDataTest, ProfileSlotIsReadOnceAndThenFollowsSetProfileIdx) {
    eng::SaveFile::Save("ProfileSlotIdx", 1, AppFile());
    App().Init();
    // -1 marks a slot that has not been read yet; Init leaves it so, and the first
    // GetProfileSaveIdx reads the file.
    EXPECT_EQ(App().cachedSlotIdx, -1);
    EXPECT_EQ(App().GetProfileSaveIdx(), 1);
    eng::SaveFile::Save("ProfileSlotIdx", 0, AppFile());  // behind its back
    // The file now says 0, but the cached 1 wins until SetProfileIdx changes the cache and the
    // file together.
    EXPECT_EQ(App().GetProfileSaveIdx(), 1);
    App().SetProfileIdx(2);
    EXPECT_EQ(App().GetProfileSaveIdx(), 2);
    EXPECT_EQ(eng::SaveFile::Load("ProfileSlotIdx", -1, AppFile()), 2);

    // A slot the profile panel can't write reads as slot 0.
    for (int bad : {-1, 3, 99}) {
        // Without the restart the cached slot 2 would answer and the bad value would never be
        // read. -1 and 3 lie just outside the valid slots 0 to 2.
        Restart();
        eng::SaveFile::Save("ProfileSlotIdx", bad, AppFile());
        App().Init();
        EXPECT_EQ(App().GetProfileSaveIdx(), 0) << bad;
    }
}

TEST_F(AppDataTest, CountersAddUpAndAFailedSaveLeavesTheFile) {
    App().Init();
    App().AddStatCnt(EStatSaveKey::GamePlayTimes, 1);
    App().AddStatCnt(EStatSaveKey::GamePlayTimes, 1);
    App().AddStatCnt(EStatSaveKey::GameTipAmt, 3);
    EXPECT_EQ(eng::SaveFile::Load("GamePlayTimes", 0, AppFile()), 2);
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::GamePlayTimes), 2);
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::GameTipAmt), 3);
    // A counter that was never added to reads as 0.
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::InterruptContinueTimes), 0);
    EXPECT_EQ(App().Load<std::string>("LastViewedChangeLogVersion", ""), "");
    App().Save<nlohmann::json>("Generic", nlohmann::json{{"a", 1}});
    EXPECT_EQ(App().Load<nlohmann::json>("Generic", nullptr)["a"], 1);

    // The file turns unreadable while the game runs: reads give defaults, saves are dropped and
    // the damaged bytes stay for the recovery at the next start.
    Write(kApp, "scrambled");
    App().AddStatCnt(EStatSaveKey::GamePlayTimes, 1);
    App().SaveSysConfig(ESysConfig::SysConf_RClickCard, "inspect");
    // The count was 2 before the damage, so a 0 shows that counters are read from the file each
    // time and not cached as the slot is. Saving 0 + 1 over the file would have destroyed the
    // bytes the recovery needs.
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::GamePlayTimes), 0);
    EXPECT_EQ(App().GetConfigValue(ESysConfig::SysConf_RClickCard), "play");
    EXPECT_EQ(Read(kApp), "scrambled");
    EXPECT_GT(CountLines(eng::LogLevel::Warning, "APP.sav"), 0);
}

TEST_F(AppDataTest, ChinaVersionPlatforms) {
    using P = GameAppData::ERuntimePlatform;
    for (int i = 0; i <= static_cast<int>(P::Console_PS5); ++i) {
        App().RuntimePlatform = static_cast<P>(i);
        // The platforms are named by their position in the enum, so inserting or moving an
        // enumerator changes which ones this line means. Both functions are expected to agree for
        // each of them.
        bool expected = i == 5 || i == 6 || i == 8 || i >= 10;
        EXPECT_EQ(App().IsChinaVer(), expected) << i;
        EXPECT_EQ(App().ShouldHeXie(), expected) << i;
    }
}

}  // namespace

// Recovery from what the outside puts where a save file belongs: a valid file of another kind,
// a folder, a link or a pipe. The backup is never lost, nothing of the player's is deleted.
#include <climits>
#include <functional>

#include "PersistenceFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameProfileData.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "support/SaveObstacles.h"

namespace {

namespace fs = std::filesystem;
using ESysConfig = GameAppData::ESysConfig;
using EStatSaveKey = GameAppData::EStatSaveKey;
const char* const kApp = "APP.sav";
const char* const kBackup = "APP.sav_copyback";

class RecoveryOutsideTest : public PersistenceTest {
protected:
    static GameAppData& App() { return *GameAppData::Instance(); }

    // Two starts: the first saves slot 2 and a volume, the second's recovery copies them into
    // the backup.
    void TwoStarts(const std::string& folder) {
        UseSaveDir(folder);
        App().Init();
        App().SetProfileIdx(2);
        App().SaveSysConfig(ESysConfig::SysConf_MusicVolumn, "0.25");
        App().AppStat->IO()->AddStat("AppOpen", 3);
        App().AppStat->IO()->RunPersistence();
        Restart();
        App().Init();
        Restart();
    }
};

TEST_F(RecoveryOutsideTest, AFileOfAnotherKindIsRestoredFromTheBackup) {
    TwoStarts("kind");
    // A profile file sealed with the same password, holding the probe key, put in APP.sav's place.
    eng::SaveFile::Save("ProfileSlotIdx", 1,
                        eng::SaveSettings::Encrypted("PROFILE_0.sav", eng::SaveFile::BuildPassword(1)));
    const std::string backup = Read(kBackup);
    fs::copy_file(Full("PROFILE_0.sav"), Full(kApp), fs::copy_options::overwrite_existing);

    App().Init();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});
    EXPECT_EQ(App().GetProfileSaveIdx(), 2);
    EXPECT_EQ(App().GetConfigValue(ESysConfig::SysConf_MusicVolumn), "0.25");
    EXPECT_EQ(Read(kBackup), backup);  // the good backup was not overwritten by the stranger
    EXPECT_EQ(FilesStartingWith("APP.sav.damaged-").size(), 1u);
}

TEST_F(RecoveryOutsideTest, SomethingNotARegularFileIsLeftAndTheBackupIsRead) {
    for (const auto& o : SaveObstacles()) {
        SCOPED_TRACE(o.title);
        TwoStarts(std::string("obstacle ") + o.title);
        eng::SaveFile::Save("ProfileSlotIdx", 1, GameAppData::GetSaveSetting());  // the file only
        const std::string backup = Read(kBackup);
        const std::string statBackup = Read("appStat.stat_copyback");
        // The link leads to a valid APP.sav of another start (slot 1), which must not be read.
        const fs::path outside = saveDir.parent_path() / (std::string("outside ") + o.title);
        fs::create_directories(outside.parent_path());
        fs::copy_file(Full(kApp), outside);
        const std::string outsideBytes = Read(kApp);
        fs::remove(Full(kApp));
        o.make(Full(kApp), outside);
        fs::remove(Full("appStat.stat"));
        o.make(Full("appStat.stat"), outside);
        const auto kind = fs::symlink_status(Full(kApp)).type();

        lines.clear();
        App().Init();
        EXPECT_EQ(App().GetProfileSaveIdx(), 2);
        EXPECT_EQ(App().GetConfigValue(ESysConfig::SysConf_MusicVolumn), "0.25");
        EXPECT_EQ(App().AppStat->IO()->GetStat("AppOpen"), 3);
        EXPECT_EQ(CountLines(eng::LogLevel::Warning, "APP.sav is not a regular file"), 1);

        // A save cannot be written: one error line, and the backup stays whole.
        lines.clear();
        App().SetProfileIdx(0);
        App().AppStat->IO()->RunPersistence();
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "APP.sav not saved"), 1);
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "appStat.stat not stored"), 1);
        Restart();
        App().Init();
        EXPECT_EQ(App().GetProfileSaveIdx(), 2);

        EXPECT_EQ(fs::symlink_status(Full(kApp)).type(), kind);
        EXPECT_EQ(Read(kBackup), backup);
        EXPECT_EQ(Read("appStat.stat_copyback"), statBackup);
        EXPECT_EQ(ReadAll(outside), outsideBytes);
        EXPECT_TRUE(FilesStartingWith("APP.sav.damaged-").empty());
        EXPECT_TRUE(FilesStartingWith("APP.sav_copyback.damaged-").empty());
        if (kind == fs::file_type::directory && !fs::is_empty(Full(kApp))) {
            EXPECT_EQ(Read("APP.sav/mine.txt"), "mine");
        }
        Restart();
    }
}

TEST_F(RecoveryOutsideTest, WithoutABackupTheObstacleStaysAndValuesReadTheirDefaults) {
    UseSaveDir("no backup");
    fs::create_directories(Full(kApp));
    fs::create_directories(Full("appStat.stat"));
    App().Init();
    EXPECT_TRUE(fs::is_directory(Full(kApp)));
    EXPECT_TRUE(fs::is_directory(Full("appStat.stat")));
    EXPECT_FALSE(Exists(kBackup));
    EXPECT_EQ(App().GetProfileSaveIdx(), 0);
    EXPECT_EQ(App().AppStat->IO()->GetStat("AppOpen"), 0);
    App().AppStat->IO()->AddStat("AppOpen", 1);  // counts in memory, stores nowhere
    EXPECT_EQ(App().AppStat->IO()->GetStat("AppOpen"), 1);
}

TEST_F(RecoveryOutsideTest, CountersHoldAtTheTopAndHugeNumbersKeepTheDefault) {
    UseSaveDir("counters");
    App().Init();
    const auto app = GameAppData::GetSaveSetting();
    eng::SaveFile::Save("AppLaunch", INT_MAX, app);
    App().AddStatCnt(EStatSaveKey::AppLaunch, 1);
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::AppLaunch), INT_MAX);

    App().AppStat->IO()->AddStat("AppOpen", INT_MAX);
    App().AppStat->IO()->AddStat("AppOpen", 1);
    EXPECT_EQ(App().AppStat->IO()->GetStat("AppOpen"), INT_MAX);

    eng::SaveFile::Save("GamePlayTimes", nlohmann::json(1e20), app);
    lines.clear();
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::GamePlayTimes), 0);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "GamePlayTimes"), 1);
    App().AddStatCnt(EStatSaveKey::GamePlayTimes, 1);  // counts on from the default
    EXPECT_EQ(App().GetStatCnt(EStatSaveKey::GamePlayTimes), 1);
}

}  // namespace

namespace {
// What stands where the profile file belongs and cannot be written: the player is told once
// (one error line, one alert), however many writes fail, and the game goes on with what it has.
TEST_F(RecoveryOutsideTest, AProfileThatCannotBeWrittenIsToldOnce) {
    for (const auto& o : SaveObstacles()) {
        const std::string title = o.title;
        // (A pipe or a link is replaced by the first write, as any file is.)
        if (title.find("folder") == std::string::npos) continue;
        SCOPED_TRACE(title);
        UseSaveDir("profile " + title);
        Restart();
        GameProfileData profile;
        profile.Init(0);
        fs::remove_all(Full(profile.GetFilePath()));
        o.make(Full(profile.GetFilePath()), {});
        lines.clear();
        for (int i = 0; i < 5; ++i) profile.AddSoulOrbs(2);
        profile.SaveStoryPlayed("BossTip");
        EXPECT_EQ(CountLines(eng::LogLevel::Error, ""), 1);
        EXPECT_EQ(CountLines(eng::LogLevel::Error, "progress is not being stored"), 1);
        EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_profileNotStored"});
        EXPECT_FALSE(profile.IsThisStoryPlayed("BossTip"));
        Restart();
    }
}
}  // namespace

/*
 * Checks the profile of a save slot: currency, talents, counters, last-run lists, backups and
 * cleaning. OpenSlot makes a slot current and returns its profile, which the fixture also keeps in
 * profile, and Restart followed by OpenSlot forces the values to come back from disk. RawInt reads
 * the file without the profile object, which shows that a change was stored at once. A backup is
 * taken when an existing slot is opened again, so the order of OpenSlot, changes and Restart
 * decides what can be restored.
 */
#include "ProfileFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"
#include "game/persistence/GamePlayHistory.h"
#include "game/persistence/GameStatIOLocalFile.h"
#include "game/persistence/UpgradeListDefConfSO.h"
#include "game/run/DialogBunchConfSO.h"
#include "game/run/DifficultyDefinesSO.h"

namespace {

using ESaveKeys = GameProfileData::ESaveKeys;

class GameProfileDataTest : public ProfileTest {
protected:
    // Reads a key of a slot's profile file the way nothing of the game does: straight from disk.
    static int RawInt(int slot, const std::string& key) {
        // The default of -1 tells a missing key from a stored 0.
        return eng::SaveFile::Load<int>(
            key, -1, eng::SaveSettings::Encrypted(GameProfileData::FilePath(slot), eng::SaveFile::BuildPassword(1)));
    }
};

TEST_F(GameProfileDataTest, SlotsKeepTheirOwnProgressAcrossSwitches) {
    OpenSlot(0).AddSoulOrbs(30);
    profile->SaveTalent("talV3_initMoney", 2);
    profile->AddGamePlayCount();

    // Slot 1 must start at zero although slot 0 holds 30 orbs and a talent at level 2, and its
    // stat file carries its own slot number.
    GameProfileData& one = OpenSlot(1);
    EXPECT_EQ(one.ProfileSlotIdx, 1);
    EXPECT_EQ(one.SoulOrbsAmt, 0);
    EXPECT_EQ(one.GetTalentLevel("talV3_initMoney"), 0);
    EXPECT_EQ(dynamic_cast<GameStatIOLocalFile*>(one.ProfileStat->IO())->fileName, "profile1Stat.stat");
    one.AddSoulOrbs(5);

    Restart();
    GameProfileData& back = OpenSlot(0);
    EXPECT_EQ(back.SoulOrbsAmt, 30);
    EXPECT_EQ(back.GetTalentLevel("talV3_initMoney"), 2);
    EXPECT_EQ(back.GetGamePlayCount(), 1);
    EXPECT_EQ(GameAppData::Instance()->GetProfileSaveIdx(), 0);
    // Slot 0 is open here, so the 5 orbs of slot 1 have to come from its file.
    EXPECT_EQ(RawInt(1, "SoulOrbsAmt"), 5);
    EXPECT_TRUE(Exists("PROFILE_0.sav"));
    EXPECT_FALSE(Exists("PROFILE_2.sav"));
}

TEST_F(GameProfileDataTest, SoulOrbChangesRaiseTheEventAndTooFewOrbsChangeNothing) {
    // Counting starts before the slot is opened, so the expected 1 also shows that opening raises
    // no event.
    int* changed = CountEvent("SoulOrbsAmtChanged");
    GameProfileData& p = OpenSlot(0);
    p.AddSoulOrbs(10);
    EXPECT_EQ(*changed, 1);

    // 11 of 10 orbs is refused as a whole: nothing is taken, nothing is stored and no event is
    // raised.
    EXPECT_FALSE(p.CostSoulOrbs(11));
    EXPECT_EQ(p.SoulOrbsAmt, 10);
    EXPECT_EQ(RawInt(0, "SoulOrbsAmt"), 10);
    EXPECT_EQ(*changed, 1);

    EXPECT_TRUE(p.CostSoulOrbs(10));
    EXPECT_EQ(p.SoulOrbsAmt, 0);
    EXPECT_EQ(RawInt(0, "SoulOrbsAmt"), 0);
    EXPECT_EQ(*changed, 2);
}

TEST_F(GameProfileDataTest, CountersAndSettingsKeepTheirRules) {
    GameProfileData& p = OpenSlot(0);
    EXPECT_FLOAT_EQ(p.GetFTGamePlaySpeed(), 1.0f);
    // 0.5 lies below the lowest speed of 1 and reads back as 1.
    p.SetFTGamePlaySpeed(0.5f);
    EXPECT_FLOAT_EQ(p.GetFTGamePlaySpeed(), 1.0f);
    p.SetFTGamePlaySpeed(2.0f);
    EXPECT_FLOAT_EQ(p.GetFTGamePlaySpeed(), 2.0f);
    // A stored speed that is not a number reads as 1.
    p.Save<std::string>(GameProfileData::Name(ESaveKeys::FTGamePlaySpeed), "fast");
    EXPECT_FLOAT_EQ(p.GetFTGamePlaySpeed(), 1.0f);

    p.AddGamePlayDuration(40);
    // A negative duration is ignored; adding it would give 35.
    p.AddGamePlayDuration(-5);
    EXPECT_EQ(p.GetGamePlayDuration(), 40);

    // An empty name would leave a bare prefix as the key, so both calls must write nothing, and
    // RawInt finds neither key.
    p.SaveTalent("", 3);
    p.SaveStoryPlayed("");
    EXPECT_EQ(RawInt(0, "Talent_"), -1);
    EXPECT_EQ(RawInt(0, "Story_"), -1);

    p.AddChatStoryIdx(ESaveKeys::ChatIdxWitchShop);
    p.AddChatStoryIdx(ESaveKeys::ChatIdxWitchShop);
    EXPECT_EQ(p.GetChatStoryIdx(ESaveKeys::ChatIdxWitchShop), 2);
    EXPECT_EQ(RawInt(0, "ChatIdxWitchShop"), 2);

    p.AddBadEndingCount();
    p.Save<int>("WinGoodEndingTimes", 2);
    // The sum covers both kinds: 1 bad ending and 2 good ones.
    EXPECT_EQ(p.GetGameEndingCount(), 3);

    EXPECT_FALSE(p.HasFinishTutorial());
    p.SetFinishedTutorialStage();
    EXPECT_TRUE(p.HasFinishTutorial());
}

TEST_F(GameProfileDataTest, LastPlayDateIsTheMinimumUntilStoredThenReadsBack) {
    GameProfileData& p = OpenSlot(0);
    EXPECT_EQ(p.GetLastPlayDate(), LocalDateTime::MinValue());
    p.Save<std::string>("LastPlayAtDate", "garbage");
    EXPECT_EQ(p.GetLastPlayDate(), LocalDateTime::MinValue());

    p.SaveLastPlayDate();
    LocalDateTime stored = p.GetLastPlayDate();
    EXPECT_GE(stored.Year, 2024);
    // Parsing the stored text and formatting it again gives the same text, so the date loses
    // nothing on the way through the file format.
    EXPECT_EQ(stored.ToString(), p.Load<std::string>("LastPlayAtDate", ""));
}

TEST_F(GameProfileDataTest, DeathsOutsideAFightDoNotOpenTheSoulOrbShop) {
    GameProfileData& p = OpenSlot(0);
    p.AddDeathCount();
    EXPECT_EQ(p.GetDeathCount(), 1);
    EXPECT_FALSE(p.ShouldShowSoulOrbsShop());

    // The death counter rises in both cases; the shop needs a death while a fight stage exists.
    TestGameCtrl().HasFightStage = [] { return true; };
    p.AddDeathCount();
    EXPECT_EQ(p.GetDeathCount(), 2);
    EXPECT_TRUE(p.ShouldShowSoulOrbsShop());
}

TEST_F(GameProfileDataTest, LastRunListsAndLegacy) {
    GameProfileData& p = OpenSlot(0);
    // A null list is accepted and leaves no name that matches.
    p.SaveLastPlayBossConfs(nullptr);
    EXPECT_FALSE(p.IsThisBossConfUsedLastPlay("Boss_A"));
    std::vector<std::string> elites{"Elite_A", "Elite_B"};
    p.SaveLastPlayEliteConfs(&elites);
    EXPECT_TRUE(p.IsThisEliteConfUsedLastPlay("Elite_B"));
    EXPECT_FALSE(p.IsThisEliteConfUsedLastPlay("Elite_C"));

    EXPECT_EQ(p.GetLastPlayLegacy(), GameProfileData::LegacyThings{});
    GameProfileData::LegacyThings legacy{"Wizard_Fire", 2, 75, 3, {"pc_a", "pc_b"}, {"la_x"}, {"item_y"}};
    p.Save("LastPlayLegacy", legacy);
    EXPECT_EQ(p.GetLastPlayLegacy(), legacy);
    p.CleanLegacy();
    EXPECT_EQ(p.GetLastPlayLegacy(), GameProfileData::LegacyThings{});
}

TEST_F(GameProfileDataTest, CleaningListsResetTalentsStoriesAndOldDifficulty) {
    GameProfileData& p = OpenSlot(0);
    ASSERT_NE(GameAPPGlobal::Conf_Talent, nullptr);
    UpgradeItem& talent = GameAPPGlobal::Conf_Talent->UpgradeItems.front();
    p.SaveTalent(talent.NameKey, 2);
    // The level lives both in the profile and in the shared config item, so cleaning has to reset
    // the two together.
    talent.CurrLevel = 2;
    p.CleanAllTalent();
    EXPECT_EQ(p.GetTalentLevel(talent.NameKey), 0);
    EXPECT_EQ(talent.CurrLevel, 0);

    ASSERT_NE(GameAPPGlobal::Conf_DialogBunch, nullptr);
    DialogBunchDef bunch;
    bunch.Key = "db_told";
    // The story is given a definition in the config first, so the cleaning is checked on a key
    // which that list holds.
    GameAPPGlobal::Conf_DialogBunch->DialogBunchDefList.push_back(bunch);
    const std::string story = bunch.Key;
    p.SaveStoryPlayed(story);
    EXPECT_TRUE(p.IsThisStoryPlayed(story));
    p.CleanAllStoryPlayed();
    EXPECT_FALSE(p.IsThisStoryPlayed(story));

    ASSERT_NE(GameAPPGlobal::Conf_Difficulty, nullptr);
    ASSERT_FALSE(GameAPPGlobal::Conf_Difficulty->DifficultyItems.empty());
    const std::string dif = GameAPPGlobal::Conf_Difficulty->DifficultyItems.front().Key;
    p.SetDifficultyLevel(dif, 3);
    p.ResetDifficultyV1();
    EXPECT_EQ(p.GetDifficultyLevel(dif), 0);
    // The stored 1 records that the reset has been done.
    EXPECT_EQ(p.Load<int>("HasResetDifficultyV1", 0), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Log, "完成旧版难度设置清理"), 1);
}

TEST_F(GameProfileDataTest, ADamagedProfileIsRestoredFromItsBackup) {
    OpenSlot(1).AddSoulOrbs(42);
    Restart();
    OpenSlot(1);              // this opening's probe passes and refreshes the backup
    profile->AddSoulOrbs(8);  // after the backup: lost with the damaged file
    ASSERT_TRUE(Exists("PROFILE_1.sav_copyback"));

    std::string bytes = Read("PROFILE_1.sav");
    // One flipped bit in the middle is enough to make the file unreadable. The backup still holds
    // 42, so the result is 42 and not 50.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
    Write("PROFILE_1.sav", bytes);

    Restart();
    GameProfileData& p = OpenSlot(1);
    EXPECT_EQ(p.SoulOrbsAmt, 42);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileUseCopyback"});

    // Both unreadable: the profile starts new and says so.
    Write("PROFILE_1.sav", "broken");
    Write("PROFILE_1.sav_copyback", "broken too");
    Restart();
    GameProfileData& fresh = OpenSlot(1);
    EXPECT_EQ(fresh.SoulOrbsAmt, 0);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"ui_saveFileDieAndRmv"});
    EXPECT_FALSE(fresh.IsProfileExist());
}

TEST_F(GameProfileDataTest, CleaningASlotLeavesNothingToRestoreOrContinue) {
    // Slots 0 and 2 are filled as well, so that cleaning slot 1 can be seen to spare its
    // neighbours.
    for (int slot : {0, 1, 2}) {
        OpenSlot(slot).AddSoulOrbs(slot + 1);
        profile->ProfileStat->AddDeadStat(true, 0, 0);
        profile->ProfileStat->IO()->RunPersistence();
    }
    Restart();
    OpenSlot(1);  // writes the backups of slot 1
    GameInterruptSaveLoad::Save<int>("Sess_Money", 7);
    GameInterruptSaveLoad::SaveToFileNow();
    // Writing the index directly gives the slot a history without recording a run.
    eng::SaveFile::Save(
        "HistoryIndex", 1,
        eng::SaveSettings::Encrypted(GamePlayHistory::GetIndexFilePath(1), eng::SaveFile::BuildPassword(2)));
    ASSERT_TRUE(Exists("PROFILE_1.sav_copyback"));
    ASSERT_TRUE(Exists("profile1Stat.stat_copyback"));
    ASSERT_TRUE(GameInterruptSaveLoad::HaveAnInterruptSave());

    profile->CleanProfileDataFiles();
    for (const char* gone : {"PROFILE_1.sav", "PROFILE_1.sav_copyback", "profile1Stat.stat",
                             "profile1Stat.stat_copyback", "InterruptGamePlay_1.sav", "History/idx_pf1.rec"})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_FALSE(GameInterruptSaveLoad::HaveAnInterruptSave());
    EXPECT_EQ(GameInterruptSaveLoad::Load<int>("Sess_Money", 0), 0);
    for (const char* kept : {"PROFILE_0.sav", "PROFILE_2.sav", "profile0Stat.stat", "profile2Stat.stat"})
        EXPECT_TRUE(Exists(kept)) << kept;

    // Reopened, the slot is new: its stat cache went with the file.
    GameProfileData& reopened = OpenSlot(1);
    EXPECT_EQ(reopened.SoulOrbsAmt, 0);
    EXPECT_FALSE(reopened.ShouldShowSoulOrbsShop());
    // A missing file counts as a new slot, not as a damaged one, so no alert appears.
    EXPECT_TRUE(Alerts().empty());
}

}  // namespace

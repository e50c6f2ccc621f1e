/*
 * Checks a store of key/value pairs that works on a cached copy and on one file per profile slot.
 * Save changes the cached copy, SaveToFileNow writes that copy out, and after Restart the stored
 * values come back once CacheInterruptFile has read the file again. A failed store is checked
 * through the line it logs, while an unreadable file raises an error that reaches the caller.
 */
#include "PersistenceFixture.h"
#include "engine/services/SaveFileTyped.h"
#include "game/persistence/GameAppData.h"
#include "game/persistence/GameInterruptSaveLoadTyped.h"

namespace {

using Store = GameInterruptSaveLoad;

class GameInterruptSaveLoadTest : public PersistenceTest {};

TEST_F(GameInterruptSaveLoadTest, SlotsOutsideTheRangeMeanTheCurrentOne) {
    // Slot 2 is the current one, so 3 and -1 both fall back to it, while 1 is in range and is
    // taken as given.
    GameAppData::Instance()->SetProfileIdx(2);
    EXPECT_EQ(Store::GetInterruptSaveFileName(3), "InterruptGamePlay_2.sav");
    EXPECT_EQ(Store::GetInterruptSaveFileName(-1), "InterruptGamePlay_2.sav");
    EXPECT_EQ(Store::GetInterruptSaveFileName(1), "InterruptGamePlay_1.sav");
    EXPECT_EQ(Store::GetSaveSetting(0).encryption, eng::SaveEncryption::Aes);
}

TEST_F(GameInterruptSaveLoadTest, WritesReachTheDeviceOnlyWhenStored) {
    Store::Save<int>("Sess_Money", 12);
    Store::SaveLastInterrupIsInFight(true);
    EXPECT_FALSE(Store::HaveAnInterruptSave());
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), 12);

    Store::SaveToFileNow();
    ASSERT_TRUE(Store::HaveAnInterruptSave());
    Restart();
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), 0);  // never cached in this run
    Store::CacheInterruptFile();
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), 12);
    EXPECT_TRUE(Store::IsLastInterrupInFight());
    EXPECT_EQ(Store::Load<std::string>("AppVer", ""), eng::Application::version());

    // No SaveToFileNow follows, yet the key is still gone after Restart and a fresh read, so a
    // delete reaches the file itself, unlike a save.
    Store::DeleteKey("IsInFight");
    EXPECT_FALSE(Store::IsLastInterrupInFight());
    Restart();
    Store::CacheInterruptFile();
    EXPECT_FALSE(Store::IsLastInterrupInFight());
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), 12);

    const std::string stored = Read("InterruptGamePlay_0.sav");
    Store::Save<int>("Sess_Money", 13);
    EXPECT_EQ(Read("InterruptGamePlay_0.sav"), stored) << "a write reaches only the cached copy";

    // -1 means the current slot, here 0. The cached copy goes with the file, or the next Load
    // would still find 13.
    Store::JustDeleteSaveFile(-1);
    EXPECT_FALSE(Store::HaveAnInterruptSave());
    EXPECT_EQ(Store::Load<int>("Sess_Money", 0), 0);
}

TEST_F(GameInterruptSaveLoadTest, AKeyOfTheWrongKindReadsAsItsDefault) {
    Store::Save<std::string>("ModeBase_ChapterNo", "three");
    Store::Save<int>("Sess_ChaosOptions", 4);
    EXPECT_EQ(Store::Load<int>("ModeBase_ChapterNo", 1), 1);
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "\"ModeBase_ChapterNo\" holds another kind"), 1);
    EXPECT_TRUE(Store::Load<std::vector<std::string>>("Sess_ChaosOptions", {}).empty());
    EXPECT_EQ(CountLines(eng::LogLevel::Error, "holds another kind"), 2);
}

TEST_F(GameInterruptSaveLoadTest, AFailedStoreKeepsTheOldFileAndWarns) {
    Store::Save<int>("Sess_Money", 1);
    Store::SaveToFileNow();
    const std::string before = Read("InterruptGamePlay_0.sav");
    Store::Save<int>("Sess_Money", 2);
    // Throwing before the rename keeps the new data from taking the old file's place, so the old
    // bytes must still be there.
    eng::SaveFile::SetBeforeRenameHook([](const std::filesystem::path&) { throw eng::SaveFileError("disk full"); });
    EXPECT_NO_THROW(Store::SaveToFileNow());
    // The hook belongs to SaveFile and not to this test; left set, it would make later stores fail
    // as well.
    eng::SaveFile::SetBeforeRenameHook({});
    EXPECT_EQ(Read("InterruptGamePlay_0.sav"), before);
    EXPECT_EQ(CountLines(eng::LogLevel::Warning, "InterruptFileSave Failed! "), 1);

    // Reads of an unreadable file are not caught.
    Write("InterruptGamePlay_0.sav", "garbage");
    Restart();
    EXPECT_THROW(Store::CacheInterruptFile(), eng::SaveFileError);
}

}  // namespace

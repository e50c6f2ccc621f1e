/*
 * Saves values through SaveFile and checks what comes back, both by loading them and by looking at
 * the bytes on disk. A SaveSettings carries path, encryption, password and location through the
 * calls. With the File location a save reaches the disk at once, while with Cache it changes a
 * copy in memory until StoreCachedFile writes that copy out. Tests therefore often hold two
 * settings for one path, and call ClearCache when a read must come from the disk. Checks on sealed
 * bytes rely on fixed places: the salt at bytes 12-27 and the nonce at 28-39.
 */
#include <map>
#include <set>

#include "ServicesFixture.h"
#include "engine/services/SaveFileTyped.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The values have a gap, so a round trip that stored a position instead of the number would turn
// Seven into something else.
enum class EKind { Zero = 0, One = 1, Seven = 7 };

// The scalar defaults are neither zero nor empty, so a field that kept its default can be told
// from one that was merely zeroed.
struct Record {
    std::string Key = "none";
    int Level = 1;
    float Rate = 0.5f;
    std::vector<std::string> Tags;
    bool operator==(const Record&) const = default;
};
// Must stay in the namespace of Record, where argument-dependent lookup finds the conversions it
// defines. A field absent from the JSON takes its value from a default-constructed Record, and a
// new member is stored only once it is listed here.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, Key, Level, Rate, Tags)

class SaveFileTest : public ServicesTest {
protected:
    // Fixed to build password 1; a test that needs another password calls SaveSettings::Encrypted
    // itself.
    SaveSettings Sealed(const std::string& path, SaveLocation loc = SaveLocation::File) {
        return SaveSettings::Encrypted(path, SaveFile::BuildPassword(1), loc);
    }
    fs::path Full(const std::string& p) { return SaveFile::FullPath(p); }
};

// Every value kind written and read back, plain and sealed, directly and through the cache.
TEST_F(SaveFileTest, TypedRoundTripsOfEveryKind) {
    struct Case {
        const char* name;
        SaveEncryption enc;
        bool viaCache;
    };
    for (Case c : {Case{"plain", SaveEncryption::None, false}, Case{"sealed", SaveEncryption::Aes, false},
                   Case{"sealed-cache", SaveEncryption::Aes, true}}) {
        SCOPED_TRACE(c.name);
        SaveSettings s(std::string(c.name) + ".sav");
        s.encryption = c.enc;
        // Set for the plain case too, so the encryption field alone decides whether the file is
        // sealed.
        s.password = SaveFile::BuildPassword(1);
        // Writes go through `w` and reads through `s`. They differ only in the cached case, where
        // `w` points at the copy in memory and `s` at the file.
        SaveSettings w = c.viaCache ? s.WithLocation(SaveLocation::Cache) : s;
        Record rec{"pc_strike", 3, 0.1f, {"a", "硬币"}};
        SaveFile::Save("i", -42, w);
        SaveFile::Save("f", 0.1f, w);
        SaveFile::Save("b", true, w);
        SaveFile::Save("t", std::string("嘿 look"), w);
        SaveFile::Save("e", EKind::Seven, w);
        SaveFile::Save("l", std::vector<int>{3, 1, 2}, w);
        SaveFile::Save("s", std::set<std::string>{"x", "y"}, w);
        SaveFile::Save("m", std::map<std::string, int>{{"hp", 10}, {"mp", 2}}, w);
        SaveFile::Save("r", rec, w);
        // 2 to the power 40 does not fit in 32 bits, so a detour through int would lose it.
        SaveFile::Save("big", int64_t(1) << 40, w);
        if (c.viaCache) {
            EXPECT_FALSE(SaveFile::FileExists(s.path));
            SaveFile::StoreCachedFile(w);
            // The copy is already on disk; dropping it from memory makes the loads below prove the
            // file.
            SaveFile::ClearCache();
        }
        EXPECT_EQ(SaveFile::Load("i", 0, s), -42);
        EXPECT_EQ(SaveFile::Load("f", 0.0f, s), 0.1f);
        EXPECT_EQ(SaveFile::Load("b", false, s), true);
        EXPECT_EQ(SaveFile::Load("t", std::string(), s), "嘿 look");
        EXPECT_EQ(SaveFile::Load("e", EKind::Zero, s), EKind::Seven);
        EXPECT_EQ(SaveFile::Load("l", std::vector<int>{}, s), (std::vector<int>{3, 1, 2}));
        EXPECT_EQ(SaveFile::Load("s", std::set<std::string>{}, s), (std::set<std::string>{"x", "y"}));
        EXPECT_EQ(SaveFile::Load("m", std::map<std::string, int>{}, s),
                  (std::map<std::string, int>{{"hp", 10}, {"mp", 2}}));
        EXPECT_EQ(SaveFile::Load("r", Record{}, s), rec);
        EXPECT_EQ(SaveFile::Load("big", int64_t(0), s), int64_t(1) << 40);
        std::string bytes = ReadAll(Full(s.path));
        // Checks both directions: the record's text must be readable in the plain file and absent
        // from the sealed ones.
        EXPECT_EQ(bytes.find("pc_strike") == std::string::npos, c.enc == SaveEncryption::Aes);
    }
}

TEST_F(SaveFileTest, RecordFieldsMissingFromTheFileKeepTheirDefaults) {
    SaveSettings s("rec.sav");
    // Stores raw JSON with a single field, which saving a Record could not produce because its
    // conversion writes all four.
    SaveFile::SaveValue("r", nlohmann::json{{"Level", 9}}, s);
    Record r = SaveFile::Load("r", Record{}, s);
    EXPECT_EQ(r.Level, 9);
    EXPECT_EQ(r.Key, "none");
    EXPECT_EQ(r.Rate, 0.5f);
}

TEST_F(SaveFileTest, MissingFileAndKeyGiveTheDefault) {
    auto s = Sealed("APP.sav");
    EXPECT_EQ(SaveFile::Load("ProfileSlotIdx", 5, s), 5);
    EXPECT_FALSE(SaveFile::FileExists("APP.sav"));  // a read creates nothing
    SaveFile::Save("Other", 1, s);
    // The file exists now and only the key is missing, which must give the same default as no file
    // at all.
    EXPECT_EQ(SaveFile::Load("ProfileSlotIdx", 5, s), 5);
    EXPECT_FALSE(SaveFile::KeyExists("ProfileSlotIdx", s));
    EXPECT_TRUE(SaveFile::KeyExists("Other", s));
}

// Damage anywhere in a sealed file, a cut, another password or the wrong kind of file: the
// load raises instead of giving garbage.
TEST_F(SaveFileTest, DamagedTruncatedOrWronglyKeyedFilesFailToLoad) {
    auto s = Sealed("PROFILE_0.sav");
    SaveFile::Save("Money", 123, s);
    SaveFile::Save("Name", std::string(200, 'x'), s);
    const std::string good = ReadAll(Full(s.path));
    // Keeps the fixed positions below, up to 60, inside the file, so each flip and cut really
    // changes it.
    ASSERT_GT(good.size(), 100u);

    std::vector<std::pair<std::string, std::string>> bad;
    // One flipped bit per region: the mark at 0, the version at 4, the rounds at 9, the salt at
    // 20, the nonce at 30, the part behind the nonce at 60, and the last byte.
    for (size_t at : {size_t(0), size_t(4), size_t(9), size_t(20), size_t(30), size_t(60), good.size() - 1}) {
        std::string b = good;
        b[at] = char(b[at] ^ 0x01);
        bad.emplace_back("flip@" + std::to_string(at), b);
    }
    // The cuts leave an empty file, part of the mark, a nonce short of its last byte (39 of 40),
    // 15 bytes after the nonce, and a file missing just its end.
    for (size_t len : {size_t(0), size_t(3), size_t(39), size_t(55), good.size() - 1})
        bad.emplace_back("cut@" + std::to_string(len), good.substr(0, len));
    bad.emplace_back("extra", good + "x");
    for (auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        // Nothing is cleared between rounds, so each load has to notice by itself that the bytes
        // on disk have changed.
        WriteAll(Full(s.path), bytes);
        EXPECT_THROW(SaveFile::Load("Money", 0, s), SaveFileError);
        EXPECT_THROW(SaveFile::CacheFile(s.WithLocation(SaveLocation::Cache)), SaveFileError);
        EXPECT_THROW(SaveFile::Save("Money", 1, s), SaveFileError);  // never overwrites what it cannot read
        EXPECT_EQ(ReadAll(Full(s.path)), bytes);
    }

    WriteAll(Full(s.path), good);
    // The good bytes open again, so the failures above came from the damage and not from a state
    // left behind by them.
    EXPECT_EQ(SaveFile::Load("Money", 0, s), 123);
    SaveFile::ClearCache();  // the derived key must not decide the outcome
    auto other = SaveSettings::Encrypted(s.path, SaveFile::BuildPassword(2));
    EXPECT_THROW(SaveFile::Load("Money", 0, other), SaveFileError);
    EXPECT_THROW(SaveFile::Load("Money", 0, SaveSettings(s.path)), SaveFileError);  // sealed read as plain

    SaveFile::Save("Money", 5, SaveSettings("plain.stat"));
    EXPECT_THROW(SaveFile::Load("Money", 0, Sealed("plain.stat")), SaveFileError);  // plain read as sealed
    // Cut-off JSON first, then valid JSON whose top level is a list; a save file has to be an
    // object of keys.
    WriteAll(Full("broken.stat"), "{\"a\": 1,");
    EXPECT_THROW(SaveFile::Load("a", 0, SaveSettings("broken.stat")), SaveFileError);
    WriteAll(Full("array.stat"), "[1, 2]");
    EXPECT_THROW(SaveFile::Load("a", 0, SaveSettings("array.stat")), SaveFileError);
    // A stored number asked for as text raises, unlike a missing key, which gives the default.
    EXPECT_THROW(SaveFile::Load("Money", std::string(), SaveSettings("plain.stat")), SaveFileError);  // wrong type
}

TEST_F(SaveFileTest, EveryWriteUsesAFreshNonce) {
    auto s = Sealed("a.sav");
    SaveFile::Save("k", 1, s);
    std::string first = ReadAll(Full(s.path));
    // Saving the same value again leaves the nonce as the only reason for the bytes to differ.
    // Salt and password stay the same and so does the derived key, and a nonce must not repeat
    // under one key.
    SaveFile::Save("k", 1, s);
    std::string second = ReadAll(Full(s.path));
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first.substr(0, 28), second.substr(0, 28));  // header and salt stay with the file
    EXPECT_NE(first.substr(28, 12), second.substr(28, 12));
    SaveFile::Save("k", 1, Sealed("b.sav"));
    EXPECT_NE(ReadAll(Full("b.sav")).substr(12, 16), first.substr(12, 16));  // salt per file
}

TEST_F(SaveFileTest, CacheReachesStorageOnlyWhenStored) {
    auto file = Sealed("InterruptGamePlay_0.sav");
    auto cache = file.WithLocation(SaveLocation::Cache);
    SaveFile::Save("AppVer", std::string("0.1"), file);
    // Since a write takes a fresh nonce, equal bytes later on show that the file was not written
    // at all, not just that its values are the same.
    const std::string before = ReadAll(Full(file.path));

    // Never cached: the cached read gives its default even though the file has the key.
    EXPECT_EQ(SaveFile::Load("AppVer", std::string("none"), cache), "none");

    // Brings the file's keys into memory; from here on the two settings see separate copies of one
    // path.
    SaveFile::CacheFile(cache);
    EXPECT_EQ(SaveFile::Load("AppVer", std::string(), cache), "0.1");
    SaveFile::Save("IsInFight", true, cache);
    SaveFile::DeleteKey("AppVer", cache);
    EXPECT_EQ(ReadAll(Full(file.path)), before);
    EXPECT_EQ(SaveFile::Load("IsInFight", false, file), false);
    EXPECT_EQ(SaveFile::Load("AppVer", std::string(), file), "0.1");

    SaveFile::StoreCachedFile(cache);
    EXPECT_EQ(SaveFile::Load("IsInFight", false, file), true);
    // The key deleted in memory is gone from the file as well: storing replaces the contents and
    // does not merge them.
    EXPECT_EQ(SaveFile::Load("AppVer", std::string("gone"), file), "gone");

    // Deleting the cached copy leaves the file; deleting the file leaves nothing to read.
    SaveFile::DeleteFile(cache);
    EXPECT_FALSE(SaveFile::IsCached(file.path));
    EXPECT_TRUE(SaveFile::FileExists(file.path));
    // With no copy in memory, storing raises and leaves the file alone instead of writing an empty
    // one over it.
    EXPECT_THROW(SaveFile::StoreCachedFile(cache), SaveFileError);
    SaveFile::DeleteFile(file);
    EXPECT_FALSE(SaveFile::FileExists(file.path));
    // Deleting a file that is already gone is allowed.
    EXPECT_NO_THROW(SaveFile::DeleteFile(file));

    // Caching a missing file gives an empty copy, not an error.
    EXPECT_NO_THROW(SaveFile::CacheFile(cache));
    // The empty copy still counts as cached, so it could be changed and stored like one read from
    // a file.
    EXPECT_TRUE(SaveFile::IsCached(file.path));
    EXPECT_EQ(SaveFile::Load("IsInFight", false, cache), false);
}

// A full save drops the cached copy and fills a new one: the file keeps its salt (so its derived
// key serves again), gets a fresh nonce, and holds only the new copy's keys.
TEST_F(SaveFileTest, ARebuiltCachedCopyKeepsTheFilesSalt) {
    auto file = Sealed("InterruptGamePlay_0.sav");
    auto cache = file.WithLocation(SaveLocation::Cache);
    SaveFile::Save("Old", 1, cache);
    SaveFile::StoreCachedFile(cache);
    const std::string first = ReadAll(Full(file.path));

    // With the Cache location this drops only the copy in memory; the file and its salt stay on
    // disk.
    SaveFile::DeleteFile(cache);
    // Saving to a path that is not cached starts an empty copy without reading the file, which is
    // why "Old" is missing after the store.
    SaveFile::Save("New", 2, cache);
    SaveFile::StoreCachedFile(cache);
    const std::string second = ReadAll(Full(file.path));
    EXPECT_EQ(second.substr(12, 16), first.substr(12, 16));
    EXPECT_NE(second.substr(28, 12), first.substr(28, 12));
    EXPECT_EQ(SaveFile::Load("New", 0, file), 2);
    EXPECT_EQ(SaveFile::Load("Old", 0, file), 0);

    // Another file never takes that salt.
    SaveFile::Save("New", 2, Sealed("Other.sav"));
    EXPECT_NE(ReadAll(Full("Other.sav")).substr(12, 16), first.substr(12, 16));
}

TEST_F(SaveFileTest, CrashBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
    auto s = Sealed("APP.sav");
    SaveFile::Save("GamePlayTimes", 1, s);
    fs::path leftover;
    // The hook runs once the temporary file is complete, so throwing here leaves both it and the
    // untouched old file.
    SaveFile::SetBeforeRenameHook([&](const fs::path& tmp) {
        leftover = tmp;
        throw std::runtime_error("power lost");
    });
    EXPECT_THROW(SaveFile::Save("GamePlayTimes", 2, s), std::runtime_error);
    // Without this the later save would throw as well.
    SaveFile::SetBeforeRenameHook(nullptr);
    EXPECT_TRUE(fs::exists(leftover));
    // A rename replaces the target in one step only within a single file system, so the temporary
    // file has to sit beside the real one.
    EXPECT_EQ(leftover.parent_path(), Full(s.path).parent_path());
    // Makes the load read the disk, since a value of 2 kept in memory would hide what the file
    // holds.
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("GamePlayTimes", 0, s), 1);
    // The next write goes through and the stray temporary file does not disturb it.
    SaveFile::Save("GamePlayTimes", 3, s);
    EXPECT_EQ(SaveFile::Load("GamePlayTimes", 0, s), 3);
}

TEST_F(SaveFileTest, KeysFilesCopiesAndRawText) {
    auto s = Sealed("PROFILE_1.sav");
    SaveFile::Save("a", 1, s);
    SaveFile::Save("b", 2, s);
    SaveFile::DeleteKey("a", s);
    SaveFile::DeleteKey("never", s);
    EXPECT_EQ(SaveFile::Load("a", -1, s), -1);
    EXPECT_EQ(SaveFile::Load("b", -1, s), 2);
    // Deleting a key from a missing file neither raises nor creates the file.
    EXPECT_NO_THROW(SaveFile::DeleteKey("a", Sealed("missing.sav")));
    EXPECT_FALSE(SaveFile::FileExists("missing.sav"));

    SaveFile::CopyFile(s.path, s.path + "_copyback");
    // A byte copy: it names the original's kind, so it opens only in the original's place.
    EXPECT_EQ(ReadAll(Full(s.path + "_copyback")), ReadAll(Full(s.path)));
    // The source does not exist, so the target must keep its contents and not be emptied.
    SaveFile::CopyFile("missing.sav", s.path);  // nothing happens
    EXPECT_EQ(SaveFile::Load("b", -1, s), 2);

    SaveFile::MoveFile(s.path + "_copyback", "aside/" + s.path);
    EXPECT_FALSE(SaveFile::FileExists(s.path + "_copyback"));
    // The copy opens again under its original file name, even though it now lies in another
    // folder.
    EXPECT_EQ(SaveFile::Load("b", -1, Sealed("aside/" + s.path)), 2);
    // The file now holds 3 while the one in "aside" holds 2, so the value read after the move
    // tells which of them survived.
    SaveFile::Save("b", 3, s);
    SaveFile::MoveFile(s.path, "aside/" + s.path);  // replaces the older one
    EXPECT_EQ(SaveFile::Load("b", -1, Sealed("aside/" + s.path)), 3);
    EXPECT_NO_THROW(SaveFile::MoveFile("missing.sav", "other.sav"));
    EXPECT_FALSE(SaveFile::FileExists("other.sav"));
    // The source exists here, so the error comes from the target leaving the save folder.
    EXPECT_THROW(SaveFile::MoveFile("aside/" + s.path, "../escape.sav"), SaveFileError);

    // History files live in a sub-folder that the first write makes.
    auto page = SaveSettings::Encrypted("History/Pf0_RecPage_0", SaveFile::BuildPassword(2));
    SaveFile::Save("HistoryPage", std::vector<int>{1}, page);
    EXPECT_TRUE(fs::is_regular_file(SaveFile::SaveDir() / "History" / "Pf0_RecPage_0"));

    SaveFile::SaveRaw("[ERROR] condition=x", "20240131_235959.crash");
    EXPECT_EQ(SaveFile::LoadRaw("20240131_235959.crash"), "[ERROR] condition=x");
    EXPECT_FALSE(SaveFile::LoadRaw("nothing.txt").has_value());

    // One path climbs out directly, one is absolute, one climbs out after entering a sub-folder,
    // and one is empty. In "History/../../escape.sav" the first ".." returns to the save folder
    // and the second leaves it.
    for (const char* out : {"../escape.sav", "/tmp/escape.sav", "History/../../escape.sav", ""}) {
        SCOPED_TRACE(out);
        EXPECT_THROW(SaveFile::Save("k", 1, SaveSettings(out)), SaveFileError);
        EXPECT_THROW(SaveFile::SaveRaw("x", out), SaveFileError);
        // The question whether such a file exists is answered with no instead of an error.
        EXPECT_FALSE(SaveFile::FileExists(out));
    }
    EXPECT_FALSE(fs::exists(SaveFile::SaveDir().parent_path() / "escape.sav"));
}

TEST_F(SaveFileTest, BuildPasswordsAreDistinctSettings) {
    EXPECT_FALSE(SaveFile::BuildPassword(1).empty());
    EXPECT_FALSE(SaveFile::BuildPassword(2).empty());
    EXPECT_NE(SaveFile::BuildPassword(1), SaveFile::BuildPassword(2));
    // A number without a password gives an empty string and one error line, and does not raise.
    EXPECT_EQ(SaveFile::BuildPassword(3), "");
    EXPECT_EQ(CountLines(LogLevel::Error, "no save password 3"), 1);
    // The passwords themselves must not show up in the log.
    for (auto& [level, text] : lines) EXPECT_EQ(text.find(SaveFile::BuildPassword(1)), std::string::npos);
}

TEST_F(SaveFileTest, DefaultSaveDirFollowsXdg) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    std::string keep = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(SaveFile::DefaultSaveDir(), fs::path("/data/x/cardgrid"));
    // An empty variable counts as unset, so the folder below HOME is used. The check needs HOME to
    // be set.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(SaveFile::DefaultSaveDir(), fs::path(getenv("HOME")) / ".local/share/cardgrid");
    // The environment belongs to the whole process, so the old state is put back for later tests,
    // including the difference between unset and empty.
    if (oldXdg)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace

// What the outside can put in the save folder: files of another kind or version, edited
// headers, folders, links and pipes where files belong, leftovers of killed writes, numbers out
// of range and deep nesting. None of it may crash a load or be written through.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>

#include "ServicesFixture.h"
#include "engine/core/Math.h"
#include "engine/services/SaveFileTyped.h"
#include "support/SaveObstacles.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The fixture makes `dir/save` the save folder, so what these tests place directly under `dir`
// lies outside it. The helpers hold no state: they build settings and paths, or forge bytes that a
// test then writes over a real save file.
class SaveFileOutsideTest : public ServicesTest {
protected:
    // Uses build password 1 for whatever path it gets, so when a file is refused under another
    // name the password is not the reason.
    static SaveSettings Sealed(const std::string& path) {
        return SaveSettings::Encrypted(path, SaveFile::BuildPassword(1));
    }
    static fs::path Full(const std::string& p) { return SaveFile::FullPath(p); }

    // A file as builds before the kind was sealed in wrote it: version 1, 20,000 rounds, the
    // header alone authenticated. Made here with OpenSSL so the old layout is pinned by the test.
    static std::string SealVersion1(const std::string& plain, const std::string& password, uint32_t rounds = 20'000) {
        unsigned char salt[16], nonce[12], key[32];
        RAND_bytes(salt, sizeof salt);
        RAND_bytes(nonce, sizeof nonce);
        PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, sizeof salt, int(rounds), EVP_sha256(), 32, key);
        // A 40-byte header, the ciphertext, then a 16-byte tag. In the header, bytes 0-3 hold the
        // mark, 4 the version, 8-11 the rounds, 12-27 the salt and 28-39 the nonce; bytes 6 and 7
        // stay zero. The 15 characters of {"AppLaunch":7} therefore give 40 + 15 + 16 = 71 bytes.
        std::string out(40 + plain.size() + 16, '\0');
        auto* h = reinterpret_cast<unsigned char*>(out.data());
        std::memcpy(h, "CGSF", 4);
        h[4] = 1;
        h[5] = 1;
        // Lowest byte first: 20,000 is 0x4E20 and is stored as 20 4E 00 00. WithRounds patches the
        // same four bytes.
        for (int i = 0; i < 4; ++i) h[8 + i] = static_cast<unsigned char>(rounds >> (8 * i));
        std::memcpy(h + 12, salt, 16);
        std::memcpy(h + 28, nonce, 12);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int len = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce);
        // A null output buffer hands the header to GCM as authenticated data instead of text to
        // encrypt. This has to come before the plaintext, and the header must be complete by now,
        // since a later change to it would no longer match the tag.
        EVP_EncryptUpdate(ctx, nullptr, &len, h, 40);
        EVP_EncryptUpdate(ctx, h + 40, &len, reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
        EVP_EncryptFinal_ex(ctx, h + 40 + len, &len);
        // The tag can be fetched only after the final call. GCM ciphertext is as long as its
        // plaintext, so the tag starts at 40 + plain.size().
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, h + 40 + plain.size());
        EVP_CIPHER_CTX_free(ctx);
        return out;
    }
    // Patches the count in a finished file without sealing it again, so salt, ciphertext and tag
    // still belong to the original count. The bytes come in by value, which leaves the caller's
    // copy unchanged for other cases.
    static std::string WithRounds(std::string sealed, uint32_t rounds) {
        for (int i = 0; i < 4; ++i) sealed[8 + i] = static_cast<char>(rounds >> (8 * i));
        return sealed;
    }
};

TEST_F(SaveFileOutsideTest, SealedFilesOpenOnlyAsTheirKindAndVersion) {
    const auto app = Sealed("APP.sav");
    // Same key, value and password as the APP.sav written below. Only the name differs, which
    // leaves the sealed-in kind as the reason for the refusal.
    SaveFile::Save("AppLaunch", 7, Sealed("PROFILE_0.sav"));
    const std::string profileBytes = ReadAll(Full("PROFILE_0.sav"));
    SaveFile::Save("AppLaunch", 7, app);
    const std::string appBytes = ReadAll(Full("APP.sav"));
    EXPECT_EQ(appBytes[4], 2);  // new files are version 2

    struct Case {
        const char* title;
        std::string bytes;
        bool opens;
    };
    const std::string oldFile = SealVersion1(R"({"AppLaunch":7})", SaveFile::BuildPassword(1));
    const std::vector<Case> cases = {
        {"the file itself", appBytes, true},
        {"a file of another kind sealed with the same password", profileBytes, false},
        {"an old version 1 file", oldFile, true},
        {"an old file naming other rounds", WithRounds(oldFile, 2'000'000), false},
        {"an old file made with 1000 rounds", SealVersion1(R"({"AppLaunch":7})", SaveFile::BuildPassword(1), 1000),
         false},
        {"a new file naming other rounds", WithRounds(appBytes, 2'000'000), false},
        {"a new file naming one round", WithRounds(appBytes, 1), false},
        {"an unknown version",
         [&] {
             std::string b = appBytes;
             b[4] = 3;
             return b;
         }(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        WriteAll(Full("APP.sav"), c.bytes);
        // Drops what the previous case left in memory, so the bytes just written decide the
        // outcome.
        SaveFile::ClearCache();
        if (c.opens) {
            EXPECT_EQ(SaveFile::Load("AppLaunch", 0, app), 7);
        } else {
            EXPECT_THROW(SaveFile::Load("AppLaunch", 0, app), SaveFileError);
            // A save keeps the other keys of the file, so it has to read the file first and fails
            // just as the load does.
            EXPECT_THROW(SaveFile::Save("AppLaunch", 1, app), SaveFileError);
            EXPECT_EQ(ReadAll(Full("APP.sav")), c.bytes);  // never overwritten
        }
    }

    // An old file rewritten becomes version 2 with the current rounds and keeps its values.
    WriteAll(Full("APP.sav"), oldFile);
    // The old file was sealed with 20,000 rounds, so the next save has to open it with one count
    // and seal it with another.
    SaveFile::SetKdfIterations(1000);
    // Saves a different key, so the 7 read back below can only have been carried over from the old
    // file.
    SaveFile::Save("GameTipAmt", 1, app);
    SaveFile::ClearCache();
    const std::string rewritten = ReadAll(Full("APP.sav"));
    EXPECT_EQ(rewritten[4], 2);
    EXPECT_EQ(SaveFile::Load("AppLaunch", 0, app), 7);
    EXPECT_EQ(SaveFile::Load("GameTipAmt", 0, app), 1);
}

TEST_F(SaveFileOutsideTest, WhatIsNotARegularFileIsNeverReadWrittenOrDeleted) {
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    for (const auto& o : SaveObstacles()) {
        SCOPED_TRACE(o.title);
        // Starts each obstacle with an empty folder, so nothing from the round before can stand in
        // the way.
        fs::remove_all(SaveFile::SaveDir());
        fs::create_directories(SaveFile::SaveDir());
        // The file outside is a valid save file of the same kind, so only refusing the link
        // keeps it from being read or replaced.
        SaveFile::Save("AppLaunch", 5, Sealed("real.sav"));
        // Moving the valid file out frees its name for the obstacle and gives the links something
        // readable to point at.
        fs::rename(Full("real.sav"), outside / "real.sav");
        const std::string outsideBytes = ReadAll(outside / "real.sav");
        const fs::path at = Full("real.sav");
        o.make(at, outside / "real.sav");
        // symlink_status looks at the link itself, where status would follow it and report the
        // type of its target.
        const auto kind = fs::symlink_status(at).type();

        auto s = Sealed("real.sav");
        // The calls below meet the obstacle as something to read, write, delete or move, and as
        // the target of a copy. FileExists and LoadRaw answer as if there were no file; the others
        // raise.
        EXPECT_FALSE(SaveFile::FileExists("real.sav"));
        EXPECT_THROW(SaveFile::Load("AppLaunch", 0, s), SaveFileNotRegular);
        EXPECT_THROW(SaveFile::CacheFile(s), SaveFileNotRegular);
        EXPECT_THROW(SaveFile::Save("AppLaunch", 9, s), SaveFileNotRegular);
        EXPECT_THROW(SaveFile::SaveRaw("x", "real.sav"), SaveFileNotRegular);
        EXPECT_THROW(SaveFile::DeleteFile("real.sav"), SaveFileNotRegular);
        EXPECT_THROW(SaveFile::MoveFile("real.sav", "moved.sav"), SaveFileNotRegular);
        // A good source, so the refusal of the copy can only come from its target.
        SaveFile::SaveRaw("x", "other.sav");
        EXPECT_THROW(SaveFile::CopyFile("other.sav", "real.sav"), SaveFileNotRegular);
        EXPECT_FALSE(SaveFile::LoadRaw("real.sav").has_value());

        EXPECT_EQ(fs::symlink_status(at).type(), kind);  // still there, untouched
        EXPECT_EQ(ReadAll(outside / "real.sav"), outsideBytes);
        EXPECT_FALSE(fs::exists(outside / "nothing"));
        // remove_all does not follow links, so this takes away the obstacle and not what it points
        // at.
        fs::remove_all(at);
    }
}

TEST_F(SaveFileOutsideTest, ALinkedSubFolderIsNotWrittenThrough) {
    const fs::path outside = dir / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(SaveFile::SaveDir());
    // The link is a folder on the way to the file, and the page itself does not exist yet.
    // Checking only the last part of the path would find nothing wrong and create the page in
    // `outside`.
    fs::create_directory_symlink(outside, SaveFile::SaveDir() / "History");
    auto page = SaveSettings::Encrypted("History/Pf0_RecPage_0", SaveFile::BuildPassword(2));
    EXPECT_THROW(SaveFile::Save("HistoryPage", 1, page), SaveFileNotRegular);
    EXPECT_THROW(SaveFile::Load("HistoryPage", 0, page), SaveFileNotRegular);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(SaveFileOutsideTest, ReadsComeFromTheStandInOnlyWhileTheFileIsInTheWay) {
    auto s = Sealed("APP.sav");
    SaveFile::Save("AppLaunch", 3, s);
    // The copy has to be made while APP.sav is still a regular file; the folder created below
    // takes its name.
    SaveFile::CopyFile("APP.sav", "APP.sav_copyback");
    const std::string backup = ReadAll(Full("APP.sav_copyback"));
    fs::remove(Full("APP.sav"));
    fs::create_directory(Full("APP.sav"));
    SaveFile::SetStandIn("APP.sav", "APP.sav_copyback");
    EXPECT_EQ(SaveFile::Load("AppLaunch", 0, s), 3);
    EXPECT_THROW(SaveFile::Save("AppLaunch", 4, s), SaveFileNotRegular);
    EXPECT_EQ(ReadAll(Full("APP.sav_copyback")), backup);  // the backup stays whole
    fs::remove(Full("APP.sav"));
    EXPECT_EQ(SaveFile::Load("AppLaunch", 0, s), 0);  // the folder gone: the file is read again
}

TEST_F(SaveFileOutsideTest, OpeningTheFolderRemovesOnlyItsOwnStrayTemporaries) {
    const fs::path folder = dir / "fresh";
    struct Entry {
        const char* name;
        bool removed;
    };
    // A name counts as a leftover when it ends in ".tmp-" and exactly six letters or digits, in
    // sub-folders too. "AbC12!" has the right length but a character outside that set.
    const std::vector<Entry> entries = {
        {"APP.sav.tmp-AbC123", true},
        {"History/Pf0_RecPage_0.tmp-zz9ZZ9", true},
        {"notes.tmp-AbC", false},       // not six characters
        {"notes.tmp-AbC1234", false},   // nor seven
        {"APP.sav.tmp-AbC12!", false},  // not from mkstemp
        {"my.tmp", false},
        {"APP.sav", false},
    };
    for (const auto& e : entries) WriteAll(folder / e.name, "x");
    fs::create_directories(folder / "kept.tmp-AAAAAA");  // a folder is not ours
    fs::create_directories(dir / "target");
    std::ofstream(dir / "target" / "t") << "x";
    fs::create_symlink(dir / "target" / "t", folder / "link.tmp-BBBBBB");  // nor is a link

    // The folder is filled before it is opened, because opening is what cleans it. Clearing the
    // lines first limits the count below to this opening.
    lines.clear();
    Application::SetSaveDir(folder);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(!fs::exists(folder / e.name), e.removed);
    }
    EXPECT_TRUE(fs::is_directory(folder / "kept.tmp-AAAAAA"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.tmp-BBBBBB"));
    EXPECT_TRUE(fs::exists(dir / "target" / "t"));
    // Two files were removed, yet only one line is logged for the whole folder.
    EXPECT_EQ(CountLines(LogLevel::Warning, "temporary save file"), 1);

    // The leftover of a write killed before its rename goes at the next opening.
    auto s = SaveSettings("counts.stat");
    fs::path leftover;
    // Throwing from the hook stops the save after the temporary file is written and before it
    // takes the real name, as a killed process would.
    SaveFile::SetBeforeRenameHook([&](const fs::path& tmp) {
        leftover = tmp;
        throw std::runtime_error("killed");
    });
    EXPECT_THROW(SaveFile::Save("k", 1, s), std::runtime_error);
    SaveFile::SetBeforeRenameHook(nullptr);
    ASSERT_TRUE(fs::exists(leftover)) << leftover;
    // Cleaning happens when a folder is opened, so the test goes to another folder and comes back.
    Application::SetSaveDir(dir / "elsewhere");
    Application::SetSaveDir(folder);
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(SaveFileOutsideTest, NumbersOutOfRangeKeepTheDefaultWithOneLine) {
    struct Case {
        const char* title;
        const char* stored;
        bool kept;  // the default is kept
    };
    const std::vector<Case> cases = {
        {"int max", "2147483647", false},     {"int min", "-2147483648", false},
        {"past int max", "2147483648", true}, {"unsigned huge", "18446744073709551615", true},
        {"float huge", "1e20", true},         {"float tiny", "-1e300", true},
        {"float in range", "12.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        WriteAll(Full("counts.stat"), std::string(R"({"AppLaunch":)") + c.stored + "}");
        lines.clear();
        // The default -7 is none of the stored numbers, so getting -7 means the stored one was
        // turned down. For 2147483648, one past the int maximum, that is the expected result, with
        // one warning.
        int got = SaveFile::Load("AppLaunch", -7, SaveSettings("counts.stat"));
        EXPECT_EQ(got == -7, c.kept);
        EXPECT_EQ(CountLines(LogLevel::Warning, "AppLaunch"), c.kept ? 1 : 0);
    }
    // Inside a list or an int-keyed map, a float out of int range keeps the whole default.
    WriteAll(Full("lists.stat"), R"({"List":[1, 1e20], "Keyed":[[1e300, 2]], "Fine":[1, 2]})");
    // The 9 is not in the stored list, so a partly read list such as {1} cannot pass for the
    // default.
    const std::vector<int> def{9};
    EXPECT_EQ(SaveFile::Load("List", def, SaveSettings("lists.stat")), def);
    // A map with int keys is stored as a list of pairs, so here the number out of range is a key,
    // 1e300.
    EXPECT_TRUE((SaveFile::Load("Keyed", std::map<int, int>{}, SaveSettings("lists.stat")).empty()));
    EXPECT_EQ(SaveFile::Load("Fine", def, SaveSettings("lists.stat")), (std::vector<int>{1, 2}));
    // A float save key of a huge value is a float, not an overflow.
    WriteAll(Full("f.stat"), R"({"Rate":1e300})");
    // 1e300 is far above the largest float, about 3.4e38, so the default 0.5 is returned.
    EXPECT_EQ(SaveFile::Load("Rate", 0.5f, SaveSettings("f.stat")), 0.5f);
}

TEST_F(SaveFileOutsideTest, DeepNestingIsADamagedFileNotACrash) {
    // The brackets balance, so the text is well-formed JSON and its depth is the only ground for
    // refusing it. A parser that recursed once per bracket could run out of stack.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    WriteAll(Full("deep.stat"), R"({"a":)" + deep + "}");
    EXPECT_THROW(SaveFile::Load("a", 0, SaveSettings("deep.stat")), SaveFileError);
    EXPECT_THROW(SaveFile::CacheFile(SaveSettings("deep.stat")), SaveFileError);
    // Brackets inside text do not count.
    WriteAll(Full("text.stat"), R"({"a":")" + std::string(1000, '[') + R"("})");
    EXPECT_EQ(SaveFile::Load("a", std::string(), SaveSettings("text.stat")), std::string(1000, '['));
}

TEST(AddSaturated, HoldsAtTheEndsOfTheRange) {
    struct Case {
        int a, b, sum;
    };
    // INT_MAX - 1 plus 5 would end four past the range and is held at INT_MAX. Operands of
    // opposite sign cannot overflow, so INT_MAX + INT_MIN gives the exact -1.
    for (auto c : std::vector<Case>{{1, 2, 3},
                                    {INT_MAX, 1, INT_MAX},
                                    {INT_MAX - 1, 5, INT_MAX},
                                    {INT_MIN, -1, INT_MIN},
                                    {INT_MAX, INT_MIN, -1},
                                    {-5, 3, -2}})
        EXPECT_EQ(AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace

/*
 * Checks how forms are encoded and posted, and the application services: system language, device
 * id, local time, opening of addresses and quitting. No test here needs a network, since the posts
 * are refused before a request starts and the addresses given to OpenURL are turned down. Several
 * tests change environment variables, which belong to the whole process, so they save the old
 * value and put it back before they end.
 */
#include <cstdlib>
#include <ctime>

#include "ServicesFixture.h"
#include "engine/services/Http.h"
#include "engine/services/Preferences.h"

using namespace eng;

namespace {

using HttpTest = ServicesTest;

TEST_F(HttpTest, OnlyHttpsIsPostedOtherSchemesAreRefusedWithoutARequest) {
    HttpForm form;
    form.AddField("clientId", "abc");
    // The counter may already hold requests from elsewhere, so the test compares it with its
    // starting value and not with zero.
    int before = Http::StartedCount();
    for (const char* url : {"http://example.invalid/quillbrook/public/index.php/errorreport", "ftp://example.invalid/x",
                            "file:///etc/passwd", "", "https:/missing-slash", "https://"}) {
        SCOPED_TRACE(url);
        auto r = Http::PostForm(url, form);
        // No frame has been stepped yet: a refused post is complete as soon as it is returned.
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find("refused"), std::string::npos);
    }
    EXPECT_EQ(Http::StartedCount(), before);
    EXPECT_EQ(Http::PendingCount(), 0);
    Engine::StepFrames(2);  // polling with nothing running is harmless
}

TEST_F(HttpTest, MultipartFormKeepsFieldOrderAndAValidBoundary) {
    HttpForm form;
    form.AddField("clientId", "id-1");
    form.AddField("version", "mobile_0.1.0");
    form.AddField("context_log", "ver=0.1.0\nline;\n");
    form.AddField("error_desc", "");
    // A line feed inside a value is kept as it is, while the structure around it uses CR LF. An
    // empty value still gets its own part, and the last boundary ends with two extra dashes.
    EXPECT_EQ(form.EncodeMultipart("B"),
              "--B\r\nContent-Disposition: form-data; name=\"clientId\"\r\n\r\nid-1\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\nmobile_0.1.0\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"context_log\"\r\n\r\nver=0.1.0\nline;\n\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"error_desc\"\r\n\r\n\r\n"
              "--B--\r\n");
    std::string boundary = form.MakeBoundary();
    EXPECT_GE(boundary.size(), 20u);
    // Once a value contains the earlier boundary, a new one must differ, or the receiver would cut
    // the form in the middle of that value.
    form.AddField("trap", boundary);
    EXPECT_NE(form.MakeBoundary(), boundary);
}

using ApplicationTest = ServicesTest;

TEST_F(ApplicationTest, SystemLanguageTellsTheChineseScriptsApart) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // The script tag or the region decides between the two Chinese scripts, and a bare "zh" stays
    // undecided. Other means a language was named but has no value of its own; Unknown means none
    // was named.
    for (Case c :
         {Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, Case{"zh_SG", SystemLanguage::ChineseSimplified},
          Case{"zh-Hans", SystemLanguage::ChineseSimplified}, Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
          Case{"zh_HK", SystemLanguage::ChineseTraditional}, Case{"zh-Hant-TW", SystemLanguage::ChineseTraditional},
          Case{"zh", SystemLanguage::Chinese}, Case{"ja_JP.UTF-8", SystemLanguage::Japanese},
          Case{"en_GB.UTF-8", SystemLanguage::English}, Case{"de_DE@euro", SystemLanguage::Other},
          Case{"C", SystemLanguage::Unknown}, Case{"POSIX", SystemLanguage::Unknown},
          Case{"", SystemLanguage::Unknown}}) {
        EXPECT_EQ(Application::ParseLocale(c.locale), c.expected) << c.locale;
    }
    // LANGUAGE outranks the locale variables; "C" entries are passed over.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* old = getenv(v);
        // The one-character mark stands for a variable that was not set, which must be told apart
        // from one set to an empty text.
        saved.emplace_back(v, old ? old : "\x01");
        unsetenv(v);
    }
    setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_ALL would normally outrank LANG, but its "C" names no language, so the Japanese of LANG
    // is used.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    // LANGUAGE is a list separated by colons, and its first entry decides here.
    setenv("LANGUAGE", "zh_TW:en", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
    // The checks above use EXPECT, which does not leave the test on failure, so this restoring
    // loop still runs.
    for (auto& [v, old] : saved) {
        if (old == "\x01")
            unsetenv(v.c_str());
        else
            setenv(v.c_str(), old.c_str(), 1);
    }
}

TEST_F(ApplicationTest, DeviceIdentifierIsMadeOnceAndKept) {
    std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Reading the preferences again shows that the id comes from the file and not just from
    // memory.
    Preferences::Reload();
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    EXPECT_EQ(Preferences::GetString(Application::kDeviceIdKey), id);
    // With its key deleted the id is gone, and the next call makes a different one.
    Preferences::DeleteAll();
    EXPECT_NE(Application::deviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, LocalDateFormatsAndUnixTime) {
    const char* oldTz = getenv("TZ");
    // Copied at once, because the text getenv returned may change or vanish with the setenv below.
    std::string keep = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // The first time is one second before midnight UTC, so the next second falls on the first of
    // February.
    EXPECT_EQ(Application::FormatLocalTime("yyyyMMdd_HHmmss", 1706745599), "20240131_235959");
    EXPECT_EQ(Application::FormatLocalTime("yyyyMMdd", 1706745600), "20240201");
    // The sign in a POSIX rule counts hours west, so -8 lies ahead of UTC and 23:59:59 becomes
    // 07:59:59 of the next day.
    setenv("TZ", "CST-8", 1);  // UTC+8 as a POSIX rule, no zone files needed
    // Makes the C library take up the changed TZ.
    tzset();
    EXPECT_EQ(Application::FormatLocalTime("yyyyMMdd_HHmmss", 1706745599), "20240201_075959");
    if (oldTz)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    int64_t s = Application::UnixTimeSeconds();
    int64_t ms = Application::UnixTimeMilliseconds();
    EXPECT_GT(s, 1700000000);
    // The clock is read twice, and a second may turn over in between, so a difference of 1 is
    // allowed.
    EXPECT_LE(std::llabs(ms / 1000 - s), 1);
}

TEST_F(ApplicationTest, UrlsOtherThanHttpAndHttpsAreRefused) {
    // The scheme is matched without regard to case.
    for (const char* ok : {"https://discord.example/invite", "http://example.org", "HTTPS://Example.org/a?b=c#d"})
        EXPECT_TRUE(Application::IsOpenableUrl(ok)) << ok;
    // Besides other schemes this covers addresses without a host, with a space or line break, with
    // a bare @ before the host, and a text that a program would read as an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path", "http://a b",
                            "https://x\n;rm -rf ~", "--help", "ftp://example.org", "mailto:x@y", "", "https://@evil"}) {
        EXPECT_FALSE(Application::IsOpenableUrl(bad)) << bad;
    }
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(CountLines(LogLevel::Warning, "refused to open"), 1);
}

// The opener runs detached, so a machine without one would open nothing and say nothing.
TEST_F(ApplicationTest, AMachineWithoutAnOpenerSaysSoAndOpensNothing) {
    const char* old = std::getenv("PATH");
    const std::string keep = old ? old : "";
    // This folder is not created, so a search through PATH finds no program at all.
    setenv("PATH", (dir / "empty").c_str(), 1);
    EXPECT_FALSE(Application::OpenURL("https://example.org/log"));
    if (old)
        setenv("PATH", keep.c_str(), 1);
    else
        unsetenv("PATH");
    EXPECT_EQ(CountLines(LogLevel::Warning, "no xdg-open"), 1);
}

TEST_F(ApplicationTest, AFileAddressOpensOnlyAnExistingTextDocument) {
    WriteAll(dir / "docs dir" / "Change log.txt", "0.1.0\n");
    WriteAll(dir / "notes.md", "#\n");
    WriteAll(dir / "run.sh", "#!/bin/sh\n");
    // A folder with the name of a text document, to show that the ending alone is not enough.
    std::filesystem::create_directories(dir / "folder.txt");
    const std::string log = Application::FileUrl(dir / "docs dir" / "Change log.txt");
    // A search from position 0 only is a test of the beginning. The third slash starts the
    // absolute path after an empty host.
    EXPECT_EQ(log.rfind("file:///", 0), 0u) << log;
    EXPECT_EQ(log.find(' '), std::string::npos) << log;
    EXPECT_NE(log.find("Change%20log.txt"), std::string::npos) << log;
    for (const std::string& ok : {log, Application::FileUrl(dir / "notes.md")})
        EXPECT_TRUE(Application::IsOpenableUrl(ok)) << ok;
    const std::string base = Application::FileUrl(dir);
    // In order: another file type, a missing file, a folder, an escape cut short, an escape that
    // is not hexadecimal, a host where none belongs, and an escaped line break.
    for (const std::string& bad :
         {Application::FileUrl(dir / "run.sh"), Application::FileUrl(dir / "missing.txt"),
          Application::FileUrl(dir / "folder.txt"), base + "/docs%2", base + "/docs%zz/Change%20log.txt",
          std::string("file://relative/notes.md"), base + "/notes.md%0A"})
        EXPECT_FALSE(Application::IsOpenableUrl(bad)) << bad;
}

TEST_F(ApplicationTest, QuitRaisesItsEventOnce) {
    int calls = 0;
    Application::AddQuittingListener([&] { ++calls; });
    Application::Quit();
    // The second call must not run the listeners again.
    Application::Quit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(Engine::QuitRequested());
    // The reset also clears the quitting state, so one test's quit does not carry over into the
    // next.
    Engine::Reset();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_FALSE(Application::version().empty());
}

}  // namespace

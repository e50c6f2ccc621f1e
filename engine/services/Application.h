#pragma once
// The application's own services: system language, device identifier, version, frame rate,
// vertical sync, screen sleep, focus, quitting, opening a URL, local dates and Unix time.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Other };

class Application {
public:
    // From LANGUAGE, LC_ALL, LC_MESSAGES or LANG, the first that names a language.
    static SystemLanguage systemLanguage();
    // One locale name ("zh_TW.UTF-8", "zh-Hans", "ja_JP"); Unknown for "", "C" and "POSIX".
    static SystemLanguage ParseLocale(const std::string& locale);
    static const char* SystemLanguageName(SystemLanguage language);

    // A random id made on first use and kept in the preferences; never a hardware id.
    static std::string deviceUniqueIdentifier();
    static std::string version();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps);
    // 0 off, 1 every vertical blank; the renderer reads it.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count);
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;
    static int sleepTimeout() { return sleepTimeout_; }
    // kNeverSleep keeps the screen on while the game runs.
    static void SetSleepTimeout(int timeout);

    static bool isFocused() { return focused_; }
    // Called by the window backend.
    static void SetFocused(bool focused);

    // Raised once, when Quit is first called.
    static int AddQuittingListener(std::function<void()> listener);
    static void RemoveQuittingListener(int id);
    static bool isQuitting() { return quitting_; }
    static void Quit();

    // Opens an http or https URL in the desktop's browser, or a file address of a text document
    // in its viewer (xdg-open, started without a shell). Anything else is refused with a log
    // line. True when the opener was started; false, with a log line, when the machine has none.
    static bool OpenURL(const std::string& url);
    // http or https, a host, and no spaces or control characters; or "file://" and the absolute
    // path of an existing .txt or .md file.
    static bool IsOpenableUrl(const std::string& url);
    // The "file://" address of a file, its path made absolute and escaped.
    static std::string FileUrl(const std::filesystem::path& file);

    // "yyyyMMdd" or "yyyyMMdd_HHmmss" (and their parts: yyyy, MM, dd, HH, mm, ss) in local time.
    static std::string FormatLocalTime(const std::string& format, std::time_t when);
    static std::string FormatLocalNow(const std::string& format);
    static int64_t UnixTimeSeconds();
    static int64_t UnixTimeMilliseconds();

    // The save folder of every save file and the preferences (SaveFile::SetSaveDir).
    static void SetSaveDir(const std::filesystem::path& dir);
    static std::filesystem::path DefaultSaveDir();

    static constexpr const char* kDeviceIdKey = "DeviceUniqueIdentifier";

private:
    static inline int targetFrameRate_ = 60;
    static inline int vSyncCount_ = 0;
    static inline int sleepTimeout_ = kSystemSleep;
    static inline bool focused_ = true;
    static inline bool quitting_ = false;
    friend struct ApplicationReset;
};

}  // namespace eng

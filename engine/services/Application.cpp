/*
 * Answers what the game asks of the platform and holds some process-wide state: frame rate,
 * vertical sync, sleep, focus and quitting. The values are private statics of Application; the
 * quit listeners live in an ApplicationState reached through ApplicationS(), which also hands over
 * the function that puts it all back to defaults. Opening a URL goes through IsOpenableUrl, which
 * reads file addresses with FileUrlPath, the inverse of FileUrl.
 */
#include "engine/services/Application.h"

#include <SDL.h>
#include <openssl/rand.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/SaveFile.h"
#include "engine/services/ServiceState.h"

namespace eng {

// A named struct so that Application can befriend it: the reset writes private statics, which a
// function in the unnamed namespace below could not.
struct ApplicationReset {
    static void Run();
};

namespace {
struct ApplicationState {
    ListenerList quitListeners;
};
ApplicationState& ApplicationS() {
    return ServiceState<ApplicationState>([] { ApplicationReset::Run(); });
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// These defaults repeat the initialisers in the class; change both together, or the state after a
// reset differs from that of a fresh start.
void ApplicationReset::Run() {
    ApplicationS().quitListeners.Clear();
    Application::quitting_ = false;
    Application::focused_ = true;
    Application::targetFrameRate_ = 60;
    Application::vSyncCount_ = 0;
    Application::sleepTimeout_ = Application::kSystemSleep;
}

// Lower-cases, cuts the encoding or modifier, then splits at the first underscore. "zh_TW.UTF-8"
// becomes "zh_tw", so lang is "zh" and rest "tw": ChineseTraditional. "zh-Hans-CN" leaves
// "hans_cn" and ends as ChineseSimplified; a bare "zh" stays plain Chinese.
SystemLanguage Application::ParseLocale(const std::string& locale) {
    std::string l = Lower(locale);
    if (auto dot = l.find_first_of(".@"); dot != std::string::npos) l.resize(dot);
    for (auto& c : l)
        if (c == '-') c = '_';
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::Unknown;
    std::string lang = l.substr(0, l.find('_'));
    std::string rest = l.size() > lang.size() ? l.substr(lang.size() + 1) : "";
    if (lang == "en") return SystemLanguage::English;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang != "zh") return SystemLanguage::Other;
    if (rest.empty()) return SystemLanguage::Chinese;
    // A region may follow the script, as in "hant_hk", hence the search; a region alone must match
    // whole.
    if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage Application::systemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v) continue;
        std::string value = v;
        // LANGUAGE is a colon-separated list of preferences; the first one counts.
        if (auto colon = value.find(':'); colon != std::string::npos) value.resize(colon);
        // An empty or "C" value falls through to the next variable, but Other ends the search:
        // with LANGUAGE "de:en" the answer is Other, whatever LANG says.
        if (auto lang = ParseLocale(value); lang != SystemLanguage::Unknown) return lang;
    }
    return SystemLanguage::Unknown;
}

const char* Application::SystemLanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Other: return "Other";
    case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

std::string Application::deviceUniqueIdentifier() {
    std::string id = Preferences::GetString(kDeviceIdKey);
    if (!id.empty()) return id;
    unsigned char bytes[16];
    // The fallback is returned without being stored, so a later call tries again for a real id.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Log::Error("no random bytes for the device identifier");
        return "unknown-device";
    }
    static const char* hex = "0123456789abcdef";
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    Preferences::SetString(kDeviceIdKey, id);
    return id;
}

std::string Application::version() { return CG_VERSION; }

void Application::SetTargetFrameRate(int fps) {
    // The result is not needed; the call hands the reset to ServiceState before a static changes.
    // The other setters do the same.
    ApplicationS();
    targetFrameRate_ = fps;
}

void Application::SetVSyncCount(int count) {
    ApplicationS();
    vSyncCount_ = count < 0 ? 0 : count;
}

void Application::SetFocused(bool focused) {
    ApplicationS();
    focused_ = focused;
}

void Application::SetSleepTimeout(int timeout) {
    ApplicationS();
    sleepTimeout_ = timeout;
    // Without SDL's video subsystem the screen saver is left alone and the value is only
    // remembered.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (timeout == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int Application::AddQuittingListener(std::function<void()> listener) {
    return ApplicationS().quitListeners.Add(std::move(listener));
}

void Application::RemoveQuittingListener(int id) { ApplicationS().quitListeners.Remove(id); }

void Application::Quit() {
    if (!quitting_) {
        // Set before the listeners run, so a listener that calls Quit does not raise them again,
        // and isQuitting() is already true for them.
        quitting_ = true;
        ApplicationS().quitListeners.Raise();
    }
    Engine::RequestQuit();
}

namespace {
constexpr const char* kFileScheme = "file://";

// The local path a file address names, its %XX escapes decoded; nothing when one is broken.
std::optional<std::string> FileUrlPath(const std::string& url) {
    std::string path;
    for (size_t i = std::char_traits<char>::length(kFileScheme); i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // Both digits are checked first because stoi throws on text without a number and would
        // accept a sign or a single digit.
        if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
            return std::nullopt;
        path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return path;
}
}  // namespace

std::string Application::FileUrl(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = kFileScheme;
    // Works byte by byte, so a UTF-8 "é" becomes %C3%A9 and a space %20. The unsigned char keeps c
    // >> 4 a valid index into hex for bytes above 0x7f.
    for (unsigned char c : std::filesystem::absolute(file).lexically_normal().string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool Application::IsOpenableUrl(const std::string& url) {
    std::string lower = Lower(url);
    if (lower.rfind(kFileScheme, 0) == 0) {
        // A text document on this machine, such as the change log shipped with the game; never a
        // program, a folder or a file that is not there.
        std::optional<std::string> path = FileUrlPath(url);
        if (!path || path->empty() || path->front() != '/') return false;
        // Checked on the decoded path, so an escaped line break (%0A) is caught too; bytes from
        // 0x80 up pass, which lets UTF-8 names through.
        for (unsigned char c : *path)
            if (c < 0x20 || c == 0x7f) return false;
        std::string ext = Lower(std::filesystem::path(*path).extension().string());
        std::error_code ec;
        return (ext == ".txt" || ext == ".md") && std::filesystem::is_regular_file(*path, ec);
    }
    size_t hostStart;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    return !host.empty() && host[0] != '@' && host[0] != ':';
}

namespace {
// Whether a program of that name is an executable on PATH.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refused to open the URL \"" + url + "\": only http and https addresses and text documents on this machine are opened");
        return false;
    }
    // The opener runs detached, so its failure would go unseen: one that is not there is told now.
    if (!OnPath("xdg-open")) {
        Log::Warning("cannot open \"" + url + "\": no xdg-open on this machine");
        return false;
    }
    // Started in a grandchild so no zombie is left; the URL is one argument, never a shell line.
    pid_t child = ::fork();
    if (child < 0) {
        Log::Error("cannot start the browser");
        return false;
    }
    if (child == 0) {
        // The middle child exits at once without waiting for the opener, so the game's wait below
        // is short however long the browser runs. Both children leave through _exit, which keeps
        // the game's exit handlers and buffered output from running a second time.
        if (::fork() == 0) {
            ::setsid();
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            ::execvp("xdg-open", argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Application::FormatLocalTime(const std::string& format, std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
    std::string out;
    // Tokens are case-sensitive, MM for month and mm for minutes; text that matches none is copied
    // as it stands. At five past seven in the morning "HH-mm" gives "07-05".
    for (size_t i = 0; i < format.size();) {
        auto at = [&](const char* token) {
            return format.compare(i, std::char_traits<char>::length(token), token) == 0;
        };
        if (at("yyyy")) {
            out += std::to_string(tm.tm_year + 1900);
            i += 4;
        } else if (at("MM")) {
            out += two(tm.tm_mon + 1);
            i += 2;
        } else if (at("dd")) {
            out += two(tm.tm_mday);
            i += 2;
        } else if (at("HH")) {
            out += two(tm.tm_hour);
            i += 2;
        } else if (at("mm")) {
            out += two(tm.tm_min);
            i += 2;
        } else if (at("ss")) {
            out += two(tm.tm_sec);
            i += 2;
        } else
            out += format[i++];
    }
    return out;
}

std::string Application::FormatLocalNow(const std::string& format) {
    return FormatLocalTime(format, std::time(nullptr));
}

int64_t Application::UnixTimeSeconds() {
    using namespace std::chrono;
    // This is the wall clock, which the system may set back, so a later reading can be the smaller
    // one.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Application::UnixTimeMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Application::SetSaveDir(const std::filesystem::path& dir) {
    // The folder must change first, so that Reload works on the preferences of the new one.
    SaveFile::SetSaveDir(dir);
    Preferences::Reload();
}

std::filesystem::path Application::DefaultSaveDir() { return SaveFile::DefaultSaveDir(); }

}  // namespace eng

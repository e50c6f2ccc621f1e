#pragma once
// Engine log: four levels, listeners, stderr and an optional log file.
#include <exception>
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Log, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string& text, const std::string& context)>;

    static void Info(const std::string& text, const std::string& context = {});
    static void Warning(const std::string& text, const std::string& context = {});
    static void Error(const std::string& text, const std::string& context = {});
    static void Exception(const std::string& text, const std::string& context = {});
    static void Write(LogLevel level, const std::string& text, const std::string& context = {});

    // Returns an id for RemoveListener. Listeners added while a line is being delivered
    // receive the next line onwards.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static void SetStderrEnabled(bool enabled);
    static void SetMinStderrLevel(LogLevel level);
    // Appends every line to this file as well; an empty path closes it.
    static void SetLogFile(const std::string& path);
};

namespace detail {
void LogCallbackException(const std::string& where, const char* what);
}

// Runs one callback of game code. An exception it throws stops at this call as one exception
// line, "where" names the call (built only then), so one faulty callback never stalls the loop.
// Returns false when the callback threw.
template <class F, class Where>
bool Guarded(F&& callback, Where&& where) noexcept {
    try {
        callback();
        return true;
    } catch (const std::exception& e) { detail::LogCallbackException(where(), e.what()); } catch (...) {
        detail::LogCallbackException(where(), nullptr);
    }
    return false;
}

}  // namespace eng

#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace eng {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool toStderr = true;
    LogLevel minStderr = LogLevel::Log;
    std::ofstream file;
    bool delivering = false;
};
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Log: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    }
    return "log";
}

void Log::Info(const std::string& t, const std::string& c) { Write(LogLevel::Log, t, c); }
void Log::Warning(const std::string& t, const std::string& c) { Write(LogLevel::Warning, t, c); }
void Log::Error(const std::string& t, const std::string& c) { Write(LogLevel::Error, t, c); }
void Log::Exception(const std::string& t, const std::string& c) { Write(LogLevel::Exception, t, c); }

void Log::Write(LogLevel level, const std::string& text, const std::string& context) {
    auto& s = S();
    if (s.toStderr && level >= s.minStderr) { std::cerr << "[" << LogLevelName(level) << "] " << text << "\n"; }
    if (s.file.is_open()) {
        s.file << "[" << LogLevelName(level) << "] " << text << "\n";
        s.file.flush();
    }
    // A listener that logs must not recurse into the listeners.
    if (s.delivering) return;
    s.delivering = true;
    auto snapshot = s.listeners;
    for (auto& [id, fn] : snapshot) {
        // A throwing listener must not leave the log deaf to every later line.
        try {
            if (fn) fn(level, text, context);
        } catch (...) {}
    }
    s.delivering = false;
}

int Log::AddListener(Listener listener) {
    auto& s = S();
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& v = S().listeners;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            return;
        }
    }
}

namespace detail {
void LogCallbackException(const std::string& where, const char* what) {
    // Building the line may throw too (out of memory); nothing escapes a guard.
    try {
        Log::Exception(where + " threw: " + (what ? what : "unknown exception"));
    } catch (...) {}
}
}  // namespace detail

void Log::SetStderrEnabled(bool enabled) { S().toStderr = enabled; }
void Log::SetMinStderrLevel(LogLevel level) { S().minStderr = level; }

void Log::SetLogFile(const std::string& path) {
    auto& s = S();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

}  // namespace eng

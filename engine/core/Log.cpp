#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace eng {
namespace {
struct LogState {
    // Shared so a line's delivery holds each listener it calls without copying the list; a
    // listener removed meanwhile is emptied and erased once the line is delivered.
    std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> listeners;
    bool emptied = false;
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
    // Listeners added meanwhile wait for the next line.
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Listener> fn = s.listeners[i].second;
        // A throwing listener must not leave the log deaf to every later line.
        try {
            if (fn && *fn) (*fn)(level, text, context);
        } catch (...) {}
    }
    s.delivering = false;
    if (s.emptied) {
        std::erase_if(s.listeners, [](const auto& l) { return !l.second; });
        s.emptied = false;
    }
}

int Log::AddListener(Listener listener) {
    auto& s = S();
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = S();
    auto& v = s.listeners;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id && it->second) {
            // Mid-line the list keeps its places for the loop delivering the line.
            if (s.delivering) {
                it->second.reset();
                s.emptied = true;
            } else {
                v.erase(it);
            }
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

/*
 * Keeps the text of log lines at or above a chosen level, from construction until destruction
 * removes the listener, so that a test can count or print them.
 */
#pragma once
// Collects the log lines of one level and above while alive.
#include <string>
#include <vector>

#include "engine/core/Log.h"

struct LogLines {
    std::vector<std::string> lines;
    int id;
    explicit LogLines(eng::LogLevel min = eng::LogLevel::Error) {
        // The listener captures this object's address, so the object must stay in place while it
        // is registered.
        id = eng::Log::AddListener([this, min](eng::LogLevel l, const std::string& t, const std::string&) {
            if (l >= min) lines.push_back(t);
        });
    }
    ~LogLines() { eng::Log::RemoveListener(id); }
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    std::string Joined() const {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }
};

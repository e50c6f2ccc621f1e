#pragma once
// Records the engine log lines written while it lives, for tests that check what was reported.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        id_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            lines.emplace_back(level, text);
        });
    }
    ~LogCapture() { eng::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Texts(eng::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& [l, t] : lines)
            if (l == level) out.push_back(t);
        return out;
    }
    void Clear() { lines.clear(); }

    std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
    int id_ = 0;
};

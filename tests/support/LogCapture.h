#pragma once
// Records the engine log lines written while it lives, for tests that check what was reported.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    // Lines of `min` and above.
    explicit LogCapture(eng::LogLevel min = eng::LogLevel::Log) {
        id_ = eng::Log::AddListener([this, min](eng::LogLevel level, const std::string& text, const std::string&) {
            if (level >= min) lines.emplace_back(level, text);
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
    // How many lines contain `part`.
    int Count(const std::string& part) const {
        int n = 0;
        for (auto& [l, t] : lines)
            if (t.find(part) != std::string::npos) ++n;
        return n;
    }
    bool Has(const std::string& part) const { return Count(part) > 0; }
    // Every line, for failure messages.
    std::string Joined() const {
        std::string all;
        for (auto& [l, t] : lines) all += t + "\n";
        return all;
    }

    std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
    int id_ = 0;
};

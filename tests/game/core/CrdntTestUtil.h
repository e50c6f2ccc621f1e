/*
 * Supplies gtest with text for cells and gathers engine log lines while a LogCapture is in scope.
 */
#pragma once
// Readable cells in test failures, and a scoped capture of log lines.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Crdnt.h"

// Found by gtest through argument-dependent lookup, so it must stay in Crdnt's namespace.
inline void PrintTo(const Crdnt& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }

class LogCapture {
public:
    LogCapture() {
        id_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            lines.push_back({level, text});
        });
    }
    ~LogCapture() { eng::Log::RemoveListener(id_); }
    // The listener captures this object's address and the destructor removes it by id; a copy
    // would remove the same id twice and receive no lines itself.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int Count(eng::LogLevel level) const {
        int n = 0;
        for (const Line& l : lines) n += l.level == level ? 1 : 0;
        return n;
    }

private:
    int id_ = 0;
};

/*
 * SetUp points the engine at a temporary folder and registers a listener that fills `lines`, which
 * CountLines then searches. ReadAll and WriteAll go straight to the disk without SaveFile, so
 * tests can inspect or forge the bytes it works with. TearDown undoes the process-wide settings
 * before it deletes the folder.
 */
#pragma once
// A fresh save folder per test, the engine reset around it, and the log lines captured.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Application.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "cg-services-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so `tmpl` holds the real path
        // afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        eng::Application::SetSaveDir(dir / "save");
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        eng::Log::SetStderrEnabled(false);
        listener = eng::Log::AddListener([this](eng::LogLevel level, const std::string& text, const std::string&) {
            lines.push_back({level, text});
        });
    }
    void TearDown() override {
        // The listener captures `this`, so it must go before the fixture does.
        eng::Log::RemoveListener(listener);
        eng::Log::SetStderrEnabled(true);
        eng::Engine::Reset();
        eng::Resources::SetRoot(CG_TEST_ASSETS);
        // With an error code, a failed removal cannot throw out of the clean-up.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    int CountLines(eng::LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& [l, t] : lines) n += l == level && t.find(part) != std::string::npos;
        return n;
    }
    static std::string ReadAll(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    int listener = 0;
};

#pragma once
// A table case of the end-to-end tests: a save folder of its own, and the game and its engine
// cleared after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "game/core/GameAPPGlobal.h"
#include "support/TempDir.h"

template <class Param>
class TempDirCase : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        dir = MakeTempDir("cg-e2e");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        eng::Display::Close();
        GameAPPGlobal::Clear();
        eng::Engine::Reset();
        eng::Log::SetStderrEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

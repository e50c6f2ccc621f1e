/*
 * Checks how SceneSingleton finds, creates and refuses its instance, through a bare Keeper type
 * and two empty scenes. Access looks for an active Keeper first and makes a kept object if there
 * is none. The log is part of the contract, so the tests read its level and text as well as the
 * returned pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/SceneSingleton.h"
#include "support/LogCapture.h"

namespace {
class Keeper : public SceneSingleton<Keeper> {};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::SceneManager::RegisterScene("A", [](eng::Scene&) {});
        eng::SceneManager::RegisterScene("B", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("A");
    }
    void TearDown() override { eng::Engine::Reset(); }
};
}  // namespace

TEST_F(SceneSingletonTest, FirstAccessMakesOneKeptObjectAndLaterAccessIsQuiet) {
    LogCapture log;
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name(), "(singleton) Keeper");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second.rfind("[Singleton] An instance of Keeper", 0), 0u);
    // Cleared so that the check below sees just what the scene load and the second access log.
    log.lines.clear();
    eng::SceneManager::LoadScene("B");
    EXPECT_EQ(Keeper::Instance(), k) << "kept across scene loads";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SceneSingletonTest, InactiveOneIsNotFoundTwoActiveOnesAreAnError) {
    auto* hidden = eng::GameObject::Create("hidden");
    Keeper* inactive = hidden->AddComponent<Keeper>();
    hidden->SetActive(false);
    Keeper* made = Keeper::Instance();
    // An inactive Keeper does not count as existing, so access makes a second one beside it.
    EXPECT_NE(made, inactive);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Keeper");

    eng::Engine::Reset();
    eng::SceneManager::LoadScene("A");
    LogCapture log;
    auto* a = eng::GameObject::Create("a")->AddComponent<Keeper>();
    auto* b = eng::GameObject::Create("b")->AddComponent<Keeper>();
    Keeper* got = Keeper::Instance();
    // Which of the two comes back is left open; callers can rely on getting one of them and an
    // error in the log.
    EXPECT_TRUE(got == a || got == b);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].first, eng::LogLevel::Error);
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<Keeper>().size(), 2u) << "no third object";

    eng::Engine::Reset();
    eng::SceneManager::LoadScene("A");
    // The capture is still the one from the part above, so its lines are dropped before the placed
    // Keeper is tried.
    log.lines.clear();
    auto* only = eng::GameObject::Create("placed")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), only);
    EXPECT_EQ(log.lines.back().second, "[Singleton] Using instance already created: placed");
}

TEST_F(SceneSingletonTest, AfterDestructionAccessReturnsNothing) {
    Keeper* k = Keeper::Instance();
    eng::Destroy(k->gameObject());
    eng::Engine::Step();
    eng::GameObject::Create("late")->AddComponent<Keeper>();
    LogCapture log;
    // Once the instance has been destroyed, access gives null and a warning, even though an active
    // Keeper exists again. Code that runs during shutdown has to expect the null.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, eng::LogLevel::Warning);
}

// The earlier scripted story runner on a procedure fixture: one procedure at a time, steps in
// order with their waits, the end callback, and the start-step counter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/core/EventManager.h"
#include "game/legacy/StoryProc.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

// Runs scripted procedures from a test prefab and watches them through the step index, the
// callbacks, the error log and a flag object. SetUp follows a fixed order: the resource root and
// the components come before the prefab is instantiated, and the scene is loaded before objects
// are created. The flag starts inactive so that the step which switches it on can be seen.
class StoryProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Resources::SetRoot(std::string(cg_test_data_dir) + "/story");
        RegisterStoryProcComponents();
        eng::SceneManager::RegisterScene("S", [](eng::Scene&) {});
        eng::SceneManager::LoadScene("S");
        flag = eng::GameObject::Create("Flag");
        flag->SetActive(false);
        main = eng::Templates::Instantiate("Prefabs/StoryProcs")->GetComponent<ProcMainCtrl>();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { eng::Engine::Reset(); }
    void StepSeconds(float s) {
        // The small margin keeps float rounding from adding a frame: 0.4 s is 8 steps of 0.05 s.
        for (float t = 0; t < s - 1e-4f; t += 0.05f) eng::Engine::Step(0.05f);
    }
    eng::GameObject* flag = nullptr;
    ProcMainCtrl* main = nullptr;
};

TEST_F(StoryProcTest, OneProcedureRunsAtATimeAndCallsBackWhenItsLastStepEnds) {
    int ended = 0, secondEnded = 0;
    main->StartMainStoryProc("Intro", [&] { ++ended; });
    ProcCtrl* intro = main->CurrProcCtrl.Get();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->Steps.size(), 4u);
    {
        LogCapture log(eng::LogLevel::Error);
        // The running procedure is kept and the new one refused, so its callback must not run
        // later either; secondEnded is still 0 at the end of Intro.
        main->StartMainStoryProc("Empty", [&] { ++secondEnded; });
        EXPECT_EQ(log.Count("Current Proc has not finished!!!!"), 1);
    }
    EXPECT_EQ(main->CurrProcCtrl.Get(), intro);
    // The checks fall at 0.4, 0.6 and 1.1 s: before the wait ends, after the flag step but during
    // the tip, and after the tip.
    StepSeconds(0.4f);
    EXPECT_FALSE(flag->activeSelf()) << "still waiting";
    StepSeconds(0.2f);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_EQ(ended, 0) << "the tip waits its duration";
    StepSeconds(0.5f);
    EXPECT_EQ(ended, 1);
    // -99 marks a finished procedure; a further GoNextStep must neither move the index nor call
    // back again.
    EXPECT_EQ(intro->stepIdx, -99);
    intro->GoNextStep();
    EXPECT_EQ(intro->stepIdx, -99);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(secondEnded, 0);

    main->StartMainStoryProc("Empty", [&] { ++secondEnded; });
    EXPECT_EQ(secondEnded, 1) << "no steps: at once";
    EXPECT_EQ(main->CurrProcCtrl.Get(), nullptr);
}

TEST_F(StoryProcTest, AMissingProcedureOrControllerIsOneErrorLine) {
    struct Case {
        const char* name;
        const char* line;
    };
    for (const Case& c : {Case{"Missing", "Can't find proc here:MainStoryProc/Missing"},
                          Case{"NoCtrl", "Can't get ProcCtrl here:MainStoryProc/NoCtrl"}}) {
        LogCapture log(eng::LogLevel::Error);
        bool called = false;
        main->StartMainStoryProc(c.name, [&] { called = true; });
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(log.Count(""), 1);
        EXPECT_FALSE(called);
        // A failed start leaves no current procedure behind, so the next one is not refused as a
        // second.
        EXPECT_EQ(main->CurrProcCtrl.Get(), nullptr);
    }
}

TEST_F(StoryProcTest, TheFirstStartEventAdvancesTwoStepsAndEachLaterOneStep) {
    auto* start = eng::GameObject::Create("SessionStart")->AddComponent<SessionStartCtrl>();
    // The first event moves the index by two and the next three by one each; at 5 it stays, as the
    // fifth event shows.
    const int expected[] = {2, 3, 4, 5, 5};
    for (int want : expected) {
        start->NTFStepEnd();
        StepSeconds(0.2f);
        EXPECT_EQ(start->stepIdx, want);
    }
}

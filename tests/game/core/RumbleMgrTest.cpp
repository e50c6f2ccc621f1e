/*
 * Drives the vibration manager frame by frame and reads what reaches the silent haptics backend. A
 * request first lands in ntfThisUpdate, the next engine step moves it to toRunNameKey, and the
 * step after that plays it, so a test needs two steps before it sees a call. Competing requests
 * are settled by position in PriorityRumbleDefines, later entries ranking higher. The last test
 * leaves the manager aside and checks the definitions loaded from the game's assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "game/core/AppFeedback.h"
#include "game/core/RumbleMgr.h"
#include "support/LogCapture.h"

namespace {
using Define = RumbleMgr::RumbleDefine;

// Builds a continuous vibration for the time scale test, which looks at the duration; the
// amplitude and frequency just need to be set.
Define Constant(const std::string& name, float duration, bool timeSensitive) {
    Define d;
    d.NameKey = name;
    d.Method = Define::EMethod::Continuous;
    d.Amplitude = 0.5f;
    d.Freqency = 0.25f;
    d.Duration = duration;
    d.IsTimeSensitive = timeSensitive;
    return d;
}

// A manager with the list [A, B]: B outranks A. A is a preset, B an emphasis.
class RumbleMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        AppFeedback::Use(nullptr);  // a start-up test may have wired it
        mgr = Make();
    }
    void TearDown() override {
        // Unhooks whatever feedback object a test wired in, so the next test starts without one.
        AppFeedback::Use(nullptr);
        eng::Engine::Reset();
    }
    // The order of the list is the priority, so B at index 1 beats A at index 0. A test that
    // resets the engine must call this again, as the old manager goes with the reset.
    RumbleMgr* Make() {
        auto* m = eng::GameObject::Create("RumbleMgr")->AddComponent<RumbleMgr>();
        Define a;
        a.NameKey = "A";
        a.Method = Define::EMethod::Preset;
        a.Preset = eng::HapticPreset::HeavyImpact;
        Define b;
        b.NameKey = "B";
        b.Method = Define::EMethod::Emphasis;
        b.Amplitude = 0.8f;
        b.Freqency = 0.3f;
        m->PriorityRumbleDefines = {a, b};
        return m;
    }
    const auto& Calls() { return eng::Haptics::Silent()->calls(); }
    RumbleMgr* mgr = nullptr;
};
}  // namespace

TEST_F(RumbleMgrTest, TheLaterDefinitionWinsTheFrameWhicheverCameFirst) {
    struct Case {
        const char* first;
        const char* second;
    };
    // Both orders must end with B: a later B replaces A, and a later A cannot replace B.
    for (Case c : {Case{"A", "B"}, Case{"B", "A"}}) {
        mgr->SetToRunRumble(c.first);
        mgr->SetToRunRumble(c.second);
        EXPECT_EQ(mgr->ntfThisUpdate, "B") << c.first << c.second;
        eng::Engine::Step();  // to the queue
        EXPECT_EQ(mgr->toRunNameKey, "B");
        EXPECT_TRUE(Calls().empty());
        eng::Engine::Step();  // runs
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].what, "emphasis");
        EXPECT_FLOAT_EQ(Calls()[0].amplitude, 0.8f);
        EXPECT_EQ(eng::Haptics::fallbackPreset(), eng::HapticPreset::MediumImpact);
        // Empties the record so that the second case also counts its calls from zero.
        eng::Haptics::Silent()->ClearCalls();
    }
}

TEST_F(RumbleMgrTest, WithBQueuedANewAIsDroppedAndANewBAccepted) {
    mgr->SetToRunRumble("B");
    eng::Engine::Step();
    ASSERT_EQ(mgr->toRunNameKey, "B");
    // New requests are weighed against the queued name too, not just the pending one. A ranks
    // below the queued B and leaves the pending slot empty; a second B ties with it and gets in.
    mgr->SetToRunRumble("A");
    EXPECT_EQ(mgr->ntfThisUpdate, "");
    mgr->SetToRunRumble("B");
    EXPECT_EQ(mgr->ntfThisUpdate, "B");
    // One vibration per frame: the queued B now, the pending B on the next frame.
    eng::Engine::Step();
    EXPECT_EQ(Calls().size(), 1u);
    eng::Engine::Step();
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(RumbleMgrTest, PriorityRulesAndAnUnlistedNameThatWinsAndVibratesNothing) {
    // The first argument is the name that holds the slot and the second is the challenger. Ties go
    // to the challenger, and an empty or unlisted name on either side also lets the challenger
    // through.
    EXPECT_TRUE(mgr->IsHigherPriority("", "A"));
    EXPECT_TRUE(mgr->IsHigherPriority("Zed", "A"));
    EXPECT_FALSE(mgr->IsHigherPriority("B", "A"));
    EXPECT_TRUE(mgr->IsHigherPriority("A", "A"));
    EXPECT_TRUE(mgr->IsHigherPriority("A", "B"));
    EXPECT_TRUE(mgr->IsHigherPriority("B", "Zed"));
    EXPECT_EQ(mgr->GetRumbleDefineIdx("B"), 1);
    EXPECT_EQ(mgr->GetRumbleDefineIdx("Zed"), -1);
    EXPECT_EQ(mgr->GetRumbleDefine("Zed"), nullptr);

    mgr->SetToRunRumble("B");
    // The unlisted name pushes out the pending B. It has no definition to play, so the frame's
    // vibration is lost altogether.
    mgr->SetToRunRumble("Zed");
    EXPECT_EQ(mgr->ntfThisUpdate, "Zed");
    eng::Engine::StepFrames(3);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RumbleMgrTest, TheSettingFalseAcceptsNothingAndLogsNothing) {
    struct VibrationOff : AppFeedback {
        std::string VibrationSetting() override { return "false"; }
    } vibrationOff;
    // Wired before the manager is made, because IsRumbleOn is expected to be false as soon as Make
    // returns.
    AppFeedback::Use(&vibrationOff);
    eng::Engine::Reset();
    RumbleMgr* off = Make();
    EXPECT_FALSE(off->IsRumbleOn);
    LogCapture log;
    off->SetToRunRumble("A");
    off->SetToRunRumble("B");
    eng::Engine::StepFrames(3);
    EXPECT_EQ(off->ntfThisUpdate, "");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(RumbleMgrTest, ATimeSensitiveVibrationShortensOnlyWhenTheGameRunsFaster) {
    struct Case {
        float scale;
        bool sensitive;
        float duration;
    };
    // A duration of 1 at scale 2 becomes 1 / 2 = 0.5. At scale 0.5 it stays 1 instead of
    // stretching to 2, and without the flag the scale has no effect.
    for (Case c : {Case{2, true, 0.5f}, Case{0.5f, true, 1}, Case{2, false, 1}}) {
        mgr->PriorityRumbleDefines = {Constant("Wind", 1, c.sensitive)};
        eng::Haptics::Silent()->ClearCalls();
        mgr->SetToRunRumble("Wind");
        // The scale changes after the request is made, so the duration has to be worked out when
        // the vibration runs, not when it is asked for.
        eng::Time::SetTimeScale(c.scale);
        eng::Engine::StepFrames(2);
        ASSERT_EQ(Calls().size(), 1u) << c.scale;
        EXPECT_EQ(Calls()[0].what, "constant");
        EXPECT_FLOAT_EQ(Calls()[0].duration, c.duration) << c.scale << c.sensitive;
        eng::Time::SetTimeScale(1);
    }
}

TEST_F(RumbleMgrTest, AClipDefinitionWithoutAClipFallsBackToTheLightImpact) {
    // A broken definition still vibrates, with one warning, so the player feels something.
    Define d;
    d.NameKey = "C";
    d.Method = Define::EMethod::Clip;
    mgr->PriorityRumbleDefines = {d};
    LogCapture log(eng::LogLevel::Warning);
    mgr->SetToRunRumble("C");
    eng::Engine::StepFrames(2);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].what, "preset");
    EXPECT_EQ(Calls()[0].preset, eng::HapticPreset::LightImpact);
    EXPECT_EQ(log.Count("未正确配置震动clip"), 1);
}

TEST(RumbleDefinesTest, TheGameListsEveryNamedVibration) {
    eng::Engine::Reset();
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    LogCapture log(eng::LogLevel::Warning);
    auto defs = RumbleMgr::LoadDefines("Audio/RumbleDefines");
    EXPECT_EQ(log.Joined(), "");
    const char* names[] = {"Stage_Explosion",
                           "Stage_NewEnemy",
                           "Weather_Tornado",
                           "Weather_Thunder",
                           "Weather_HighlandWind_Lv1",
                           "Weather_HighlandWind_Lv2",
                           "Player_MultiKill",
                           "Player_Landing",
                           "Player_KillBoss",
                           "Player_EnvKill",
                           "Player_BeHit_Normal",
                           "Event_UnknownFight",
                           "Event_SearchInRest",
                           "Event_LAMerge",
                           "Event_CardUpgrade",
                           "Event_CardRemove",
                           "Enemy_Roar",
                           "Enemy_DarkMage_Phase2",
                           "Enemy_DarkMage_Phase3",
                           "Enemy_DarkKnightLanding",
                           "Enemy_DDK_Phase3",
                           "Enemy_DDK_DarkCircle"};
    // Equal sizes together with one match per name mean the asset holds exactly this set: an
    // extra, missing or repeated entry fails one of the checks.
    EXPECT_EQ(defs.size(), std::size(names));
    for (const char* n : names) {
        int found = 0;
        for (auto& d : defs)
            if (d.NameKey == n) {
                ++found;
                // A clip entry that lost its clip would play the light impact instead, so the clip
                // itself must have loaded.
                if (d.Method == Define::EMethod::Clip) { EXPECT_TRUE(d.Clip) << n; }
            }
        EXPECT_EQ(found, 1) << n;
    }
    eng::Engine::Reset();
}

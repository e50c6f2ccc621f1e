/*
 * Drives a BGMMgr through immediate, faded, queued and forced track changes on the silent audio
 * backend, then checks which source plays, at what volume, and which track the manager holds as
 * current. Time moves only when a test steps the engine, so fades and track ends are reached by
 * stepping until a condition holds. The bounds on measured times allow a frame or two of 1/60 s,
 * because a change can be seen only at a frame boundary.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Audio.h"
#include "game/core/BGMMgr.h"

namespace {
// A manager with tracks "A" (2 s) and "B" (1 s) on the silent backend.
class BGMMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // Both tracks are children of the manager's object and exist before the component is
        // added, so they are already in place whenever it looks for them.
        auto* root = eng::GameObject::Create("BGMMgr");
        a = Track(root, "A", 2);
        b = Track(root, "B", 1);
        mgr = root->AddComponent<BGMMgr>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    static eng::AudioSource* Track(eng::GameObject* root, const std::string& name, float length) {
        auto* src = eng::GameObject::Create(name, root)->AddComponent<eng::AudioSource>();
        src->clip = std::make_shared<eng::AudioClip>(name, name + ".wav", length);
        return src;
    }
    // Reads the backend's record of calls, not the source's state, so a restart of a track that is
    // already playing is counted too.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (auto& c : eng::Audio::Silent()->calls())
            if (c.what == "play" && c.clip == clip) ++n;
        return n;
    }
    // Steps until cond holds (at most 10 s); the unscaled time then.
    template <class F>
    float StepUntil(F cond) {
        // The condition is tested before each step, so one that already holds costs no frame.
        // After a timeout the time is returned all the same, and the caller's own checks have to
        // notice.
        for (int i = 0; i < 600 && !cond(); ++i) eng::Engine::Step();
        return eng::Time::unscaledTime();
    }
    BGMMgr* mgr = nullptr;
    eng::AudioSource* a = nullptr;
    eng::AudioSource* b = nullptr;
};
}  // namespace

TEST_F(BGMMgrTest, TheCurrentTrackIsNotReplayedWithoutForceEvenWhenStopped) {
    mgr->PlayBGM("A", 0, false);
    EXPECT_EQ(mgr->CurrentPlay.Get(), a);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(a->loop());
    EXPECT_EQ(a->outputAudioMixerGroup, eng::AudioMixer::Music());
    mgr->StopBGM(true, 0);
    EXPECT_FALSE(a->isPlaying());
    // A is silent but still the current track, so without force this request is ignored and the
    // play count stays at 1.
    mgr->PlayBGM("A", 0.5f, false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Plays("A"), 1);
    mgr->PlayBGM("A", 0, true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(Plays("A"), 2);
    // An unknown name changes nothing.
    mgr->PlayBGM("Nope", 0, true);
    EXPECT_EQ(mgr->CurrentPlay.Get(), a);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(BGMMgrTest, AFadeOfOneHundredthSwitchesAtOnceAndTwoHundredthsCrossFadeOverFourHundredths) {
    mgr->PlayBGM("A", 0, false);
    mgr->PlayBGM("B", 0.01f, false);
    EXPECT_EQ(mgr->CurrentPlay.Get(), b);
    EXPECT_EQ(mgr->LastPlay.Get(), a);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());

    float t0 = eng::Time::unscaledTime();
    mgr->PlayBGM("A", 0.02f, false);
    EXPECT_EQ(mgr->CurrentPlay.Get(), b);  // B fades out first
    // With frames of 1/60 s the first frame past 0.02 s falls at about 0.033 s, inside the upper
    // bound of 0.045 s. The 1e-4 below absorbs float rounding.
    float switched = StepUntil([&] { return mgr->CurrentPlay.Get() == a; });
    EXPECT_GE(switched - t0, 0.02f - 1e-4f);
    EXPECT_LT(switched - t0, 0.02f + 1.5f / 60);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FLOAT_EQ(b->volume(), 0);
    EXPECT_LT(a->volume(), 1);
    float done = StepUntil([&] { return a->volume() >= 1; });
    EXPECT_GE(done - t0, 0.04f - 1e-4f);
    EXPECT_LT(done - t0, 0.04f + 2.5f / 60);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(BGMMgrTest, StopWithoutRealStopEndsTheLoopAndAQueuedTrackFollowsOnTheNextFrame) {
    mgr->PlayBGM("B", 0, false);
    mgr->StopBGM(false, 1);
    EXPECT_FALSE(b->loop());
    float ended = StepUntil([&] { return !b->isPlaying(); });
    // Compared with 1.0 directly, not with a start time: B is started before any step, when the
    // clock is still at zero.
    EXPECT_NEAR(ended, 1.0f, 1.5f / 60);
    eng::Engine::StepFrames(5);
    EXPECT_EQ(mgr->CurrentPlay.Get(), b);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());

    // Queued: B plays once more, then A starts in the frame that finds B ended.
    mgr->PlayBGM("B", 0, true);
    mgr->PlayAfterCurrentEnd("A");
    mgr->StopBGM(false, 1);
    EXPECT_FALSE(b->loop());
    float start = eng::Time::unscaledTime();
    // Looks one frame ahead and steps only while the time afterwards stays under B's length of 1
    // s, so A has to be silent after each of these steps. The loop below then grants two frames
    // for B's end and A's start.
    while (eng::Time::unscaledTime() - start + 1.0f / 60 < 1.0f) {
        eng::Engine::Step();
        ASSERT_FALSE(a->isPlaying());
    }
    for (int i = 0; i < 2 && !a->isPlaying(); ++i) eng::Engine::Step();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(mgr->CurrentPlay.Get(), a);
    EXPECT_TRUE(mgr->nextPlayAtCurrEnd.empty());
    EXPECT_GE(eng::Time::unscaledTime() - start, 1.0f);
}

TEST_F(BGMMgrTest, RealStopsFadeOnUnscaledTimeWhilePaused) {
    mgr->PlayBGM("A", 0, false);
    // A stop with 0.1 takes effect within the call, with no step needed; the 0.5 used further down
    // really fades.
    mgr->StopBGM(true, 0.1f);
    EXPECT_FALSE(a->isPlaying());

    mgr->PlayBGM("A", 0, true);
    eng::Time::SetTimeScale(0);
    float t0 = eng::Time::unscaledTime();
    mgr->StopBGM(true, 0.5f);
    // 15 frames are 0.25 s, half of the 0.5 s fade, so the volume must lie strictly between 0 and
    // 1 although scaled time stands still.
    eng::Engine::StepFrames(15);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_GT(a->volume(), 0);
    EXPECT_LT(a->volume(), 1);
    float stopped = StepUntil([&] { return !a->isPlaying(); });
    EXPECT_NEAR(stopped - t0, 0.5f, 1.5f / 60);
    EXPECT_FLOAT_EQ(a->volume(), 0);
}

TEST_F(BGMMgrTest, AForcedImmediatePlayAfterAFadedStopKeepsVolumeZero) {
    mgr->PlayBGM("A", 0, false);
    mgr->StopBGM(true, 1);
    StepUntil([&] { return !a->isPlaying(); });
    // The fade left the volume at 0 and an immediate play does not raise it, so A runs silently.
    mgr->PlayBGM("A", 0, true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->volume(), 0);
    EXPECT_FLOAT_EQ(eng::Audio::Silent()->calls().back().gain, 0);
    // A faded play brings the volume back.
    mgr->PlayBGM("A", 0.3f, true);
    StepUntil([&] { return a->volume() >= 1; });
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(BGMMgrTest, FadeVolumnDipsAndReturnsToFull) {
    mgr->PlayBGM("A", 0, false);
    float t0 = eng::Time::unscaledTime();
    // The last three arguments add up to 1.95 s, so the check at 2.0 s falls just after the whole
    // dip, and the one at 0.5 s falls within its 1.5 s middle part.
    mgr->FadeVolumn(0.7f, 0.15f, 1.5f, 0.3f);
    eng::Time::SetTimeScale(0);
    StepUntil([&] { return eng::Time::unscaledTime() - t0 >= 0.5f; });
    EXPECT_NEAR(a->volume(), 0.7f, 1e-4f);
    StepUntil([&] { return eng::Time::unscaledTime() - t0 >= 2.0f; });
    EXPECT_FLOAT_EQ(a->volume(), 1);
}

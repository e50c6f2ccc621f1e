/*
 * Checks two sprite animators: one moved on by ticks of a shared channel, the other by its own
 * next switch time. The test animations have four placeholder frames whose sprite path ends in the
 * frame number, so a test reads the visible frame back from the renderer. Tests either step the
 * engine and record each change of sprite, or tick the channel by hand for exact control. The
 * helpers read the renderer through sr, which must point at the object under test first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/Simple2DAnimator.h"
#include "game/core/SimpleGlobal2DAnimator.h"

namespace {
// A template because both animation types have the fields set here. The frame 0 event keeps the
// frame0Hits pointer, so that vector must outlive the animation.
template <class Anim>
Anim MakeAnim(const std::string& name, bool cycle, std::vector<int>* frame0Hits = nullptr) {
    Anim a;
    a.Name = name;
    a.Cycle = cycle;
    // No art: numbered placeholders, one per frame.
    a.FrameSprites = FrameAnimStep::NumberedFrames("Sprites/Test/" + name, 4);
    if (frame0Hits)
        a.OnFrameEventList.push_back({0, "", {[frame0Hits] { frame0Hits->push_back(eng::Time::frameCount()); }}});
    return a;
}

// The index of the sprite the renderer shows, from the numbered placeholder's path.
int Shown(const eng::SpriteRenderer* sr) {
    // Keeps "no sprite" apart from frame 0.
    if (!sr->sprite) return -1;
    const std::string& p = sr->sprite->path();
    // Reads one digit only: "Idle_3" gives 3. An animation of more than ten frames would be
    // misread.
    return p.back() - '0';
}

class FrameAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Reset(); }
    void TearDown() override {
        // One test stops the clock, so the scale is put back for the tests that follow.
        eng::Time::SetTimeScale(1);
        eng::Engine::Reset();
    }

    SimpleGlobal2DAnimator* MakeGlobal(SimpleGlobal2DAnimMGR::EChannelNames ch, bool cycle) {
        auto* go = eng::GameObject::Create("Idle");
        sr = go->AddComponent<eng::SpriteRenderer>();
        auto* an = go->AddComponent<SimpleGlobal2DAnimator>();
        an->RunChannel = ch;
        an->AnimDefList.push_back(MakeAnim<SimpleGlobal2DAnimation>("Idle", cycle, &frame0));
        an->AnimDefList.push_back(MakeAnim<SimpleGlobal2DAnimation>("Hit", false));
        // Name and list are filled in before the first engine step, because the animator starts in
        // that step.
        an->StartAtName = "Idle";
        return an;
    }
    // Steps frames and records the shown frame at every change.
    std::vector<int> Run(int frames, std::vector<int>* changeFrames = nullptr) {
        // Begins with the frame already visible, so the list is one longer than the number of
        // changes.
        std::vector<int> seen{Shown(sr)};
        for (int i = 0; i < frames; ++i) {
            auto before = sr->sprite;
            eng::Engine::Step();
            if (sr->sprite != before) {
                seen.push_back(Shown(sr));
                if (changeFrames) changeFrames->push_back(eng::Time::frameCount());
            }
        }
        return seen;
    }
    eng::SpriteRenderer* sr = nullptr;
    std::vector<int> frame0;
};
}  // namespace

TEST_F(FrameAnimatorTest, LoopsOfFourFramesTickAtTheChannelsRate) {
    struct Case {
        SimpleGlobal2DAnimMGR::EChannelNames ch;
        int framesPerTick;
    };
    for (Case c : {Case{SimpleGlobal2DAnimMGR::EChannelNames::Frame6, 10},
                   Case{SimpleGlobal2DAnimMGR::EChannelNames::Frame10, 6}}) {
        // SetUp runs once per test, not per case, so each case clears the scene and the hit list
        // itself.
        eng::Engine::Reset();
        frame0.clear();
        MakeGlobal(c.ch, true);
        eng::Engine::Step();  // start: frame 0 shows at once
        std::vector<int> at;
        // The opening frame plus five changes. A tick may come up to a frame late, so the nominal
        // sixth is not among them.
        EXPECT_EQ(Run(c.framesPerTick * 6, &at), (std::vector<int>{0, 1, 2, 3, 0, 1}));
        // The interval counts from each tick, so ticks are an interval apart (a frame of
        // rounding at most).
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], c.framesPerTick);
            EXPECT_LE(at[i] - at[i - 1], c.framesPerTick + 1);
        }
        // Once at the start and once when the loop wraps from 3 to 0.
        EXPECT_EQ(frame0.size(), 2u);
    }
}

TEST_F(FrameAnimatorTest, ANonLoopingAnimationHoldsItsLastFrameAndStaysCurrent) {
    auto* an = MakeGlobal(SimpleGlobal2DAnimMGR::EChannelNames::Frame10, false);
    eng::Engine::Step();
    // About ten tick intervals pass, far more than the three needed to reach frame 3, so a wrap
    // would show.
    EXPECT_EQ(Run(60), (std::vector<int>{0, 1, 2, 3}));
    // Holding the last frame does not count as stopped; only StopAnim leads to that in these
    // tests.
    EXPECT_FALSE(an->HasStopped());
    EXPECT_EQ(frame0.size(), 1u);
}

TEST_F(FrameAnimatorTest, PauseForFramesSkipsTicksThenContinuesWhereItWas) {
    auto* an = MakeGlobal(SimpleGlobal2DAnimMGR::EChannelNames::Frame6, true);
    eng::Engine::Step();
    auto* ch = SimpleGlobal2DAnimMGR::Instance()->GetChannel(SimpleGlobal2DAnimMGR::EChannelNames::Frame6);
    // Ticks are given by hand with no engine step between them, so no timed tick can mix in.
    ch->GoNextFrame();
    EXPECT_EQ(Shown(sr), 1);
    // Two ticks are swallowed and the third moves from 1 to 2.
    an->PauseForFrames(2);
    ch->GoNextFrame();
    ch->GoNextFrame();
    EXPECT_EQ(Shown(sr), 1);
    ch->GoNextFrame();
    EXPECT_EQ(Shown(sr), 2);
    // Disabled, ticks pass by without using up skips.
    an->PauseForFrames(1);
    an->SetEnabled(false);
    // The pending skip survives this tick and is used by the next one, after enabling. The frame
    // therefore stays 2 and turns to 3 only on the tick after that.
    ch->GoNextFrame();
    an->SetEnabled(true);
    ch->GoNextFrame();
    EXPECT_EQ(Shown(sr), 2);
    ch->GoNextFrame();
    EXPECT_EQ(Shown(sr), 3);
}

TEST_F(FrameAnimatorTest, PlayByNameRestartsOnlyOnRequestAndFiresFrameZeroAtOnce) {
    auto* an = MakeGlobal(SimpleGlobal2DAnimMGR::EChannelNames::Frame6, true);
    eng::Engine::Step();
    auto* ch = SimpleGlobal2DAnimMGR::Instance()->GetChannel(SimpleGlobal2DAnimMGR::EChannelNames::Frame6);
    ch->GoNextFrame();
    ch->GoNextFrame();
    // The index is one ahead of the picture: after the start and two ticks frame 2 shows, and 3 is
    // the next to come.
    EXPECT_EQ(an->GetFrameIdx(), 3);
    an->PlayAnimByName("Idle", false);
    EXPECT_EQ(an->GetFrameIdx(), 3);
    // Drops the hit from the start, so the count below is for the restart alone.
    frame0.clear();
    an->PlayAnimByNameWithRestart("Idle");
    EXPECT_EQ(Shown(sr), 0);
    EXPECT_EQ(frame0.size(), 1u);
    // An unknown name leaves the current animation playing, even with a restart asked for.
    an->PlayAnimByName("Nope", true);
    EXPECT_EQ(an->GetCurrentAnimName(), "Idle");
    an->PlayAnimByName("Hit", false);
    EXPECT_EQ(an->GetCurrentAnimName(), "Hit");
    an->StopAnim();
    EXPECT_TRUE(an->HasStopped());
    EXPECT_EQ(an->GetCurrentAnimName(), "");
    // Destroying an animator unregisters it; the channel keeps ticking the rest.
    eng::Destroy(an->gameObject());
    eng::Engine::Step();
    ch->GoNextFrame();
}

TEST_F(FrameAnimatorTest, PerObjectAnimatorRunsOnItsChosenClockAndCanBeHeldBack) {
    for (bool unscaled : {true, false}) {
        eng::Engine::Reset();
        auto* go = eng::GameObject::Create("Fx");
        sr = go->AddComponent<eng::SpriteRenderer>();
        auto* an = go->AddComponent<Simple2DAnimator>();
        an->UseUpdate = unscaled;
        an->AnimDefList.push_back(MakeAnim<Simple2DAnimation>("Start", true));
        an->StartAtName = "Start";
        // The animator starts while time still runs; only then is the clock stopped.
        eng::Engine::Step();
        eng::Time::SetTimeScale(0);
        // 45 frames are 0.75 s. At 1/6 s a frame, the unscaled clock gives four changes and wraps
        // to 0, while the scaled one stands still.
        auto seen = Run(45);
        eng::Time::SetTimeScale(1);
        if (unscaled)
            EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
        else
            EXPECT_EQ(seen, (std::vector<int>{0}));
    }
    // sr is left from the last pass of the loop, so this is the animator on the scaled clock.
    auto* an = sr->gameObject()->GetComponent<Simple2DAnimator>();
    an->PlayAnimByNameWithRestart("Start");
    const float t0 = eng::Time::time();
    const int f0 = eng::Time::frameCount();
    an->DelayFrameForWhile(0.5f);
    // The delay is added to the switch already due: 0.167 + 0.5 = 0.667 s after the restart.
    EXPECT_NEAR(an->NextSwitchTime() - t0, 1.0f / 6 + 0.5f, 1e-4);
    std::vector<int> at;
    Run(60, &at);
    ASSERT_FALSE(at.empty());
    // The tolerance of 0.03 s is a little under two frames at 60 per second.
    EXPECT_NEAR((at[0] - f0) / 60.0f, 0.67f, 0.03f);
}

TEST_F(FrameAnimatorTest, RandomStartFrameStaysInRange) {
    eng::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        eng::Engine::Reset();
        auto* go = eng::GameObject::Create("Idle");
        sr = go->AddComponent<eng::SpriteRenderer>();
        auto* an = go->AddComponent<SimpleGlobal2DAnimator>();
        auto a = MakeAnim<SimpleGlobal2DAnimation>("Idle", true);
        // Set before push_back, which stores a copy.
        a.IsRandomStartFrame = true;
        an->AnimDefList.push_back(a);
        an->StartAtName = "Idle";
        eng::Engine::Step();
        // Also fails when no sprite shows, as Shown then gives -1.
        EXPECT_GE(Shown(sr), 0);
        EXPECT_LE(Shown(sr), 3);
    }
}

// An event that plays another animation (as the kill-weak slash starts its "Death") hands over
// at that animation's first frame in the same step, and every later frame of it shows.
TEST_F(FrameAnimatorTest, AnAnimationPlayedByAFrameEventShowsEveryFrame) {
    auto shownNames = [this](int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i <= frames; ++i) {
            const std::string p = sr->sprite ? sr->sprite->path() : "";
            // With no sprite, rfind finds nothing and returns npos; adding 1 wraps to 0, so the
            // name is simply empty.
            const std::string name = p.substr(p.rfind('/') + 1);
            // Repeats are folded, so the result lists each picture once however long it stayed.
            if (seen.empty() || seen.back() != name) seen.push_back(name);
            eng::Engine::Step();
        }
        return seen;
    };
    {
        auto* go = eng::GameObject::Create("Slash");
        sr = go->AddComponent<eng::SpriteRenderer>();
        auto* an = go->AddComponent<Simple2DAnimator>();
        an->AnimDefList.push_back(MakeAnim<Simple2DAnimation>("Play", false));
        an->AnimDefList.push_back(MakeAnim<Simple2DAnimation>("Death", false));
        // Fires on frame 1 of "Play". "Play_1" is missing from the expected list because "Death_0"
        // replaces it within the same step.
        an->AnimDefList[0].OnFrameEventList.push_back({1, "", {[an] { an->PlayAnimByName("Death", true); }}});
        an->StartAtName = "Play";
        eng::Engine::Step();
        EXPECT_EQ(shownNames(60), (std::vector<std::string>{"Play_0", "Death_0", "Death_1", "Death_2", "Death_3"}));
        eng::Destroy(go);
        eng::Engine::Step();
    }
    auto* an = MakeGlobal(SimpleGlobal2DAnimMGR::EChannelNames::Frame10, false);
    // "Hit" is the second animation MakeGlobal adds, so the shared-channel animator goes through
    // the same handover.
    an->AnimDefList[0].OnFrameEventList.push_back({1, "", {[an] { an->PlayAnimByName("Hit", true); }}});
    eng::Engine::Step();
    EXPECT_EQ(shownNames(90), (std::vector<std::string>{"Idle_0", "Hit_0", "Hit_1", "Hit_2", "Hit_3"}));
}

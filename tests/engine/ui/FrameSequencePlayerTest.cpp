// The frame-sequence player: every activation starts at the first frame, the frames follow the
// unscaled clock (a paused game still plays them), a loop wraps and a single pass holds its last
// frame, and nothing advances while the object is inactive.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameSequencePlayer.h"

using namespace eng;

namespace {

class FrameSequencePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        go = GameObject::Create("Video", canvas);
        go->SetActive(false);
        img = go->AddComponent<Image>();
        player = go->AddComponent<FrameSequencePlayer>();
        player->SetFramePaths({"Test/Frame_0", "Test/Frame_1", "Test/Frame_2"});
        // 10 frames a second: a new picture every 6 steps of 1/60 s.
        player->FrameRate = 10;
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Engine::Reset();
    }
    std::string Shown() const { return img->sprite ? img->sprite->path() : std::string(); }
    GameObject* go = nullptr;
    Image* img = nullptr;
    FrameSequencePlayer* player = nullptr;
};

TEST_F(FrameSequencePlayerTest, PlaysOnTheUnscaledClockAndRestartsAtEachActivation) {
    Time::SetTimeScale(0);
    go->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Shown(), "Test/Frame_0");
    Engine::StepFrames(7);
    EXPECT_EQ(Shown(), "Test/Frame_1") << "a paused game still plays the video";
    Engine::StepFrames(6);
    EXPECT_EQ(Shown(), "Test/Frame_2");
    Engine::StepFrames(6);
    EXPECT_EQ(Shown(), "Test/Frame_0") << "a loop wraps";

    Engine::StepFrames(6);
    go->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    const std::string held = Shown();
    Engine::StepFrames(30);
    EXPECT_EQ(Shown(), held) << "nothing moves while inactive";
    go->SetActive(true);
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_EQ(Shown(), "Test/Frame_0");
}

TEST_F(FrameSequencePlayerTest, ASinglePassHoldsItsLastFrameAndNoFramesShowNothing) {
    player->Loop = false;
    go->SetActive(true);
    Engine::StepFrames(60);
    EXPECT_EQ(player->CurrentFrame(), 2);
    EXPECT_EQ(Shown(), "Test/Frame_2");

    go->SetActive(false);
    player->Frames.clear();
    img->sprite = nullptr;
    go->SetActive(true);
    Engine::StepFrames(10);
    EXPECT_EQ(img->sprite, nullptr);
}

}  // namespace

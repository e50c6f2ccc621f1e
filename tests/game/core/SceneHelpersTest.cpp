/*
 * Checks small scene components that act after a delay or when their object changes state. Calls
 * sits on the same object as the proxy and notes the engine time of each callback, so a test can
 * queue records, step frames and see when they ran. The frame counts assume steps of 1/60 second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/core/DelayDealerProxy.h"
#include "game/core/SelfActingBehaviours.h"

namespace {
class Calls : public eng::Component {
public:
    std::vector<float> a, b;
    void A() { a.push_back(eng::Time::time()); }
    void B() { b.push_back(eng::Time::time()); }
};

class SceneHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        go = eng::GameObject::Create("Creature");
        proxy = go->AddComponent<DelayDealerProxy>();
        calls = go->AddComponent<Calls>();
    }
    void TearDown() override { eng::Engine::Reset(); }
    // Makes a new EventCallback every time, so merging depends on two callbacks with the same
    // component and method comparing equal.
    DelayDealerProxy::DealRecord Rec(void (Calls::*m)(), float at) { return {EventCallback(calls, m), at}; }
    eng::GameObject* go = nullptr;
    DelayDealerProxy* proxy = nullptr;
    Calls* calls = nullptr;
};
}  // namespace

TEST_F(SceneHelpersTest, RequestsForOneCallbackMergeToTheLaterTime) {
    proxy->AddDealer(Rec(&Calls::A, 0.5f));
    // The earlier time does not pull the record forward: 0.5, 0.3 and 1.0 merge to 1.0.
    proxy->AddDealer(Rec(&Calls::A, 0.3f));
    proxy->AddDealer(Rec(&Calls::A, 1.0f));
    proxy->AddDealer(Rec(&Calls::B, 0.2f));
    ASSERT_EQ(proxy->Records().size(), 2u);
    EXPECT_FLOAT_EQ(proxy->Records()[0].RunAtTime, 1.0f);
    // Seventy frames are about 1.17 seconds, enough to pass the merged time of 1.0.
    eng::Engine::StepFrames(70);
    ASSERT_EQ(calls->a.size(), 1u);
    EXPECT_GE(calls->a[0], 1.0f);
    EXPECT_LT(calls->a[0], 1.0f + 1.5f / 60);
    ASSERT_EQ(calls->b.size(), 1u);
    EXPECT_TRUE(proxy->Records().empty());
}

TEST_F(SceneHelpersTest, DuplicatesStayWhenAllowedAndADueRecordRunsInItsFrame) {
    proxy->CanDuplicate = true;
    proxy->AddDealer(Rec(&Calls::A, 0));
    proxy->AddDealer(Rec(&Calls::A, 0));
    EXPECT_EQ(proxy->Records().size(), 2u);
    eng::Engine::Step();
    EXPECT_EQ(calls->a.size(), 2u);
    // Queued calls die with the object.
    proxy->AddDealer(Rec(&Calls::B, 0.1f));
    // Destroys calls and proxy along with the object while B is pending. Ten frames run past its
    // 0.1 seconds, and calls must not be read any more.
    eng::Destroy(go);
    eng::Engine::StepFrames(10);
}

TEST_F(SceneHelpersTest, DelayedDestroyAndHideAndChildrenHider) {
    eng::Ref<eng::GameObject> tip = eng::GameObject::Create("Tip");
    tip->AddComponent<DelaySelfDestroy>()->Delay = 0.25f;
    auto* hide = eng::GameObject::Create("Panel")->AddComponent<DelaySelfInactive>();
    hide->Delay = 0.25f;
    hide->gameObject()->SetActive(false);
    // Shows the hidden panel first and then starts the countdown.
    hide->StartDelayInactive();
    EXPECT_TRUE(hide->gameObject()->activeSelf());
    // 14 frames are 0.233 seconds, just short of the 0.25 delay; three more make 0.283.
    eng::Engine::StepFrames(14);
    EXPECT_TRUE(tip);
    EXPECT_TRUE(hide->gameObject()->activeSelf());
    eng::Engine::StepFrames(3);
    EXPECT_FALSE(tip);
    EXPECT_FALSE(hide->gameObject()->activeSelf());

    auto* box = eng::GameObject::Create("Box");
    box->SetActive(false);
    auto* c1 = eng::GameObject::Create("C1", box);
    auto* c2 = eng::GameObject::Create("C2", box);
    box->AddComponent<ChildrenHider>();
    box->SetActive(true);
    // No frame is stepped first, so the children must be hidden by the time SetActive returns.
    EXPECT_FALSE(c1->activeSelf());
    EXPECT_FALSE(c2->activeSelf());
}

TEST_F(SceneHelpersTest, TweenSafeKeeperKillsTheObjectsTweensWithoutCompletingThem) {
    bool completed = false;
    go->AddComponent<TweenSafeKeeper>();
    eng::Tweens::DOMove(go, {4, 0}, 1)->OnComplete([&] { completed = true; });
    eng::Engine::StepFrames(5);
    eng::Destroy(go);
    eng::Engine::StepFrames(2);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
    // The tween was cut off after 5 of its 60 frames, and killing it must not fire the completion
    // callback.
    EXPECT_FALSE(completed);
}

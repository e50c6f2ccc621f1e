/*
 * Checks the tween library by running it frame by frame and comparing values, callback counts and
 * frame numbers with results worked out by hand. Easing functions and curves are tested as plain
 * functions. The other tests share a fixture that resets the engine, create tweens over local
 * variables or game objects, step the engine and look at what the setters wrote. The expected
 * numbers rest on 60 frames making one second at time scale 1, so 30 frames are half of a
 * one-second tween. Tweens advance when frames are stepped, apart from calls such as Complete,
 * Restart and From, which write their value at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

// Tolerance for values caught mid-tween, where frame times have been added up. Final values are
// mostly compared with EXPECT_FLOAT_EQ instead, because a finished tween must land on its end
// value and not merely near it.
constexpr float kEps = 1e-4f;

// Resets the engine on both sides of a test, so frame counts start from zero and no tween leaks
// into the next one. The reset in TearDown runs after the test body's locals are gone, while
// unfinished tweens may still hold references to them. It therefore depends on Reset dropping
// tweens without calling their setters or callbacks, which the last test here checks in part.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Shakes take their randomness from this generator, so a fixed seed makes the shake tests
        // repeat exactly.
        Random::InitState(1234);
    }
    void TearDown() override { Engine::Reset(); }

    // A plain float with a getter and setter, linear unless a test says otherwise.
    Tween* Value(float& v, float to, float duration) {
        // Both lambdas hold v by reference, so v has to outlive the tween or the tween has to be
        // dropped before its next update. Linear easing keeps expected values simple: the fraction
        // of time passed is the fraction of the way travelled.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, duration)->SetEase(Ease::Linear);
    }
    static void Frames(int n) { Engine::StepFrames(n); }
};

// An empty component, used where a test needs a tween target that is a component and not a game
// object.
struct Holder : Component {};

// ---- eases

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, ValuesAtKnownPoints) {
    // The points can be worked out by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // InExpo at 0.5 is 2 to the power -5 = 0.03125. OutBounce first touches 1 at 1 / 2.75, and the
    // back and elastic eases leave the 0 to 1 range on purpose.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndOutMirrorsIn) {
    // Walks the enum by number, so it covers whatever lies between Linear and InOutBounce and
    // needs those values to be contiguous.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1), 1) << e;
        // Times outside 0 to 1 are clamped, so overshooting the end cannot push a value past its
        // target.
        EXPECT_FLOAT_EQ(EaseValue(ease, -1), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(ease, 2), 1) << e;
    }
    // Families run In, Out, InOut from InSine on: Out(t) = 1 - In(1 - t), InOut is symmetric.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
        // The +1 and +2 depend on the order of the enumerators. An ease inserted into this range
        // without its two partners would shift each later family and compare unrelated curves.
        Ease inE = static_cast<Ease>(in), outE = static_cast<Ease>(in + 1), inOutE = static_cast<Ease>(in + 2);
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f}) {
            EXPECT_NEAR(EaseValue(outE, t), 1 - EaseValue(inE, 1 - t), 1e-5f) << in << " at " << t;
            EXPECT_NEAR(EaseValue(inOutE, t), 1 - EaseValue(inOutE, 1 - t), 1e-5f) << in << " at " << t;
        }
    }
}

TEST(EaseTest, CurvesThroughKeyPoints) {
    EaseCurve linear({{0, 0}, {0.5f, 1}, {1, 0}}, EaseCurve::Mode::Linear);
    // A quarter is halfway along the first segment, which climbs from 0 to 1 between 0 and 0.5.
    // Outside the keys the nearest end key's value holds.
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.5f, kEps);
    EXPECT_NEAR(linear.Evaluate(0.75f), 0.5f, kEps);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 0);

    // Smooth: through the keys, flat at the ends (an s-curve between two keys).
    EaseCurve smooth({{1, 1}, {0, 0}});
    // The keys were given in reverse, so this also checks that the curve orders them by time. At
    // 0.25 the s-curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, kEps);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, kEps);
    EaseCurve hump({{0, 0}, {0.5f, 1}, {1, 0}}, EaseCurve::Mode::Smooth);
    EXPECT_NEAR(hump.Evaluate(0.5f), 1, kEps);
    // A straight line would give exactly 0.8 here, so the strict comparison tells Smooth from
    // Linear.
    EXPECT_GT(hump.Evaluate(0.4f), 0.8f);

    // As an ease the curve's span is stretched over the tween: keys in seconds work too.
    EaseCurve seconds({{0, 0}, {2, 1}}, EaseCurve::Mode::Linear);
    // Halfway through a span of 2 is key time 1, where the line has reached 0.5. A curve without
    // keys behaves as a linear ease.
    EXPECT_NEAR(seconds.EaseAt(0.5f), 0.5f, kEps);
    EXPECT_NEAR(EaseCurve().EaseAt(0.3f), 0.3f, kEps);
}

// ---- single tweens

TEST_F(TweenTest, FloatTweenStepsFrameByFrameAndCompletes) {
    float v = 0;
    int completes = 0, kills = 0, updates = 0;
    // A Ref is held instead of a raw pointer because the tween is removed once it completes; the
    // Ref then reads null and can still be tested.
    Ref<Tween> t =
        Value(v, 10, 1)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; })->OnUpdate([&] { ++updates; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(30);
    EXPECT_NEAR(v, 5, kEps);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_NEAR(t->Elapsed(), 0.5f, kEps);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // One call for each of the 60 frames, including the frame that completes the tween.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(t) << "a completed tween is removed and its Ref reads null";
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 60);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurveEasesApply) {
    float a = 0, b = 0;
    // Calls To directly, since the Value helper would replace the default ease with Linear.
    Tweens::To([&a] { return a; }, [&a](float x) { a = x; }, 1, 1);
    Value(b, 1, 1)->SetEase(EaseCurve({{0, 0}, {0.5f, 1}, {1, 1}}, EaseCurve::Mode::Linear));
    Frames(15);
    // At a quarter of the time OutQuad gives 1 - 0.75 * 0.75 = 0.4375, while the curve is halfway
    // up its first segment at 0.5.
    EXPECT_NEAR(a, EaseValue(Ease::OutQuad, 0.25f), kEps);
    EXPECT_NEAR(b, 0.5f, kEps);
    Frames(45);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    int startFrame = -1;
    Value(v, 10, 1)->SetDelay(0.5f)->OnStart([&] { startFrame = Time::frameCount(); });
    Frames(10);
    v = 4;  // changed during the delay: the tween starts from here
    // Brings the total to 29 frames, one short of the 30 that make up the delay, so neither
    // OnStart nor the setter may have run.
    Frames(19);
    EXPECT_EQ(startFrame, -1);
    EXPECT_FLOAT_EQ(v, 4);
    Frames(1);
    EXPECT_EQ(startFrame, 30);
    Frames(30);
    // Halfway from 4 to 10. Had the start been read when the tween was created, this would be 5.
    EXPECT_NEAR(v, 7, kEps);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesKeepGoing) {
    float scaled = 0, unscaled = 0;
    Value(scaled, 1, 1);
    // SetUpdate(true) puts the tween on unscaled time, which runs on while the time scale is 0.
    Value(unscaled, 1, 1)->SetUpdate(true);
    Frames(15);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(scaled, 0.25f, kEps);
    EXPECT_NEAR(unscaled, 0.75f, kEps);
    Frames(15);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Time::SetTimeScale(2);
    // The scaled tween stood still at 0.25 and now gains 2/60 a frame: 22 frames bring it to 0.25
    // + 44/60, which is 1/60 short of the end. The 23rd frame overshoots and must be clamped to 1.
    Frames(22);
    EXPECT_NEAR(scaled, 1 - 1.0f / 60, kEps);
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Expected results for two one-second loops from 0 to 10. A quarter into the second loop, Restart
// is at 2.5 again, Yoyo is on its way back at 7.5 and Incremental has added 2.5 to the 10 already
// gained.
struct LoopCase {
    LoopType type;
    float at125;  // value 1.25 s in
    float atEnd;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 10},
        {LoopType::Yoyo, 7.5f, 0},
        {LoopType::Incremental, 12.5f, 20},
    };
    for (const auto& c : cases) {
        // Gives each loop type an empty manager, so a failing case cannot disturb the next one.
        Engine::Reset();
        float v = 0;
        int completes = 0;
        Ref<Tween> t = Value(v, 10, 1)->SetLoops(2, c.type)->OnComplete([&] { ++completes; });
        Frames(75);
        EXPECT_NEAR(v, c.at125, kEps) << static_cast<int>(c.type);
        EXPECT_EQ(t->CompletedLoops(), 1);
        Frames(45);
        EXPECT_NEAR(v, c.atEnd, kEps) << static_cast<int>(c.type);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompleteLeavesThem) {
    float v = 0;
    int completes = 0;
    Ref<Tween> t = Value(v, 1, 0.5f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completes; });
    // 615 frames are 10.25 s, which is 20 whole loops and half of another. After an even number of
    // loops a yoyo is moving forward, so the value is 0.5.
    Frames(60 * 10 + 15);
    EXPECT_NEAR(v, 0.5f, kEps);
    // An endless tween has no end to jump to, so Complete leaves it playing.
    t->Complete();
    Frames(1);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(t->Duration()));
    EXPECT_EQ(Tweens::KillById("none"), 0);
    // Asks for completion while killing; the endless tween is removed, but its OnComplete stays
    // silent.
    Tweens::KillAll(true);
    Frames(1);
    EXPECT_FALSE(t);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, PausePlayRestartAndAutoKillOff) {
    float v = 0;
    int completes = 0;
    // With auto kill off the tween remains usable after its end, so it can be restarted and has to
    // be killed by hand.
    Ref<Tween> t = Value(v, 10, 1)->SetAutoKill(false)->OnComplete([&] { ++completes; });
    Frames(30);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    // Paused frames do not count towards the elapsed time: the value holds at 5 and the next 30
    // played frames finish the tween.
    Frames(30);
    EXPECT_NEAR(v, 5, kEps);
    t->Play();
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive()) << "kept after completing";
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    EXPECT_FLOAT_EQ(v, 0) << "restart shows the start value at once";
    Frames(30);
    EXPECT_NEAR(v, 5, kEps);
    t->Complete();
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1) << "OnComplete is cleared after its call";
    EXPECT_TRUE(t->IsComplete());
    t->Kill();
    EXPECT_FALSE(t->IsActive());
    // Kill makes the tween inactive immediately, but the Ref turns null when the next frame
    // removes it.
    Frames(1);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, FromAndRelative) {
    float v = 3;
    // From swaps the ends: v jumps to 10 and travels back to the 3 it held, passing 6.5 halfway.
    Value(v, 10, 1)->From();
    EXPECT_FLOAT_EQ(v, 10) << "From jumps to the given value at once";
    float w = 3;
    // The 2 is an offset from the start value, so w runs from 3 to 5.
    Value(w, 2, 1)->SetRelative();
    Frames(30);
    EXPECT_NEAR(v, 6.5f, kEps);
    EXPECT_NEAR(w, 4, kEps);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_FLOAT_EQ(w, 5);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstFrame) {
    float v = 0;
    int completes = 0;
    Value(v, 4, 0)->OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeDuringTheTweenPhaseStartNextFrame) {
    float a = 0, b = 0;
    int bStart = -1, aDone = -1;
    // This callback runs while tweens are being updated and adds another one. The new tween must
    // wait for the next frame, so it starts on 31, not 30, and has moved one of its 30 steps by
    // then.
    Value(a, 1, 0.5f)->OnComplete([&] {
        aDone = Time::frameCount();
        Value(b, 1, 0.5f)->OnStart([&] { bStart = Time::frameCount(); });
    });
    Frames(30);
    EXPECT_EQ(aDone, 30);
    EXPECT_EQ(bStart, -1);
    EXPECT_FLOAT_EQ(b, 0);
    Frames(1);
    EXPECT_EQ(bStart, 31);
    EXPECT_NEAR(b, 1.0f / 30, kEps);
}

// ---- transform shortcuts

TEST_F(TweenTest, TransformShortcutsWorldAndLocal) {
    GameObject* parent = GameObject::Create("parent");
    // Moves the parent away from the origin so that world and local positions differ. A world move
    // of a to x = 0 starts at 10 and is at 5 halfway, while a local move of b to x = 2 ends at
    // world 12.
    parent->transform().SetPosition({10, 0});
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    Tweens::DOMove(a, {0, 4}, 1)->SetEase(Ease::Linear);
    Tweens::DOLocalMove(b, {2, 2}, 1)->SetEase(Ease::Linear);
    Tweens::DOScale(a, 3, 1)->SetEase(Ease::Linear);
    Tweens::DORotate(b, 90, 1)->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(a->transform().position().x, 5, kEps);
    EXPECT_NEAR(a->transform().position().y, 2, kEps);
    EXPECT_NEAR(b->transform().localPosition().x, 1, kEps);
    EXPECT_NEAR(a->transform().localScale().y, 2, kEps);
    EXPECT_NEAR(b->transform().rotation(), 45, kEps);
    Frames(30);
    EXPECT_NEAR(a->transform().position().x, 0, kEps);
    EXPECT_NEAR(a->transform().position().y, 4, kEps);
    EXPECT_NEAR(b->transform().position().x, 12, kEps);
    EXPECT_EQ(a->transform().localScale(), (Vec2{3, 3}));

    // One axis only: the other stays free for another tween.
    Tweens::DOMoveX(a, 1, 0.5f);
    Tweens::DOLocalMoveY(a, 0, 0.5f);
    Tweens::DOMoveY(b, -1, 0.5f);
    Tweens::DOLocalMoveX(b, 0, 0.5f);
    Frames(30);
    EXPECT_NEAR(a->transform().position().x, 1, kEps);
    EXPECT_NEAR(a->transform().localPosition().y, 0, kEps);
    EXPECT_NEAR(b->transform().position().y, -1, kEps);
    EXPECT_NEAR(b->transform().localPosition().x, 0, kEps);
}

TEST_F(TweenTest, ColourAndFade) {
    GameObject* go = GameObject::Create("sprite");
    auto* owner = go->AddComponent<Holder>();
    Color c{1, 0, 0, 1};
    auto get = [&c] { return c; };
    auto set = [&c](Color x) { c = x; };
    // Both tweens write the same colour. The colour tween sets all four channels and the fade,
    // created second, then sets alpha, so alpha reads 0.5 at frame 15. Once the fade ends at frame
    // 30, the colour tween's own alpha of 1 shows again.
    Tweens::DOColor(owner, get, set, Color{0, 0, 1, 1}, 1)->SetEase(Ease::Linear);
    Tweens::DOFade(owner, get, set, 0, 0.5f)->SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(c.r, 0.75f, kEps);
    EXPECT_NEAR(c.b, 0.25f, kEps);
    EXPECT_NEAR(c.a, 0.5f, kEps);
    Frames(45);
    EXPECT_NEAR(c.b, 1, kEps);
    EXPECT_NEAR(c.a, 1, kEps) << "the colour tween owns alpha too and ends last";
    EXPECT_EQ(Tweens::Kill(owner), 0);
}

TEST_F(TweenTest, NullObjectGivesADeadTweenThatIgnoresCalls) {
    int errors = 0;
    // Counts error messages only. The listener refers to a local, so it is removed as soon as the
    // call under test is over.
    int id =
        Log::AddListener([&](LogLevel l, const std::string&, const std::string&) { errors += l == LogLevel::Error; });
    // A null object yields one logged error and a non-null, inactive tween, so chained calls need
    // no check. FAIL in the callback catches a later Complete or Kill(true) that would still fire
    // it.
    Tween* t = Tweens::DOMove(nullptr, {1, 1}, 1)->SetEase(Ease::OutBack)->OnComplete([] { FAIL(); });
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->IsActive());
    t->Complete();
    t->Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(2);
}

// ---- punch and shake

TEST_F(TweenTest, PunchAndShakeMoveThenReturnToTheStart) {
    GameObject* go = GameObject::Create("thing");
    go->transform().SetLocalPosition({1, 2});
    go->transform().SetLocalScale({1, 1});
    go->transform().SetLocalRotation(30);
    // Describes one animated property, read live through a closure, so the same checks serve
    // position, scale and rotation.
    struct Probe {
        const char* name;
        std::function<float()> read;
        float start;
        float limit;  // farthest it may go from the start
    };
    Transform& tr = go->transform();
    const std::vector<Probe> probes = {
        {"position x", [&] { return tr.localPosition().x; }, 1, 0.5f},
        {"scale y", [&] { return tr.localScale().y; }, 1, 0.15f},
        {"rotation", [&] { return tr.localRotation(); }, 30, 20},
    };
    Tweens::DOPunchPosition(go, {0.5f, 0}, 0.5f, 10, 1);
    Tweens::DOPunchScale(go, {0.15f, 0.15f}, 0.5f, 10, 1);
    Tweens::DOShakeRotation(go, 0.5f, 20, 10, 90, true);
    std::vector<float> farthest(probes.size(), 0);
    // Watches 29 of the 30 frames. The last frame is stepped separately because there the property
    // must be back exactly at its start.
    for (int f = 0; f < 29; ++f) {
        Frames(1);
        for (size_t i = 0; i < probes.size(); ++i)
            farthest[i] = std::max(farthest[i], std::abs(probes[i].read() - probes[i].start));
    }
    Frames(1);
    for (size_t i = 0; i < probes.size(); ++i) {
        // The lower bound proves that something visibly moved, the upper one that the given
        // strength is never exceeded.
        EXPECT_GT(farthest[i], probes[i].limit * 0.3f) << probes[i].name << " barely moved";
        EXPECT_LE(farthest[i], probes[i].limit + kEps) << probes[i].name;
        EXPECT_FLOAT_EQ(probes[i].read(), probes[i].start) << probes[i].name << " ends at the start";
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeFollowsTheSeedAndLoopsBackToStart) {
    // Plays a whole 15-frame shake from a given seed and returns its x positions. The engine is
    // reset and seeded before the shake is made, so two runs differ by the seed alone.
    auto run = [](uint64_t seed) {
        Engine::Reset();
        Random::InitState(seed);
        GameObject* cam = GameObject::Create("camera");
        Tweens::DOShakePosition(cam, 0.25f, {0.4f, 0.4f}, 30, 90, false);
        std::vector<float> xs;
        for (int f = 0; f < 15; ++f) {
            Frames(1);
            xs.push_back(cam->transform().localPosition().x);
            // The strength bounds the length of the offset, not each axis by itself; a diagonal of
            // 0.4 by 0.4 would be too far.
            EXPECT_LE(cam->transform().localPosition().Length(), 0.4f + kEps);
        }
        EXPECT_EQ(cam->transform().localPosition(), (Vec2{0, 0}));
        return xs;
    };
    auto first = run(7);
    // Compares the floats exactly: the same seed must repeat the motion to the last bit.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);

    // An endless shake keeps returning to the start at each loop.
    Engine::Reset();
    GameObject* go = GameObject::Create("sprite");
    Tweens::DOShakePosition(go, 0.5f, {0.04f, 0.04f}, 10, 90, false)->SetLoops(-1);
    // Exactly two loops of 30 frames, so the check falls on a loop boundary.
    Frames(60);
    EXPECT_NEAR(go->transform().localPosition().Length(), 0, 1e-5f);
    EXPECT_EQ(Tweens::Kill(go), 1);
}

// ---- sequences

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalsAndCallbacks) {
    float x = 0, y = 0, z = 0;
    std::vector<std::string> log;
    // Stores the frame beside the name, so one comparison checks both the order and the timing of
    // the callbacks.
    auto mark = [&](const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); };
    Sequence* s = Tweens::NewSequence();
    s->Append(Value(x, 1, 0.5f)->OnComplete([&] { mark("x1"); }));
    s->Join(Value(y, 1, 0.5f));
    // Before the prepend, x and y fill 0 to 0.5 and this gap runs to 0.75, where the callback and
    // the second x move are placed. Inserting z at 0.25 does not move that end.
    s->AppendInterval(0.25f);
    s->AppendCallback([&] { mark("cb"); });
    s->Insert(0.25f, Value(z, 1, 0.25f)->OnStart([&] { mark("zStart"); }));
    s->Append(Value(x, 2, 0.5f));  // reads x where the first move left it
    s->InsertCallback(0, [&] { mark("begin"); });
    // Shifts everything added so far by 0.5 s, the callback at 0 included. So "begin" fires on
    // frame 30, z starts at 0.75 s on frame 45, the callback at 1.25 s on frame 75, and the end is
    // at 1.75 s on frame 105.
    s->PrependInterval(0.5f);
    s->OnComplete([&] { mark("done"); });
    Ref<Tween> ref = s;
    EXPECT_NEAR(s->Duration(), 1.75f, kEps);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "tweens in a sequence leave the manager";

    Frames(30);  // 0.5 s: the prepended interval
    EXPECT_NEAR(x, 0, kEps);
    Frames(15);  // 0.75
    EXPECT_NEAR(x, 0.5f, kEps);
    EXPECT_NEAR(y, 0.5f, kEps);
    EXPECT_NEAR(z, 0, kEps);
    Frames(15);  // 1.0
    EXPECT_NEAR(x, 1, kEps);
    EXPECT_NEAR(z, 1, kEps);
    Frames(30);  // 1.5
    EXPECT_NEAR(x, 1.5f, kEps);
    Frames(15);  // 1.75
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@30", "zStart@45", "x1@60", "cb@75", "done@105"}));
    // The sequence is removed after its end, so from here it is asked about through the Ref and
    // not through s.
    EXPECT_FALSE(ref);
    Frames(30);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyoReplayCallbacks) {
    struct Case {
        LoopType type;
        // Restart is halfway through the first move again, at 0.5. Yoyo runs backwards and is
        // halfway through undoing the second move, at 1.5.
        float atMid2;  // 1.25 s in: a quarter into the second loop
        float atEnd;
    };
    for (const Case c : {Case{LoopType::Restart, 0.5f, 2}, Case{LoopType::Yoyo, 1.5f, 0}}) {
        Engine::Reset();
        float x = 0;
        int calls = 0, completes = 0, innerCompletes = 0;
        Sequence* s = Tweens::NewSequence();
        s->Append(Value(x, 1, 0.5f)->OnComplete([&] { ++innerCompletes; }));
        s->AppendCallback([&] { ++calls; });
        s->Append(Value(x, 2, 0.5f));
        s->SetLoops(2, c.type)->OnComplete([&] { ++completes; });
        Frames(60);
        EXPECT_EQ(calls, 1);
        Frames(15);
        EXPECT_NEAR(x, c.atMid2, kEps) << static_cast<int>(c.type);
        Frames(45);
        EXPECT_NEAR(x, c.atEnd, kEps) << static_cast<int>(c.type);
        // The callback in the middle is passed once per loop, in either direction.
        EXPECT_EQ(calls, 2) << static_cast<int>(c.type);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(innerCompletes, 1) << "an end callback fires once, also inside a looping sequence";
    }
}

TEST_F(TweenTest, CallbackAtTheStartFiresOncePerPass) {
    struct Case {
        LoopType type;
        std::vector<int> frames;  // a yoyo passes the start only when it comes back
    };
    // Loops last 15 frames. Restart begins its passes on frames 1, 15 and 30. Yoyo sets out on
    // frame 1, is back at the start on frame 30, and its third loop leaves from there without a
    // second call.
    for (const Case& c : {Case{LoopType::Restart, {1, 15, 30}}, Case{LoopType::Yoyo, {1, 30}}}) {
        Engine::Reset();
        std::vector<int> frames;
        float x = 0;
        Sequence* s = Tweens::NewSequence();
        s->InsertCallback(0, [&] { frames.push_back(Time::frameCount()); });
        s->Append(Value(x, 1, 0.25f));
        s->SetLoops(3, c.type);
        Frames(60);
        EXPECT_EQ(frames, c.frames) << static_cast<int>(c.type);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, RestartingAKeptSequenceShowsItsStartAtOnce) {
    float x = 0;
    int starts = 0;
    Sequence* s = Tweens::NewSequence();
    s->Append(Value(x, 1, 0.5f)->OnStart([&] { ++starts; }));
    s->Append(Value(x, 2, 0.5f));
    s->SetAutoKill(false);
    Frames(60);
    EXPECT_FLOAT_EQ(x, 2);
    s->Restart();
    // Both moves write x. Rewinding the second puts back 1, its own start, and rewinding the first
    // then puts back 0; in the opposite order x would be left at 1.
    EXPECT_FLOAT_EQ(x, 0) << "the later tween rewinds first, the earlier one has the last word";
    s->Pause();
    Frames(30);
    EXPECT_FLOAT_EQ(x, 0);
    s->Play();
    Frames(45);
    EXPECT_NEAR(x, 1.5f, kEps);
    EXPECT_EQ(starts, 1) << "start values are read once";
}

TEST_F(TweenTest, NestedSequencesAndEmptyOnes) {
    float x = 0;
    std::vector<int> innerCalls;
    Sequence* inner = Tweens::NewSequence();
    inner->Append(Value(x, 1, 0.5f));
    inner->AppendCallback([&] { innerCalls.push_back(Time::frameCount()); });
    Sequence* outer = Tweens::NewSequence();
    outer->AppendInterval(0.5f)->Append(inner)->SetLoops(2);
    // Passing false leaves the loops out: 0.5 s of interval plus 0.5 s of inner sequence, played
    // twice.
    EXPECT_NEAR(outer->Duration(false), 1, kEps);
    Frames(45);
    EXPECT_NEAR(x, 0.5f, kEps);
    Frames(15);
    EXPECT_EQ(innerCalls, (std::vector<int>{60}));
    Frames(30);  // second loop: the inner move rewound, then waits out the interval
    EXPECT_NEAR(x, 0, kEps);
    Frames(30);
    EXPECT_NEAR(x, 1, kEps);
    EXPECT_EQ(innerCalls, (std::vector<int>{60, 120}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    int done = 0;
    Tweens::NewSequence()->OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 1) << "an empty sequence completes at once";
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndForeignTweens) {
    float x = 0, y = 0;
    Sequence* s = Tweens::NewSequence();
    Tween* moveX = Value(x, 1, 0.5f);
    s->Append(moveX);
    Sequence* other = Tweens::NewSequence();
    other->Append(moveX);  // already taken
    other->Append(s);      // fine: a sequence inside another
    // Starts the outer sequence, after which additions are refused.
    Frames(1);
    s->Append(Value(y, 1, 0.5f));  // other has started, s is nested: refused
    // Accepting moveX a second time would have made this 1.
    EXPECT_NEAR(other->Duration(), 0.5f, kEps);
    // The refused y tween stays with the manager and needs 30 frames of its own.
    Frames(30);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 1) << "a refused tween plays on its own";
    Tweens::KillAll();
}

// ---- killing

TEST_F(TweenTest, KillByTargetAndIdWithAndWithoutCompleting) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* comp = b->AddComponent<Holder>();
    float v = 0, w = 0;
    int completesA = 0, killsA = 0, completesB = 0, completesV = 0, completesW = 0;
    Ref<Tween> ta =
        Tweens::DOMoveX(a, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completesA; })->OnKill([&] { ++killsA; });
    Tweens::DOMoveX(b, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completesB; });
    Value(v, 10, 1)->SetTarget(comp)->SetId("fade")->OnComplete([&] { ++completesV; });
    Value(w, 10, 1)->SetId("fade")->OnComplete([&] { ++completesW; });
    Frames(30);

    // Kill returns how many tweens it ended and calls OnKill before it returns.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_EQ(killsA, 1);
    EXPECT_EQ(completesA, 0);
    EXPECT_NEAR(a->transform().position().x, 5, kEps) << "killed without completing: stays where it was";
    EXPECT_FALSE(ta->IsActive());
    EXPECT_TRUE(ta) << "removed at the next tween phase";
    ta->Kill();
    EXPECT_EQ(killsA, 1);

    // Finds one tween although comp sits on b: a tween aimed at a component is not matched through
    // its game object.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->transform().position().x, 10);
    EXPECT_EQ(completesB, 1);
    EXPECT_EQ(Tweens::Kill(comp), 1) << "a component is a target of its own";

    // Two tweens had this id, but the one on v has already been killed and no longer counts.
    EXPECT_EQ(Tweens::KillById("fade", true), 1);
    EXPECT_FLOAT_EQ(w, 10);
    EXPECT_NEAR(v, 5, kEps);
    EXPECT_EQ(completesV, 0);
    EXPECT_EQ(completesW, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(1);
    EXPECT_FALSE(ta);
    Frames(60);
    EXPECT_EQ(completesA + completesB + completesW, 2);
}

TEST_F(TweenTest, KillFromInsideCallbacksFiresEachEndCallbackOnce) {
    float v = 0;
    int completes = 0, kills = 0;
    Tween* t = Value(v, 10, 1);
    // The callbacks copy the pointer t and kill the tween from within its own update. At about
    // frame 30 Kill(true) jumps v to 10 and runs OnComplete and OnKill, which call Kill again.
    // Those nested calls must do nothing, or the callbacks would repeat without end.
    t->OnUpdate([&, t] {
         if (v >= 5) t->Kill(true);
     })
        ->OnComplete([&, t] {
            ++completes;
            t->Kill(true);
        })
        ->OnKill([&, t] {
            ++kills;
            t->Kill(true);
            Tweens::KillAll(true);
        });
    Frames(40);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // A sequence killed by a callback inside it stops there.
    float x = 0, y = 0;
    Sequence* s = Tweens::NewSequence();
    s->Append(Value(x, 1, 0.25f));
    // The id is looked up when the callback fires, so setting it further down is early enough.
    s->AppendCallback([&] { Tweens::KillById("seq"); });
    s->Append(Value(y, 1, 0.25f));
    s->SetId("seq");
    // Long enough for the whole sequence, so y staying at 0 shows that it stopped at the callback.
    Frames(30);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingASequenceSkipsInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        Engine::Reset();
        float x = 0;
        int inner = 0, done = 0;
        Sequence* s = Tweens::NewSequence();
        s->Append(Value(x, 1, 0.5f));
        s->AppendCallback([&] { ++inner; });
        s->Append(Value(x, 3, 0.5f));
        s->OnComplete([&] { ++done; });
        Frames(10);
        // Jumps to the end from inside the first move. The second move has not started but must
        // still apply its end value of 3, and the sequence's own OnComplete fires in both cases.
        s->Complete(withCallbacks);
        EXPECT_FLOAT_EQ(x, 3);
        EXPECT_EQ(inner, withCallbacks ? 1 : 0);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenWithoutTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* other = GameObject::Create("other");
    int kills = 0, completes = 0;
    Ref<Tween> t = Tweens::DOMoveX(go, 10, 1)->OnKill([&] { ++kills; })->OnComplete([&] { ++completes; });
    Tweens::DOShakeScale(go, 1, {1, 1})->SetUpdate(true);
    // Inside a sequence the dead target's tween is skipped and the rest plays on.
    Sequence* s = Tweens::NewSequence();
    s->Append(Tweens::DOMoveY(go, 5, 0.5f));
    s->Join(Tweens::DOMoveY(other, 5, 0.5f)->SetEase(Ease::Linear));
    Frames(10);
    // Destruction is deferred, so the tweens update once more on the coming frame before the
    // object is freed. The following frame finds the target gone, calls OnKill without OnComplete
    // and drops the tween.
    Destroy(go);
    Frames(1);  // freed at the end of this frame, found dead in the next tween phase
    EXPECT_EQ(t->target(), nullptr);
    EXPECT_EQ(kills, 0);
    Frames(1);
    EXPECT_FALSE(t) << "the tween stays alive only as long as its target";
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Completes 30 frames in total, so the joined move on the living object ends on time in spite
    // of its dead neighbour.
    Frames(18);
    EXPECT_FLOAT_EQ(other->transform().position().y, 5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ResetLeavesNoTweensAndTweensWorkAfterwards) {
    float v = 0;
    int kills = 0;
    Ref<Tween> t = Value(v, 1, 1)->OnKill([&] { ++kills; });
    Frames(5);
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(t);
    EXPECT_EQ(kills, 0) << "reset drops tweens without callbacks";
    // Stepping on after the reset shows that the dropped tween no longer writes to v.
    float before = v;
    Frames(5);
    EXPECT_FLOAT_EQ(v, before);
    Value(v, 1, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(v, 1);
}

}  // namespace

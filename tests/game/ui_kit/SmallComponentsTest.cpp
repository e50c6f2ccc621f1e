// The small components: the hit sound by attack kind and target, the weighted child pick, the
// stable value ordering, the one-shot sprite effect's end, the plain vibration and the camera
// shake that puts the camera back.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "game/creatures/Creature.h"
#include "game/creatures/EffectRecords.h"
#include "game/map/OFTCanBeHit.h"
#include "game/ui_kit/SmallComponents.h"

namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps objects and clock time of one test out of the next; the camera
    // shake test needs an early clock.
    void SetUp() override { eng::Engine::Reset(); }
    void TearDown() override { eng::Engine::Reset(); }
};

TEST_F(SmallComponentsTest, HitSoundsByAttackKindAndTarget) {
    auto* box = eng::GameObject::Create("Box")->AddComponent<OFTCanBeHit>();
    auto* body = eng::GameObject::Create("Body")->AddComponent<Creature>();
    using A = EAttackAttribute;
    struct Case {
        A kind;
        OFTCanBeHit* target;
        const char* sound;
    };
    // Physical is the kind tried on several targets: a creature gives a sound, while a box or no
    // target gives the empty string. Poison on a creature is silent too.
    for (Case c : {Case{A::Physical, box, ""}, Case{A::Physical, body, "AttHitSounds/MeleeHitBody"},
                   Case{A::Fire, box, "AttHitSounds/HitByFire"}, Case{A::Burn, body, "AttHitSounds/HitByBurn"},
                   Case{A::Ice, body, "AttHitSounds/HitByIce"}, Case{A::Force, box, "AttHitSounds/HitByForce"},
                   Case{A::Poison, body, ""}, Case{A::Physical, nullptr, ""}})
        EXPECT_EQ(SoundFXHelper::SoundOnHit(c.kind, c.target), c.sound) << static_cast<int>(c.kind);
    SoundFXHelper::PlaySoundOnHit(A::Physical, box);  // nothing to play, nothing breaks
}

TEST_F(SmallComponentsTest, WeightsZeroZeroFiveAlwaysKeepTheThird) {
    // One seed could land on the third child by luck. Twenty seeds make it likely that a pick
    // which ignores zero weights gets caught.
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        auto* root = eng::GameObject::Create("Root");
        root->SetActive(false);  // filled before it wakes
        auto* picker = root->AddComponent<RandomActiveGOPicker>();
        std::vector<eng::GameObject*> kids;
        for (int w : {0, 0, 5}) {
            kids.push_back(eng::GameObject::Create("Kid", root));
            picker->GOConfList.push_back({kids.back(), w});
        }
        // Waking the root makes the picker choose, and the children it did not choose are switched
        // off.
        root->SetActive(true);
        EXPECT_FALSE(kids[0]->activeSelf());
        EXPECT_FALSE(kids[1]->activeSelf());
        EXPECT_TRUE(kids[2]->activeSelf()) << "seed " << seed;
        // No frame is stepped inside the loop, so the root is destroyed at once instead of piling
        // up over the seeds.
        eng::DestroyImmediate(root);
    }
    // This picker wakes at once with an empty list, and waking must not fail.
    auto* empty = eng::GameObject::Create("Empty")->AddComponent<RandomActiveGOPicker>();
    EXPECT_TRUE(empty->GOConfList.empty());
}

TEST_F(SmallComponentsTest, ValuesSortAscendingAndEqualOnesKeepTheirOrder) {
    EXPECT_EQ(ValueIdxSortComparer::Compare({1, 0}, {2, 1}), -1);
    EXPECT_EQ(ValueIdxSortComparer::Compare({2, 0}, {1, 1}), 1);
    // Each pair is a value and its original index. The ones sit at 1 and 3, the two at 4 and the
    // threes at 0, 2 and 5, which gives the order 1, 3, 4, 0, 2, 5.
    std::vector<ValueIdx> list{{3, 0}, {1, 1}, {3, 2}, {1, 3}, {2, 4}, {3, 5}};
    SortValueIdx(list);
    std::vector<int> order;
    for (const ValueIdx& v : list) order.push_back(v.Idx);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 0, 2, 5}));
}

TEST_F(SmallComponentsTest, ASpriteEffectRunsItsCallbackThenHidesOrGoes) {
    auto* fx = eng::GameObject::Create("Fx")->AddComponent<SpriteAnimEffect>();
    // The object starts hidden, so PlayEffect itself has to switch it on.
    fx->gameObject()->SetActive(false);
    int ran = 0;
    fx->PlayEffect([&ran] { ++ran; }, false);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    // The end is called by hand, so the test needs no animation to play through.
    fx->FinishDo();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    // The effect goes with its object, so the check after the next frame uses a Ref, which turns
    // false on destruction, and not the raw pointer. The null callback must be tolerated as well.
    eng::Ref<eng::GameObject> go(fx->gameObject());
    fx->PlayEffect(nullptr, true);
    fx->FinishDo();
    eng::Engine::Step();
    EXPECT_FALSE(go);
}

TEST_F(SmallComponentsTest, HPLossVibratesOnceAndTheShakeTesterPutsTheCameraBack) {
    eng::Haptics::Init(true);
    eng::SilentHapticsBackend* silent = eng::Haptics::Silent();
    ASSERT_TRUE(silent);
    // Clearing first means the single call counted below comes from losing HP.
    silent->ClearCalls();
    MobileVibrationMgr::Instance()->VibrationOnPlayerLoseHP();
    EXPECT_EQ(silent->calls().size(), 1u);

    auto* camGO = eng::GameObject::Create("Cam");
    camGO->AddComponent<eng::Camera>();
    // A place away from the origin tells a camera put back where it was from one reset to zero. It
    // is set before the tester is added.
    camGO->transform().SetPosition({2, 3});
    auto* shaker = camGO->AddComponent<CameraShakeTester>();
    ASSERT_TRUE(shaker->TheCamera);
    shaker->DoTestShake();
    bool moved = false;
    // Any frame off the starting place counts, since a single frame could happen to fall on it.
    for (int i = 0; i < 20; ++i) {
        eng::Engine::Step();
        const eng::Vec2 p = camGO->transform().position();
        moved = moved || p.x != 2 || p.y != 3;
    }
    EXPECT_TRUE(moved);
    while (eng::Time::time() < shaker->Duration + 0.2f) eng::Engine::Step();
    // The wait above compares the absolute clock with the duration plus 0.2 s, so it covers the
    // shake only if the shake began close to time zero. Starting it later in the test would need a
    // later limit.
    EXPECT_FLOAT_EQ(camGO->transform().position().x, 2);
    EXPECT_FLOAT_EQ(camGO->transform().position().y, 3);
}

}  // namespace

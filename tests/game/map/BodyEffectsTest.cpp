// The body-effect queue of a thing on the grid: effects asked for in one frame play one after
// another, playInterval apart, as copies of their templates under the thing's sprite; an effect
// taken away by name while still queued never shows, and a shown one goes; a timed effect goes
// after its delay; a name with no template shows nothing, with one line.
#include <gtest/gtest.h>

#include "MapTestFixture.h"
#include "engine/core/Time.h"
#include "game/combatants/Enemy.h"
#include "game/creatures/Creature.h"
#include "game/map/OnBodyDispEffMgr.h"

namespace {
class BodyEffectsTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        PlainFloors();
        thing = Thing<Creature>("Hero", {3, 4});
        thing->HPMax = 10;
        thing->RefreshOnPlayStart();
        mgr = thing->BodyDispEffMgr.Get();
        ASSERT_TRUE(mgr);
        parent = thing->SR->gameObject();
    }
    // The effects shown under the sprite, by name, in the order they were made.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto& c : parent->children())
            if (!c->IsDestroying() && c->GetComponent<OnBodyDispEffect>()) out.push_back(c->name());
        return out;
    }
    // Steps until the effect of that name shows; the game time it did, or -1.
    float StepUntilShown(const std::string& name, float maxSeconds = 2) {
        for (float t = 0; t < maxSeconds; t += eng::Time::deltaTime() > 0 ? eng::Time::deltaTime() : 0.01f) {
            for (const std::string& s : Shown())
                if (s == name) return eng::Time::time();
            eng::Engine::Step();
        }
        return -1;
    }
    Creature* thing = nullptr;
    OnBodyDispEffMgr* mgr = nullptr;
    eng::GameObject* parent = nullptr;
};

TEST_F(BodyEffectsTest, PopsAskedInOneFramePlayInOrderAnIntervalApart) {
    thing->ReduceHP(3);
    thing->RegenerateHP(2);
    thing->AddWalkStepPoint(1);
    thing->AddDefenseVal(4);
    ASSERT_EQ(mgr->ToRunInfoList.size(), 3u);
    EXPECT_TRUE(Shown().empty()) << "nothing plays in the frame it was asked";
    const float hp = StepUntilShown("HPRestore");
    const float walk = StepUntilShown("WalkStepPoint");
    const float def = StepUntilShown("DefenseVal");
    ASSERT_GE(hp, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HPRestore", "WalkStepPoint", "DefenseVal"}));
    const float frame = eng::Time::kHeadlessStep * 1.5f;
    EXPECT_NEAR(walk - hp, mgr->playInterval, frame);
    EXPECT_NEAR(def - walk, mgr->playInterval, frame);

    // The icon pops carry their sprite, their renderer is named after the template and the
    // effect, and they sit at the body anchor.
    eng::GameObject* walkFx = parent->Find("WalkStepPoint");
    ASSERT_TRUE(walkFx);
    auto* sr = walkFx->GetComponentInChildren<eng::SpriteRenderer>(true);
    ASSERT_TRUE(sr && sr->sprite);
    EXPECT_EQ(sr->gameObject()->name(), "SR_TwrFadeScaleIn_WalkStepPoint");
    const eng::Vec2 body = thing->GetNativePosByBodyPos(EBodyPos::Body);
    EXPECT_FLOAT_EQ(walkFx->transform().localPosition().x, body.x);
    EXPECT_FLOAT_EQ(walkFx->transform().localPosition().y, body.y);

    // A fall to no defence fades the broken shield out.
    thing->ReduceDefenseVal(9);
    EXPECT_GE(StepUntilShown("BrokenShield"), 0);
}

TEST_F(BodyEffectsTest, AMarkTakenAwayWhileQueuedNeverShowsAndAShownOneGoes) {
    mgr->CreateDispEffect("HPRestore", EBodyPos::Body);
    mgr->CreateDispEffect("Deterrent", EBodyPos::Head);
    mgr->DestroyDispEffectByName("Deterrent");
    EXPECT_EQ(mgr->ToRunInfoList.size(), 1u);
    eng::Engine::StepFrames(60);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HPRestore"}));

    mgr->CreateDispEffect("Deterrent", EBodyPos::Head);
    ASSERT_GE(StepUntilShown("Deterrent"), 0);
    const eng::Vec2 head = thing->GetNativePosByBodyPos(EBodyPos::Head);
    EXPECT_FLOAT_EQ(parent->Find("Deterrent")->transform().localPosition().y, head.y);
    eng::Engine::StepFrames(600);  // a mark stays until taken away
    EXPECT_NE(parent->Find("Deterrent"), nullptr);
    mgr->DestroyDispEffectByName("Deterrent");
    eng::Engine::Step();
    EXPECT_EQ(parent->Find("Deterrent"), nullptr);

    mgr->CreateDispEffect("", EBodyPos::Body);
    EXPECT_TRUE(mgr->ToRunInfoList.empty()) << "an empty name queues nothing";
}

TEST_F(BodyEffectsTest, ATimedEffectGoesAfterItsDelayAndAMissingTemplateShowsNothing) {
    mgr->CreateDispEffect("HPRestore", EBodyPos::Body);
    const float shownAt = StepUntilShown("HPRestore");
    ASSERT_GE(shownAt, 0);
    auto* eff = parent->Find("HPRestore")->GetComponent<OnBodyDispEffect>();
    ASSERT_EQ(eff->DestoryMethod, OnBodyDispEffect::EDestoryMethod::DelayTime);
    EXPECT_FLOAT_EQ(eff->DelayDuration, 5);
    while (eng::Time::time() - shownAt < 4.9f) eng::Engine::Step();
    EXPECT_NE(parent->Find("HPRestore"), nullptr);
    while (eng::Time::time() - shownAt < 5.1f) eng::Engine::Step();
    EXPECT_EQ(parent->Find("HPRestore"), nullptr);

    problems.clear();
    mgr->CreateDispEffect("NoSuchEffect", EBodyPos::Body);
    eng::Engine::StepFrames(30);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CountProblems("OnBodyDispEffMgr: no body effect template Prefabs/OnBodyDispEffects/NoSuchEffect"), 1);
    EXPECT_TRUE(mgr->ToRunInfoList.empty());
}
// A mutated enemy glows at its foot from its play start on; a plain one does not.
TEST_F(BodyEffectsTest, AMutatedEnemyShowsItsGlowAtItsFoot) {
    auto* mutated = Thing<Enemy>("Wolf", {5, 5});
    mutated->IsMutated = true;
    mutated->RefreshOnPlayStart();
    auto* plain = Thing<Enemy>("Wolf2", {6, 6});
    plain->RefreshOnPlayStart();
    eng::Engine::StepFrames(3);
    eng::GameObject* fx = mutated->SR->gameObject()->Find("MumateFX");
    ASSERT_TRUE(fx);
    EXPECT_FLOAT_EQ(fx->transform().localPosition().y, mutated->GetNativePosByBodyPos(EBodyPos::Foot).y);
    EXPECT_EQ(plain->SR->gameObject()->Find("MumateFX"), nullptr);
}
}  // namespace

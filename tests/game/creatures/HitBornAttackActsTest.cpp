// The hit reaction, the attack lunges and the birth act on the test fight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActsHitBornAttack.h"
#include "game/support/FightFixture.h"
#include "support/CarrierReleaseTap.h"
#include "support/LogCapture.h"

namespace {

class HitBornAttackActsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        auto* cam = eng::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        for (Creature* c :
             {static_cast<Creature*>(player), static_cast<Creature*>(enemyA), static_cast<Creature*>(enemyB)})
            c->HPMax = c->HPCurr = 30;
    }
    // Starts a hit act directly on the runner, with no record and no settling, so only the act's
    // own behaviour is tested. The last argument is the cell the attack comes from.
    std::shared_ptr<AABeHit> Hit(Creature* on, OnFloorThing* giver, int hpDmg, Crdnt from) {
        AABeHit::ParamsDefine p;
        p.HPDmg = hpDmg;
        p.AttackFromCrdnt = from;
        auto act = std::make_shared<AABeHit>(p);
        on->ActMgr->RegisterAndRun(act, giver, nullptr);
        return act;
    }
    // The farthest the thing got from where it stood, and the frames until the act ended.
    std::pair<float, int> Watch(OnFloorThing* t, const std::shared_ptr<ActorAct>& act) {
        // The resting place is read before the first step, so Watch has to be called before any
        // frame has moved the thing.
        const eng::Vec2 home = t->gameObject()->transform().position();
        float far = 0;
        int frames = 0;
        // The cap keeps an act that never ends from hanging the run; the frame comparison then
        // fails instead.
        while (!act->HasEndRun() && frames < 600) {
            eng::Engine::Step();
            ++frames;
            const eng::Vec2 p = t->gameObject()->transform().position();
            far = std::max(far, std::sqrt((p.x - home.x) * (p.x - home.x) + (p.y - home.y) * (p.y - home.y)));
        }
        return {far, frames};
    }
};

TEST_F(HitBornAttackActsTest, CameraShakesOnlyWhenThePlayerTakesOrGivesTheHit) {
    // Each hit is on a different creature, so the three acts run side by side without one
    // suppressing another.
    auto between = Hit(enemyA, enemyB, 2, enemyB->Crdnt);
    auto onPlayer = Hit(player, enemyA, 2, enemyA->Crdnt);
    auto byPlayer = Hit(enemyB, player, 2, player->Crdnt);
    Frames(2);
    EXPECT_FALSE(between->HasShakenCamera());
    EXPECT_TRUE(onPlayer->HasShakenCamera());
    EXPECT_TRUE(byPlayer->HasShakenCamera());
}

TEST_F(HitBornAttackActsTest, KnockBackLengthAndHoldFollowTheDamage) {
    struct Case {
        int hpDmg;
        float dist;
        int frames;  // 0.1 delay + 0.09 + hold + 0.1
    };
    // Damage lengthens both parts: from 0 to 3 the push grows from 0.1 to 0.2 and the whole act by
    // about six frames. The comparison allows two frames either way.
    for (Case k : {Case{0, 0.1f, 30}, Case{3, 0.2f, 36}}) {
        auto act = Hit(enemyA, player, k.hpDmg, {6, 3});
        auto [far, frames] = Watch(enemyA, act);
        EXPECT_TRUE(act->WithPosMoveAnim());
        EXPECT_NEAR(far, k.dist, 0.01f) << k.hpDmg;
        EXPECT_NEAR(frames, k.frames, 2) << k.hpDmg;
        Frames(1);  // the ended act leaves the runner
    }
}

TEST_F(HitBornAttackActsTest, ASecondHitWhileOneRunsDoesNotKnockBack) {
    auto first = Hit(enemyA, player, 2, {6, 3});
    Frames(1);
    // The first hit is one frame old and still running, so the second must not push again from an
    // already shifted position.
    auto second = Hit(enemyA, player, 2, {6, 3});
    Frames(2);
    EXPECT_TRUE(first->WithPosMoveAnim());
    EXPECT_FALSE(second->WithPosMoveAnim());
    ASSERT_TRUE(FramesUntil([&] { return second->HasEndRun(); }, 120));  // ends with its squash
}

TEST_F(HitBornAttackActsTest, AnEnemyOutOfAHideoutThrowsLeavesWhereItCameFromAndLandsOnItsCell) {
    LogCapture log(eng::LogLevel::Warning);
    // The start is the cell beside enemyA's own, so the leaves at the start and the landing place
    // can be told apart.
    const eng::Vec2 from = map->GetPosOnTile({5, 0}, false);
    auto act = std::make_shared<AABorn>(BornParam{DelayToBornOFTInfo::EBornPosStyle::HideoutOFT, from, true});
    enemyA->ActMgr->RegisterAndRun(act, enemyA, nullptr);
    Frames(1);
    eng::GameObject* leaves = nullptr;
    // Only the beginning of the name is compared, so a suffix on the spawned object does not
    // matter.
    for (auto& c : stage->FXRuntimeParent->children())
        if (c->name().rfind("PS_TreeLeafOut", 0) == 0) leaves = c.get();
    ASSERT_NE(leaves, nullptr) << log.Joined();
    EXPECT_EQ(leaves->transform().position(), from);
    ASSERT_NE(leaves->GetComponent<eng::ParticleSystem>(), nullptr);
    EXPECT_TRUE(leaves->GetComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_EQ(Count(sounds, "EnvInteractives/TreeComeOut"), 1);
    ASSERT_TRUE(FramesUntil([&] { return act->HasEndRun(); }, 120));
    EXPECT_EQ(enemyA->gameObject()->transform().position(), map->GetPosOnTile(enemyA->Crdnt, false));
    // The log has listened from the start, so a single warning during the whole birth fails the
    // test.
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST_F(HitBornAttackActsTest, AttackWithCarrierReleasesInItsFirstTickWhenItSkipsTheLunge) {
    int released = 0;
    CarrierReleaseTap tap([&](eng::Component*) { ++released; });
    // The carrier can be any component here, since the tap only counts releases.
    auto* held = eng::GameObject::Create("HeldCarrier")->AddComponent<eng::Camera>();
    auto act = std::make_shared<AAAttackWithActContainer>(enemyB->gameObject()->transform().position());
    act->SkipPosMove = true;
    act->ContextUtil = std::make_shared<ActorActAndSeriesContextUtil>();
    act->ContextUtil->HoldingActionEffectContainer = held;
    player->ActMgr->RegisterAndRun(act, player, nullptr);
    Frames(1);
    // Without the lunge there is no landing to wait for: release and end both fall into the first
    // frame.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(act->HasEndRun());
    // Lets the ended act leave the runner before the lunge is registered.
    Frames(1);

    // With the lunge the carrier goes when the forward move lands.
    auto lunge = std::make_shared<AAAttackWithActContainer>(enemyB->gameObject()->transform().position());
    lunge->ContextUtil = std::make_shared<ActorActAndSeriesContextUtil>();
    lunge->ContextUtil->HoldingActionEffectContainer = held;
    player->ActMgr->RegisterAndRun(lunge, player, nullptr);
    Frames(2);
    // After two frames the forward move is still under way and the count stays at 1. Six frames
    // later it has landed and the carrier is released, while the act itself runs on to its end.
    EXPECT_EQ(released, 1);
    Frames(6);
    EXPECT_EQ(released, 2);
    EXPECT_FALSE(lunge->HasEndRun());
    ASSERT_TRUE(FramesUntil([&] { return lunge->HasEndRun(); }, 120));
}

}  // namespace

// The spike, the ice slag and the void spike on the small fixture fight.
#include <gtest/gtest.h>

#include <memory>

#include "game/creatures/AAS_MoveAlongPath.h"
#include "game/creatures/ActorActSeriesMgr.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/persistence/AchievementMgr.h"
#include "support/GameCtrlTap.h"
#include "game/support/FightFixture.h"

namespace fixture {
// A path move of the charge's class name: the spike reads the running series by name only.
class AAS_MvAP_ChargeMoveAttack : public AAS_MoveAlongPath {
public:
    using AAS_MoveAlongPath::AAS_MoveAlongPath;
};
}  // namespace fixture

namespace {

// Runs creatures and containers onto the three damage traps and reads the damage from the records
// the victims store, so no victim is hurt and health never interferes. One test walks a real path
// to show that the spike stops movement; the others use direct map transfers, which trigger the
// trap at once. Achievement unlocks are redirected to a recorder owned by the fixture, and a test
// that repeats cases must clear that recorder itself.
class DamageTrapsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        TestGameCtrl().GetAchGLB = [this] { return &ach; };
    }
    void TearDown() override {
        // The lambda captures this fixture, so it is taken out of the shared controller before the
        // fixture goes away.
        TestGameCtrl().GetAchGLB = nullptr;
        FightFixture::TearDown();
    }
    RecordingEnemy* Victim(Crdnt at, const std::string& name = "Victim") {
        auto* e = Thing<RecordingEnemy>(name, at);
        e->HPMax = e->HPCurr = 40;
        // Nine step points exceed the four-cell path used below, so a walker that stops early was
        // stopped by the trap and did not run out of steps.
        e->walkStepPointRuntime = e->WalkStepPoint = 9;
        return e;
    }
    // The bounds-checked access makes a missing record throw instead of reading past the end.
    static int Dmg(RecordingEnemy* e, size_t i = 0) { return Eff(e->got.at(i)).AttPreview->DamageConstVal; }
    RecordingAch ach;
};

TEST_F(DamageTrapsTest, ASpikeOfTenAndTwoStopsTheWalkerDealsAndShowsTwelveAndOnlyAChargingBoarUnlocksThePause) {
    struct Case {
        const char* nameKey;
        bool charge;
        int unlocks;
    };
    for (Case k : {Case{"e_011_wildBoar", true, 1}, Case{"e_011_wildBoar", false, 0}, Case{"e_002_skeleton", true, 0}}) {
        SCOPED_TRACE(std::string(k.nameKey) + (k.charge ? " charging" : " walking"));
        // The recorder outlives a single case, so an unlock from the charging boar would otherwise
        // be counted again in the next one.
        ach.Unlocked.clear();
        auto* spike = Thing<TrapSpike>("Spike", {5, 4});
        // The trickster's parameter adds its 2 to the spike's own 10. The displayed value and the
        // damage dealt must both be 12.
        spike->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", 2, 0};
        EXPECT_EQ(spike->GetDispIntVal1(), 12);
        auto* walker = Victim({5, 2}, "Walker");
        walker->NameKey = k.nameKey;
        auto path = std::make_shared<AAS_MoveAlongPath::ParamsDefine>();
        // The path runs two cells beyond the spike at {5, 4}, so ending on {5, 4} proves that the
        // walk was cut short.
        path->PathNodes = std::vector<Crdnt>{{5, 3}, {5, 4}, {5, 5}, {5, 6}};
        std::shared_ptr<AAS_MoveAlongPath> move;
        if (k.charge)
            move = std::make_shared<fixture::AAS_MvAP_ChargeMoveAttack>(path);
        else
            move = std::make_shared<AAS_MoveAlongPath>(path);
        walker->ActSeriesMgr->RegisterAndRun(move, walker, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return !walker->got.empty(); }, 240));
        // Half a second more gives the walker time to move on or be hit again if the spike had
        // failed to stop it. Only then are its cell and the single record checked.
        Frames(30);
        EXPECT_EQ(walker->Crdnt, (Crdnt{5, 4}));
        ASSERT_EQ(walker->got.size(), 1u);
        EXPECT_EQ(Dmg(walker), 12);
        EXPECT_EQ(Eff(walker->got[0]).AttPreview->AttAttribute, EAttackAttribute::Physical);
        // The unlock needs both conditions: the boar's name key and a running series with the
        // charge's class name. The walking boar and the charging skeleton each meet one and unlock
        // nothing.
        EXPECT_EQ(Count(ach.Unlocked, "ACH_PAUSE_OK"), k.unlocks);
        EXPECT_TRUE(spike->hasRun);
        // The next case uses the same start and spike cells, so both things are destroyed and a
        // frame is run first.
        eng::Destroy(walker->gameObject());
        eng::Destroy(spike->gameObject());
        Frames(1);
    }
}

TEST_F(DamageTrapsTest, AContainerPushedOntoASpikeOrSlagBreaksAndADeadCreatureIsSparedOnlyBySlag) {
    Thing<TrapSpike>("Spike", {5, 4});
    auto* slag = Thing<TrapIceSlag>("Slag", {5, 5});
    for (Crdnt at : {Crdnt{5, 4}, Crdnt{5, 5}}) {
        auto* box = Thing<OFTContainer>("Box", {4, 4});
        box->HPMax = box->HPCurr = 5;
        map->TransOnFloorThing(box, at);
        EXPECT_TRUE(box->HasDead()) << at.y;
        Frames(2);
    }
    for (Crdnt at : {Crdnt{5, 4}, Crdnt{5, 5}}) {
        auto* dead = Victim({6, 4}, "Dead");
        // Health is set to zero while the creature still stands clear of both traps, so it is
        // already dead when it arrives.
        dead->HPCurr = 0;
        map->TransOnFloorThing(dead, at);
        // The spike at {5, 4} still sends its record to a dead creature, giving 1, while the slag
        // at {5, 5} sends none.
        EXPECT_EQ(dead->got.size(), at == slag->Crdnt ? 0u : 1u) << at.y;
        eng::Destroy(dead->gameObject());
        Frames(2);
    }
}

TEST_F(DamageTrapsTest, TheVoidSpikeSparesThePlayerGrowsOnItsFirstEnemyGoesOnItsSecondAndARepairShrinksIt) {
    // The spike destroys itself during the test. The reference can be tested for null afterwards,
    // which a raw pointer could not.
    eng::Ref<TrapVoidSpike> spike(Thing<TrapVoidSpike>("VoidSpike", {4, 3}));
    auto* tec = spike->gameObject()->AddComponent<TricksterEditConf>();
    spike->NameKey = "trap_voidSpike";
    // Earlier records are dropped so that the empty list below speaks for the void spike alone.
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {4, 3});
    map->TransOnFloorThing(player, {3, 3});
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    EXPECT_EQ(spike->state, TrapVoidSpike::EState::P1);

    // Grows, is repaired, grows again and then breaks.
    const bool expectGone[] = {false, false, true};
    // Hit 0 takes the spike from P1 to P2 and the repair brings it back to P1. Hit 1 grows it to
    // P2 again, and hit 2 finds it at P2 and breaks it. Without the repair it would already be
    // gone on the second hit.
    for (int hit = 0; hit < 3; ++hit) {
        auto* e = Victim({4, 4}, "Enemy" + std::to_string(hit));
        map->TransOnFloorThing(e, {4, 3});
        ASSERT_EQ(e->got.size(), 1u);
        EXPECT_EQ(Dmg(e), 12);
        map->TransOnFloorThing(e, {4, 4});
        if (expectGone[hit]) {
            // Destruction may be complete or still pending at this point, so both are accepted.
            EXPECT_TRUE(!spike || spike->IsDestroying());
            break;
        }
        ASSERT_TRUE(spike);
        EXPECT_EQ(spike->state, TrapVoidSpike::EState::P2);
        EXPECT_EQ(spike->NameKey, "trap_voidSpikeLg");
        EXPECT_EQ(spike->DescKey, "trap_voidSpikeLg_desc");
        EXPECT_TRUE(tec->CanRepair);
        if (hit == 0) {
            spike->Repair();
            EXPECT_EQ(spike->state, TrapVoidSpike::EState::P1);
            EXPECT_EQ(spike->NameKey, "trap_voidSpike");
            EXPECT_EQ(spike->DescKey, "trap_voidSpike_desc");
            EXPECT_FALSE(tec->CanRepair);
        }
        eng::Destroy(e->gameObject());
        Frames(2);
    }
}

}  // namespace

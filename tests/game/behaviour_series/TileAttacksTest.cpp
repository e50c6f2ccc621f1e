// The earlier layer's tile attacks on the small fight, spawned from the shipped templates:
// projectiles in flight, what a hit does to creatures and walls, and the launcher's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/behaviour_series/ActorBehaviorCtrlr.h"
#include "game/behaviour_series/ActorBehaviors.h"
#include "game/behaviour_series/TileAttackLauncher.h"
#include "SeriesFixture.h"
#include "support/LogCapture.h"

namespace {
// These tests share one way of launching and following attacks. The player stands on {3, 3}, as
// the transposition test relies on, and creatures are moved into the line of fire as each test
// needs.
class TileAttacksTest : public SeriesFixture {
protected:
    // The base set-up has to run first because it provides the stage. Launched attacks go under
    // the "Bullets" object, so a test can tell that a refused launch left nothing behind by
    // finding it without children.
    void SetUp() override {
        SeriesFixture::SetUp();
        stage->BulletRuntimeParent = eng::GameObject::Create("Bullets", stage->gameObject());
    }

    OnFloorThing* Wall(Crdnt at, bool burns = false) {
        auto* w = Thing<OnFloorThing>("Wall", at);
        w->CanStepIn = false;
        w->CanBeOnFire = burns;
        return w;
    }

    // The cell starts at {-1, -1}, which no test expects, so an attack that never flew fails the
    // comparison of cells. Both flags stay set once they are true.
    struct Flight {
        Crdnt lastCell{-1, -1};
        bool watchedGotBeHit = false;
        bool onHitEffect = false;
    };
    // Steps until the projectile is gone, noting the last cell it reached (it is gone in the frame
    // it arrives where it stops), whether `watch` was queued a be-hit
    // and whether an on-hit effect appeared.
    Flight Follow(TileAttack* attack, OnFloorThing* watch) {
        Flight f;
        // The reference turns empty when the projectile is destroyed, which a raw pointer could
        // not show. A null attack, or one that is no projectile, leaves it empty from the start,
        // and the wait then ends at its first check.
        eng::Ref<TAProjectile> ref = dynamic_cast<TAProjectile*>(attack);
        auto look = [&] {
            if (ref) f.lastCell = ref->nextCrdnt;
            // A be-hit is in the list only while it is queued or running, so it is looked for at
            // every check and remembered rather than searched for at the end.
            for (const auto& a : watch->BehaviorCtrlr->ActionList())
                f.watchedGotBeHit = f.watchedGotBeHit || dynamic_cast<ABBeHit*>(a.get());
            // The search covers everything under the effects parent, so an effect left by an
            // earlier flight in the same test would count as well.
            f.onHitEffect = f.onHitEffect || stage->FXRuntimeParent->GetComponentInChildren<AttOnHitEffect>(true);
        };
        // Looking comes before the test for the end, so the frame in which the projectile
        // disappears is still examined for a be-hit or an effect.
        EXPECT_TRUE(FramesUntil([&] {
            look();
            return !ref;
        }, 600));
        look();
        return f;
    }

    ParamAttExeDefine Hit(int att) { return ParamAttExeDefine(att, false); }
};
}  // namespace

// D1 raises x. From {0, 2} a longest run of 3 ends on {3, 2}, so the launch cell is not counted; a
// run of 4 reaches the enemy on {4, 2}, and -1 sets no limit.
TEST_F(TileAttacksTest, AProjectileFliesUpToItsLongestRunAndStopsOnWhatTakesTheHit) {
    map->TransOnFloorThing(enemyB, {4, 2});
    struct Row {
        int maxLen;
        Crdnt last;
        bool hit;
    };
    // Three empty cells, then the enemy on the fourth.
    for (const Row& r : {Row{3, {3, 2}, false}, Row{4, {4, 2}, true}, Row{-1, {4, 2}, true}}) {
        TileAttack* a = TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::BlowAir, {0, 2}, player,
                                                                   Hit(2), ECrossDirection::D1, r.maxLen);
        ASSERT_TRUE(a);
        const Flight f = Follow(a, enemyB);
        EXPECT_EQ(f.lastCell, r.last) << r.maxLen;
        EXPECT_EQ(f.watchedGotBeHit, r.hit) << r.maxLen;
        // The enemy must finish its be-hit before the next row, or that leftover would be taken
        // for a hit by the next projectile.
        FramesUntil([&] { return enemyB->BehaviorCtrlr->IsAllBehaviorFinished(); });
    }
    // Over empty floor to the edge: gone when the next cell has no floor.
    TileAttack* edge = TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::Arrow, {0, 4}, player, Hit(2),
                                                                  ECrossDirection::D1, -1);
    // The row's last floor cell is {7, 4}; the cell after it would be {8, 4}, so the flight ends
    // without having met anything.
    EXPECT_EQ(Follow(edge, enemyB).lastCell, (Crdnt{7, 4}));
}

TEST_F(TileAttacksTest, AWallStopsAProjectileAndBurnsUnderFire) {
    // The enemy stands behind the wall on the same row, so a projectile that passed the wall would
    // queue a be-hit on it.
    map->TransOnFloorThing(enemyB, {4, 2});
    OnFloorThing* wall = Wall({2, 2}, true);
    ParamAttExeDefine fire = Hit(2);
    fire.BuffDebuffExeParam = BuffDebuffExeParamDefine("DebuffOnFire", 1, -1);
    const Flight f = Follow(TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::FireBall, {0, 2}, player,
                                                                      fire, ECrossDirection::D1, -1),
                            enemyB);
    EXPECT_EQ(f.lastCell, (Crdnt{2, 2}));
    EXPECT_FALSE(f.watchedGotBeHit);
    EXPECT_TRUE(wall->IsOnFire());

    // Without fire it stops all the same and nothing burns.
    OnFloorThing* stone = Wall({2, 4}, true);
    EXPECT_EQ(Follow(TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::BlowAir, {0, 4}, player, Hit(2),
                                                                ECrossDirection::D1, -1),
                     enemyB)
                  .lastCell,
              (Crdnt{2, 4}));
    EXPECT_FALSE(stone->IsOnFire());
}

// A zero attack still stops on the creature and shows its effect, so the effect, and not the
// be-hit, is what proves the hit here.
TEST_F(TileAttacksTest, AnAttackOfValueZeroOnACreatureIsAHitWithoutABeHit) {
    map->TransOnFloorThing(enemyB, {4, 2});
    const Flight f = Follow(TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::BlowAir, {0, 2}, player,
                                                                      Hit(0), ECrossDirection::D1, -1),
                            enemyB);
    EXPECT_EQ(f.lastCell, (Crdnt{4, 2}));
    EXPECT_FALSE(f.watchedGotBeHit);
    EXPECT_TRUE(f.onHitEffect);
}

TEST_F(TileAttacksTest, ATranspositionSwapsWithACreatureNotWithAWall) {
    map->TransOnFloorThing(enemyA, {3, 5});
    Wall({5, 3});
    ParamAttExeDefine swap = Hit(0);
    swap.BehaviorExeParam = BehaviorExeParamDefine("ABTransposition", {});
    // The wall comes first, while the player must still be on {3, 3}. The second attack then swaps
    // {3, 3} with {3, 5}; in the other order the check after the wall would find the player
    // already moved.
    for (Crdnt at : {Crdnt{5, 3}, Crdnt{3, 5}}) {
        eng::Ref<TileAttack> a =
            TileAttackLauncher::LaunchTargetPosAttack(ETargetPosAttDispStyle::Arcane, at, player, swap);
        ASSERT_TRUE(a);
        // The attack disappearing is not enough: the behaviours of both creatures must be finished
        // too before their cells are compared.
        ASSERT_TRUE(FramesUntil([&] {
            return !a && player->BehaviorCtrlr->IsAllBehaviorFinished() && enemyA->BehaviorCtrlr->IsAllBehaviorFinished();
        }));
        if (at == Crdnt{5, 3}) {
            EXPECT_EQ(player->Crdnt, (Crdnt{3, 3}));
        }
    }
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 5}));
    EXPECT_EQ(enemyA->Crdnt, (Crdnt{3, 3}));
}

TEST_F(TileAttacksTest, TheLauncherRefusesSelfBehavioursDiagonalsAndTemplatesWithoutTheirComponent) {
    LogCapture log;
    ParamAttExeDefine self = Hit(2);
    self.SelfBehaviorParam = BehaviorExeParamDefine("ABDash", {});
    EXPECT_FALSE(TileAttackLauncher::LaunchTargetPosAttack(ETargetPosAttDispStyle::SwordSlash, {4, 3}, player, self));
    EXPECT_EQ(log.Count("Run as SelfBehavior:ABDash"), 1);
    EXPECT_FALSE(TileAttackLauncher::LaunchProjectileAttack(EProjectileDispStyle::Arrow, {3, 3}, player, Hit(2),
                                                            ECrossDirection::Z1, 3));
    // Two launches have been refused by now but a single error is expected, so at most one of the
    // two messages may be logged at Error level.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Count("A projectile flies along an axis only, not Z1"), 1);
    EXPECT_TRUE(stage->BulletRuntimeParent->children().empty());
    // An empty queue shows that the refused launch did not leave the ABDash running on the player.
    EXPECT_TRUE(player->BehaviorCtrlr->IsAllBehaviorFinished());

    // A template without its component: the error names the style, nothing stays on the grid.
    const auto root = std::filesystem::temp_directory_path() / "cg_tile_attack_templates";
    // A folder left by an interrupted run is removed first, so the root holds just the one
    // template written here.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Prefabs/Attacks/TargetPos");
    std::ofstream(root / "Prefabs/Attacks/TargetPos/Bite.json") << R"({"name": "Bite", "components": []})";
    eng::Resources::SetRoot(root);
    // The cache is emptied after each change of root, so that a template loaded under the previous
    // root is not served again.
    eng::Resources::ClearCache();
    log.Clear();
    EXPECT_FALSE(TileAttackLauncher::LaunchTargetPosAttack(ETargetPosAttDispStyle::Bite, {4, 3}, player, Hit(2)));
    EXPECT_EQ(log.Count("Can not find the TATargetPos component on GO:Bite"), 1);
    // A frame is stepped before the container is checked, which gives the removal of the rejected
    // object time to take effect.
    Frames(1);
    EXPECT_TRUE(stage->BulletRuntimeParent->children().empty());
    EXPECT_TRUE(player->BehaviorCtrlr->IsAllBehaviorFinished());
    // The root and the cache are shared by the whole process, so later tests depend on this being
    // put back. The checks since the root was changed are all EXPECTs, so a failing one does not
    // skip it.
    eng::Resources::SetRoot(CG_TEST_ASSETS);
    eng::Resources::ClearCache();
    std::filesystem::remove_all(root);
}

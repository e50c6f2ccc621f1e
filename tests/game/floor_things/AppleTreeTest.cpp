// The apple tree in the corner (7, 7): its one landing cell is (6, 7), since a stone blocks
// (7, 6). An apple lands there as a pick-up, or hits whoever stands there.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTAppleTree.h"
#include "game/floor_things/OFTContainers.h"
#include "game/floor_things/OFTCoverPlants.h"
#include "game/floor_things/OFTPickable.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/FloorKinds.h"
#include "game/support/FightFixture.h"
#include "game/map/FloorTile.h"

namespace {
constexpr Crdnt kTreeAt{7, 7}, kLandAt{6, 7};

// Fixture for the tree in the corner. SetUp closes one of the tree's two neighbouring cells, which
// leaves a single place for an apple, so the tests can check kLandAt directly without seeding the
// random choice of a cell. Each test makes its own tree through Tree() after that.
class AppleTreeTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The stone has to stand before a tree is made, since a tree with a start chance picks its
        // cell by itself within a few frames of being placed.
        stone = Thing<OFTCanBeHit>("Stone", {7, 6});
        stone->CanStepIn = false;
    }
    // The tree from its template, with the given chance of an apple at the start.
    OFTAppleTree* Tree(int initPercent = 0, Crdnt at = kTreeAt) {
        // Both chances are set between the spawn and SetMeAsSpawnedHere, so whatever placement
        // starts already sees them. With the impact chance at 100 a shake is certain to drop, and
        // with the default start chance of 0 no apple lies there beforehand.
        auto* t = PoolFactory::Instance()->Spawn<OFTAppleTree>("Prefabs/OnMapThings/Forest/Obstacles/OFT_Tree3",
                                                               stage->OnFloorThingRuntimeParent.Get());
        EXPECT_NE(t, nullptr);
        // ASSERT macros need a function that returns void, so a failed spawn is recorded by the
        // EXPECT and null is returned; a caller that wants to stop has to check for it.
        if (!t) return nullptr;
        t->InitDropApplePercent = initPercent;
        t->ImpactDropApplePercent = 100;
        t->SetMeAsSpawnedHere(at);
        return t;
    }
    // Finds any pick-up on the cell, not just an apple, and gives null when there is none.
    OFTPickable* AppleAt(Crdnt c) { return map->GetOnFloorThingTypeHere<OFTPickable>(c); }
    OFTCanBeHit* stone = nullptr;
};
}  // namespace

TEST_F(AppleTreeTest, AShakenAppleLiesOnFreeGrassAsTheAppleItem) {
    OFTAppleTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DropDmg, 4);
    EXPECT_EQ(tree->DescKey, "oft_forest_tree3_desc");
    tree->ShakeDropApple(false);
    OFTPickable* apple = AppleAt(kLandAt);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->PickUpInfo.Type, ContainThingInfoV3::EType::Item);
    EXPECT_EQ(apple->PickUpInfo.NameKey, "item_hpRegen");
    EXPECT_EQ(apple->NameKey, "item_hpRegen");
    EXPECT_EQ(apple->PrefabFrom, OFTAppleTree::kApplePath);
    EXPECT_TRUE(tree->hasDropApple);
    // The description key changes together with hasDropApple.
    EXPECT_EQ(tree->DescKey, "oft_forest_tree3_desc2");
    // The leaves fall at the tree, the drop's dust at the apple's cell.
    const auto at = [&](const std::string& fx) -> std::optional<eng::Vec2> {
        // Matches on a part of the name and skips inactive objects, so an effect that is switched
        // off does not count.
        for (const auto& go : stage->FXRuntimeParent->children())
            if (go->activeSelf() && go->name().find(fx) != std::string::npos)
                return eng::Vec2{go->transform().position().x, go->transform().position().y};
        return std::nullopt;
    };
    // An effect that was not found arrives as nullopt and compares as false, so it fails the check
    // instead of being dereferenced.
    const auto near = [](std::optional<eng::Vec2> a, eng::Vec2 b) {
        return a && std::abs(a->x - b.x) < 1e-4f && std::abs(a->y - b.y) < 1e-4f;
    };
    const auto treeAt = tree->transform().position();
    EXPECT_TRUE(near(at("PS_TreeLeafOnTree"), {treeAt.x, treeAt.y}));
    const auto landAt = map->GetPosOnTile(kLandAt, false);
    EXPECT_TRUE(near(at("AppleDrop"), {landAt.x, landAt.y}));
}

TEST_F(AppleTreeTest, AnAppleFallingOnAnEnemyHitsForFourAndLeavesNoApple) {
    OFTAppleTree* tree = Tree();
    auto* e = Thing<RecordingEnemy>("Victim", kLandAt);
    tree->ShakeDropApple(false);
    // The hit is already recorded when ShakeDropApple returns; no frame has to pass, unlike the
    // impact case further down.
    ASSERT_EQ(e->got.size(), 1u);
    const auto& rec = e->got[0];
    EXPECT_EQ(rec->Executor.Get(), tree);
    EXPECT_EQ(rec->KeyTag, "oft_forest_tree3");
    EXPECT_TRUE(rec->IsFromEnv());
    ASSERT_TRUE(Eff(rec).AttPreview);
    EXPECT_EQ(Eff(rec).AttPreview->DamageConstVal, 4);
    EXPECT_EQ(Eff(rec).AttPreview->AttAttribute, EAttackAttribute::Force);
    EXPECT_EQ(AppleAt(kLandAt), nullptr);
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());  // the player waits half a second
}

TEST_F(AppleTreeTest, AnAppleBreaksAContainerAndNeverLandsOnATrap) {
    OFTAppleTree* tree = Tree();
    auto* box = Thing<OFTContainer>("Barrel", kLandAt);
    // The cell is closed here too, yet the apple still goes for it: a container that blocks a cell
    // remains a target, while the plain stone does not.
    box->CanStepIn = false;
    tree->ShakeDropApple(false);
    EXPECT_TRUE(box->IsDestroying());
    EXPECT_EQ(AppleAt(kLandAt), nullptr);

    Frames(2);
    // In the other corner the one free cell holds a trap.
    Thing<OFTTrap>("Trap", {1, 0})->CanStepIn = true;
    // Mirrors SetUp: with (0, 1) closed, (1, 0) is the only neighbour left to a tree at (0, 0), so
    // looking at that one cell is enough.
    Thing<OFTCanBeHit>("Stone2", {0, 1})->CanStepIn = false;
    OFTAppleTree* second = Tree(0, {0, 0});
    second->ShakeDropApple(false);
    EXPECT_EQ(AppleAt({1, 0}), nullptr);
}

TEST_F(AppleTreeTest, OnlyTheFirstShakeCountsEvenWhenItDropsNothing) {
    OFTAppleTree* tree = Tree();
    // A chance of 0 makes the shake drop nothing for certain. The flag still goes up, so it means
    // that the tree has had its shake, and the later shake at 100 is ignored.
    tree->ImpactDropApplePercent = 0;
    tree->ShakeDropApple(false);
    EXPECT_TRUE(tree->hasDropApple);
    EXPECT_EQ(tree->DescKey, "oft_forest_tree3_desc2");
    tree->ImpactDropApplePercent = 100;
    tree->ShakeDropApple(false);
    EXPECT_EQ(AppleAt(kLandAt), nullptr);
}

TEST_F(AppleTreeTest, AnEnemyKnockedIntoTheTreeIsHitByItsAppleAfterTheDelay) {
    OFTAppleTree* tree = Tree();
    auto* e = Thing<RecordingEnemy>("Mover", kLandAt);
    AAImpactTo::ParamDefine p;
    // The target is the tree's own cell and the mover stands on the one landing cell, so the
    // impact shakes the tree and the apple comes down on the mover itself.
    p.ImpactToCrdnt = kTreeAt;
    p.OnImpactObstacleDo = AAImpactTo::EOnImpactObstacleDoType::HitObstacle;
    p.DamageValToObstacle = 1;
    e->ActMgr->RegisterAndRun(std::make_shared<AAImpactTo>(p), e, nullptr);
    // The flag goes up at the impact and the hit follows later, so the delay is counted from this
    // moment.
    ASSERT_TRUE(FramesUntil([&] { return tree->hasDropApple; }, 30));
    EXPECT_TRUE(e->got.empty());
    EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
    Frames(21);  // 0.35 s
    EXPECT_TRUE(e->got.empty());
    // At 60 frames a second this makes 27 frames, or 0.45 s, since the flag was seen. The hit must
    // therefore land after 0.35 s and by 0.45 s.
    Frames(6);
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_EQ(Eff(e->got[0]).AttPreview->DamageConstVal, 4);
}

TEST_F(AppleTreeTest, AtTheStartAnAppleMayLieOnAFreeDryCellWithoutABush) {
    struct Case {
        const char* what;
        int percent;
        bool apple;
    };
    // Water and bush keep the chance at 100, so a missing apple there is due to the cell and not
    // to the roll.
    for (Case k :
         {Case{"sure", 100, true}, Case{"never", 0, false}, Case{"water", 100, false}, Case{"bush", 100, false}}) {
        SCOPED_TRACE(k.what);
        if (std::string(k.what) == "water") map->ChangeFloorRuntime(kLandAt, "Water");
        if (std::string(k.what) == "bush") Thing<OFTShrub>("Bush", kLandAt)->CanStepIn = true;
        if (std::string(k.what) == "water") {
            ASSERT_NE(dynamic_cast<WaterFloorTile*>(map->GetFloorGOByCrdnt(kLandAt)), nullptr);
        }
        OFTAppleTree* tree = Tree(k.percent);
        // Nothing shakes the tree here; the start apple appears by itself within these frames.
        // When none appears the flag stays down, so the tree still has its shake, in contrast to a
        // shake that drops nothing.
        Frames(7);
        EXPECT_EQ(AppleAt(kLandAt) != nullptr, k.apple);
        EXPECT_EQ(tree->hasDropApple, k.apple);
        // Clear the corner for the next case.
        tree->DestroyMe();
        if (auto* a = AppleAt(kLandAt)) a->DestroyMe();
        if (auto* b = map->GetOnFloorThingTypeHere<OFTShrub>(kLandAt)) b->DestroyMe();
        if (std::string(k.what) == "water") map->ChangeFloorRuntime(kLandAt, "GrassLand");
        // Lets the destroyed things go before the next case puts a tree and perhaps a bush on the
        // same cells.
        Frames(2);
    }
}

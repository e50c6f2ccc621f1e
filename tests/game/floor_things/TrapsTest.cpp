// The trap base's entering rules and the common traps, on the small fixture fight.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/services/Localization.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/creatures/RunQueries.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/OFTTrap.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/holding_states/HoldingStateMgr.h"
#include "game/map/FloorKinds.h"
#include "game/support/FightFixture.h"
#include "game/map/FloorTile.h"
#include "support/RunQueriesTap.h"

namespace {
using Rec = Creature::ToReceiveActEffect;

// Most tests here place a recording enemy and a trap on neighbouring cells, move the enemy with
// TransOnFloorThing and then read the effect records it kept in got. Records appear as soon as the
// move returns, except for delayed damage, which needs frames to pass. Where a test loops over
// cases, it removes its objects and runs a frame, so that the next case finds the cells free.
class TrapsTest : public FightFixture {
protected:
    // Fills the runtime walking points from the configured ones, so the enemy starts with its full
    // allowance.
    RecordingEnemy* Victim(Crdnt at) {
        auto* e = Thing<RecordingEnemy>("Victim", at);
        e->walkStepPointRuntime = e->WalkStepPoint;
        return e;
    }
    template <class T>
    T* Trap(Crdnt at, const std::string& name = "Trap") {
        return Thing<T>(name, at);
    }
};
}  // namespace

TEST_F(TrapsTest, AFloaterPassesWithOneFlyTipAndKeepsItsSkipFlag) {
    auto* e = Victim({4, 4});
    e->IsFloating = true;
    e->IsSkipWalkStepIntoEffThisTime = true;
    // The fire is placed under an enemy that already stands there, so the entering rules run on
    // placement, without a walk.
    auto* fire = Trap<TrapFire>({4, 4});
    EXPECT_EQ(Count(tips, eng::Localization::Translate("hs_actBuff_fly")), 1);
    // Floating is settled before the skip flag is looked at: the flag is still set here, while in
    // the next test a walking enemy uses it up.
    EXPECT_TRUE(e->IsSkipWalkStepIntoEffThisTime);
    EXPECT_TRUE(e->got.empty());
    EXPECT_FALSE(fire->IsDestroying());
}

TEST_F(TrapsTest, AWalkResetOntoATrapConsumesTheFlagAndTheNextTrapActs) {
    auto* e = Victim({4, 4});
    auto* first = Trap<TrapFire>({5, 4}, "First");
    auto* second = Trap<TrapFire>({6, 4}, "Second");
    e->IsSkipWalkStepIntoEffThisTime = true;
    map->TransOnFloorThing(e, {5, 4});
    EXPECT_FALSE(e->IsSkipWalkStepIntoEffThisTime);
    EXPECT_TRUE(e->got.empty());
    EXPECT_FALSE(first->IsDestroying());
    // The second step proves that the flag covered one trap: the enemy now gets its record and
    // this fire is spent.
    map->TransOnFloorThing(e, {6, 4});
    ASSERT_EQ(e->got.size(), 1u);
    EXPECT_TRUE(second->IsDestroying());
}

TEST_F(TrapsTest, ATricksterTrapMarksEnemiesWithThePoisonInOneRecordButNeverThePlayer) {
    charactorCategoryKey = "Trickster";
    artifacts = {"la_c3_trapAddPoison"};
    // The hook answers 2 whatever key is asked, and that number returns below as the poison
    // effect's parameter "2".
    TestRunQueries().LAHoldingIntParamHook = [](const std::string&) { return std::optional<int>(2); };
    auto* e = Victim({4, 4});
    auto* trap = Trap<OFTTrap>({5, 4});
    trap->CanMakeTricksterTrapHitMark = true;
    map->TransOnFloorThing(e, {5, 4});
    ASSERT_EQ(e->got.size(), 1u);
    const auto& eff = Eff(e->got[0]);
    EXPECT_EQ(e->got[0]->TriggerAndEffects.front()->EffectFrom, EEffectFrom::Trap);
    ASSERT_TRUE(eff.BuffDebuffToHold);
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_trapHitMark");
    EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 2);
    ASSERT_TRUE(eff.LogicEffOnActorFirst);
    EXPECT_EQ(eff.LogicEffOnActorFirst->ClassName, "LEA_PoisonIfIsEnemy");
    EXPECT_EQ(eff.LogicEffOnActorFirst->StrParams, "2");

    // The fixture's player keeps its records in a per-frame list, so older entries are dropped
    // before the walk; otherwise the empty check would not speak for this trap alone.
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {5, 4});
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    TestRunQueries().LAHoldingIntParamHook = nullptr;
}

TEST_F(TrapsTest, AFireOnIceLeavesWaterWithOneMeltTipAndReplacesAnOlderFire) {
    map->ChangeFloorRuntime({4, 4}, "Ice");
    ASSERT_NE(dynamic_cast<IceTile*>(map->GetFloorGOByCrdnt({4, 4})), nullptr);
    auto* older = Trap<TrapFire>({4, 4}, "Older");
    EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_melt")), 1);
    // The tile is fetched again because melting puts a different tile in the cell.
    FloorTile* now = map->GetFloorGOByCrdnt({4, 4});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(dynamic_cast<IceTile*>(now), nullptr);
    EXPECT_NE(now->gameObject()->name().find("Water"), std::string::npos);

    auto* newer = Trap<TrapFire>({4, 4}, "Newer");
    EXPECT_TRUE(older->IsDestroying());
    EXPECT_FALSE(newer->IsDestroying());
    // Still one tip in total: the second fire lies on water, where there is nothing to melt.
    EXPECT_EQ(Count(tips, eng::Localization::Translate("stage_melt")), 1);
}

TEST_F(TrapsTest, ACreatureWalkingInBurnsForTheFiresRoundsAndUsesItUp) {
    for (int upgrade : {0, 2}) {
        auto* e = Victim({4, 4});
        auto* fire = Trap<TrapFire>({5, 4});
        // With 0 the fire has no edit component at all, which covers the plain path; with 2 the
        // runtime parameter lengthens the burning from 3 to 5 rounds, and the displayed value must
        // agree.
        if (upgrade) fire->gameObject()->AddComponent<TricksterEditConf>()->RuntimeParam1 = Param3Types{"", upgrade, 0};
        map->TransOnFloorThing(e, {5, 4});
        ASSERT_EQ(e->got.size(), 1u);
        const auto& eff = Eff(e->got[0]);
        ASSERT_TRUE(eff.BuffDebuffToHold);
        EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_onFire");
        EXPECT_EQ(eff.BuffDebuffToHold->OvCountdownInt, 3 + upgrade);
        EXPECT_EQ(fire->GetDispIntVal1(), 3 + upgrade);
        EXPECT_TRUE(fire->IsDestroying());
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

TEST_F(TrapsTest, ThePlayerWithTheSkipArtifactPassesAFireAndTheEnvironmentStepBurnsHim) {
    artifacts = {"la_c2A_skipFireTrapAndSpread"};
    auto* fire = Trap<TrapFire>({4, 3});
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {4, 3});
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    EXPECT_FALSE(fire->IsDestroying());
    // The artifact spares the player when he walks in, but not while he stands in the fire at the
    // environment step. This step gives him the state directly, so it is looked up in his state
    // manager.
    fire->RefreshOnMyTurnStart();
    auto hs = player->ActBuffDebuffHSMgr->GetHSByKey("hs_actDebuff_onFire");
    ASSERT_NE(hs, nullptr);
    EXPECT_EQ(hs->RuntimeCountdownInt, 3);
}

TEST_F(TrapsTest, AcidTakesAShareOfDefenceThenItsDamageATenthOfASecondLater) {
    struct Case {
        int defence;
        int armourLoss;  // 0: no armour part
    };
    // Defence 10 loses 4, and defence 1 still loses a whole point. With no defence there is no
    // armour record, so the first record to arrive is the delayed damage.
    for (Case k : {Case{10, 4}, Case{1, 1}, Case{0, 0}}) {
        auto* e = Victim({4, 4});
        e->DefenseVal = k.defence;
        auto* acid = Trap<TrapAcidOnFloor>({5, 4});
        map->TransOnFloorThing(e, {5, 4});
        ASSERT_EQ(e->got.size(), k.armourLoss ? 1u : 0u) << k.defence;
        if (k.armourLoss) {
            const auto& att = *Eff(e->got[0]).AttPreview;
            EXPECT_EQ(att.DamageConstVal, k.armourLoss);
            EXPECT_EQ(att.AttAttribute, EAttackAttribute::Acid);
            EXPECT_TRUE(att.HasThisTag(EAttackTag::OnlyDmgArmor));
        }
        // Eight frames are enough for the delayed hit to land. It deals 3 whatever the defence
        // was, and it lacks the armour-only tag.
        Frames(8);
        ASSERT_EQ(e->got.size(), k.armourLoss ? 2u : 1u);
        EXPECT_EQ(Eff(e->got.back()).AttPreview->DamageConstVal, 3);
        EXPECT_FALSE(Eff(e->got.back()).AttPreview->HasThisTag(EAttackTag::OnlyDmgArmor));
        acid->DestroyMe();
        eng::Destroy(e->gameObject());
        Frames(1);
    }
}

TEST_F(TrapsTest, TwoCreaturesEnteringAcidWithinItsDelayEachTakeTheDamage) {
    auto* a = Victim({4, 4});
    auto* b = Victim({4, 5});
    Trap<TrapAcidOnFloor>({5, 4});
    map->TransOnFloorThing(a, {5, 4});
    // The first creature leaves before its damage is due and another enters in the meantime. Each
    // pending hit must remember its own target; one shared slot would lose the first or hit the
    // second twice.
    map->TransOnFloorThing(a, {6, 4});
    map->TransOnFloorThing(b, {5, 4});
    Frames(8);
    ASSERT_EQ(a->got.size(), 1u);
    ASSERT_EQ(b->got.size(), 1u);
    EXPECT_EQ(Eff(a->got[0]).AttPreview->DamageConstVal, 3);
    EXPECT_EQ(Eff(b->got[0]).AttPreview->DamageConstVal, 3);
}

TEST_F(TrapsTest, ACornerBlowUpTrapHasTwoDirectionsAndAimsAtAnotherTrap) {
    std::set<EAxisDirection> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        // The direction is already fixed when the trap has been created, so the seed has to be set
        // before that. In the corner the two negative directions lead off the grid, and forty
        // seeds give both remaining ones a chance to appear.
        eng::Random::InitState(seed);
        auto* t = Trap<TrapBlowUp>({0, 0});
        seen.insert(t->blowDirection);
        t->DestroyMe();
    }
    EXPECT_EQ(seen, (std::set<EAxisDirection>{EAxisDirection::X_Positive, EAxisDirection::Y_Positive}));

    auto* wall = Thing<OFTCanBeHit>("Wall", {2, 2});
    // The wall blocks the cell to the left of (3, 2) and the bear trap lies two cells to the
    // right. Twenty seeds with the same answer show that aiming at a trap overrides the random
    // choice.
    wall->CanStepIn = false;
    Trap<TrapBearTrap>({5, 2}, "Bear");
    for (int seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        auto* t = Trap<TrapBlowUp>({3, 2});
        EXPECT_EQ(t->blowDirection, EAxisDirection::X_Positive);
        t->DestroyMe();
    }
}

TEST_F(TrapsTest, BlackGasTakesTheLongerCountAndHurtsOnlyThePlayer) {
    struct Case {
        int older, newer, kept;
    };
    // A count of -1 outlasts a positive one, so a plain maximum would be wrong: -1 against 2 keeps
    // -1, while 3 against 2 and 2 against 3 both keep 3.
    for (Case k : {Case{-1, 2, -1}, Case{3, 2, 3}, Case{2, 3, 3}}) {
        auto* old = Thing<TrapBlackGas>("Old", {5, 5});
        old->CountToDestroy = k.older;
        // Built by hand so that its count can be set before SetMeAsSpawnedHere, the call that
        // compares it with the older gas and removes that one.
        auto* gas =
            eng::GameObject::Create("New", stage->OnFloorThingRuntimeParent.Get())->AddComponent<TrapBlackGas>();
        gas->CountToDestroy = k.newer;
        gas->SetMeAsSpawnedHere({5, 5});
        EXPECT_TRUE(old->IsDestroying());
        EXPECT_EQ(gas->CountToDestroy, k.kept) << k.older << " " << k.newer;
        gas->DestroyMe();
        Frames(1);
    }

    auto* gas = Thing<TrapBlackGas>("Gas", {4, 4});
    auto* e = Victim({4, 4});
    gas->RefreshOnMyTurnStart();
    EXPECT_TRUE(e->got.empty());
    map->TransOnFloorThing(e, {4, 5});
    // Cleared before the walk, not after it, so the single record expected below covers both
    // entering the gas and the turn start.
    player->toRcvActEffRecsThisFrame.clear();
    map->TransOnFloorThing(player, {4, 4});
    gas->RefreshOnMyTurnStart();
    ASSERT_EQ(player->toRcvActEffRecsThisFrame.size(), 1u);
    const auto& eff = Eff(player->toRcvActEffRecsThisFrame[0]);
    EXPECT_EQ(eff.AttPreview->DamageConstVal, 5);
    EXPECT_EQ(eff.BuffDebuffToHold->KeyName, "hs_actDebuff_darkErosion");
    EXPECT_FALSE(gas->IsDestroying());
}

TEST_F(TrapsTest, ABearTrapCatchesOnce) {
    auto* a = Victim({4, 4});
    auto* b = Victim({4, 5});
    auto* bear = Trap<TrapBearTrap>({5, 4});
    map->TransOnFloorThing(a, {5, 4});
    ASSERT_EQ(a->got.size(), 1u);
    EXPECT_EQ(Eff(a->got[0]).AttPreview->DamageConstVal, 5);
    EXPECT_EQ(Eff(a->got[0]).BuffDebuffToHold->KeyName, "hs_actDebuff_noMove");
    EXPECT_EQ(Eff(a->got[0]).BuffDebuffToHold->OvCountdownInt, 2);
    EXPECT_TRUE(bear->IsDestroying());
    map->TransOnFloorThing(a, {6, 4});
    // No frame has run since the catch, so the spent trap may still be in the scene; being marked
    // for destruction must be enough to let the second creature pass.
    map->TransOnFloorThing(b, {5, 4});
    EXPECT_TRUE(b->got.empty());
}

TEST_F(TrapsTest, ABrokenFloorTakesBackItsStepOnlyFromTheFloorItRaised) {
    auto* broken = Trap<TrapBrokenFloor>({4, 4});
    EXPECT_EQ(map->GetFloorGOByCrdnt({4, 4})->StepCost, 2);
    eng::Destroy(broken->gameObject());
    // The extra step is given back when the object is really destroyed, which takes a frame after
    // the request.
    Frames(1);
    EXPECT_EQ(map->GetFloorGOByCrdnt({4, 4})->StepCost, 1);

    auto* again = Trap<TrapBrokenFloor>({4, 4});
    // The raised tile is replaced while the trap lies on it. The new tile was not raised, so
    // subtracting from it would leave it one step too cheap.
    map->ChangeFloorRuntime({4, 4}, "GrassLand");
    FloorTile* other = map->GetFloorGOByCrdnt({4, 4});
    ASSERT_NE(other, nullptr);
    const int cost = other->StepCost;
    eng::Destroy(again->gameObject());
    Frames(1);
    EXPECT_EQ(other->StepCost, cost);
}

TEST_F(TrapsTest, ACellCardNoEnemyCardHasRunsNothing) {
    auto* t = Trap<OFTTrap>({4, 4});
    EXPECT_FALSE(t->RunCardFromCell("ec_emptyFire", false));  // no card index at all
    // This loader is left without Init, so the index exists but holds no such card: a different
    // failure from the null index above.
    GameAPPGlobal::CardV3Loader = std::make_shared<CardV3ConfLoader>();
    EXPECT_FALSE(t->RunCardFromCell("ec_noSuchCard", false));
    GameAPPGlobal::CardV3Loader = nullptr;
    EXPECT_FALSE(t->IsDestroying());
}

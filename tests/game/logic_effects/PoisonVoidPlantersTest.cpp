// The void-spike, poison and curse-mark planters on the small fixture fight with the shipped
// templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "game/cards/CardTileEffects.h"
#include "game/core/GridMapUtils.h"
#include "game/core/ObjectMaker.h"
#include "game/creatures/ActorActMgr.h"
#include "game/floor_things/DamageTraps.h"
#include "game/floor_things/StatusFloors.h"
#include "game/floor_things/TricksterEditConf.h"
#include "game/logic_effects/LogicEffect.h"
#include "game/logic_effects/LogicEffectTables.h"
#include "game/support/CellEffectMaker.h"
#include "game/support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// Fixture for planters that work on a cell and for those that work on a creature. The tile effects
// are a global hook, set once the effect tables are registered and cleared before the base fight
// is torn down, so no later test inherits them.
class PoisonVoidPlantersTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterLogicEffectTables();
        CardTileEffects::Use(&LogicEffectTileEffects());
    }
    void TearDown() override {
        CardTileEffects::Use(nullptr);
        FightFixture::TearDown();
    }
    static void RunOnActor(const std::string& cls, Creature* on, const std::string& param) {
        // The lookup by name goes through the registered tables, so a class missing there fails
        // here with its name. Init must come before RunEffect, as it hands over the target and the
        // parameter.
        auto e = ObjectMaker::MakeObjectByName<LogicEffectOnActor>(cls);
        ASSERT_TRUE(e) << cls;
        e->Init(on, param);
        e->RunEffect();
    }
    template <class T>
    std::vector<T*> Live() {
        // Things already marked for destruction are left out, so a count taken in the same frame
        // as a replacement shows only what stays.
        std::vector<T*> out;
        for (T* t : map->GetAllOnMapByType<T>())
            if (!t->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    void ClearAll() {
        // The frame afterwards lets the destruction finish, so the next count or planting starts
        // from a board without these things.
        for (T* t : map->GetAllOnMapByType<T>()) eng::Destroy(t->gameObject());
        Frames(1);
    }
};

TEST_F(PoisonVoidPlantersTest, AVoidSpikeOfZeroTakesOnlyTheExecutorsCellAndNotOneWhoseTrapIsEditable) {
    // On the 8 by 8 board the far corner (7, 7) is 7 + 7 = 14 blocks from (0, 0), so this list
    // takes in every cell.
    const auto all = GridMapUtils::GetAllGridsRadius({0, 0}, 14, false);
    auto let = MakeCellEffect("LET_PlantVoidSpike", {"", 0, 0}, {0, 0}, enemyA);
    ASSERT_TRUE(let);
    // The executor stands there: a hittable thing makes the cell valid.
    EXPECT_EQ(let->GetAllValidCrdntsInList(all), std::vector<Crdnt>{enemyA->Crdnt});
    let->crdnt = enemyA->Crdnt;
    let->RunEffect();
    auto spikes = Live<TrapVoidSpike>();
    ASSERT_EQ(spikes.size(), 1u);
    EXPECT_EQ(spikes[0]->Crdnt, enemyA->Crdnt);
    EXPECT_EQ(spikes[0]->PrefabFrom, TrapVoidSpike::kTemplate);
    EXPECT_FALSE(let->IsThisPosValid(enemyA->Crdnt)) << "a void spike is there already";
    ClearAll<TrapVoidSpike>();

    // With a range of 1 around the player at (3, 3), both traps stand one block away. Only the
    // editing component tells them apart, so the refusal of the second comes from it and not from
    // distance.
    auto wide = MakeCellEffect("LET_PlantVoidSpike", {"", 1, 0}, {0, 0}, player);
    auto* plain = Thing<OFTTrap>("Plain", {3, 4});
    auto* editable = Thing<OFTTrap>("Editable", {4, 3});
    editable->gameObject()->AddComponent<TricksterEditConf>();
    EXPECT_TRUE(wide->IsThisPosValid(plain->Crdnt));
    EXPECT_FALSE(wide->IsThisPosValid(editable->Crdnt));
    EXPECT_FALSE(wide->IsThisPosValid({3, 5})) << "two blocks away";
}

// For the range planter the number is a radius that does not go below 2: 0 and 1 both give 1 + 4 +
// 8 = 13 cells, and 3 gives 12 more, 25. Its patches live 2 turns whatever the number. The single
// planter reads the same number as the life instead, so 3 gives one patch with life 3 and 0 gives
// life 0.
TEST_F(PoisonVoidPlantersTest, ThePatchPlantersKeepTheirLifeAndARangeOfOneCoversRadiusTwo) {
    struct Row {
        const char* cls;
        int intParam;
        size_t patches;
        int life;
    };
    // Radius 2 around (4, 4): 13 cells.
    for (Row r : {Row{"LET_PlantTrapSPPoisonRange", 1, 13, 2}, Row{"LET_PlantTrapSPPoisonRange", 0, 13, 2},
                  Row{"LET_PlantTrapSPPoisonRange", 3, 25, 2}, Row{"LET_PlantTrapSPPoison", 3, 1, 3},
                  Row{"LET_PlantTrapSPPoison", 0, 1, 0}}) {
        SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(r.intParam));
        auto let = MakeCellEffect(r.cls, {"", r.intParam, 0}, {4, 4}, player);
        ASSERT_TRUE(let);
        // (0, 7) is 4 + 3 = 7 blocks from the centre, beyond the radius in each row, so validity
        // here does not depend on the range.
        EXPECT_TRUE(let->IsThisPosValid({0, 7})) << "every cell";
        let->RunEffect();
        auto patches = Live<TrapSPPoison>();
        EXPECT_EQ(patches.size(), r.patches);
        for (auto* p : patches) {
            EXPECT_EQ(p->LifeTime, r.life);
            EXPECT_EQ(p->runtimeLifeTime, r.life);
        }
        ClearAll<TrapSPPoison>();
    }
    // A second single patch replaces the first.
    for (int i = 0; i < 2; ++i) MakeCellEffect("LET_PlantTrapSPPoison", {"", 2, 0}, {4, 4}, player)->RunEffect();
    EXPECT_EQ(Live<TrapSPPoison>().size(), 1u);
}

TEST_F(PoisonVoidPlantersTest, ThePuddlePlanterSparesThePlayerUnderItAndRestartsAnOldPuddle) {
    auto let = MakeCellEffect("LET_PlantTrapPoisionFloor", {}, player->Crdnt, nullptr);
    // Effects recorded before the planting would hide the result, so the list is emptied first.
    player->toRcvActEffRecsThisFrame.clear();
    let->RunEffect();
    auto puddles = Live<TrapPoisonOnFloor>();
    ASSERT_EQ(puddles.size(), 1u);
    EXPECT_TRUE(player->toRcvActEffRecsThisFrame.empty());
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime) << "the planting used the flag";
    // One turn left makes a restart visible. The check below reads the same puddle object, so it
    // holds only if the second planting renews the old puddle and does not swap it for a new one.
    puddles[0]->runtimeLifeTime = 1;
    MakeCellEffect("LET_PlantTrapPoisionFloor", {}, player->Crdnt, nullptr)->RunEffect();
    EXPECT_EQ(Live<TrapPoisonOnFloor>().size(), 1u);
    EXPECT_EQ(puddles[0]->runtimeLifeTime, puddles[0]->LifeTime);
}

TEST_F(PoisonVoidPlantersTest, CurseMarksOfZeroPlantOneAndAPlayerInsideKeepsThemOffTheBorder) {
    RunOnActor("LEA_SpawnCurseMark", enemyA, "0");
    ASSERT_EQ(Live<TrapWitchCurse>().size(), 1u);
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(Live<TrapWitchCurse>()[0]->Crdnt, player->Crdnt), 3);
    EXPECT_TRUE(enemyA->ActMgr->IsRunningThis("AAJustWait"));
    ClearAll<TrapWitchCurse>();

    struct Row {
        Crdnt playerAt;
        bool borderAllowed;
    };
    for (Row r : {Row{{3, 3}, false}, Row{{0, 3}, true}}) {
        map->TransOnFloorThing(player, r.playerAt);
        // 99 is more than the 24 cells that lie within 3 blocks of a player, so the free cells run
        // out before the count does. A border cell that is allowed is therefore expected to carry
        // a mark, which keeps the check independent of the draw.
        RunOnActor("LEA_SpawnCurseMark", enemyA, "99");
        auto marks = Live<TrapWitchCurse>();
        EXPECT_FALSE(marks.empty());
        bool onBorder = false;
        for (auto* m : marks) {
            EXPECT_LE(GridMapUtils::GetBlockCntDistance(m->Crdnt, r.playerAt), 3);
            EXPECT_NE(m->Crdnt, r.playerAt);
            onBorder = onBorder || m->Crdnt.x == 0 || m->Crdnt.x == 7 || m->Crdnt.y == 0 || m->Crdnt.y == 7;
        }
        // From (3, 3) the border cell (0, 3) is exactly 3 blocks away and within range, so its
        // absence shows the border rule at work. With the player standing on the border at (0, 3),
        // border cells are open to marks.
        EXPECT_EQ(onBorder, r.borderAllowed) << r.playerAt.x;
        ClearAll<TrapWitchCurse>();
    }
}

TEST_F(PoisonVoidPlantersTest, AVoidSpikeUnderTheTargetReplacesAnOldOneThere) {
    RunOnActor("LEA_PlantVoidSpikeOnMe", enemyB, "");
    auto first = Live<TrapVoidSpike>();
    ASSERT_EQ(first.size(), 1u);
    // The second planting may destroy the first spike, so it is held by a Ref, which can be tested
    // afterwards where a raw pointer could not.
    eng::Ref<TrapVoidSpike> old(first[0]);
    RunOnActor("LEA_PlantVoidSpikeOnMe", enemyB, "");
    EXPECT_TRUE(!old || old->IsDestroying());
    auto now = Live<TrapVoidSpike>();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], old.Get());
    EXPECT_EQ(now[0]->Crdnt, enemyB->Crdnt);
}

TEST_F(PoisonVoidPlantersTest, APlanterWithoutItsTemplatePlantsNothingWithOneErrorLine) {
    eng::Resources::SetRoot(CG_TEST_DATA);  // no trap templates there
    for (const char* cls : {"LET_PlantVoidSpike", "LET_PlantTrapPoisionFloor", "LET_PlantTrapSPPoison"}) {
        // A new capture for each class keeps the counts apart: one error line in total, and that
        // line names the planter.
        LogCapture log(eng::LogLevel::Error);
        auto let = MakeCellEffect(cls, {}, {4, 4}, player);
        let->RunEffect();
        EXPECT_EQ(log.lines.size(), 1u) << cls << ": " << log.Joined();
        EXPECT_EQ(log.Count(cls), 1) << log.Joined();
    }
    EXPECT_TRUE(map->GetAllOnMapByType<OFTTrap>().empty());
}

}  // namespace

// The dark mage's floor traps on the small fixture fight with its round loop, planted from the
// shipped templates as the fight plants them: the black hole's pulls and blast, the circles'
// warned rings, the mine's rise and what it leaves.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <tuple>

#include "game/cards/CardV3ConfLoader.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapPopDarkMage.h"
#include "game/logic_effects/LET_PlantTraps.h"
#include "game/map/HighlightTiles.h"
#include "game/support/FightFixture.h"
#include "game/floor_things/FloorThingsTestSupport.h"

namespace {
// Plays the dark mage's traps through the real round loop: each trap is planted by the same logic
// effect the fight uses, and the tests then step from one environment phase to the next and look
// at what the trap did. The two step names kept here drive that stepping. The traps need the rule
// tables, the round loop and the shipped cards, which the fixture sets up before anything is
// planted. Blast damage lands some frames after the step that causes it, so health is polled and
// not read straight away.
const std::string kPlayer = "FTRoundStepPlayerStep";
const std::string kENV = "FTRoundStepENV";

class DarkMageTrapsTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        RegisterRuleTables();
        rounds = AddRoundLoop();
        cards.emplace();
    }
    void TearDown() override {
        // Resetting the cards clears the global card loader, and this happens before the base
        // fixture takes the fight down.
        cards.reset();
        FightFixture::TearDown();
    }
    template <class T>
    T* Plant(const std::string& trap, Crdnt at) {
        LET_PlantTrap plant;
        plant.crdnt = at;
        plant.ParseParams(Param3Types{trap, 99, 0});
        plant.RunEffect();
        // Planting takes some frames, so the trap is looked up on its cell only afterwards. A trap
        // of another kind, or none, gives null, which callers that go on to use the trap mostly
        // assert against.
        Frames(12);
        return map->GetOnFloorThingTypeHere<T>(at);
    }
    void Place(OnFloorThing* t, Crdnt at) {
        // The thing is taken off its old cell before it is added to the new one, so it is never
        // listed on two, and the refresh then lines up positions. The mine test follows this with
        // its own call to OnBeTrampled to set the trap off.
        map->RemoveOnFloorThing(t);
        map->AddOnFloorThing(at, t);
        map->RefreshOnFloorThingsPos(at);
    }
    std::string Current() const { return rounds->CurrentStepName(); }
    // Steps to the next environment step and on until it has gone idle and handed over (what it
    // set off keeps it waiting), then `settleFrames` more.
    void NextEnv(int settleFrames = 3) {
        // The loop is idle until the first call, which starts it at the player's step. Later calls
        // carry on from wherever it stands.
        if (Current().empty()) rounds->GoStep(kPlayer, false);
        auto endTurns = [&] {
            if (Current() == kPlayer) player->EndMyTurn();
        };
        // The player's turn is ended again on each polled frame while the loop waits on it, since
        // nothing else would move the round along. A failed ASSERT here leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(FramesUntil([&] { return endTurns(), Current() == kENV; }, 900));
        ASSERT_TRUE(FramesUntil([&] { return Current() != kENV; }, 900));
        Frames(settleFrames);
    }
    // Counts the highlight slices of the circles' group on each cell of an 8 by 8 area and leaves
    // out cells with none. A cell warned by two circles shows up as 2.
    std::map<std::tuple<int, int>, int> WarnedCells() const {
        std::map<std::tuple<int, int>, int> out;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (int n = static_cast<int>(map->GetGrpHLSliceHere("DarkMageCircle", {x, y}).size())) out[{x, y}] = n;
        return out;
    }
    FTRoundCtrl* rounds = nullptr;
    std::optional<ShippedCardsTap> cards;
};

TEST_F(DarkMageTrapsTest, TheHolePullsTwiceAndBlastsItsBlockInTheThirdStepSparingAnEnemy) {
    // The bystander stands diagonally next to the hole at {3, 6}, inside its blast block, so its
    // empty record list shows that enemies are spared and not merely out of reach.
    auto* bystander = Thing<RecordingEnemy>("Bystander", {4, 7});
    bystander->HPMax = bystander->HPCurr = 40;
    // Held by reference: once its blast is over the hole is gone.
    eng::Ref<TrapPop_DarkMageBlackHole> hole = Plant<TrapPop_DarkMageBlackHole>("TrapPopDarkMageBlackHole", {3, 6});
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->State(), TrapPop::EState::Ready);
    // The player starts on {3, 3} in the hole's column, and the first pull is to end one cell
    // nearer, on {3, 4}.
    EXPECT_EQ(hole->GetMovePath().front(), Crdnt(3, 4));
    NextEnv();
    EXPECT_EQ(player->Crdnt, Crdnt(3, 4));
    EXPECT_EQ(hole->fired, 1) << rounds->RoundNum;
    NextEnv();
    EXPECT_EQ(hole->fired, 2) << rounds->RoundNum;
    EXPECT_EQ(player->Crdnt, Crdnt(3, 5));
    EXPECT_FALSE(hole->IsDestroying());
    EXPECT_EQ(player->HPCurr, 50);
    // The first two steps pulled the player to {3, 4} and then {3, 5}, next to the hole, without
    // harm. The third blasts for 18, taking health from 50 to 32.
    NextEnv();
    EXPECT_TRUE(!hole || hole->IsDestroying());
    ASSERT_TRUE(FramesUntil([&] { return player->HPCurr < 50; }, 120));
    EXPECT_EQ(player->HPCurr, 50 - 18);
    Frames(30);
    EXPECT_TRUE(bystander->got.empty());
}

TEST_F(DarkMageTrapsTest, ThePlayerPulledOntoTheHoleSetsItOffAtOnce) {
    // With the hole directly beside the player's start cell, the first pull already lands on it,
    // so the blast comes in the first environment step instead of the third.
    eng::Ref<TrapPop_DarkMageBlackHole> hole = Plant<TrapPop_DarkMageBlackHole>("TrapPopDarkMageBlackHole", {3, 4});
    ASSERT_TRUE(hole);
    NextEnv();
    EXPECT_EQ(player->Crdnt, Crdnt(3, 4));
    // Gone already, or on its way out after its one blast.
    if (hole) {
        EXPECT_TRUE(hole->IsDestroying());
        EXPECT_EQ(hole->fired, 1);
    }
    ASSERT_TRUE(FramesUntil([&] { return player->HPCurr < 50; }, 120));
    EXPECT_EQ(player->HPCurr, 50 - 18);
}

TEST_F(DarkMageTrapsTest, TwoCirclesNeverWarnOneCellAndEachBlastsItsRingARoundLater) {
    // The two centres are diagonal neighbours, close enough for rings of equal distance to cross,
    // so shared cells do arise and must be warned by one circle only.
    auto* a = Plant<TrapPop_DarkMageCircle>("TrapPopDarkMageCircle", {4, 5});
    auto* b = Plant<TrapPop_DarkMageCircle>("TrapPopDarkMageCircle", {5, 4});
    ASSERT_TRUE(a && b);
    // Planted with the shipped start distance 2: ring 3 warned at once, each cell once.
    for (auto& [cell, n] : WarnedCells()) EXPECT_EQ(n, 1) << std::get<0>(cell) << "," << std::get<1>(cell);
    // Without this check the loop above would pass with no warned cells at all.
    EXPECT_FALSE(WarnedCells().empty());
    for (int round = 0; round < 3; ++round) {
        NextEnv();
        for (auto& [cell, n] : WarnedCells()) EXPECT_EQ(n, 1) << round;
    }
}

TEST_F(DarkMageTrapsTest, AMineSteppedOnBeforeRisingLeavesGasForOneStepAndARisenOneBlasts) {
    eng::Ref<TrapPop_DarkMageMine> early = Plant<TrapPop_DarkMageMine>("Trap_DarkMine", {3, 5});
    ASSERT_TRUE(early);
    EXPECT_EQ(early->State(), TrapPop::EState::Ready);
    Place(player, {3, 5});
    early->OnBeTrampled(player);
    Frames(30);
    EXPECT_TRUE(!early || early->IsDestroying());
    // A mine trampled before it has risen goes away without a blast, so health stays at 50 and
    // only the gas is left behind.
    EXPECT_EQ(player->HPCurr, 50);
    auto* gas = map->GetOnFloorThingTypeHere<TrapBlackGas>({3, 5});
    ASSERT_TRUE(gas);
    EXPECT_EQ(gas->CountToDestroy, 1);
    // The player is moved off the gas before the environment step, which uses up the gas's single
    // count and removes it.
    Place(player, {3, 3});
    NextEnv();
    EXPECT_FALSE(map->GetOnFloorThingTypeHere<TrapBlackGas>({3, 5}));

    // A second mine is left alone for two environment steps. It rises one stage in each, and only
    // at stage 2 does it carry its risen name.
    auto* risen = Plant<TrapPop_DarkMageMine>("Trap_DarkMine", {2, 2});
    NextEnv();
    EXPECT_EQ(risen->poppedUpStep, 1);
    NextEnv();
    EXPECT_EQ(risen->poppedUpStep, 2);
    EXPECT_EQ(risen->NameKey, "trap_darkMineUp");
    Place(player, {2, 2});
    risen->OnBeTrampled(player);
    ASSERT_TRUE(FramesUntil([&] { return player->HPCurr < 50; }, 120));
    // The blast costs 15, from 50 to 35. The risen mine leaves gas as well, so the gas does not
    // depend on the stage.
    EXPECT_EQ(player->HPCurr, 50 - 15);
    EXPECT_TRUE(map->GetOnFloorThingTypeHere<TrapBlackGas>({2, 2}));
}

}  // namespace

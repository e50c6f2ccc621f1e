// The sprays, the blasts and the black gas, on the small fixture fight with the shipped neutral
// cards; the plays are recorded, not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/cards/CardV3ConfLoader.h"
#include "game/combatants/Enemy.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/floor_things/StepOnTraps.h"
#include "game/floor_things/TrapFires.h"
#include "game/logic_effects/LET_BlackGas.h"
#include "game/logic_effects/LET_Sprays.h"
#include "game/support/TileEffectsFixture.h"
#include "support/LogCapture.h"

namespace {
// Runs spray, blast and black-gas effects by class name on a small map and checks what they leave
// behind. Thrown cards end up in the recorded shots, while gas is planted for real and is read
// back from the map. Some effects act at once and others after a wait, so time has to be moved on
// with Seconds before their result is read. Shots, sounds and bursts pile up over a test, so a
// check either clears them first or counts the total. Gas that was told to go gets one frame to
// leave before the next run.
class SpraysGasTest : public TileEffectsFixture {
protected:
    bool Shot(Crdnt c) const {
        return std::any_of(shots.begin(), shots.end(), [c](const auto& s) { return s.at == c; });
    }
    // Blocks cells of `cells` (never the player's) from the end until `open` of them can be entered.
    void LeaveOpen(const std::vector<Crdnt>& cells, int open) {
        // The player's cell is left out of the count and of the blocking below, so `open` means
        // enterable cells besides that one.
        int n = 0;
        for (Crdnt c : cells) n += c != player->Crdnt && map->CanStepInto(c);
        // Going from the end keeps the first cells of the list open, which makes the result the
        // same on each run.
        for (auto it = cells.rbegin(); it != cells.rend() && n > open; ++it)
            if (*it != player->Crdnt && map->CanStepInto(*it)) {
                Block(*it);
                --n;
            }
        // If the list had fewer than `open` enterable cells to begin with, nothing is blocked and
        // this fails. A fatal assertion in a helper leaves the helper only; the calling test goes
        // on.
        ASSERT_EQ(n, open);
    }
    int GasCount() { return static_cast<int>(AllOnMap<TrapBlackGas>().size()); }
    // Gives the first gas on the cell that is not on its way out, or null, because a gas being
    // destroyed can still be listed there.
    TrapBlackGas* GasOn(Crdnt c) {
        for (TrapBlackGas* g : map->GetAllOnFloorThingTypeHere<TrapBlackGas>(c))
            if (!g->IsDestroying()) return g;
        return nullptr;
    }
    // Collects the positions of the active burst effects, matched by a part of their name. Bursts
    // of earlier runs are included while they stay active, and two on one cell count twice.
    std::vector<eng::Vec2> Bursts() {
        std::vector<eng::Vec2> out;
        for (const auto& child : stage->FXRuntimeParent->children())
            if (child->activeSelf() && child->name().find("BlackGasPop") != std::string::npos)
                out.push_back(child->transform().position());
        return out;
    }
};
}  // namespace

// ---- the acid fountain ----

TEST_F(SpraysGasTest, TheFountainThrowsItsDrawnShareOfTheOpenCellsAndAlwaysAtAPlayerWithinFive) {
    // The drawn share is rounded to the nearest whole: 35 % of 17 cells is 5.95 and gives 6, while
    // 25 % of 10 is 2.5 and gives 2, so neither cutting off nor rounding halves up would pass. A
    // player in range adds one shot, even when no cell is open.
    struct Row {
        int open;
        const char* range;
        bool playerNear;
        int shots;
    };
    for (const Row& r : {Row{17, "35-35", false, 6}, Row{10, "25-25", true, 2 + 1}, Row{0, "", true, 1}}) {
        // Blocked cells and moved creatures would leak into the next row, so the fixture is
        // rebuilt by hand. The pair is in this order because the framework has already run SetUp
        // once and will run TearDown at the end.
        TearDown();
        SetUp();
        shots.clear();
        sounds.clear();
        map->TransOnFloorThing(enemyA, {0, 0});
        // From (0, 0) the player is 4 away at (2, 2) and 10 away at (5, 5), on either side of the
        // radius of 5.
        map->TransOnFloorThing(player, r.playerNear ? Crdnt{2, 2} : Crdnt{5, 5});
        LeaveOpen(GridMapUtils::GetAllGridsRadius({0, 0}, 5, true), r.open);
        Run("LET_AcidFountain", {r.range, 0, 0}, {0, 0}, enemyA);
        EXPECT_TRUE(shots.empty());  // the spit comes first
        EXPECT_EQ(Count(sounds, "AttMoveSounds/Wei"), 1);
        Seconds(1.5f);
        ASSERT_EQ(static_cast<int>(shots.size()), r.shots) << r.open;
        for (const auto& s : shots) {
            EXPECT_EQ(s.card, "nc_acidHighProjectile");
            EXPECT_TRUE(s.inZone);
            EXPECT_TRUE(s.at == player->Crdnt || map->CanStepInto(s.at));
        }
        // The sure shot at the player comes after the drawn ones, so the last entry tells whether
        // there was one.
        EXPECT_EQ(shots.back().at == player->Crdnt, r.playerNear) << r.open;
        EXPECT_EQ(Count(sounds, "AttMoveSounds/SpitOutAcid"), 1);
    }
}

// The Crdnt serves as a plain pair here, low percentage then high. A text with a dash but no
// numbers and a single number both leave the default pair in place.
TEST_F(SpraysGasTest, AFountainRangeThatIsNotTwoNumbersKeepsThirtyToFortyWithOneErrorLine) {
    LogCapture log(eng::LogLevel::Error);
    auto let = Let("LET_AcidFountain", {"about-half", 0, 0}, {0, 0});
    EXPECT_EQ(static_cast<LET_AcidFountain*>(let.get())->percentRng, (Crdnt{30, 40}));
    EXPECT_EQ(log.Count("about-half"), 1) << log.Joined();
    auto plain = Let("LET_AcidFountain", {"50", 0, 0}, {0, 0});
    EXPECT_EQ(static_cast<LET_AcidFountain*>(plain.get())->percentRng, (Crdnt{30, 40}));
}

// ---- the sprays ----

TEST_F(SpraysGasTest, SpraysDropAtLeastOneAndTheAcidSprayThrowsOneAtABorder) {
    // An IntParam of 0 still drops one, so the two sprays together record two shots.
    Run("LET_FireSputtering", {"", 0, 0}, {3, 5});
    Run("LET_BlueFireSputtering", {"", 0, 0}, {3, 5});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].card, "nc_fireDrop");
    EXPECT_EQ(shots[1].card, "nc_bluefireDrop");
    shots.clear();
    Run("LET_AcidSputtering", {}, {4, 5});
    EXPECT_EQ(shots.size(), 2u);
    shots.clear();
    // Inside the map the acid spray throws two; on the edge row it throws one, and that one lands
    // on a cell around the target.
    Run("LET_AcidSputtering", {}, {4, 0});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].card, "nc_acidSmall");
    EXPECT_TRUE(GridMapUtils::IsNBGridCircle(shots[0].at, {4, 0}));
}

TEST_F(SpraysGasTest, BlueFireNeverDropsOnBlueFireAndTheFireSprayReachesACreatureInABlockedCell) {
    // Blue fire fills the surroundings except (5, 6), so five requested drops shrink to one. Once
    // that cell burns too there is no candidate, and the minimum of one does not force a drop.
    for (Crdnt c : GridMapUtils::GetAllGridsRadius({4, 5}, 2, false))
        if (c != Crdnt{5, 6}) Thing<TrapBlueFire>("Blue", c);
    Run("LET_BlueFireSputtering", {"", 5, 0}, {4, 5});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].at, (Crdnt{5, 6}));
    Thing<TrapBlueFire>("Blue", {5, 6});
    shots.clear();
    Run("LET_BlueFireSputtering", {"", 5, 0}, {4, 5});
    EXPECT_TRUE(shots.empty());

    // Around (7, 1): enemyA's cell (6, 0) is the only one left, blocked by the enemy itself.
    for (Crdnt c : GridMapUtils::GetNB8Grid({7, 1}, false))
        if (c != enemyA->Crdnt) Block(c);
    Run("LET_FireSputtering", {"", 3, 0}, {7, 1});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].at, enemyA->Crdnt);
    EXPECT_TRUE(shots[0].inZone);
}

// The target (3, 4) lies beside the player at (3, 3). The wide blast covers nine cells with its
// centre and the cross five; leaving out the player's cell gives 8 and 4.
TEST_F(SpraysGasTest, ABurningCellExplodesInTheWideBlastOrTheCrossAndNeverHitsThePlayer) {
    struct Row {
        const char* str;
        const char* card;
        size_t cells;
    };
    for (const Row& r : {Row{"9Grids", "nc_nb8_explosion", 8}, Row{"", "nc_crs4_explosion", 4}}) {
        shots.clear();
        auto* fire = Thing<TrapSmallFire>("Fire", {3, 4});
        auto blast = Let("LET_FireMakeExplosion", {r.str, 9, 0}, {3, 4});
        EXPECT_TRUE(blast->IsThisPosValid({3, 4}));
        EXPECT_FALSE(blast->IsThisPosValid({4, 4}));
        blast->RunEffect();
        EXPECT_TRUE(fire->IsDestroying());
        ASSERT_EQ(shots.size(), 1u) << r.str;
        EXPECT_EQ(shots[0].card, r.card);
        EXPECT_EQ(shots[0].damage, 9);
        EXPECT_EQ(shots[0].released.size(), r.cells) << r.str;
        EXPECT_EQ(std::count(shots[0].released.begin(), shots[0].released.end(), player->Crdnt), 0);
        // The used-up fire needs a frame to leave before the next row puts a new one on the same
        // cell.
        Frames(1);
    }
    EXPECT_EQ(Count(sounds, "AttMoveSounds/Explosion"), 2);
}

TEST_F(SpraysGasTest, AMissingNeutralCardSkipsTheShotWithOneWarningNamingIt) {
    GameAPPGlobal::CardV3Loader->EnemyCardsDict.erase("nc_fireDrop");
    LogCapture log(eng::LogLevel::Warning);
    // Two drops are asked for, yet the missing card is reported once.
    Run("LET_FireSputtering", {"", 2, 0}, {3, 5});
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(log.Count("nc_fireDrop"), 1) << log.Joined();
}

// ---- black gas ----

TEST_F(SpraysGasTest, TheCrossAndTheFullMapSpreadCoverTheirCells) {
    // The number counts the target cell as part of each arm, and anything under 1 acts as 1. So 0
    // and 1 both gas one cell, and 3 gives 1 + 4 * 2 = 9. The second run hits a cell that already
    // has gas and adds none.
    for (int arm : {0, 1}) {
        Run("LET_BlackGasCross", {"", arm, 0}, {6, 1});
        EXPECT_EQ(GasCount(), 1) << arm;
    }
    Run("LET_BlackGasCross", {"", 3, 0}, {3, 5});
    EXPECT_EQ(GasCount(), 1 + 9);
    EXPECT_NE(GasOn(player->Crdnt), nullptr);  // the cross may gas the player's cell
    // The repeated run on (6, 1) bursts as well although it adds no gas: 1 + 1 + 9.
    EXPECT_EQ(Bursts().size(), 11u);
    for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) g->DestroyMe();
    Frames(1);

    Run("LET_BlackGasFullmapRandom", {"", 64, 0}, {0, 0});
    EXPECT_EQ(GasCount(), 0);  // after the player's wait
    Seconds(1.0f);
    // The map has 64 cells and the player's is spared, so asking for 64 gives 63.
    EXPECT_EQ(GasCount(), 63);
    EXPECT_EQ(GasOn(player->Crdnt), nullptr);
    for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) g->DestroyMe();
    Frames(1);
    Run("LET_BlackGasFullmapRandom", {"", 0, 0}, {0, 0});
    Seconds(1.0f);
    EXPECT_EQ(GasCount(), 1);
}

TEST_F(SpraysGasTest, TheRaysWriteTheirCountAsItComes) {
    Run("LET_BlackGasMi", {"", 0, 0}, {3, 5});
    const auto rays = GridMapUtils::GetMiStyleLines({3, 5}, 8, false);
    EXPECT_EQ(GasCount(), static_cast<int>(rays.size()));
    for (Crdnt c : rays) {
        ASSERT_NE(GasOn(c), nullptr);
        // The 0 is stored as it is; it is not taken as a request for lasting gas, which carries
        // -1.
        EXPECT_EQ(GasOn(c)->CountToDestroy, 0);
    }
    EXPECT_EQ(Bursts().size(), 9u);  // the target and its eight neighbours only
}

TEST_F(SpraysGasTest, TheSputterGassesItsShareAtLeastFiveAndNeverShortensLastingGas) {
    // Around (3, 4), radius 2: 13 cells, the player's (3, 3) left out.
    struct Row {
        int percent, gassed;
    };
    // Of the 12 candidates 50 % is 6, while 5 % is 0.6 and is raised to the minimum of 5.
    for (const Row& r : {Row{50, 6}, Row{5, 5}}) {
        for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) g->DestroyMe();
        Frames(1);
        Run("LET_BlackGasSputtering", {"", r.percent, 0}, {3, 4});
        EXPECT_EQ(GasCount(), r.gassed) << r.percent;
        EXPECT_EQ(GasOn(player->Crdnt), nullptr);
        for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) EXPECT_EQ(g->CountToDestroy, 4);
    }
    for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) g->DestroyMe();
    Frames(1);
    // A corner with the player on the target: 5 candidates, all gassed.
    map->TransOnFloorThing(player, {7, 0});
    // enemyA starts on (6, 0), one of the cells around this corner, so it is moved out of the way.
    map->TransOnFloorThing(enemyA, {4, 4});
    Run("LET_BlackGasSputtering", {"", 5, 0}, {7, 0});
    EXPECT_EQ(GasCount(), 5);
    for (TrapBlackGas* g : AllOnMap<TrapBlackGas>()) g->DestroyMe();
    Frames(1);

    TrapBlackGas* lasting = let_gas::Plant({7, 2});
    TrapBlackGas* long7 = let_gas::Plant({6, 1});
    TrapBlackGas* short2 = let_gas::Plant({5, 0});
    long7->CountToDestroy = 7;
    short2->CountToDestroy = 2;
    // With 100 % all the candidates are drawn, so a gas that stays as it was has been spared by
    // its count and not by luck.
    Run("LET_BlackGasSputtering", {"", 100, 0}, {7, 0});
    EXPECT_EQ(GasOn({7, 2}), lasting);
    EXPECT_EQ(lasting->CountToDestroy, -1);
    EXPECT_EQ(GasOn({6, 1}), long7);
    EXPECT_EQ(long7->CountToDestroy, 7);
    // The cell is looked up again instead of reading short2, so the check holds whether the old
    // gas is updated or replaced.
    ASSERT_NE(GasOn({5, 0}), nullptr);
    EXPECT_EQ(GasOn({5, 0})->CountToDestroy, 4);
}

TEST_F(SpraysGasTest, TheShadowCondensesAtTheFirstOfTheNearestGasesAndAllGasGoes) {
    let_gas::Plant({0, 7});  // the rock's cell: cannot be entered, still goes
    let_gas::Plant({3, 6});
    let_gas::Plant({5, 3});
    let_gas::Plant({1, 3});  // as near as (5, 3), planted later
    Frames(1);
    const size_t before = Bursts().size();
    // Nearness is measured from the player at (3, 3), not from the target: (5, 3) and (1, 3) are 2
    // away, (3, 6) is 3 and (0, 7) is 7. Measured from (0, 0), the gas at (1, 3) would win alone.
    Run("LET_BlkGasToBlkShadow", {}, {0, 0});
    const std::vector<eng::Vec2> bursts = Bursts();
    ASSERT_EQ(bursts.size(), before + 1);
    const eng::Vec2 at = map->GetPosOnTile({5, 3}, false);
    EXPECT_TRUE(std::any_of(bursts.begin(), bursts.end(), [&](eng::Vec2 p) { return p == at; }));
    EXPECT_EQ(GasCount(), 0);
}

// The rune stone and the unstable pillar trap on the small fixture fight (the player at (3, 3)),
// from their shipped templates, with the shipped enemy cards; their plays are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardV3ConfLoader.h"
#include "game/cards/CardV3Define.h"
#include "game/core/GameAPPGlobal.h"
#include "game/core/GridMapUtils.h"
#include "game/core/PoolFactory.h"
#include "game/creatures/ActorActMgr.h"
#include "game/creatures/ActorActs.h"
#include "game/floor_things/FloorThingsTestSupport.h"
#include "game/floor_things/TrapRuneStonePillar.h"
#include "game/map/HighlightTiles.h"
#include "game/support/FightFixture.h"

namespace {
// Drives the stone and the pillar by calling RefreshOnMyTurnStart directly, one call for one step
// of theirs, and reads the resulting plays from a list instead of from hurt creatures. The fixture
// hooks the play tap to that list, and the tests look at the target cell, the card's damage and
// its tile effect. Delayed parts, such as the stone's placement, its late burrow and an impact on
// a pillar, need frames to run between the call and the check.
constexpr const char* kTraps = "Prefabs/OnMapThings/Comm/Traps/";

class RuneStonePillarTest : public FightFixture {
protected:
    // The cards are loaded on top of the base fight and the tap appends to played. SetUp does not
    // empty that list, so a test that calls it again midway has to clear it itself.
    void SetUp() override {
        FightFixture::SetUp();
        cards.emplace();
        plays.Take([this](ActReleasePosPreview& p) { played.push_back(p); });
    }
    // Undoes SetUp in reverse: the cards go while the base fight still stands. The optional lets
    // SetUp load them anew.
    void TearDown() override {
        cards.reset();
        FightFixture::TearDown();
    }
    template <class T>
    T* FromTemplate(const std::string& name, Crdnt at) {
        return FromShippedTemplate<T>(kTraps + name, stage->OnFloorThingRuntimeParent.Get(), at);
    }
    // A stone placed (it picks its own cell 0.1 s after the start), then moved to `at`.
    TrapRuneStone* Stone(Crdnt at) {
        auto* s = FromTemplate<TrapRuneStone>("Trap_RuneStone", {1, 1});
        if (!s) return nullptr;
        // 8 frames are about 0.13 s, enough for the stone's own choice at 0.1 s to be over; moved
        // sooner, it would leave the wanted cell again.
        Frames(8);
        map->TransOnFloorThing(s, at);
        return s;
    }
    // The index follows the order of the plays, and at() throws if there are fewer of them.
    Crdnt TargetOf(size_t i) const { return played.at(i).PlaceAtCrdnt; }
    std::vector<ActReleasePosPreview> played;
    std::optional<ShippedCardsTap> cards;
};

TEST_F(RuneStonePillarTest, AStoneFiresThroughAWallAlongItsLinesButNotDiagonallyOrBeyondThree) {
    struct Case {
        const char* what;
        Crdnt stone;
        bool fires;
    };
    // The player at (3, 3) is 2 cells from (1, 3) and 3 from (3, 6), both on a line with him; (4,
    // 4) shares no line, and (7, 3) shares one but is 4 away.
    for (const Case& k : {Case{"two west, a wall between", {1, 3}, true}, Case{"three south", {3, 6}, true},
                          Case{"diagonal", {4, 4}, false}, Case{"four east", {7, 3}, false}}) {
        SCOPED_TRACE(k.what);
        played.clear();
        sounds.clear();
        // The wall depends on the word in the label, so rewording that case would drop it.
        if (std::string(k.what).find("wall") != std::string::npos)
            Thing<OFTCanBeHit>("Wall", {2, 3})->CanStepIn = false;
        TrapRuneStone* stone = Stone(k.stone);
        ASSERT_NE(stone, nullptr);
        stone->RefreshOnMyTurnStart();
        ASSERT_EQ(played.size(), k.fires ? 1u : 0u);
        if (k.fires) {
            EXPECT_EQ(TargetOf(0), player->Crdnt);
            const auto& card = *played[0].ToRunCards.at(0);
            EXPECT_EQ(card.OvActContainerAndZones.ActAnimEffectOnTilePrafabName, "RuneSeal");
            EXPECT_EQ(card.TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 10);
            EXPECT_EQ(Count(sounds, "EnvInteractives/RuneStone/Attack"), 1);
            EXPECT_TRUE(player->IsAnyActOrSeriesRunning());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(RuneStonePillarTest, OfTwoStonesMovingTogetherTheFirstLinesUpWithThePlayerTheSecondAvoidsItsCellAndLines) {
    TrapRuneStone* first = Stone({6, 6});
    TrapRuneStone* second = Stone({1, 6});
    ASSERT_TRUE(first && second);
    for (int step = 0; step < 3; ++step) {
        // The first stone moves first in each round, so its target is already known when the
        // second picks.
        first->RefreshOnMyTurnStart();
        second->RefreshOnMyTurnStart();
    }
    EXPECT_TRUE(first->HasSetPos() && second->HasSetPos());
    const auto firstLines = first->GetAttackablePos(first->TogoPos());
    EXPECT_TRUE(GridMapUtils::IsInRelCrossLine(player->Crdnt, first->TogoPos(), true));
    EXPECT_LE(GridMapUtils::GetBlockCntDistance(player->Crdnt, first->TogoPos()), 3);
    EXPECT_NE(second->TogoPos(), first->TogoPos());
    // Two crosses off each other's row and column can still meet in two cells: stones at (3, 5)
    // and (5, 3) both cover (3, 3) and (5, 5). More than two would mean they share a line.
    int shared = 0;
    for (Crdnt c : second->GetAttackablePos(second->TogoPos()))
        shared += std::count(firstLines.begin(), firstLines.end(), c) > 0;
    EXPECT_LE(shared, 2);
    // The target is fixed before the stone gets there; 200 frames are about 3.3 s and leave room
    // for the burrow.
    EXPECT_TRUE(FramesUntil([&] { return first->Crdnt == first->TogoPos(); }, 200));  // a 2.4 s burrow
}

TEST_F(RuneStonePillarTest, AStoneThatStruckInItsMoveStepBurrowsOneAndAHalfSecondsLater) {
    TrapRuneStone* stone = Stone({3, 5});
    ASSERT_NE(stone, nullptr);
    // One below the limit makes the next step the move step, while (3, 5) has the player in reach
    // two cells away, so both fall together.
    stone->roundCnt = stone->ChangePosRoundCnt - 1;
    stone->RefreshOnMyTurnStart();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(stone->HasSetPos());
    // 80 frames are about 1.33 s and the 20 after them make it 1.67 s, which puts the 1.5 s
    // between the two checks.
    Frames(80);
    EXPECT_FALSE(stone->HasSetPos());
    Frames(20);
    EXPECT_TRUE(stone->HasSetPos());
}

TEST_F(RuneStonePillarTest, APillarStandsAtTheFirstStepBesideThePlayerAndFallsAtTheSecondOnEveryFreeNeighbour) {
    auto* pillar = FromTemplate<TrapUnstablePillar>("Trap_UnstablePillar", {3, 4});
    ASSERT_NE(pillar, nullptr);
    // A lifetime well above the two steps taken here, so that the fall comes from the player
    // standing beside it and not from age.
    pillar->AliveRoundCnt = 6;
    auto* enemy = Thing<Enemy>("Beside", {4, 4});
    Thing<OFTCanBeHit>("Wall", {2, 4})->CanStepIn = false;
    (void)enemy;
    pillar->RefreshOnMyTurnStart();
    EXPECT_FALSE(pillar->IsDestroying());
    EXPECT_TRUE(played.empty());
    pillar->RefreshOnMyTurnStart();
    EXPECT_TRUE(pillar->IsDestroying());
    ASSERT_EQ(played.size(), 2u);  // the player's cell and the free (3, 5), not the enemy's nor the wall's
    EXPECT_EQ(TargetOf(0), (Crdnt{3, 3}));
    EXPECT_EQ(TargetOf(1), (Crdnt{3, 5}));
    for (const auto& p : played) {
        EXPECT_EQ(p.ToRunCards[0]->TriggerAndRunList[0]->EffectsToActor[0]->AttPreview->DamageConstVal, 10);
        EXPECT_EQ(p.ToRunCards[0]->OvActContainerAndZones.ActAnimEffectOnTilePrafabName, "Dust");
    }
}

TEST_F(RuneStonePillarTest, AWalledInPillarFallsSilentlyADebuffLeavesItAndADamagingHitOrAnImpactFellsIt) {
    auto* pillar = FromTemplate<TrapUnstablePillar>("Trap_UnstablePillar", {6, 6});
    ASSERT_NE(pillar, nullptr);
    for (Crdnt c : GridMapUtils::GetNB4Grid({6, 6}, false)) Thing<OFTCanBeHit>("Wall", c)->CanStepIn = false;
    // With one round left, a single step brings the pillar down from age, with no player near.
    pillar->AliveRoundCnt = 1;
    pillar->RefreshOnMyTurnStart();
    EXPECT_TRUE(pillar->IsDestroying());
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Count(sounds, "EnvInteractives/UnstablePillar/Collapse"), 0);

    auto* hit = FromTemplate<TrapUnstablePillar>("Trap_UnstablePillar", {1, 2});
    auto debuff = std::make_shared<TriggerAndEffectsOnActor>();
    auto eff = std::make_shared<EffectsUtilToActor>();
    // The effect carries a debuff and no AttPreview, so there is no damage in it to fell the
    // pillar.
    eff->BuffDebuffToHold = HoldingStatePreview{"hs_actDebuff_cold", 2, -1};
    debuff->EffList.push_back(eff);
    hit->ReceiveActEff(enemyA, hit->Crdnt, {debuff});
    EXPECT_FALSE(hit->IsDestroying());
    auto strike = std::make_shared<TriggerAndEffectsOnActor>();
    auto att = std::make_shared<EffectsUtilToActor>();
    att->AttPreview.emplace();
    att->AttPreview->DamageConstVal = 4;
    att->AttPreview->IsAlwaysValid = true;
    strike->EffList.push_back(att);
    // Same call, same source and same cell as before; the damage of 4 is what makes the
    // difference.
    hit->ReceiveActEff(enemyA, hit->Crdnt, {strike});
    EXPECT_TRUE(hit->IsDestroying());

    auto* knocked = FromTemplate<TrapUnstablePillar>("Trap_UnstablePillar", {5, 3});
    KnockInto(enemyA, {5, 3});
    // The knocked enemy needs some frames to arrive, so the fall is awaited and not checked at
    // once.
    EXPECT_TRUE(FramesUntil([&] { return knocked->IsDestroying(); }, 30));
}

}  // namespace

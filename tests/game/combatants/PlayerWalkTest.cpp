// The player's walking on the small test fight: the walkable zone, the path preview over traps,
// the walk itself, the walk snapshot and the reset-move.
#include "game/combatants/Player.h"
#include "game/combatants/PlayerFixture.h"
#include "game/floor_things/OFTTrap.h"
#include "game/map/HighlightTiles.h"

namespace {
// Starts each test inside the player's turn, on {3, 3} with 3 walking points and the walkable zone
// open. The ASSERT in SetUp keeps the test body from running without that zone.
class PlayerWalkTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartPlayerTurn();
        ASSERT_TRUE(player->WalkableHLZoneCtrl);
    }
    // Hovers the walkable cell and answers the preview's slices.
    std::vector<HighlightTileInfo> Hover(Crdnt c) {
        // EXPECT does not stop the test, so a cell outside the zone is reported here and then
        // answered with an empty list.
        HighlightSliceV3* s = player->WalkableHLZoneCtrl ? player->WalkableHLZoneCtrl->GetHLSliceByCrdnt(c) : nullptr;
        EXPECT_TRUE(s) << c.x << "," << c.y;
        if (!s) return {};
        s->OnHover(s);
        return player->WalkPreviewHLZoneCtrl ? player->WalkPreviewHLZoneCtrl->GetAllInfoInSlices()
                                             : std::vector<HighlightTileInfo>{};
    }
    // A walk takes two stages: the hover builds the preview, and the click goes to the preview's
    // slice, not to the walkable one. It answers false when the preview does not hold the cell or
    // the walk does not finish in 240 frames.
    bool WalkTo(Crdnt c) {
        Hover(c);
        HighlightSliceV3* s =
            player->WalkPreviewHLZoneCtrl ? player->WalkPreviewHLZoneCtrl->GetHLSliceByCrdnt(c) : nullptr;
        if (!s) return false;
        s->OnClick(s);
        // Standing on the cell is not enough; actions set off by the steps may still run, and the
        // checks that follow need a stage at rest.
        return FramesUntil([&] { return player->Crdnt == c && stage->IsNothingRunningByAction(true); }, 240);
    }
};

TEST_F(PlayerWalkTest, TheWalkableZoneShowsEveryReachableCellWithItsCost) {
    const auto infos = player->WalkableHLZoneCtrl->GetAllInfoInSlices();
    EXPECT_FALSE(infos.empty());
    for (const auto& i : infos) {
        EXPECT_EQ(i.SliceName, "Walkable");
        // The cost of a plain step is 1, so with 3 points no cell lies further than 3 steps from
        // {3, 3}; the player's own cell is left out.
        EXPECT_LE(std::abs(i.Crdnt.x - 3) + std::abs(i.Crdnt.y - 3), 3);
        EXPECT_FALSE(i.Crdnt == player->Crdnt);
    }
    const auto* next = player->WalkableHLZoneCtrl->GetHLSliceByCrdnt({3, 4});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Info->TxtDisp, "1");
}

TEST_F(PlayerWalkTest, ATrapOnTheOnlyPathThatFitsIsShownAsAWarningAndWalkedThrough) {
    auto* trap = Thing<OFTTrap>("Trap", {3, 4});
    // Two points reach {3, 5} by the straight path over the trap and by no other: going around
    // would cost 4. The zone was built for 3 points, so it is detected again.
    player->walkStepPointRuntime = 2;
    player->DetectWalkableArea();
    const auto preview = Hover({3, 5});
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[0].Crdnt, (Crdnt{3, 4}));
    // Both slices warn, the trap's cell and the one behind it, because the warning is for the path
    // and not for a single cell.
    for (const auto& i : preview) EXPECT_EQ(i.SliceName, "WalkStepWarning");

    // A trap the player may ignore gives no warning on its own.
    trap->AttentionLv = OFTTrap::EAttentionLv::Ignore;
    player->OnWalkableHLSliceLeaveHoverDO(nullptr);
    Frames(1);
    EXPECT_FALSE(player->WalkPreviewHLZoneCtrl);
    const auto calm = Hover({3, 2});
    ASSERT_EQ(calm.size(), 1u);
    EXPECT_EQ(calm[0].SliceName, "WalkStep");

    // The level is put back so that the walk crosses a trap that would be warned about. Both
    // points are used up by it.
    trap->AttentionLv = OFTTrap::EAttentionLv::Normal;
    ASSERT_TRUE(WalkTo({3, 5}));
    EXPECT_EQ(player->walkStepPointRuntime, 0);
}

TEST_F(PlayerWalkTest, AfterThreeStepsAndACardPlayTheResetIsRefusedAndTheCountersAgree) {
    ASSERT_TRUE(WalkTo({3, 6}));
    EXPECT_EQ(player->StepCntFromLastCardPlayCache(), 3);
    player->TakeWalkSnapshot();           // the card play's snapshot
    player->stepCntFromLastCardPlay = 0;  // and its end
    // The new snapshot holds this cell and these points, so there is nothing left to go back to.
    EXPECT_FALSE(player->CanResetToWalkSnapshot());
    EXPECT_EQ(player->StepCntFromLastCardPlay(), 0);
    EXPECT_EQ(player->StepCntFromTurnStart(), 3);
    EXPECT_TRUE(player->IsAnyMoveInTurn);
}

TEST_F(PlayerWalkTest, TheResetMovesBackToTheSnapshotWithItsPoints) {
    ASSERT_TRUE(WalkTo({3, 5}));
    EXPECT_EQ(player->walkStepPointRuntime, 1);
    ASSERT_TRUE(player->CanResetToWalkSnapshot());
    player->ResetPlayerWalkStepPointAndPosition();
    // The zone is rebuilt after the move, so the wait asks for both; the points return from 1 to 3
    // with it.
    ASSERT_TRUE(FramesUntil([&] { return player->Crdnt == Crdnt{3, 3} && player->WalkableHLZoneCtrl; }, 120));
    EXPECT_EQ(player->walkStepPointRuntime, 3);
    EXPECT_EQ(player->StepCntFromLastCardPlayCache(), 0);
    EXPECT_FALSE(player->CanResetToWalkSnapshot());
    // The flag concerns the reset's own move and has to be down again afterwards, or it would
    // carry over into the next walk.
    EXPECT_FALSE(player->IsSkipWalkStepIntoEffThisTime);

    // On the snapshot's cell with fewer points only the points come back.
    player->walkStepPointRuntime = 1;
    ASSERT_TRUE(player->CanResetToWalkSnapshot());
    player->ResetPlayerWalkStepPointAndPosition();
    // No frame passes before this check: without a move, the points come back within the call.
    EXPECT_EQ(player->walkStepPointRuntime, 3);
    EXPECT_TRUE(player->WalkableHLZoneCtrl);
}
}  // namespace

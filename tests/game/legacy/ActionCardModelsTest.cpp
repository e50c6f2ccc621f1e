// The action-card models and the line highlights on the small fight.
#include <gtest/gtest.h>

#include "game/behaviour_series/PlayerBSCard.h"
#include "game/legacy/ActionCardMdl.h"
#include "LegacyFixture.h"

namespace {
class ActionCardModelsTest : public LegacyFixture {
protected:
    // The player alone at cell c: the rock and the enemies off the grid.
    void PlayerAloneAt(Crdnt c) {
        for (OnFloorThing* t : {static_cast<OnFloorThing*>(rock), static_cast<OnFloorThing*>(enemyA),
                                static_cast<OnFloorThing*>(enemyB)})
            map->RemoveOnFloorThing(t);
        map->RemoveOnFloorThing(player);
        player->SetMeAsSpawnedHere(c);
    }
    static int InGroup(const HLInfoList& list, const std::string& g) {
        int n = 0;
        for (const auto& i : list) n += i.GroupName == g;
        return n;
    }
};
}  // namespace

TEST_F(ActionCardModelsTest, LinesFromTheCornerAndTheirBreaks) {
    PlayerAloneAt({0, 0});
    const auto never = [](ACHelper::LineAttInfo&, const std::vector<OnFloorThing*>&, Crdnt) { return false; };
    const HLInfoList lines = ACHelper::MakeRowLineHLTInfo(nullptr, never);
    EXPECT_EQ(InGroup(lines, "D1"), 7);
    EXPECT_EQ(InGroup(lines, "D2"), 0);
    EXPECT_EQ(InGroup(lines, "D3"), 0);
    EXPECT_EQ(InGroup(lines, "D4"), 7);
    EXPECT_EQ(lines.front().SliceName, "Attackable");

    // A thing at (3, 0): always false passes over it unlisted; always true ends the line there,
    // the callback marking it as the thing to hit.
    rock->SetMeAsSpawnedHere({3, 0});
    EXPECT_EQ(ACHelper::DetectAllRowLine(1, never).LineTileCrdnts, (CrdntList{{1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
    const auto hit = [](ACHelper::LineAttInfo& line, const std::vector<OnFloorThing*>& things, Crdnt c) {
        line.LineTileCrdnts.push_back(c);
        line.ToHit = things.front();
        return true;
    };
    EXPECT_EQ(ACHelper::DetectAllRowLine(1, hit).LineTileCrdnts, (CrdntList{{1, 0}, {2, 0}, {3, 0}}));
    const HLInfoList withHit = ACHelper::MakeRowLineHLTInfo(nullptr, hit);
    EXPECT_EQ(withHit[2].SliceName, "AttackTarget");
    EXPECT_EQ(withHit[2].Crdnt, (Crdnt{3, 0}));
    // Toward the edge from the edge: nothing.
    EXPECT_TRUE(ACHelper::DetectAllRowLine(3, never).LineTileCrdnts.empty());
}

TEST_F(ActionCardModelsTest, KeyModelsTakeTheirActUsesAndUsedUpShoes) {
    AC_EQAttOne knife("bs_att_sword_pC1eS_att1");
    ASSERT_TRUE(knife.ActBS);  // the key makes the act through the factories
    EXPECT_EQ(knife.GetTitle(), "bs_att_sword_pC1eS_att1");
    EXPECT_EQ(knife.GetDesc(), "bs_att_sword_pC1eS_att1_desc");
    EXPECT_EQ(knife.GetIconPath(), "Sprites/ActionCardIcons/Sword");
    EXPECT_EQ(knife.GetAPCostDisp(), 1);
    EXPECT_FALSE(knife.IsConsumable());
    EXPECT_TRUE(knife.ShouldEndRoundAfterUse());
    AC_SupItemCardMdl bad("bs_sup_nothing");
    EXPECT_FALSE(bad.ActBS);
    bad.ConsumableAmt = 0;
    bad.CostConsumableAmt(3);
    EXPECT_EQ(bad.ConsumableAmt, 0);

    AC_EQShoeBasic shoe;
    player->CanDoMove = true;
    player->ActionPointCurr = 0;
    shoe.CalculateHasUsedUpThisRound();
    EXPECT_TRUE(shoe.HasUsedUpThisRound);
    player->ActionPointCurr = 3;
    shoe.CalculateHasUsedUpThisRound();
    EXPECT_TRUE(shoe.HasUsedUpThisRound);  // only the hand's reset clears it

    // The groups of a list.
    HLInfoList list(3);
    list[0].Crdnt = {1, 1};
    list[0].GroupName = "A";
    list[1].Crdnt = {2, 1};
    list[2].Crdnt = {3, 1};
    list[2].GroupName = "A";
    EXPECT_EQ(ActionCardMdl::GetSameGroupTiles({3, 1}, list).size(), 2u);
    EXPECT_TRUE(ActionCardMdl::GetSameGroupTiles({7, 7}, list).empty());
    EXPECT_FALSE(ActionCardMdl::GetGroupName({2, 1}, list));
}

TEST_F(ActionCardModelsTest, AModelSelectsRunsItsActAndEndsTheRound) {
    // The boots' walk through a model of the act.
    AC_ItemCardMdl walk;
    walk.ActBS = BSFactoryHelper::GenBSActAuto("bs_mov_plyr_standard");
    walk.InitDispThingByBSActorAct();
    walk.InitBeforeUse();
    walk.OnSelectRun();
    ActionModeCtrlr* root = walk.ActionModeCtrlrRT();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->gameObject()->name(), "AC_ItemCardMdl_ActionMCtrlr");
    player->ActionPointCurr = 3;
    auto* slice = eng::GameObject::Create("Slice")->AddComponent<HighlightTileSlice>();
    slice->Info = HighlightTileInfo("Step", {4, 3});
    walk.ExecuteOnTileSlice(slice);
    EXPECT_TRUE(walk.isInAnim);
    EXPECT_FALSE(walk.ActionModeCtrlrRT());
    walk.ExecuteOnTileSlice(slice);  // ignored while running
    EXPECT_TRUE(FramesUntil([&] { return !walk.isInAnim; }, 900));
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));

    // The three-step base gives no cells: the view logs and shows nothing.
    ACActorCardMdl plain;
    plain.OnSelectRun();
    ASSERT_TRUE(plain.ActionModeCtrlrRT());
    EXPECT_TRUE(ACHelper::SetAllValidHighlight(plain, "X").empty());
    plain.CleanSelectRun();
    EXPECT_FALSE(plain.ActionModeCtrlrRT());
}

// The hand in a started fight: the canvas from its template, a generated chapter-one stage, the
// run's deck drawn at the player's turn start as card widgets, and a tap selecting one.
#include "engine/render/Display.h"
#include "game/fight/FTRoundCtrl.h"
#include "game/map/HighlightTiles.h"
#include "game/ui_fight/InFightFixture.h"

namespace {

class HandInFightTest : public InFightTest {
protected:
    void SetUp() override {
        InFightTest::SetUp();
        FreeDeck(8);
        ASSERT_NO_FATAL_FAILURE(GenerateFight(1));
    }
};

TEST_F(HandInFightTest, ThePlayersTurnDrawsCardWidgetsAndATapSelectsOne) {
    ASSERT_NO_FATAL_FAILURE(OpenBoardView());
    ASSERT_NO_FATAL_FAILURE(StartFight());
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(hand->GetAllHandCard().size(), 5u);
    EXPECT_EQ(hand->Deck().ToDrawList.size(), 3u);

    // The player takes the first start cell offered; the cards rise and the Play state begins
    // while the player step runs.
    for (int i = 0; i < 120 && !player->startPosPlaceHLSCtrl; ++i) eng::Engine::Step();
    ASSERT_TRUE(player->startPosPlaceHLSCtrl);
    auto starts = player->startPosPlaceHLSCtrl->GetAllInfoInSlices();
    ASSERT_FALSE(starts.empty());
    HighlightSliceV3* start = player->startPosPlaceHLSCtrl->GetHLSliceByCrdnt(starts.front().Crdnt);
    ASSERT_TRUE(start);
    // A tap counts once the stage is idle (the banner and the rising cards are done).
    for (int i = 0; i < 240 && !player->HasSetStartPos(); ++i) {
        start->OnClick(start);
        eng::Engine::Step();
    }
    ASSERT_TRUE(player->HasSetStartPos());
    for (int i = 0; i < 120 && hand->FSM->GetCurrentStateName() != "CardCtrlV3ST_Play"; ++i) eng::Engine::Step();
    ASSERT_EQ(hand->FSM->GetCurrentStateName(), "CardCtrlV3ST_Play");
    EXPECT_EQ(stage->RoundCtrl->CurrentStepName(), "FTRoundStepPlayerStep");
    eng::Engine::Step();
    UIPlayerCardV3* first = hand->GetAllHandCardSeq().front();
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    // The landing move runs first; a card is usable once the stage is idle again.
    for (int i = 0; i < 120 && !first->IsUsable(); ++i) eng::Engine::Step();
    first->RunTapEvent();
    EXPECT_EQ(hand->GetAllSelectedCards(), (std::vector<UIPlayerCardV3*>{first}));
    EXPECT_TRUE(hand->BtnUnselectCards->activeSelf());
    eng::Display::Close();
}

}  // namespace

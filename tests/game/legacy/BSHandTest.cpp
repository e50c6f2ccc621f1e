// The second-generation hand: drawing into the free slots past locked ones, the fold that keeps
// locked cards, the fold pile turned into the draw pile, draws that end on empty piles or on no
// free slot, and the gap a used card leaves closed one card after another with the locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BSHandFixture.h"
#include "engine/ui/UIRegistry.h"
#include "support/LogCapture.h"

namespace {
class BSHandTest : public BSHandFixture {
protected:
    // Starts the hand and lets the first draw finish.
    void StartHand(int slots, int locks) {
        sess.StageHandCardSlotAmt = slots;
        sess.StageHandCardLockAmt = locks;
        MakeHand()->OnStagePlayStartInit();
        Seconds(2);
    }
    int CardsInHand() const {
        int n = 0;
        for (auto* s : HandSlots()) n += s->PlayerBSCardObj.Get() != nullptr;
        return n;
    }
    void Lock(int i) {
        HandSlots()[i]->CardLock->SetLock();
        eng::Engine::Step();
    }
};
}  // namespace

TEST_F(BSHandTest, LockedSlotsKeepTheirCardsThroughTheFoldAndTheNextDrawFillsOnlyTheRest) {
    const auto items = AddItems(6);
    StartHand(5, 2);
    ASSERT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_EQ(CardsInHand(), 5);
    EXPECT_EQ(hand->FetchList.size(), 1u);
    EXPECT_EQ(hand->TxtFetchCardCnt->text, "1");
    // The equipment sits in its slots from the start, the armour's empty mark hidden.
    EXPECT_EQ(CardIn(hand->WeaponSlot.Get()), wbs.EQP->EquipedWeapon.get());
    EXPECT_EQ(CardIn(hand->ShoeSlot.Get()), wbs.EQP->EquipedShoe.get());
    EXPECT_FALSE(hand->ArmorSlot->NoEqpDispGO->activeSelf());
    // Drawn cards rest at the marked height.
    EXPECT_NEAR(eng::RectTransform::Of(HandSlots()[4]->PlayerBSCardObj->gameObject())->anchoredPosition.y, 100, 0.01);

    Lock(0);
    Lock(1);
    EXPECT_EQ(hand->GetLockedAmt(), 2);
    UIPlayerBSCardObj* kept0 = HandSlots()[0]->PlayerBSCardObj.Get();
    UIPlayerBSCardObj* kept1 = HandSlots()[1]->PlayerBSCardObj.Get();

    hand->OnPlayerRoundEndDo();
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kFolding);
    EXPECT_TRUE(hand->IsInCardAnim);
    Seconds(1.5f);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kWaiting);
    EXPECT_EQ(HandSlots()[0]->PlayerBSCardObj.Get(), kept0);
    EXPECT_EQ(HandSlots()[1]->PlayerBSCardObj.Get(), kept1);
    EXPECT_EQ(CardsInHand(), 2);
    EXPECT_EQ(hand->FoldList.size(), 3u);
    EXPECT_EQ(hand->TxtFoldCardCnt->text, "3");

    // Three free slots: the last card of the draw pile, then two of the fold pile turned over.
    hand->OnPlayerRoundStartDo();
    Seconds(2);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_EQ(HandSlots()[0]->PlayerBSCardObj.Get(), kept0);
    EXPECT_EQ(HandSlots()[1]->PlayerBSCardObj.Get(), kept1);
    EXPECT_EQ(CardsInHand(), 5);
    EXPECT_EQ(hand->FetchList.size(), 1u);
    EXPECT_TRUE(hand->FoldList.empty());
    std::set<PlayerBSCard*> seen;
    for (auto* s : HandSlots()) seen.insert(CardIn(s));
    for (auto& c : hand->FetchList) seen.insert(c.get());
    EXPECT_EQ(seen.size(), items.size());

    // A round that starts while the cards still fold draws once the fold ends.
    hand->OnPlayerRoundEndDo();
    Seconds(0.2f);
    hand->OnPlayerRoundStartDo();
    EXPECT_TRUE(hand->waitingFoldingEnd);
    Seconds(3);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_EQ(CardsInHand(), 5);
}

TEST_F(BSHandTest, EmptyPilesOrNoFreeSlotEndTheDrawInTheUsingState) {
    // No card besides the equipment: straight to using, the equipment alone on show.
    StartHand(5, 2);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_EQ(CardsInHand(), 0);
    EXPECT_TRUE(hand->WeaponSlot->PlayerBSCardObj);

    // Three cards, two of them locked in their slots: the draw finds one card in the piles for
    // three free slots and stops there.
    AddItems(3);
    hand->OnStagePlayStartInit();
    Seconds(2);
    ASSERT_EQ(CardsInHand(), 3);
    Lock(0);
    Lock(1);
    hand->OnPlayerRoundEndDo();
    Seconds(1.5f);
    ASSERT_EQ(hand->FoldList.size(), 1u);
    hand->OnPlayerRoundStartDo();
    Seconds(2);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_EQ(CardsInHand(), 3);
    EXPECT_FALSE(hand->IsInCardAnim);
    EXPECT_TRUE(hand->FetchList.empty() && hand->FoldList.empty());

    // Every slot locked with a card waiting in the pile: nothing to draw, and the hand is usable.
    sess.StageHandCardSlotAmt = 2;
    hand->OnStagePlayStartInit();
    Seconds(2);
    Lock(0);
    Lock(1);
    hand->OnPlayerRoundEndDo();
    Seconds(1.5f);
    ASSERT_EQ(hand->FetchList.size(), 1u);
    hand->OnPlayerRoundStartDo();
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    EXPECT_FALSE(hand->IsInCardAnim);
    EXPECT_EQ(hand->FetchList.size(), 1u);
}

TEST_F(BSHandTest, UsingTheSecondOfFourClosesTheGapOneCardAfterAnotherWithTheLocks) {
    const auto items = AddItems(4);
    StartHand(4, 2);
    ASSERT_EQ(CardsInHand(), 4);
    Lock(2);
    const auto slots = HandSlots();
    UIPlayerBSCardObj* third = slots[2]->PlayerBSCardObj.Get();
    UIPlayerBSCardObj* fourth = slots[3]->PlayerBSCardObj.Get();
    PlayerBSCard* used = CardIn(slots[1]);
    const float x2 = UIPosOf(third->gameObject()).x, x3 = UIPosOf(fourth->gameObject()).x;
    const float slot1X = UIPosOf(slots[1]->gameObject()).x, slot2X = UIPosOf(slots[2]->gameObject()).x;

    hand->SelectCardByBS(used);
    ASSERT_EQ(hand->CurrSelect.Get(), slots[1]->PlayerBSCardObj.Get());
    // A second click on the selected card only drops the selection.
    eng::PointerEventData click;
    hand->OnSomeCardSelect(hand->CurrSelect.Get(), click);
    EXPECT_FALSE(hand->CurrSelect);
    hand->SelectCardByBS(used);
    hand->CheckAndKillCurrCard();
    EXPECT_TRUE(hand->IsInCardAnim);
    EXPECT_EQ(std::count_if(wbs.BP->AllCards().begin(), wbs.BP->AllCards().end(),
                            [&](const auto& c) { return c.get() == used; }),
              0);

    int frame = 0, thirdStart = -1, fourthStart = -1;
    for (; frame < 120 && hand->IsInCardAnim; ++frame) {
        eng::Engine::Step();
        if (thirdStart < 0 && std::abs(UIPosOf(third->gameObject()).x - x2) > 0.01f) thirdStart = frame;
        if (fourthStart < 0 && std::abs(UIPosOf(fourth->gameObject()).x - x3) > 0.01f) fourthStart = frame;
    }
    ASSERT_GE(thirdStart, 0);
    ASSERT_GE(fourthStart, 0);
    EXPECT_NEAR((fourthStart - thirdStart) / 60.0, 0.1, 1.5 / 60);
    EXPECT_FALSE(hand->IsInCardAnim);
    EXPECT_FALSE(hand->CurrSelect);
    EXPECT_EQ(slots[1]->PlayerBSCardObj.Get(), third);
    EXPECT_EQ(slots[2]->PlayerBSCardObj.Get(), fourth);
    EXPECT_FALSE(slots[3]->PlayerBSCardObj);
    EXPECT_NEAR(UIPosOf(third->gameObject()).x, slot1X, 0.5);
    EXPECT_NEAR(UIPosOf(fourth->gameObject()).x, slot2X, 0.5);
    // The lock went left with its card.
    eng::Engine::Step();
    EXPECT_TRUE(slots[1]->IsLocked());
    EXPECT_FALSE(slots[2]->IsLocked());
    EXPECT_FALSE(slots[3]->IsLocked());
    EXPECT_EQ(hand->GetLockedAmt(), 1);
    EXPECT_EQ(hand->TxtHandCardLockAmt->text, "1");

    // An equipment card stays in its slot after use.
    hand->SelectCardByBS(wbs.EQP->EquipedWeapon.get());
    UIPlayerBSCardObj* weapon = hand->WeaponSlot->PlayerBSCardObj.Get();
    ASSERT_EQ(hand->CurrSelect.Get(), weapon);
    hand->CheckAndKillCurrCard();
    EXPECT_EQ(hand->WeaponSlot->PlayerBSCardObj.Get(), weapon);
    EXPECT_FALSE(hand->CurrSelect);
}

TEST_F(BSHandTest, AMustDrawCardComesFirstAndOnlyOnce) {
    const auto items = AddItems(6);
    stage->MustGetInFirstDraw = {items[4]};
    StartHand(1, 0);
    EXPECT_EQ(CardIn(HandSlots()[0]), items[4].get());
    EXPECT_TRUE(stage->MustGetInFirstDraw.empty());
    EXPECT_EQ(hand->FetchList.size(), 5u);
}

TEST_F(BSHandTest, NewCardsGoToTheBackpackAndOnlyNonEquipmentOntoTheDrawPile) {
    AddItems(2);
    StartHand(5, 2);
    wbs.BP->MaxGrids = 4;
    auto item = BSFactoryHelper::GenCardAuto("bs_sup_item_regen_hp_3");
    auto boots = std::make_shared<PC_EQPShoeCard>("bs_mov_plyr_standard");
    EXPECT_TRUE(hand->PutNewToFetchListAndBackpack(item));
    EXPECT_TRUE(hand->PutNewToFetchListAndBackpack(boots));
    ASSERT_EQ(hand->FetchList.size(), 1u);
    EXPECT_EQ(hand->FetchList[0], item);
    EXPECT_EQ(hand->TxtFetchCardCnt->text, "1");
    EXPECT_EQ(wbs.BP->AllCards().size(), 4u);
    // The backpack is full: an alert, nothing added.
    LogCapture log(eng::LogLevel::Log);
    EXPECT_FALSE(hand->PutNewToFetchListAndBackpack(BSFactoryHelper::GenCardAuto("bs_sup_item_regen_hp_3")));
    EXPECT_EQ(log.Count("alert_tooHeavy"), 1);
    EXPECT_EQ(wbs.BP->AllCards().size(), 4u);
    EXPECT_EQ(hand->FetchList.size(), 1u);
    // A round that starts while the hand is in use changes nothing.
    hand->OnPlayerRoundStartDo();
    EXPECT_EQ(log.Count("Curr State Not Right:CardCtrlSTUsing"), 1);
    EXPECT_EQ(State(), UIPlayCardCtrlV2::kUsing);
}

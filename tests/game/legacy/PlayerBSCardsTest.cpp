// The player's behaviour-series cards, their stores and their selection views on the small fight.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/core/GamePlayCtrl.h"
#include "LegacyFixture.h"
#include "support/CellPoint.h"
#include "support/LogCapture.h"

namespace {
class PlayerBSCardsTest : public LegacyFixture {
protected:
    ActionPreviewAreaCtrlr* Preview(PlayerBSCard& card) {
        ActionModeCtrlr* root = card.ActionModeCtrlrRT();
        return root ? root->ActionPreviewCtrl.Get() : nullptr;
    }
    ActionExecuteViewCtrlr* ExeView(PlayerBSCard& card) {
        ActionPreviewAreaCtrlr* p = Preview(card);
        return p ? p->ExecuteViewCtrlr.Get() : nullptr;
    }
    void HoverOn(Crdnt c) { map->SetHoverPos(map->GetCenterPosByCrdnt(c)); }
    // The armed slices of the shown execute view.
    std::vector<HighlightTileSlice*> Armed(PlayerBSCard& card) {
        std::vector<HighlightTileSlice*> out;
        if (ActionExecuteViewCtrlr* e = ExeView(card); e && e->ExecutableViewSlices)
            for (auto& s : *e->ExecutableViewSlices)
                if (s && s->OnExecute) out.push_back(s.Get());
        return out;
    }
};

std::shared_ptr<PlayerBSCard> WithPrice(int price) {
    auto act = std::make_shared<BSActorAct>(nullptr, nullptr);
    act->SellPrice = price;
    return std::make_shared<PC_ItemAttCard>(act, E_BSCardType::Att);
}
}  // namespace

TEST_F(PlayerBSCardsTest, PricesKindsUsesAndTheFactoriesTable) {
    // Single precision on purpose: 25 * 0.6f rounds up to 16.
    for (auto [price, player] : std::vector<std::pair<int, int>>{
             {10, 6}, {7, 5}, {1, 1}, {0, 0}, {25, 16}, {50, 31}, {100, 61}, {5, 3}}) {
        auto card = WithPrice(price);
        EXPECT_EQ(card->GetPlayerSellPrice(), player) << price;
        EXPECT_EQ(card->GetShopSellPrice(), price);
    }
    PC_ItemSupCard item(nullptr, E_BSCardType::ItemRegular);
    item.CostAmt(5);
    EXPECT_EQ(item.Amt, 0);
    item.CostAmt(1);
    EXPECT_EQ(item.Amt, 0);
    item.Amt = 3;
    item.CostAmt(2);
    EXPECT_EQ(item.Amt, 2);

    // Built from an act: the class's kind; from a key: the definition's.
    EXPECT_EQ(PC_EQPArmorCard(std::shared_ptr<BSActorAct>()).CardType, E_BSCardType::Armor);
    PC_ItemAttCard knife("bs_att_item_flyingKnife");
    EXPECT_EQ(knife.CardType, E_BSCardType::ItemRegular);
    ASSERT_TRUE(knife.BS);
    EXPECT_EQ(knife.Weight, 1);

    struct Want {
        const char* key;
        const char* cls;
        E_BSCardType kind;
    };
    for (const Want& w : {Want{"bs_att_sword_pC1eS_att1", "PC_EQPWeaponCard", E_BSCardType::Weapon},
                          Want{"bs_mov_plyr_standard", "PC_EQPShoeCard", E_BSCardType::Shoe},
                          Want{"bs_sup_eq_shield10", "PC_EQPArmorCard", E_BSCardType::Armor},
                          Want{"bs_sup_item_regen_hp_3", "PC_ItemSupCard", E_BSCardType::ItemRegular},
                          Want{"bs_att_claw_pC1eS_att2", "PC_ItemAttCard", E_BSCardType::Att}}) {
        auto card = BSFactoryHelper::GenCardAuto(w.key);
        ASSERT_TRUE(card) << w.key;
        EXPECT_STREQ(card->ClassName(), w.cls);
        EXPECT_EQ(card->CardType, w.kind);
        EXPECT_TRUE(card->BS);
    }
    // A key no row holds: a card without act, prices 0, refusing every use.
    LogCapture log(eng::LogLevel::Warning);
    auto bad = BSFactoryHelper::GenCardAuto("bs_att_nothing");
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->BS);
    EXPECT_EQ(bad->GetPlayerSellPrice(), 0);
    EXPECT_EQ(bad->GetShopSellPrice(), 0);
    EXPECT_FALSE(bad->CanUse());
    bad->OnSelectRun();
    EXPECT_EQ(log.Count("Valid Tiles are empty error!"), 1);
    bad->CleanSelectRun();
    EXPECT_FALSE(BSFactoryHelper::GenCardAuto("no_family_here"));
    // A kind a factory does not make: the support factory says nothing, the attack one logs.
    GameAPPGlobal::Conf_SupBS->DefineList.front().BSCardType = E_BSCardType::Weapon;
    const size_t before = log.lines.size();
    EXPECT_FALSE(SupBSFactory::MakeAsPlayerCard("bs_sup_item_regen_hp_3"));
    EXPECT_EQ(log.lines.size(), before);
    GameAPPGlobal::Conf_AttBS->AttEQPDefines.front().BSCardType = E_BSCardType::Armor;
    EXPECT_FALSE(AttackBSFactory::MakeAsPlayerCard("bs_att_sword_pC1eS_att1"));
    EXPECT_EQ(log.Count("Can not make player card:bs_att_sword_pC1eS_att1"), 1);
}

TEST_F(PlayerBSCardsTest, AShoeSelectsPreviewsAndRunsOnceOnItsArmedSlice) {
    FollowPointer(false);
    PC_EQPShoeCard shoe("bs_mov_plyr_standard");
    player->ActionPointCurr = 1;
    shoe.BS->CostAP = 2;
    EXPECT_TRUE(shoe.CanUse());  // the shoe asks for a point, not for the act's cost
    shoe.OnSelectRun();
    ActionModeCtrlr* root = shoe.ActionModeCtrlrRT();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->gameObject()->name(), "PC_EQPShoeCard_ActionMCtrlr");
    EXPECT_EQ(root->Excutor.Get(), player);
    ASSERT_TRUE(Preview(shoe) && Preview(shoe)->IsForPlayerUse);
    EXPECT_FALSE(Preview(shoe)->HighlighSlices.empty());
    EXPECT_TRUE(shoe.IsInPlacableArea({4, 3}));
    EXPECT_FALSE(shoe.IsInPlacableArea({3, 3}));

    // Resting on one valid cell builds the execute view once; only the hovered slice is armed.
    HoverOn({4, 3});
    Frames(1);
    ASSERT_TRUE(ExeView(shoe)->ExecutableViewSlices);
    HighlightTileSlice* first = (*ExeView(shoe)->ExecutableViewSlices).front().Get();
    Frames(20);
    EXPECT_EQ((*ExeView(shoe)->ExecutableViewSlices).front().Get(), first);
    ASSERT_EQ(Armed(shoe).size(), 1u);
    EXPECT_EQ(Armed(shoe)[0]->Info->Crdnt, (Crdnt{4, 3}));
    // A new valid cell rebuilds it; an invalid cell removes it.
    HoverOn({3, 4});
    Frames(1);
    ASSERT_TRUE(ExeView(shoe)->ExecutableViewSlices);
    EXPECT_EQ(Armed(shoe)[0]->Info->Crdnt, (Crdnt{3, 4}));
    HoverOn({3, 3});
    Frames(1);
    EXPECT_FALSE(ExeView(shoe)->ExecutableViewSlices);

    // 1 point, an act of 2: the tap is refused and the card stays selected.
    HoverOn({4, 3});
    Frames(1);
    Armed(shoe)[0]->OnExecute(Armed(shoe)[0]);
    EXPECT_FALSE(shoe.IsExecuting());
    EXPECT_TRUE(shoe.ActionModeCtrlrRT());

    // Two taps in one frame start the act once; the view goes as it starts.
    shoe.BS->CostAP = 0;
    player->ActionPointCurr = 3;
    HighlightTileSlice* armed = Armed(shoe)[0];
    auto run = armed->OnExecute;
    run(armed);
    EXPECT_TRUE(shoe.IsExecuting());
    EXPECT_FALSE(shoe.ActionModeCtrlrRT());
    run(armed);
    EXPECT_EQ(map->RunningActionModeCtrlrs().size(), 0u);
    EXPECT_TRUE(FramesUntil([&] { return !shoe.IsExecuting(); }, 900));
    EXPECT_EQ(player->Crdnt, (Crdnt{4, 3}));
}

TEST_F(PlayerBSCardsTest, ATapOnTheArmedSliceRunsTheCard) {
    FollowPointer(true);
    PC_EQPShoeCard shoe("bs_mov_plyr_standard");
    player->ActionPointCurr = 3;
    shoe.OnSelectRun();
    const eng::Vec2 at = ScreenOfCell(map, {3, 4});
    eng::Input::InjectMouseMove(at);
    Frames(2);
    ASSERT_EQ(Armed(shoe).size(), 1u);
    eng::Input::InjectMouseButton(0, true, at);
    Frames(1);
    eng::Input::InjectMouseButton(0, false, at);
    EXPECT_TRUE(shoe.IsExecuting());
    EXPECT_TRUE(FramesUntil([&] { return !shoe.IsExecuting(); }, 900));
    EXPECT_EQ(player->Crdnt, (Crdnt{3, 4}));
    eng::Display::Close();
}

TEST_F(PlayerBSCardsTest, APreviewNotForThePlayerNeverShowsAnExecuteView) {
    FollowPointer(false);
    PC_EQPShoeCard shoe("bs_mov_plyr_standard");
    shoe.OnSelectRun();
    Preview(shoe)->IsForPlayerUse = false;
    HoverOn({4, 3});
    Frames(5);
    EXPECT_FALSE(ExeView(shoe)->ExecutableViewSlices);
    shoe.CleanSelectRun();
    EXPECT_FALSE(shoe.ActionModeCtrlrRT());
    shoe.CleanSelectRun();  // never selected again: only the reference is cleared
}

TEST_F(PlayerBSCardsTest, TheBackpackSlotsAndWeightBearingSpace) {
    Backpack bp;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(bp.AddCard(WithPrice(1)));
    EXPECT_TRUE(bp.AddCard(WithPrice(1)));
    EXPECT_FALSE(bp.CanPutIn(nullptr));
    auto seventh = WithPrice(1);
    EXPECT_FALSE(bp.AddCard(seventh));
    EXPECT_EQ(bp.AllCards().size(), 6u);
    EXPECT_FALSE(bp.Delete(seventh.get()));

    Warehouse wh;
    auto w = std::make_shared<PC_EQPWeaponCard>(std::shared_ptr<BSActorAct>());
    auto it = WithPrice(1);
    auto a = std::make_shared<PC_EQPArmorCard>(std::shared_ptr<BSActorAct>());
    for (auto c : std::vector<std::shared_ptr<PlayerBSCard>>{w, it, a}) wh.AddCard(c);
    EXPECT_EQ(wh.GetAllNoneEQPCards(), PlayerBSCardList{it});
    EXPECT_EQ(wh.GetAllArmorEQPCards(), PlayerBSCardList{a});
    wh.InitOnNewSession();
    ASSERT_EQ(wh.AllCards().size(), 3u);
    EXPECT_STREQ(wh.AllCards()[2]->ClassName(), "PC_ItemAttCard");

    WeightBearingSpace wbs;
    EXPECT_EQ(wbs.GetTotalWeight(), 0);
    wbs.InitOnNewSession();
    EXPECT_EQ(wbs.GetTotalWeight(), 3);
    EXPECT_EQ(wbs.GetMaxWeight(), 99);
    auto sword = wbs.EQP->EquipedWeapon;
    ASSERT_TRUE(sword && sword->BS);
    EXPECT_FALSE(wbs.SwitchWeaponInStage(sword));
    // A full backpack's weapon switched in: still full, the old weapon last.
    auto other = std::make_shared<PC_EQPWeaponCard>("bs_att_sword_pC1eS_att1");
    ASSERT_TRUE(wbs.AddCardToBackpack(other));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(wbs.AddCardToBackpack(WithPrice(1)));
    EXPECT_FALSE(wbs.AddCardToBackpack(WithPrice(1)));
    EXPECT_TRUE(wbs.SwitchWeaponInStage(other));
    EXPECT_EQ(wbs.EQP->EquipedWeapon, other);
    ASSERT_EQ(wbs.BP->AllCards().size(), 6u);
    EXPECT_EQ(wbs.BP->AllCards().back(), sword);
    // Taken off into the full backpack: the card stays in its slot.
    EXPECT_FALSE(wbs.TakeOffShoeToBackpack());
    EXPECT_TRUE(wbs.EQP->EquipedShoe);
    // A weapon not in the full backpack cannot come in: the old one would find no place.
    EXPECT_FALSE(wbs.SwitchWeaponInStage(std::make_shared<PC_EQPWeaponCard>(std::shared_ptr<BSActorAct>())));
    EXPECT_EQ(wbs.EQP->EquipedWeapon, other);
    // No warehouse on the game controller: the weapon stays on.
    wbs.TakeOffWeaponToWarehouse();
    EXPECT_EQ(wbs.EQP->EquipedWeapon, other);
    wbs.BP->Delete(sword.get());
    EXPECT_TRUE(wbs.TakeOffArmorToBackpack());
    EXPECT_FALSE(wbs.EQP->EquipedArmor);
}

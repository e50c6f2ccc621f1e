// The equipment change in play (its panel, its cost of one action point, its button) and the
// loadout before a stage: drags between the warehouse, the backpack and the equipment slots,
// the slots that refuse to empty, the full backpack, the trash can and the backpack's grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "BSHandFixture.h"
#include "game/legacy/UIPickBeforeStageStart.h"
#include "support/LogCapture.h"

namespace {
class EqpChangeAndLoadoutTest : public BSHandFixture {
protected:
    static bool Holds(const Warehouse& w, const PlayerBSCard* c) {
        return std::any_of(w.AllCards().begin(), w.AllCards().end(), [c](const auto& x) { return x.get() == c; });
    }
};

TEST_F(EqpChangeAndLoadoutTest, AChangeCostsOnePointAndItsButtonIsOffAtNone) {
    auto claw = std::make_shared<PC_EQPWeaponCard>("bs_att_claw_pC1eS_att2");
    wbs.BP->AddCard(claw);
    auto sword = wbs.EQP->EquipedWeapon;
    sess.StageHandCardSlotAmt = 3;
    MakeHand()->OnStagePlayStartInit();
    Seconds(0.5f);
    ASSERT_EQ(State(), UIPlayCardCtrlV2::kUsing);
    UIInPlayEqpChangePanel* panel = hand->InPlayEqpChangePanel.Get();
    auto* btnGo = UI("ChangeWeaponBtn", canvas, {80, 40});
    auto* btn = btnGo->AddComponent<eng::Button>();
    btnGo->AddComponent<UIBtnChangeEQP>();
    player->ActionPointCurr = 1;
    eng::Engine::Step();
    EXPECT_TRUE(btn->interactable);

    // Outside the player's step the panel stays shut.
    hand->playerStep = false;
    EXPECT_FALSE(hand->CanOpenEQPChangePanel());
    hand->OpenEQPWeaponChangePanel();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    hand->playerStep = true;

    hand->OpenEQPWeaponChangePanel();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->TxtOpType->text, eng::Localization::Translate("ui_eqpOpChg"));
    EXPECT_FALSE(panel->EQPWeaponSlot->activeSelf());
    ASSERT_EQ(panel->PickableCardList.size(), 1u);
    UIPlayerBSCardObj* candidate = panel->PickableCardList[0]->CardObj.Get();
    eng::PointerEventData e;
    panel->OnSelect(candidate, e);
    // Hovering the choice changes nothing; leaving it keeps its outline.
    panel->OnHovering(candidate, e);
    panel->OnLeaveHover(candidate, e);
    EXPECT_FALSE(panel->CurrHover);
    EXPECT_TRUE(candidate->DetailDisp->OutlineGO->activeSelf());
    panel->ConfirmCurrSelect();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(wbs.EQP->EquipedWeapon, claw);
    EXPECT_TRUE(Holds(*wbs.BP, sword.get()));
    EXPECT_FALSE(Holds(*wbs.BP, claw.get()));
    EXPECT_EQ(player->ActionPointCurr, 0);
    EXPECT_EQ(CardIn(hand->WeaponSlot.Get()), claw.get());
    eng::Engine::Step();
    EXPECT_FALSE(btn->interactable);
    // At no point left, no panel.
    EXPECT_FALSE(hand->CanOpenEQPChangePanel());
    hand->OpenEQPWeaponChangePanel();
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    // The old weapon is now the one offered; confirming without a choice changes nothing.
    player->ActionPointCurr = 2;
    hand->OpenEQPWeaponChangePanel();
    ASSERT_EQ(panel->PickableCardList.size(), 1u);
    EXPECT_EQ(panel->PickableCardList[0]->CardObj->BasicDisp->BSCard, sword);
    panel->ConfirmCurrSelect();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(wbs.EQP->EquipedWeapon, claw);
    EXPECT_EQ(player->ActionPointCurr, 2);
    // Choosing the equipped card itself costs nothing.
    hand->OnChangeEQPCardConfirm(claw);
    EXPECT_EQ(player->ActionPointCurr, 2);

    // No armour on and none in the backpack: the empty mark and the reason; with one in the
    // backpack, the panel offers to put it on.
    wbs.EQP->EquipedArmor = nullptr;
    hand->OpenEQPArmorChangePanel();
    EXPECT_TRUE(panel->EQPArmorSlot->activeSelf());
    EXPECT_TRUE(panel->AreaCanNotOP->activeSelf());
    EXPECT_FALSE(panel->AreaCanOP->activeSelf());
    EXPECT_EQ(panel->TxtNoOPReason->text, eng::Localization::Translate("ui_noEQPCanChange"));
    panel->Cancel();
    wbs.BP->AddCard(std::make_shared<PC_EQPArmorCard>("bs_sup_eq_shield10"));
    hand->OpenEQPArmorChangePanel();
    EXPECT_TRUE(panel->AreaCanOP->activeSelf());
    EXPECT_EQ(panel->TxtOpType->text, eng::Localization::Translate("ui_eqpOpUse"));
    eng::Engine::Step();
    EXPECT_EQ(panel->EQPCardParent->childCount(), 0);
    EXPECT_NE(eng::Localization::Translate("ui_eqpOpUse"), "ui_eqpOpUse");
    EXPECT_NE(eng::Localization::Translate("ui_noEQPCanChange"), "ui_noEQPCanChange");
}

class LoadoutTest : public EqpChangeAndLoadoutTest {
protected:
    void SetUp() override {
        EqpChangeAndLoadoutTest::SetUp();
        wbs.BP->MaxGrids = 6;
        eng::GameObject* go = UI("UIPickBeforeStageStart", canvas, {1600, 900});
        go->SetActive(false);
        panel = go->AddComponent<UIPickBeforeStageStart>();
        auto list = [&](auto* ctrl, const char* name) {
            ctrl->SlotParent = UI(std::string(name) + "Slots", go, {600, 400});
            ctrl->SlotParent->template AddComponent<eng::HorizontalLayoutGroup>()->childForceExpandWidth = false;
            ctrl->CardParent = UI(std::string(name) + "Cards", go, {600, 400});
            return ctrl;
        };
        panel->WarehouseItemPickCtrl = list(UI("Warehouse", go)->AddComponent<UIWarehouseItemPickCtrl>(), "Warehouse");
        panel->PickBackpackCtrl = list(UI("Backpack", go)->AddComponent<UIPickBackpackCtrl>(), "Backpack");
        panel->PickBackpackCtrl->TxtBackpackGrids = Txt("Grids", go);
        auto* grid = UI("Grid", go, {700, 500})->AddComponent<eng::GridLayoutGroup>();
        grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        panel->PickBackpackCtrl->GridSlotGLG = grid;
        auto* eqp = list(UI("EQP", go)->AddComponent<UIEQPPickCtrl>(), "EQP");
        eqp->SlotShoe = UI("SlotShoe", go)->AddComponent<UICardEQPItemSlot>();
        eqp->SlotWeapon = UI("SlotWeapon", go)->AddComponent<UICardEQPItemSlot>();
        eqp->SlotArmor = UI("SlotArmor", go)->AddComponent<UICardEQPItemSlot>();
        panel->EQPPickCtrl = eqp;
        eng::GameObject* layerGo = UI("DragLayer", go, {1600, 900});
        layer = layerGo->AddComponent<UIPickDragLayerCtrl>();
        auto area = [&](const char* name) {
            eng::GameObject* a = UI(name, layerGo, {300, 300});
            auto* d = a->AddComponent<UIPickDragArea>();
            d->HoverGO = UI("Hover", a);
            return d;
        };
        layer->AreaWarehouse = area("AreaWarehouse");
        layer->AreaTrashCan = area("AreaTrashCan");
        layer->AreaEQPShoe = area("AreaEQPShoe");
        layer->AreaEQPWeapon = area("AreaEQPWeapon");
        layer->AreaEQPArmor = area("AreaEQPArmor");
        layer->AreaBackpack = area("AreaBackpack");
        layer->CardParent = UI("Carried", layerGo, {1600, 900});
        panel->PickDragLayerCtrl = layer;
    }

    // A drag of the card object from its list, dropped on the area (or on nothing).
    void Drag(UIPlayerBSCardObj* card, UIPickDragArea* onto) {
        eng::PointerEventData e;
        card->OnBeginDrag(e);
        e.pointerCurrentRaycast.gameObject = onto ? onto->gameObject() : nullptr;
        card->OnDrag(e);
        card->OnEndDrag(e);
        eng::Engine::Step();
    }
    UIPlayerBSCardObj* Equipped(const eng::Ref<UICardEQPItemSlot>& slot) const { return slot->CardObj.Get(); }

    UIPickBeforeStageStart* panel = nullptr;
    UIPickDragLayerCtrl* layer = nullptr;
};

TEST_F(LoadoutTest, TheShoeAndWeaponStayEquippedAndAnEquipDragSwapsWithTheWarehouse) {
    auto claw = std::make_shared<PC_EQPWeaponCard>("bs_att_claw_pC1eS_att2");
    wh.AddCard(claw);
    AddItems(2);
    auto sword = wbs.EQP->EquipedWeapon;
    panel->gameObject()->SetActive(true);
    eng::Engine::Step();
    EXPECT_FALSE(layer->gameObject()->activeSelf());
    ASSERT_EQ(panel->WarehouseItemPickCtrl->Slots.size(), 1u);
    EXPECT_EQ(panel->PickBackpackCtrl->Slots.size(), 2u);
    EXPECT_EQ(panel->PickBackpackCtrl->TxtBackpackGrids->text, "2 / 6");
    // Six cells in rows of four: eight cells, the last two marked invalid.
    eng::GameObject* grid = panel->PickBackpackCtrl->GridSlotGLG->gameObject();
    ASSERT_EQ(grid->childCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(grid->GetChild(i)->GetComponent<UIBackpackSlotDisp>()->InvalidSlotGO->activeSelf(), i >= 6) << i;

    // The weapon and the shoe dropped on the backpack: an alert each, and back in their slots.
    struct Case {
        eng::Ref<UICardEQPItemSlot> slot;
        const char* alert;
    };
    for (const Case& c : {Case{panel->EQPPickCtrl->SlotWeapon, "alert_mustEqpWeapon"},
                          Case{panel->EQPPickCtrl->SlotShoe, "alert_mustEqpShoe"}}) {
        LogCapture log(eng::LogLevel::Warning);
        UIPlayerBSCardObj* card = Equipped(c.slot);
        ASSERT_TRUE(card);
        Drag(card, layer->AreaBackpack.Get());
        EXPECT_EQ(log.Count(c.alert), 1) << c.alert;
        EXPECT_EQ(Equipped(c.slot), card);
        EXPECT_TRUE(c.slot->IsCardFollow);
        EXPECT_EQ(card->gameObject()->parent(), panel->EQPPickCtrl->CardParent.Get());
        EXPECT_TRUE(card->GetComponent<eng::CanvasGroup>()->blocksRaycasts);
        EXPECT_FALSE(layer->gameObject()->activeSelf());
    }
    EXPECT_EQ(wbs.EQP->EquipedWeapon, sword);
    EXPECT_EQ(wbs.BP->AllCards().size(), 2u);

    // A warehouse card dropped on the trash can or on nothing goes back without a change.
    for (UIPickDragArea* onto : {layer->AreaTrashCan.Get(), static_cast<UIPickDragArea*>(nullptr)}) {
        UIPlayerBSCardObj* card = panel->WarehouseItemPickCtrl->Slots[0]->CardObj.Get();
        Drag(card, onto);
        EXPECT_EQ(panel->WarehouseItemPickCtrl->Slots[0]->CardObj.Get(), card);
        EXPECT_TRUE(Holds(wh, claw.get()));
    }

    // The warehouse's weapon onto the weapon area: equipped, the sword into the warehouse.
    Drag(panel->WarehouseItemPickCtrl->Slots[0]->CardObj.Get(), layer->AreaEQPWeapon.Get());
    EXPECT_EQ(wbs.EQP->EquipedWeapon, claw);
    EXPECT_FALSE(Holds(wh, claw.get()));
    EXPECT_TRUE(Holds(wh, sword.get()));
    ASSERT_TRUE(Equipped(panel->EQPPickCtrl->SlotWeapon));
    EXPECT_EQ(Equipped(panel->EQPPickCtrl->SlotWeapon)->BasicDisp->BSCard, claw);
    ASSERT_EQ(panel->WarehouseItemPickCtrl->Slots.size(), 1u);
    EXPECT_EQ(panel->WarehouseItemPickCtrl->Slots[0]->CardObj->BasicDisp->BSCard, sword);

    // The armour may leave: to the backpack, which empties its slot.
    Drag(Equipped(panel->EQPPickCtrl->SlotArmor), layer->AreaBackpack.Get());
    EXPECT_FALSE(wbs.EQP->EquipedArmor);
    EXPECT_FALSE(Equipped(panel->EQPPickCtrl->SlotArmor));
    EXPECT_EQ(panel->PickBackpackCtrl->TxtBackpackGrids->text, "3 / 6");

    // A full backpack refuses a warehouse card with an alert, and the card stays.
    AddItems(3);
    LogCapture log(eng::LogLevel::Warning);
    UIPlayerBSCardObj* card = panel->WarehouseItemPickCtrl->Slots[0]->CardObj.Get();
    Drag(card, layer->AreaBackpack.Get());
    EXPECT_EQ(log.Count("alert_tooHeavy"), 1);
    EXPECT_TRUE(Holds(wh, sword.get()));
    EXPECT_EQ(panel->WarehouseItemPickCtrl->Slots[0]->CardObj.Get(), card);
}
}  // namespace

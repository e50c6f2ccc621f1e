/*
 * Builds the hand's UI tree and its card stores in code, so a case can drive whole rounds without
 * a scene. SetUp hooks the stores and the run state into the game and makes the canvas; a case
 * then fills the backpack, sets the slot and lock numbers in sess, calls MakeHand and starts the
 * hand itself. From there it steps the engine with Seconds and reads the result through HandSlots,
 * CardIn and State. The game reaches the stores and sess through pointers into the fixture, so
 * TearDown unhooks them before the base cleans up.
 */
#pragma once
// The second-generation hand on a canvas over the small fight: a row of the three equipment
// slots with a horizontal layout, a hand-slot template with its lock, the card layer whose first
// child marks the cards' resting height (100), the count texts and the change panel. The stores
// are the test's own weight-bearing space and warehouse; the run state gives the slot and lock
// numbers. The hand counts the round step as the player's while playerStep is set.
#include <memory>
#include <string>
#include <vector>

#include "LegacyFixture.h"
#include "engine/core/Engine.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/behaviour_series/BSCardStores.h"
#include "game/behaviour_series/PlayerBSCard.h"
#include "game/legacy/LegacyBSStores.h"
#include "game/legacy/UIHelper.h"
#include "game/legacy/UIInPlayEqpChange.h"
#include "game/legacy/UIPlayCardCtrlV2.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/run/GameSessionData.h"
#include "game/ui_fight/cards/UIPlayerCardV3.h"
#include "game/ui_fight/hand/UIPlayerCardV3Slot_PlayUI.h"
#include "support/GameCtrlTap.h"

class TestBSHand : public UIPlayCardCtrlV2 {
public:
    bool playerStep = true;

protected:
    bool IsPlayerRoundStep() const override { return playerStep; }
};

// Hands out pointers it doesn't own; both are null until SetUp points them at the fixture's
// members.
struct BSStoresTap : LegacyBSStores {
    WeightBearingSpace* wbs = nullptr;
    Warehouse* wh = nullptr;
    WeightBearingSpace* WBS() override { return wbs; }
    Warehouse* WH() override { return wh; }
};

class BSHandFixture : public LegacyFixture {
protected:
    void SetUp() override {
        LegacyFixture::SetUp();
        eng::Localization::Reload();
        eng::Localization::SetCurrentLanguage("English");
        eng::RegisterEngineComponents();
        RegisterLegacyComponents();
        wbs.InitOnNewSession();
        // Set after InitOnNewSession so that this limit is the one that stands. A case can lower
        // it later: with 4 grids and two items inside, two more cards fit and the next is refused.
        wbs.BP->MaxGrids = 10;
        stores.wbs = &wbs;
        stores.wh = &wh;
        // Use returns the stores that were active before, which TearDown puts back.
        storesBefore = LegacyBSStores::Use(&stores);
        // The lambda gives the address of sess, not a copy, so a case may change the slot number
        // and start the hand again with it.
        TestGameCtrl().GetSessionData = [this] { return &sess; };
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>()->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
        eng::RectTransform::Of(canvas)->sizeDelta = {1600, 900};
        player->ActionPointCurr = 2;
    }
    void TearDown() override {
        TestGameCtrl().GetSessionData = {};
        LegacyBSStores::Use(storesBefore);
        LegacyFixture::TearDown();
    }

    eng::GameObject* UI(const std::string& name, eng::GameObject* parent, eng::Vec2 size = {150, 210}) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        eng::RectTransform::Of(go)->sizeDelta = size;
        return go;
    }
    eng::Text* Txt(const std::string& name, eng::GameObject* parent) {
        return UI(name, parent, {200, 30})->AddComponent<eng::Text>();
    }

    // The hand with its slots, counts and change panel; OnStagePlayStartInit is left to the case.
    TestBSHand* MakeHand() {
        eng::GameObject* go = UI("Hand", canvas, {1600, 400});
        hand = go->AddComponent<TestBSHand>();
        eng::GameObject* row = UI("SlotRow", go, {1600, 220});
        auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
        // Without forced expansion the row's spare width isn't shared out among the slots.
        layout->childForceExpandWidth = false;
        layout->spacing = 20;
        auto eqpSlot = [&](const char* name, E_BSCardType kind) {
            eng::GameObject* s = UI(name, row);
            auto* slot = s->AddComponent<UIPlayCardSlotEQP>();
            slot->EQPCardType = kind;
            slot->NoEqpDispGO = UI("NoEqp", s);
            return slot;
        };
        hand->ShoeSlot = eqpSlot("ShoeSlot", E_BSCardType::Shoe);
        hand->WeaponSlot = eqpSlot("WeaponSlot", E_BSCardType::Weapon);
        hand->ArmorSlot = eqpSlot("ArmorSlot", E_BSCardType::Armor);
        // The template hangs under the hand, not in the slot row, and is switched off, so it takes
        // no place in the layout.
        eng::GameObject* tmplt = UI("HandSlotTmplt", go);
        tmplt->SetActive(false);
        auto* handSlot = tmplt->AddComponent<UIPlayCardSlotHandCard>();
        // No field here points to the two children, so keep their names and order, and make them
        // before the lock component is added.
        eng::GameObject* lock = UI("Lock", tmplt, {40, 40});
        UI("Locked", lock, {40, 40});
        UI("Unlocked", lock, {40, 40});
        handSlot->CardLock = lock->AddComponent<UIPlayHandCardLock>();
        hand->HandCardSlotTmplt = handSlot;
        hand->CardsParent = UI("Cards", go, {1600, 400});
        // Must be made before any card joins this layer, or it would no longer be the first child.
        eng::RectTransform::Of(UI("RestMark", hand->CardsParent.Get(), {1, 1}))->anchoredPosition = {0, 100};
        hand->TxtFetchCardCnt = Txt("FetchCnt", go);
        hand->TxtFoldCardCnt = Txt("FoldCnt", go);
        hand->TxtHandCardLockAmt = Txt("LocksLeft", go);
        hand->InPlayEqpChangePanel = MakeChangePanel();
        return hand;
    }

    UIInPlayEqpChangePanel* MakeChangePanel() {
        eng::GameObject* go = UI("EqpChangePanel", canvas, {1200, 600});
        auto* p = go->AddComponent<UIInPlayEqpChangePanel>();
        p->EQPShoesSlot = UI("NoShoe", go);
        p->EQPWeaponSlot = UI("NoWeapon", go);
        p->EQPArmorSlot = UI("NoArmor", go);
        p->EQPCardParent = UI("Equipped", go);
        p->AreaCanOP = UI("CanOP", go, {1000, 300});
        p->CardSlotsParent = UI("Slots", p->AreaCanOP.Get(), {1000, 300});
        p->CardSlotsParent->AddComponent<eng::HorizontalLayoutGroup>()->childForceExpandWidth = false;
        p->CardParent = UI("Cards", go, {1000, 300});
        p->AreaCanNotOP = UI("CanNotOP", go, {1000, 300});
        p->TxtOpType = Txt("OpType", go);
        // The reason text sits inside the CanNotOP area and so shows and hides with it.
        p->TxtNoOPReason = Txt("NoOPReason", p->AreaCanNotOP.Get());
        go->SetActive(false);
        return p;
    }

    // Counted non-equipment cards into the backpack.
    std::vector<std::shared_ptr<PlayerBSCard>> AddItems(int n) {
        // Every item has the same key but is its own object, so cases can tell them apart by
        // pointer. Keep the total within MaxGrids.
        std::vector<std::shared_ptr<PlayerBSCard>> out;
        for (int i = 0; i < n; ++i) {
            auto c = BSFactoryHelper::GenCardAuto("bs_sup_item_regen_hp_3");
            wbs.BP->AddCard(c);
            out.push_back(c);
        }
        return out;
    }

    void Seconds(float s) {
        // Counts each engine step as 1/60 s without waiting on a clock: 0.2 s is about 12 steps,
        // which stops a fold halfway.
        for (float t = 0; t < s; t += 1.0f / 60) eng::Engine::Step();
    }

    std::vector<UIPlayCardSlotHandCard*> HandSlots() const { return hand->GetAllHandCardSlots(false); }
    // Gives null for a null slot, an empty one or a card object without its display. The pointer
    // is only borrowed.
    static PlayerBSCard* CardIn(const UIPlayCardSlot* s) {
        return s && s->PlayerBSCardObj && s->PlayerBSCardObj->BasicDisp ? s->PlayerBSCardObj->BasicDisp->BSCard.get()
                                                                         : nullptr;
    }
    // Empty until the hand has its state machine.
    std::string State() const { return hand->FSM ? hand->FSM->GetCurrentStateName() : std::string(); }

    WeightBearingSpace wbs;
    Warehouse wh;
    BSStoresTap stores;
    LegacyBSStores* storesBefore = nullptr;
    GameSessionData sess;
    eng::GameObject* canvas = nullptr;
    // Null until MakeHand, so HandSlots and State need that call first.
    TestBSHand* hand = nullptr;
};

// The drag-and-drop shop on a run, from its template: buying against the run's money and the
// backpack's room, selling after the confirm, the renewal prices, and what it holds off while
// it is open.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "game/legacy/OlderCardScreensFixture.h"
#include "game/legacy/StepNodes.h"
#include "game/legacy/UIPlayerBSCardObj.h"
#include "game/legacy/UIShopPanel.h"
#include "game/run/GameSessionData.h"
#include "game/run/PathMapCtrl.h"
#include "game/ui_kit/UIGameCanvas.h"
#include "support/SoundTap.h"

namespace {
// Drives the shop panel, instantiated from its prefab, by feeding pointer drags to its card
// objects and then comparing three places that must agree: the session's money, the stores' card
// lists and the card objects on screen. SetUp leaves the panel in shop and an empty shop node in
// node; a test fills the node and shows the panel through Open, then moves cards with Drag. Open
// has to come before Drag, which takes the first card object of a list. What a drop means is
// decided only by the object placed in the event's raycast result.
class DragDropShopTest : public OlderCardScreensTest {
protected:
    void SetUp() override {
        OlderCardScreensTest::SetUp();
        UIGameCanvas* canvas = UIGameCanvas::Existing();
        eng::GameObject* go =
            eng::Templates::Instantiate("Prefabs/UI/UIDragDropShopPanel", canvas ? canvas->gameObject() : nullptr);
        ASSERT_NE(go, nullptr);
        shop = go->GetComponent<UIShopPanel>();
        ASSERT_NE(shop, nullptr);
        node = std::make_shared<SNShop>();
        // GetInventory() is read as an optional, so an empty list is a value of its own and
        // differs from having no inventory.
        node->CardInventoryThisStepNode = PlayerBSCardList{};
    }
    // Replaces the node's whole stock, so a test can open the shop again with other cards. The
    // ASSERT at the end leaves only this helper, not the test that called it.
    void Open(std::vector<std::shared_ptr<PlayerBSCard>> stock) {
        node->CardInventoryThisStepNode = std::move(stock);
        shop->SetShopNodeAndShow(node, false);
        ASSERT_TRUE(shop->gameObject()->activeSelf());
    }
    // A drag of the list's first card object dropped on the layer's area (none: on no area).
    using Area = eng::Ref<UIPickDragArea> UIShopDragLayerCtrl::*;
    // The area is a pointer to a member of the drag layer, so a test can name one without fetching
    // the layer, and a null one stands for a drop outside every area. An empty list ends the
    // helper at its first line, before the first element is read.
    void Drag(UICardPickContainer* from, Area onto) {
        ASSERT_FALSE(CardObjsOf(*from).empty());
        UIPlayerBSCardObj* obj = CardObjsOf(*from)[0];
        eng::PointerEventData e;
        obj->OnBeginDragOut(obj, e);
        // Set after the drag has begun, so the begin handler sees no target; the same event then
        // carries the target through the move and the drop.
        e.pointerCurrentRaycast.gameObject = onto ? (Layer()->*onto)->gameObject() : nullptr;
        obj->OnDragOut(obj, e);
        obj->OnEndDragOut(obj, e);
    }
    UIShopDragLayerCtrl* Layer() const { return shop->PickDragLayerCtrl.Get(); }
    UICardPickContainer* ShopList() const { return shop->ShopItemPickCtrl.Get(); }
    UICardPickContainer* Backpack() const { return shop->PickBackpackCtrl.Get(); }
    UICardPickContainer* Warehouse() const { return shop->WarehouseItemPickCtrl.Get(); }
    int CardsShownUnder(eng::GameObject* parent) const {
        return static_cast<int>(parent->GetComponentsInChildren<UIPlayerBSCardObj>(true).size());
    }

    UIShopPanel* shop = nullptr;
    std::shared_ptr<SNShop> node;
};
}  // namespace

// Each row offers one card priced 50. With 40 the price can't be met; with 60 the purchase leaves
// 10. Five cards in the backpack leave room for the sixth, while six leave none. The last row
// fails on both counts and expects both alerts, so the room check must not hide the money check.
TEST_F(DragDropShopTest, ABuyPaysTheShopPriceOnlyWhenTheMoneyAndTheRoomAllowIt) {
    struct Case {
        int money;
        int backpackCards;
        bool toBackpack;
        std::vector<const char*> alerts;
        bool bought;
    } cases[] = {
        {40, 0, false, {"alert_notEnoughMoney"}, false},
        {60, 0, false, {}, true},
        {60, 5, true, {}, true},
        {40, 6, true, {"alert_tooHeavy", "alert_notEnoughMoney"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, " << c.backpackCards << " in the backpack");
        // Alerts left by the previous row would be counted again by AlertsShown. They are
        // destroyed immediately because the loop itself steps no frame that would carry out a
        // deferred destroy.
        for (UIAlert* a : eng::SceneManager::FindObjectsOfType<UIAlert>()) eng::DestroyImmediate(a->gameObject());
        // The leading :: is needed: inside the fixture, Warehouse and Backpack name its accessor
        // methods, which hide the types. Fresh stores also let each row count its cards from zero.
        wh = ::Warehouse();
        wbs.BP = std::make_unique<::Backpack>();
        FillBackpack(c.backpackCards);
        Sess()->Money = c.money;
        auto card = Card(kShield, 50);
        Open({card});
        ASSERT_EQ(CardObjsOf(*ShopList()).size(), 1u);
        EXPECT_EQ(shop->TxtTotalMoney->text, std::to_string(c.money));

        std::vector<std::string> sounds;
        // Tapped only after Open, because opening plays a sound of its own and a refused purchase
        // must end with the list empty.
        SoundTap tap(sounds);
        LogCapture log(eng::LogLevel::Warning);
        eng::PointerEventData e;
        UIPlayerBSCardObj* obj = CardObjsOf(*ShopList())[0];
        // The drag is spelled out here instead of using Drag, since the areas on offer can be
        // looked at only between its begin and its end.
        obj->OnBeginDragOut(obj, e);
        EXPECT_FALSE(Layer()->AreaShop->gameObject()->activeSelf()) << "a shop card never targets the shop";
        EXPECT_TRUE(Layer()->AreaWarehouse->gameObject()->activeSelf());
        UIPickDragArea* onto = c.toBackpack ? Layer()->AreaBackpack.Get() : Layer()->AreaWarehouse.Get();
        e.pointerCurrentRaycast.gameObject = onto->gameObject();
        obj->OnEndDragOut(obj, e);

        std::vector<int> shown;
        for (const char* key : c.alerts) shown.push_back(AlertsShown(key, log));
        // One count for each expected key: the last row compares {1, 1}, so an alert raised twice
        // fails as well as a missing one.
        EXPECT_EQ(shown, std::vector<int>(c.alerts.size(), 1));
        UICardPickContainer* target = c.toBackpack ? Backpack() : Warehouse();
        // The warehouse was just replaced and starts at 0; the backpack starts with the row's own
        // cards, so the third row goes from 5 to 6.
        const size_t before = c.toBackpack ? c.backpackCards : 0;
        if (c.bought) {
            EXPECT_EQ(Sess()->Money, c.money - 50);
            EXPECT_EQ(shop->TxtTotalMoney->text, std::to_string(c.money - 50));
            EXPECT_TRUE(node->GetInventory()->empty()) << "handed over";
            EXPECT_TRUE(CardObjsOf(*ShopList()).empty());
            EXPECT_EQ(CardObjsOf(*target).size(), before + 1);
            const PlayerBSCardList& store = c.toBackpack ? wbs.BP->AllCards() : wh.AllCards();
            // Compares shared pointers, so the very card that was on sale must now be last in the
            // store; an equal copy would fail.
            EXPECT_EQ(store.back(), card);
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UI/Shop/BuyOK"), 1);
        } else {
            EXPECT_EQ(Sess()->Money, c.money);
            EXPECT_EQ(node->GetInventory()->size(), 1u);
            ASSERT_EQ(CardObjsOf(*ShopList()).size(), 1u) << "the card returns to the shop";
            EXPECT_TRUE(ShopList()->GetSlotByCardObj(CardObjsOf(*ShopList())[0])->IsCardFollow);
            EXPECT_EQ(CardObjsOf(*target).size(), before);
            EXPECT_TRUE(sounds.empty());
        }
        EXPECT_FALSE(Layer()->gameObject()->activeSelf());
        shop->ClosePanel();
    }
}

// Uses a card priced 15 that sells for 9, starting from 20 money, so exactly one paid sale gives
// 29. Each step before the real sale must leave 20, and each confirm after it must leave 29.
TEST_F(DragDropShopTest, ASaleConfirmsTheSellPriceAndPaysOnlyForACardThatLeftTheBackpack) {
    auto herb = Card(kHerb, 15);
    wbs.BP->AddCard(herb);
    Sess()->Money = 20;
    Open({Card(kShield, 50)});
    ASSERT_EQ(CardObjsOf(*Backpack()).size(), 1u);
    UIConfirmSellCard* confirm = shop->ConfirmSellCard.Get();
    ASSERT_NE(confirm, nullptr);

    Drag(Backpack(), &UIShopDragLayerCtrl::AreaShop);
    EXPECT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->TxtPrice->text, "9");
    EXPECT_EQ(CardObjsOf(*Backpack()).size(), 1u) << "back in the backpack until confirmed";
    EXPECT_EQ(wbs.BP->AllCards().size(), 1u);
    confirm->Cancel();
    EXPECT_EQ(Sess()->Money, 20);
    EXPECT_EQ(wbs.BP->AllCards().size(), 1u);

    // A shop card dragged while the confirm waits becomes the dragged card: confirming then
    // removes nothing from the player's lists, so nothing is paid.
    Drag(Backpack(), &UIShopDragLayerCtrl::AreaShop);
    // Dropped on no area, so nothing is bought and the shield stays in the shop; what matters is
    // that it has replaced the herb as the dragged card.
    Drag(ShopList(), nullptr);
    confirm->Confirm();
    EXPECT_EQ(Sess()->Money, 20);
    EXPECT_EQ(wbs.BP->AllCards().size(), 1u);
    EXPECT_EQ(CardObjsOf(*ShopList()).size(), 1u);

    // Shown again, the confirm holds one card object, not two.
    Drag(Backpack(), &UIShopDragLayerCtrl::AreaShop);
    Drag(Backpack(), &UIShopDragLayerCtrl::AreaShop);
    EXPECT_EQ(CardsShownUnder(confirm->CardParent.Get()), 1);
    confirm->Confirm();
    EXPECT_EQ(Sess()->Money, 29);
    EXPECT_EQ(shop->TxtTotalMoney->text, "29");
    EXPECT_TRUE(wbs.BP->AllCards().empty());
    EXPECT_TRUE(CardObjsOf(*Backpack()).empty());
    // No frame has passed since the sale, so this confirm is stopped by the herb's absence from
    // the player's lists and not by a missing card object.
    confirm->Confirm();
    EXPECT_EQ(Sess()->Money, 29) << "the card has left: confirming again pays nothing";
    // The frame lets the sold card object go, which leads the next confirm into its other refusal,
    // the one that logs an error.
    eng::Engine::Step();
    {
        LogCapture log(eng::LogLevel::Error);
        confirm->Confirm();
        EXPECT_EQ(log.Count("Bad bscard!"), 1) << "the sold card object is gone";
    }
    EXPECT_EQ(Sess()->Money, 29) << "no second payment";
}

TEST_F(DragDropShopTest, RenewalPricesFollowTheListAndStayAtTheLastOne) {
    Open({});
    ASSERT_EQ(shop->RefreshItemPrices, (std::vector<int>{10, 20, 40}));
    EXPECT_FALSE(shop->RefreshItemsGO->activeSelf()) << "hidden whenever the panel opens";
    const int expected[] = {10, 20, 40, 40, 40};
    for (int times = 0; times < 5; ++times) {
        // The last round jumps to 9 renewals, far past the three prices, to show that the final
        // price holds at any distance from the end of the list.
        Sess()->ShopRefreshTimes = times == 4 ? 9 : times;
        EXPECT_EQ(shop->GetRefreshItemPrice(), expected[times]) << "after " << Sess()->ShopRefreshTimes;
    }

    Sess()->ShopRefreshTimes = 0;
    // The first renewal costs 10: with 5 neither the count nor the stock moves, with 25 the money
    // drops to 15, the count becomes 1 and the next price is 20.
    Sess()->Money = 5;
    shop->RefreshItems();
    EXPECT_EQ(Sess()->ShopRefreshTimes, 0) << "cannot pay: nothing";
    EXPECT_TRUE(node->GetInventory()->empty());
    Sess()->Money = 25;
    shop->RefreshItems();
    EXPECT_EQ(Sess()->Money, 15);
    EXPECT_EQ(Sess()->ShopRefreshTimes, 1);
    ASSERT_TRUE(node->GetInventory().has_value());
    EXPECT_EQ(node->GetInventory()->size(), 4u) << "the phase's Businessman roll picks four cards";
    EXPECT_EQ(CardObjsOf(*ShopList()).size(), 4u);
    EXPECT_EQ(shop->GetRefreshItemPrice(), 20);
}

TEST_F(DragDropShopTest, OpenTheShopHoldsTheEarlierMapStillAndPricesItsSlots) {
    auto* map = eng::GameObject::Create("EarlierMap")->AddComponent<PathMapCtrl>();
    // Starts as true so that the false seen after opening, and the true seen after closing, can
    // only come from the shop.
    map->canOpMove = true;
    Run()->PathMap = map;
    wbs.BP->AddCard(Card(kHerb, 15));
    std::vector<std::string> sounds;
    SoundTap tap(sounds);
    Open({Card(kShield, 50)});
    EXPECT_FALSE(map->canOpMove);
    EXPECT_EQ(sounds, std::vector<std::string>{"NPC/CardShop/Enter"});
    EXPECT_TRUE(shop->EntryBackpackGO->activeSelf());
    // The two lists use different slot types, and that is where the prices part: the shop's slot
    // shows the full 50, the player's slot shows the 9 a sale would pay. Both casts are checked
    // before either is used.
    auto* sold = dynamic_cast<UITradeShopCardItemSlot*>(ShopList()->Slots[0].Get());
    auto* mine = dynamic_cast<UITradePlayerCardItemSlot*>(Backpack()->Slots[0].Get());
    ASSERT_TRUE(sold && mine);
    EXPECT_EQ(sold->TxtPrice->text, "50");
    EXPECT_EQ(mine->TxtPrice->text, "9");
    // Dropped on no area, the card returns without a change.
    Drag(Backpack(), nullptr);
    EXPECT_FALSE(shop->ConfirmSellCard->gameObject()->activeSelf());
    EXPECT_EQ(CardObjsOf(*Backpack()).size(), 1u);
    shop->ClosePanel();
    EXPECT_TRUE(map->canOpMove);

    // Called directly because Open always passes false; true is the variant shown before a fight,
    // which hides the backpack entry and names the panel to return to.
    shop->SetShopNodeAndShow(node, true);
    EXPECT_FALSE(shop->EntryBackpackGO->activeSelf()) << "before a fight";
    EXPECT_EQ(shop->onDisabledReturnTo, "UIPanelGamePlay");
    // The run holds a plain pointer to a map that belongs to this test's scene, so it is cleared
    // before the fixture is torn down.
    Run()->PathMap = nullptr;
}

#pragma once
// The drag-and-drop shop of behaviour-series cards: a card dragged from the shop's list into the
// warehouse or the backpack is bought at its shop price; a card of the warehouse or the backpack
// dropped on the shop is sold, after a confirm, at the player's sell price. Its stock is a shop
// node's inventory; nothing in a run opens it with one (SNShop opens the live store by name).
#include <functional>
#include <memory>
#include <vector>

#include "game/legacy/UIPickBeforeStageStart.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class SNShop;

// The card objects of a list's slots, in order.
std::vector<UIPlayerBSCardObj*> CardObjsOf(const UICardPickContainer& list);

// The shop node's inventory as a list; it hands cards over and takes none.
class UIShopItemPickCtrl : public UICardPickContainer {
public:
    std::shared_ptr<SNShop> ShopNodeData;

    std::vector<CardPtr> GetAllCards() override;
    bool DeleteCard(UIPlayerBSCardObj* cardObj) override;
    bool CanTakeOut(UIPlayerBSCardObj*) override { return true; }
    bool CanPutIn(const CardPtr&) override { return true; }
    CardPtr PutInCard(CardPtr) override { return nullptr; }
};

// The loadout's drag layer with a shop area; the trash can and the equipment areas stay unset.
class UIShopDragLayerCtrl : public UIPickDragLayerCtrl {
public:
    eng::Ref<UIPickDragArea> AreaShop;

    // Parts not set are found by child name: AreaShop, AreaWarehouse, AreaBackpack, Cards.
    void Awake() override;
    void ShowDragFromShop(UIPlayerBSCardObj* card);
    void ShowDragFromWarehouse(UIPlayerBSCardObj* card);
    void ShowDragFromBackpack(UIPlayerBSCardObj* card);

private:
    void ShowDragFrom(UIPickDragArea* start, UIPlayerBSCardObj* card);
};

class UIConfirmSellCard : public eng::Component {
public:
    eng::Ref<eng::GameObject> CardParent;
    eng::Ref<eng::Text> TxtPrice;
    std::function<void()> OnConfirm;
    eng::Ref<UIPlayerBSCardObj> shownCardObj;

    // Parts by child name: CardParent, TxtPrice, BtnConfirm, BtnCancel.
    void Awake() override;
    // The card object shown before is cleared first.
    void ShowConfirm(const std::shared_ptr<PlayerBSCard>& card);
    void Cancel();
    void Confirm();
};

class UITradeShopCardItemSlot : public UICardItemSlot {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/UITradeShopCardItemSlot";
    eng::Ref<eng::Text> TxtPrice;
    void Awake() override;
    void SetCardGO(UIPlayerBSCardObj* cardObj) override;
};

class UITradePlayerCardItemSlot : public UICardItemSlot {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/UITradePlayerCardItemSlot";
    eng::Ref<eng::Text> TxtPrice;
    void Awake() override;
    void SetCardGO(UIPlayerBSCardObj* cardObj) override;
};

class UIShopPanel : public UIPanel {
public:
    eng::Ref<UIShopItemPickCtrl> ShopItemPickCtrl;
    eng::Ref<UIWarehouseItemPickCtrl> WarehouseItemPickCtrl;
    eng::Ref<UIPickBackpackCtrl> PickBackpackCtrl;
    eng::Ref<UIShopDragLayerCtrl> PickDragLayerCtrl;
    eng::Ref<UIConfirmSellCard> ConfirmSellCard;
    eng::Ref<eng::Text> TxtTotalMoney;
    eng::Ref<eng::GameObject> EntryBackpackGO, RefreshItemsGO;
    eng::Ref<eng::Text> RefreshPrice;
    eng::Ref<eng::GameObject> RefreshBtn;
    std::vector<int> RefreshItemPrices;
    eng::Ref<UIPlayerBSCardObj> currDragingCard;

    // Before a fight the loadout button is hidden and closing returns to the fight screen. The
    // live store's panel carries this panel's name, so the panel opens its own object.
    void SetShopNodeAndShow(std::shared_ptr<SNShop> shopNode, bool isBeforeFight);
    void SwitchToPickBackpackPanel();
    void RefreshMoney();
    void RefreshItemRefPrice();
    // The price of the next renewal; the last price for every renewal past the list, 0 without one.
    int GetRefreshItemPrice() const;
    // Nothing when the run cannot pay.
    void RefreshItems();

    void OnBeginDragBaseDo(UIPlayerBSCardObj* card);
    void OnShopCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void OnWarehouseCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void OnBackpackCardBeginDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void OnCardDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void OnCardEndDrag(UIPlayerBSCardObj* card, eng::PointerEventData& eventData);
    void BindAllShopItemDragDeal();
    void BindAllWarehouseItemDragDeal();
    void BindAllBackpackItemDragDeal();
    void OpenSellConfirm();
    // Pays the sell price only when the card left its list.
    void ConfirmSell();

    // Parts not set are found by child name: ShopList, WarehouseList, BackpackList (each with
    // Slots, Cards, Detail and its count text; the player's lists price their slots), DragLayer,
    // ConfirmSell, TxtTotalMoney, EntryBackpack, RefreshItems (RefreshPrice, RefreshBtn).
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveParts();
    // The list a drop area stands for, none for another area.
    UICardPickContainer* ListOf(const UIPickDragArea* area) const;
    void BindDragDeal(UICardPickContainer* list,
                      void (UIShopPanel::*begin)(UIPlayerBSCardObj*, eng::PointerEventData&));
    void BindAll();
    void SetListsScrollable(bool canScroll);
};

void RegisterShopPanelComponents();

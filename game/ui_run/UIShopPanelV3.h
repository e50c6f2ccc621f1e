#pragma once
// The card store "UIShopPanel" (the canvas's ShopPanel) and the pieces the artifact and item shop
// shares with it: the store's alerts and confirmations, the current store node, and the
// shopkeeper chat rule. The card store sells its node's cards (the node fills the card area when
// entered), three items drawn anew at every opening (no premium, no discount), one paid removal
// of a deck card and, with a talent, a paid refresh of the cards. All lasting state lives on the
// node (PMN_CardStore); the panel is reused for every card store. Closing the panel ends the
// node's visit through its disable handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/persistence/GameProfileData.h"
#include "game/run/PathMapV3NodeData.h"
#include "game/ui_fight/cards/UIItemV3.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class CardV3Define;
class ItemsV3Define;
class PMN_CardStore;
class PMN_StoreBase;

namespace ShopUI {
// The map's current node; null outside a run.
PathMapV3NodeData* CurrNode();
// The current node when it is of that kind, else null.
template <class Kind>
Kind* CurrNodeAs() {
    return dynamic_cast<Kind*>(CurrNode());
}
int Money();
// The store alert: input blocked, 1 s, fading in 0.1 s and out 0.2 s; the text is a key.
void Alert(const std::string& key);
// A confirmation with a confirm action only; the text is shown as it stands.
void Confirm(const std::string& text, std::function<void()> onConfirm);
void PlaySound(const char* path);
// Both texts get the price; the first shows when the money covers it, the second when not.
void ShowPrice(eng::Text* canBuy, eng::Text* canNotBuy, int price);
// The leave of a store screen: after a purchase "tip_leaveShopSetVisited", then the node is set
// to become visited and the panel closes; else with "la_noPriceIncrease" the panel closes at once;
// else "tip_leaveShopPremium", then it closes and the node stays open.
void AskToLeave(UIPanel& panel, PMN_StoreBase& node);
// The node set to become visited when it finishes, and the panel closed.
void SetVisitedFinishAndClose(UIPanel& panel, PathMapV3NodeData* node);
// The disable handler's end of the visit: the node that opened the panel leaves, once, while its
// visit is still open; then the click sound, unless told not to.
void EndVisitOf(PathMapV3NodeData*& openedBy, bool withClickSound = true);
// A change the screen made to the run (a purchase, a paid refresh or removal, an upgrade, a rest,
// the leave) stored at once with the node as it now is, so a kill after it neither loses nor
// repeats it.
void SaveVisitChange();
// The row's slots hidden at once (no click reaches them) and gone at the end of the frame.
void ClearRow(eng::GameObject* row);
// While a run's map exists it takes no moves.
void HoldMapStill();
// A paid refresh: "alert_notEnoughMoney" when the money is short, else the question
// "ui_confirm_shopRefresh" with its {{cost}} and {{thing}} (a key) filled, then onConfirm.
void AskToRefresh(int cost, const std::string& thingKey, std::function<void()> onConfirm);
// "ui_shop_premium : P%", or with the node-count breakdown when the nodes make it all.
std::string PremiumText(int premium, int nodePassed, int incTimes);
// The shopkeeper chat: this profile's next bunch of keyBase, or empty (see the rule in the .cpp).
std::string GetNextChatKey(const std::string& keyBase, GameProfileData::ESaveKeys idxKey);
// The chat button is hidden on a store of that kind visited more than once, else shown exactly
// when there is a key; a tap plays the bunch and counts it.
void RefreshChatBtn(eng::GameObject* btn, const std::string& keyBase, GameProfileData::ESaveKeys idxKey,
                    bool visitedMoreThanOnce);
void Chat(eng::GameObject* btn, const std::string& keyBase, GameProfileData::ESaveKeys idxKey);
}  // namespace ShopUI

// The money display; refreshed by the "MoneyChanged" event for as long as it lives.
class UIPlayerThingsOnShop : public eng::Component {
public:
    eng::Ref<eng::Text> TxtMoneyAmt;
    void Awake() override;
    void OnDestroy() override;
    void RefreshAll() { RefreshPlayerMoney(); }
    void RefreshPlayerMoney();
};

// Hovered, shows what the premium is in the shared item tip.
class ShopPremiumTipArea : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    eng::Ref<eng::GameObject> BelongPanelRoot;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
};

class UIShopCardV3Slot : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    eng::Ref<eng::Text> Price, PriceCanNotBuy;
    eng::Ref<eng::GameObject> CardParent, CardsBaseDisp, CardsFullDisp;
    eng::Ref<eng::GameObject> CardCanSellGO, SoldOutDispGO, GODiscount, BtnBuy;
    eng::Ref<eng::Text> TxtDiscount;
    int DiscountPercentOff = 0;
    CardPtr Card;

    // Shows the card on sale at its price.
    void SetCard(const CardPtr& card);
    // 0 without a card.
    int GetCardPrice() const;
    void RefreshPriceTip();
    void ShowAsSold();
    void SellThisCardToPlayer();
};

class UIShopCardArea : public eng::Component {
public:
    using CardPtr = std::shared_ptr<CardV3Define>;
    std::vector<eng::Ref<UIShopCardV3Slot>> CardSlots;
    eng::Ref<eng::GameObject> SlotParent;
    int discountAtIdx = -1;
    int discountOffPercent = -1;
    // Makes one slot under the parent (the screen's slot template).
    std::function<UIShopCardV3Slot*(eng::GameObject* parent)> MakeSlot;

    void SetDiscountAt(int idx, int offPercent) {
        discountAtIdx = idx;
        discountOffPercent = offPercent;
    }
    // Empty entries are sold places.
    void GenerateCardsToSell(const std::vector<CardPtr>& cardDefines);
    void RefreshAllPriceTip();
};

class UIShopItemV3Slot : public UIItemV3Slot {
public:
    eng::Ref<eng::Text> TxtTitle, TxtPrice;
    eng::Ref<eng::GameObject> SellingGO, SoldOutGO;

    void RefreshDisp() override;
    void RefreshPriceTip();
    int GetPrice() const;
    void OnThisItemInSlotClicked();
    void TakeItem();
    // Its place in the row.
    size_t IndexInRow = 0;
};

class UIShopItemArea : public eng::Component {
public:
    int ItemAmount = 3;
    eng::Ref<eng::GameObject> SlotParent;
    std::function<UIShopItemV3Slot*(eng::GameObject* parent)> MakeSlot;

    // The row named by kept ("" a taken place; a key no item has reads as taken, with one line);
    // while kept is empty or null, a fresh draw, written into kept.
    void GenerateItemsToSell(std::vector<std::string>* kept = nullptr);
    void RefreshAllPriceTip();
    std::vector<UIShopItemV3Slot*> Slots() const;
};

class UIShopPanelV3 : public UIPanel {
public:
    eng::Ref<UIPlayerThingsOnShop> PlayerThingsOnShop;
    eng::Ref<UIShopCardArea> ShopCardArea;
    eng::Ref<UIShopItemArea> ShopItemArea;
    eng::Ref<eng::Text> TxtCardRemovePrice, TxtCardRemovePriceCanNotBuy;
    eng::Ref<eng::GameObject> GOPremium;
    eng::Ref<eng::Text> TxtPremium;
    int CardRmvPriceInit = 100;
    int CardRmvPriceIncrease = 50;
    int CardRefreshPriceInit = 60;
    int CardRefreshPriceIncrease = 30;
    eng::Ref<eng::GameObject> GOBtnRefresh;
    eng::Ref<eng::Text> TxtRefreshPrice, TxtRefreshPriceCanNotBuy;
    eng::Ref<eng::GameObject> GOChatBtn;
    std::string keyBase = "Chat_CardShop_";
    GameProfileData::ESaveKeys chatIdxSaveKey = GameProfileData::ESaveKeys::ChatIdxCardShop;

    void OnEnable() override;
    void OnDisable() override;
    void ClosePanel() override;
    void Update() override;

    // Bound to the controls.
    void CheckAndRemoveCard();
    void TryToRefreshCards();
    void OpenCardV3Backpack();
    void Chat();

    int GetPriceIncPercent() const;
    int GetRemovePrice() const;
    int GetRefreshPrice() const;
    void RefreshRemovePrice();
    void RefreshPremium();
    void RefreshRefreshPrice();
    void RefreshChatBtn();
    void RefreshAllPriceAndTip();
    void CostMoneyToRemove();
    void DoRefreshCards();
    void SetVisitedFinishAndCloseMe();

private:
    // The store node this opening belongs to; its visit ends when the panel goes.
    PathMapV3NodeData* openedBy = nullptr;
};

// Builds the card store and the artifact and item shop under the canvas (or completes the
// template's objects of those names) and sets the canvas's ShopPanel and LAItemShopPanel.
void BuildShopScreens(eng::GameObject* canvasGo, class UIGameCanvas& canvas);

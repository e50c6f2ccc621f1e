#pragma once
// The artifact and item shop "UILAItemShopPanel" (the canvas's LAItemShopPanel): the node's
// artifacts and items (kept between visits, carrying the node's premium and talent discount),
// paid refreshes of either row with a talent, the premium badge and the shopkeeper chat. The
// panel is rebuilt from the visited node at every opening and after every refresh; opened off an
// artifact-store node it shows no stock, logs one error and can be left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/persistence/GameProfileData.h"
#include "game/ui_kit/UIPanel.h"

namespace eng {
class Text;
}
class ItemsV3Define;
class LegendArtifactDefine;
class PathMapV3NodeData;

class UILAItemShopSlot : public eng::Component {
public:
    eng::Ref<eng::GameObject> ThingParent, GOLaPs, GOSell, GOSoldOut, GODiscount, BtnBuy;
    eng::Ref<eng::Text> TxtName, TxtDesc, TxtPrice, TxtPriceCanNotBuy, TxtDiscount;
    std::shared_ptr<ItemsV3Define> ItemDefine;
    std::shared_ptr<LegendArtifactDefine> LADefine;
    int DiscountPercentOff = 0;

    void Show(const std::shared_ptr<LegendArtifactDefine>& la);
    void Show(const std::shared_ptr<ItemsV3Define>& item);
    void ShowAsSold();
    void RefreshCanBuy();
    int GetPrice() const;
    bool CanBuy() const;
    void CheckAndBuy();
};

class UILAItemShopPanel : public UIPanel {
public:
    eng::Ref<eng::Text> TxtPlayerMoney;
    eng::Ref<eng::GameObject> LASlotParent, ItemSlotParent;
    std::vector<eng::Ref<UILAItemShopSlot>> LASlots, ItemSlots;
    // Makes one slot under the parent (the screen's slot template).
    std::function<UILAItemShopSlot*(eng::GameObject* parent)> MakeSlot;
    eng::Ref<eng::GameObject> GOPremium;
    eng::Ref<eng::Text> TxtPremium;
    int ItemRefreshPriceInit = 35;
    int ItemRefreshPriceIncrease = 15;
    eng::Ref<eng::GameObject> GOBtnItemRefresh;
    eng::Ref<eng::Text> TxtItemRefreshPrice, TxtItemRefreshPriceCanNotBuy;
    int LARefreshPriceInit = 80;
    int LARefreshPriceIncrease = 40;
    eng::Ref<eng::GameObject> GOBtnLARefresh;
    eng::Ref<eng::Text> TxtLARefreshPrice, TxtLARefreshPriceCanNotBuy;
    eng::Ref<eng::GameObject> GOChatBtn;
    std::string keyBase = "Chat_LAItemShop_";
    GameProfileData::ESaveKeys chatIdxSaveKey = GameProfileData::ESaveKeys::ChatIdxLAItemShop;

    void OnEnable() override;
    void OnDisable() override;
    void ClosePanel() override;
    void Update() override;

    // Bound to the controls.
    void TryToRefreshItems();
    void TryToRefreshLAs();
    void ShowPlayerBackpack();
    void Chat();

    void RefreshThingsToSell();
    void RefreshPremium();
    void RefreshRefreshPrice();
    void RefreshChatBtn();
    void RefreshAllPriceAndPlayerMoney();
    int GetItemRefreshPrice() const;
    int GetLARefreshPrice() const;
    void DoRefreshItems();
    void DoRefreshLAs();
    void SetVisitedFinishAndCloseMe();

private:
    void DoRefresh(bool items);
    PathMapV3NodeData* openedBy = nullptr;
};
